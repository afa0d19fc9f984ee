"""The document commands and the settings across starts, as a user meets them: the first
start, Save As, the magnifier and the window's place kept for the next start, the last file
reopened, a last file that has gone, and the About box with its version and mail link."""

import configparser
import os
import stat
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
ZOOM_BUTTON = 224  # x of the magnifier's toolbar button


def store(s):
    """The settings store as the program left it ({} when there is none yet)."""
    path = os.path.join(s.config_home, "VORNIX", "Tintora.conf")
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    if os.path.exists(path):
        parser.read(path, encoding="utf-8")
    return {(sec, k): v for sec in parser.sections() for k, v in parser.items(sec)}


def file_version(program):
    """FileVersion of the version block embedded in the program's ELF file."""
    with open(program, "rb") as f:
        data = f.read()
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    def section(i):
        name, _, _, _, off, size = struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
        return name, off, size
    _, names_off, _ = section(shstrndx)
    for i in range(shnum):
        name, off, size = section(i)
        if data[names_off + name:].split(b"\0", 1)[0] == b".tintora.version":
            fields = data[off + 4:off + size].split(b"\0")
            pairs = dict(zip(fields[0::2], fields[1::2]))
            return pairs[b"StringFileInfo\\041103a4\\FileVersion"].decode()
    raise harness.Failure("the program carries no version block")


def toolbar_top(s, win):
    """The toolbar buttons' top on the screen (the client starts below the menu bar)."""
    x, y, _, _ = s.geometry(win)
    shot = s.screenshot()
    for dy in range(2, 60):
        if shot.pixel(x + 5, y + dy) == (128, 128, 128):
            return y + dy + 2 + 6
    raise harness.Failure("no separator line below the menu bar")


def zoom_button_down(s, win):
    # A button that is down shows its face dithered with white; one that is up, plain face.
    x, _, _, _ = s.geometry(win)
    top = toolbar_top(s, win)
    shot = s.screenshot()
    return any(shot.pixel(x + ZOOM_BUTTON + i, top + j) == (255, 255, 255)
               for i in range(3, 8) for j in range(15, 21))


def other_window(s, app, known):
    """A visible window of app that is none of the known ones (a dialog or a box)."""
    def find():
        out = s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                         check=False).decode()
        ids = [int(w) for w in out.split() if int(w) not in known]
        return ids[0] if ids else None
    return s.wait_for(find, "a new window of the program")


def start(s, caption):
    app = s.start([args.tintora], env={"PATH": s.bin + os.pathsep + os.environ["PATH"],
                                       "QT_LOGGING_RULES": "tintora.boxes.debug=true"})
    win = s.wait_window(app, name=caption)
    return app, win


def quit_from_menu(s, app, win):
    s.focus(win)
    s.key("alt+f")
    s.key("x")
    s.wait_for(lambda: not app.running(), "the program to end", timeout=10)


def test(s):
    # A stand-in for the desktop's opener that notes what it was asked to open.
    s.bin = os.path.join(s.tmp, "bin")
    os.makedirs(s.bin)
    opened = os.path.join(s.tmp, "opened.txt")
    opener = os.path.join(s.bin, "xdg-open")
    with open(opener, "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' % opened)
    os.chmod(opener, stat.S_IRWXU)

    # First start with a clean settings folder.
    app, win = start(s, "Tintora$")
    cx, cy, _, _ = s.geometry(win)
    s.wait_for(lambda: s.pixel(cx + 300, cy + 100) != (0, 0, 0), "the window to paint")
    s.check_equal(s.window_name(win), "(無題) - Tintora", "caption at the first start")
    s.check_equal(s.outer_geometry(win), (333, 123, 509, 288), "outer rectangle at the first start")
    s.check(zoom_button_down(s, win), "the magnifier button is down at the first start")

    # Save As (Ctrl+Shift+S): the name typed into the dialog, the create question answered.
    path = os.path.join(s.home, "spring.txt")
    s.focus(win)
    s.key("ctrl+shift+s")
    dialog = other_window(s, app, {win})
    dx, dy, dw, dh = s.geometry(dialog)
    name_field = (dx + dw // 2, dy + dh - 53)  # the file-name line, above the type box
    s.wait_for(lambda: s.pixel(*name_field) == (255, 255, 255), "the dialog to paint")
    s.click(*name_field)
    s.focus(dialog)
    s.type(path)
    s.key("Return")
    box = other_window(s, app, {win, dialog})  # "... を作成しますか?", Yes the default
    app.wait_line(r"^box shown$")  # the box takes keys once it is painted
    s.focus(box)
    s.key("Return")
    s.wait_for(lambda: os.path.exists(path), "the file to be written")
    s.wait_for(lambda: s.window_name(win) == "spring - Tintora", "the caption to name the file")

    # Hide the magnifier, move the window and close.
    x, _, _, _ = s.geometry(win)
    s.click(x + ZOOM_BUTTON + 12, toolbar_top(s, win) + 12)
    s.wait_for(lambda: not zoom_button_down(s, win), "the magnifier button to come up")
    # The window manager moves the frame where xdotool asks for the window.
    s.xdotool("windowmove", win, 150, 210)
    s.wait_for(lambda: s.outer_geometry(win)[:2] == (150, 210), "the window to move")
    quit_from_menu(s, app, win)
    values = store(s)
    s.check_equal(values.get(("General", "ZoomWindow")), "0", "ZoomWindow after hiding")
    s.check_equal(values.get(("General", "LastFile")), path, "LastFile")
    s.check_equal(values.get(("History", "H0")), path, "the recent file")

    # The next start: same place, magnifier hidden, the last file open and listed.
    app, win = start(s, "spring - Tintora")
    s.check_equal(s.outer_geometry(win), (150, 210, 509, 288), "outer rectangle restored")
    s.check(not zoom_button_down(s, win), "the magnifier stays hidden")

    # The file is listed in the File menu: after New, its item (access key 0) opens it again.
    s.focus(win)
    s.key("ctrl+n")
    s.wait_for(lambda: s.window_name(win) == "(無題) - Tintora", "New to start an untitled list")
    s.key("alt+f")
    s.key("0")
    s.wait_for(lambda: s.window_name(win) == "spring - Tintora",
               "the recent file to open from the File menu")

    # The About box: its caption, its version, and the mail link through the desktop.
    s.focus(win)
    s.key("alt+h")
    s.key("a")
    about = other_window(s, app, {win})
    s.wait_for(lambda: s.window_name(about) == "Tintora について", "the About box's caption")
    version = file_version(args.tintora).split(".")
    s.check(len(version) == 4 and version[:3] == ["0", "6", "0"] and version[3].isdigit(),
            "the program's FileVersion %r gives Version 0.60.<build>" % ".".join(version))
    ax, ay, _, _ = s.geometry(about)
    s.click(ax + 130, ay + 82 + 6)
    s.wait_for(lambda: os.path.exists(opened), "the mail program to be asked for")
    with open(opened) as f:
        s.check_equal(f.read().strip(), "mailto:tintora@vornix.example", "address opened")
    s.focus(about)
    s.key("Return")
    s.wait_for(lambda: str(about) not in s.run_tool(
        ["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)], check=False).decode().split(),
        "the About box to close")
    quit_from_menu(s, app, win)

    # The last file has gone: the start tells so and goes on with an empty document.
    os.remove(path)
    app = s.start([args.tintora])
    box = s.wait_window(app, name="^Tintora$")
    s.focus(box)
    s.key("Return")
    win = s.wait_window(app, name="無題")
    s.check_equal(s.window_name(win), "(無題) - Tintora", "caption after the missing file")
    quit_from_menu(s, app, win)
    s.check_equal(store(s).get(("General", "LastFile")), path, "LastFile kept for the next start")


if not args.tintora:
    sys.exit("test_commands.py needs --tintora PATH")
harness.run(test)

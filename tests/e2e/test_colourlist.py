"""The colour list as a user works with it: three colours typed into the editor and added to
the list with their comments, the list saved (its file's bytes checked) and reopened at the
next start, a row copied to the clipboard, a row dragged out into another program, and a drag
released over the program's own window that changes nothing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

args = harness.arguments()
# The client area's place and width, measured once the window is up (under a window manager
# the frame moves it from the design's (333, 123)).
WIN_X, WIN_Y, WIN_W = 333, 123, 509


def client_top(shot):
    """The first row of the window's separator line (grey) below the menu bar."""
    for dy in range(2, 60):
        if shot.pixel(WIN_X + 5, WIN_Y + dy) == layout.GRAY:
            return WIN_Y + dy
    raise harness.Failure("no separator line below the menu bar")


# The red, green and blue fields of the colour panel (right of the list), by their place in it.
FIELDS = ((40, 92), (40, 116), (40, 140))
# The list file's worked example: three rows, 56 bytes.
EXAMPLE = (b"255,128,0,orange\r\n"
           b"51,153,204,\"sky blue, light\"\r\n"
           b"0,0,0,\r\n")


def other_window(s, app, known):
    """A visible window of app that is none of the known ones (a dialog or a box)."""
    def find():
        out = s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                         check=False).decode()
        ids = [int(w) for w in out.split() if int(w) not in known]
        return ids[0] if ids else None
    return s.wait_for(find, "a new window of the program")


def start(s):
    app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.boxes.debug=true"})
    win = s.wait_window(app, name="Tintora$")
    global WIN_X, WIN_Y, WIN_W
    WIN_X, WIN_Y, WIN_W, _ = s.geometry(win)
    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(WIN_X + 400, WIN_Y + 100) != (0, 0, 0)
                                           else None)(s.screenshot()), "the window to paint")
    return app, win, ColourList(s, client_top(shot))


class ColourList:
    def __init__(self, s, top):
        self.s = s
        self.grid_x = WIN_X
        self.grid_y = top + 2 + layout.TOOLBAR

    def cell(self, col, row):
        """The centre of a cell on the screen (nothing scrolled)."""
        return layout.cell_centre(self.grid_x, self.grid_y, col, row)

    def swatch(self, shot, row):
        x, y = self.cell(1, row)
        return shot.pixel(x, y)

    def toolbar(self, x):
        return WIN_X + x + 12, self.grid_y - layout.TOOLBAR + 6 + 12

    def type_colour(self, rgb):
        """Types red, green and blue into the editor's fields."""
        for (x, y), value in zip(FIELDS, rgb):
            self.s.xdotool("mousemove", "--sync", WIN_X + WIN_W - 205 + x + 10,
                           self.grid_y - layout.TOOLBAR + y + 10, "click", 1, "key",
                           "--clearmodifiers", "ctrl+a")
            self.s.type(str(value))

    def copied(self, row):
        """The text Copy puts on the clipboard for row (clicked first, which also drags it
        out and drops it back on the list: no effect)."""
        self.s.click(*self.cell(3, row))
        self.s.click(*self.toolbar(56))
        return self.s.wait_for(lambda: self.s.clipboard(), "the clipboard text")


def test(s):
    app, win, lst = start(s)
    s.focus(win)

    # Three colours from the editor, each added (Ctrl+Ins) and given its comment, typed
    # straight into the new row's comment cell.
    for rgb, comment in (((255, 128, 0), "orange"), ((51, 153, 204), "sky blue, light"),
                         ((0, 0, 0), "")):
        lst.type_colour(rgb)
        s.key("ctrl+Insert")
        if comment:
            s.type(comment)
            s.key("Return")
    shot = s.wait_for(lambda: (lambda sh: sh if lst.swatch(sh, 2) == (51, 153, 204) else None)(
        s.screenshot()), "row 2's swatch")
    s.check_equal(lst.swatch(shot, 1), (255, 128, 0), "row 1's swatch")
    s.check_equal(lst.swatch(shot, 3), (0, 0, 0), "row 3's swatch")
    s.check_equal(s.window_name(win), "(無題)(変更) - Tintora", "caption of the changed list")
    picture = shot.save_png(os.path.join(s.tmp, "list.png"))
    s.keep_on_failure(picture)

    # Save As: the name typed into the dialog, the create question answered with Yes.
    path = os.path.join(s.home, "colours.txt")
    s.key("ctrl+shift+s")
    dialog = other_window(s, app, {win})
    dx, dy, dw, dh = s.geometry(dialog)
    name_field = (dx + dw // 2, dy + dh - 53)
    s.wait_for(lambda: s.pixel(*name_field) == (255, 255, 255), "the dialog to paint")
    s.click(*name_field)
    s.focus(dialog)
    s.type(path)
    s.key("Return")
    box = other_window(s, app, {win, dialog})
    app.wait_line(r"^box shown$")  # the box takes keys once it is painted
    s.focus(box)
    s.key("Return")
    s.wait_for(lambda: s.window_name(win) == "colours - Tintora", "the caption to name the file")
    with open(path, "rb") as f:
        s.check_equal(f.read(), EXAMPLE, "the saved file")

    # The next start reopens the file: the same rows, read back through Copy.
    s.focus(win)
    s.key("alt+f")
    s.key("x")
    s.wait_for(lambda: not app.running(), "the program to end", timeout=10)
    app, win, lst = start(s)
    s.wait_for(lambda: s.window_name(win) == "colours - Tintora", "the file reopened")
    s.focus(win)
    for row, text in ((1, "#FF8000"), (3, "#000000"), (2, "#3399CC")):
        s.check_equal(lst.copied(row), text, "row %d copied" % row)

    # Dragged out onto another program: the colour as text and as the program's own format.
    out = os.path.join(s.tmp, "drop.txt")
    target = s.start([args.droptarget, out, "--pos", "700,500"])
    twin = s.wait_window(target, name="^Drop target$")
    target.wait_line("^ready$")
    s.drag(lst.cell(3, 2), s.centre(twin))
    target.wait_line("^dropped [0-9]+$")
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    s.check_equal(formats.get("Plx_Color"), b"#3399CC\0".hex(), "Plx_Color bytes")
    s.check_equal(formats.get("text/plain"), b"#3399CC".hex(), "text/plain bytes")

    # Released over the program's own window: no drop, the list and the document as they were.
    drops = len(target.lines)
    before = s.screenshot()
    s.drag(lst.cell(3, 3), lst.cell(6, 1))
    s.check_equal(lst.copied(1), "#FF8000", "row 1 after the drag")
    s.check_equal(lst.copied(3), "#000000", "row 3 after the drag")
    after = s.screenshot()
    for row in (1, 2, 3):
        s.check_equal(lst.swatch(after, row), lst.swatch(before, row), "swatch of row %d" % row)
    s.check_equal(s.window_name(win), "colours - Tintora", "caption after the drag")
    s.check_equal(target.lines[drops:], [], "what the target printed after the first drop")


if not args.tintora:
    sys.exit("test_colourlist.py needs --tintora PATH")
harness.run(test)

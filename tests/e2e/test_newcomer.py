"""What a newcomer meets first, under a window manager (openbox) as on a desktop: a plain click
on the eyedropper box starts the pick by clicks, whose box beside the pointer says at once how
it is used (Escape ends it); the window cannot be made smaller than its
toolbar and colour panel, also not by a stored placement; a new list saved with Save through
its dialog is listed among the recent files."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

args = harness.arguments()
GRAY = (128, 128, 128)
TOOLBAR = 34


def start_openbox(s):
    s.start(["openbox", "--sm-disable"])
    s.wait_for(lambda: "window id" in s.run_tool(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).decode(),
        "openbox to manage the screen")


def settings(s, text):
    os.makedirs(os.path.join(s.config_home, "VORNIX"), exist_ok=True)
    with open(os.path.join(s.config_home, "VORNIX", "Tintora.conf"), "w") as f:
        f.write("[General]\n" + text)


def read_settings(s):
    with open(os.path.join(s.config_home, "VORNIX", "Tintora.conf")) as f:
        return f.read()


def geometry(s, win):
    """The client's rectangle on the screen. xdotool's own adds the frame's offset once more
    under a reparenting window manager; xwininfo's absolute corner is the client's."""
    info = s.xwininfo(win)
    return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
            int(info["Width"]), int(info["Height"]))


def start(s):
    # The boxes' category on: a box tells when it is painted and takes keys.
    app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.boxes.debug=true"})
    win = s.wait_window(app, name="Tintora$")
    s.wait_for(lambda: s.pixel(geometry(s, win)[0] + 400, geometry(s, win)[1] + 100) != (0, 0, 0),
               "the window to paint")
    return app, win


def client_top(s, win):
    x, y, w, h = geometry(s, win)
    shot = s.screenshot()
    for dy in range(2, 60):
        if shot.pixel(x + 5, y + dy) == GRAY:
            return y + dy
    raise harness.Failure("no separator line below the menu bar")


def test_hint(s):
    app, win = start(s)
    x, y, w, h = geometry(s, win)
    box = layout.eyedropper(x, client_top(s, win))
    # The window active first, by a click on the list's empty part, as a user's window is.
    s.click(x + 100, y + h - 30)
    s.wait_for(lambda: s.xdotool("getactivewindow").strip() == str(win), "the window active")
    # The pointer comes to the box and clicks at once: the press cancels the hint that was
    # about to show, and no move follows that could start it again.
    s.xdotool("mousemove", "--sync", box[0], box[1], "click", 1)
    # The pick's box: white inside a black frame, 24 pixels below and right of the pointer,
    # its lines of how to pick and cancel in it.
    corner = (box[0] + 24, box[1] + 24)

    def pick_box():
        shot = s.screenshot()
        inside = [shot.pixel(corner[0] + dx, corner[1] + 2) for dx in range(2, 100)]
        dark = [shot.pixel(corner[0] + dx, corner[1] + dy) for dx in range(2, 100)
                for dy in range(3, 40)]
        return shot if (shot.pixel(*corner) == (0, 0, 0) and set(inside) == {(255, 255, 255)}
                        and (0, 0, 0) in dark) else None
    shot = s.wait_for(pick_box, "the pick's box with its hint beside the pointer", timeout=3)
    s.keep_on_failure(shot.save_png(os.path.join(s.tmp, "hint.png")))
    s.xdotool("key", "Escape")
    s.wait_for(lambda: not pick_box(), "the pick's box gone after Escape", timeout=3)
    s.stop(app)


def test_minimum_size(s):
    # A stored placement smaller than the window allows is enlarged at the start.
    settings(s, "PosMain=\"100,100,200,120,1\"\n")
    app, win = start(s)
    x, y, w, h = s.wait_for(lambda: (lambda g: g if g[2] > 200 else None)(geometry(s, win)),
                            "the window enlarged")
    s.check(w >= 489, "window only %d pixels wide" % w)
    min_w, min_h = w, h
    # Sizing it smaller by the window manager stops at the same size.
    # (Nothing changes to wait for: the window keeps its size; a moment for the request.)
    s.xdotool("windowsize", win, 250, 150)
    time.sleep(0.5)
    x, y, w, h = geometry(s, win)
    s.check_equal((w, h), (min_w, min_h), "size after sizing it down")
    # What the minimum keeps: the eyedropper box at the toolbar's right end and the colour
    # panel's lowest fields (white) inside the window.
    top = client_top(s, win)
    shot = s.screenshot()
    s.keep_on_failure(shot.save_png(os.path.join(s.tmp, "minimum.png")))
    panel = x + w - 205
    for fx, fy in ((40, 220), (144, 220)):
        s.check_equal(shot.pixel(panel + fx + 20, top + 2 + fy + 10), (255, 255, 255),
                      "field at (%d, %d) of the colour panel" % (fx, fy))
    s.check(x + layout.EYEDROPPER_LEFT + layout.EYEDROPPER_SIZE <= panel,
            "the eyedropper box lies left of the colour panel")
    # Larger again is no problem.
    s.xdotool("windowsize", "--sync", win, 700, 400)
    s.wait_for(lambda: geometry(s, win)[2] == 700, "the window to grow")
    s.stop(app)


def test_recent_after_save(s):
    app, win = start(s)
    s.focus(win)
    s.key("ctrl+Insert")
    s.key("Escape")
    path = os.path.join(s.home, "first.txt")
    s.key("ctrl+s")

    def dialog(known):
        out = s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                         check=False).decode()
        ids = [int(i) for i in out.split() if int(i) not in known]
        return ids[0] if ids else None
    d = s.wait_for(lambda: dialog({win}), "the save dialog")
    dx, dy, dw, dh = geometry(s, d)
    name_field = (dx + dw // 2, dy + dh - 53)
    s.wait_for(lambda: s.pixel(*name_field) == (255, 255, 255), "the dialog to paint")
    s.click(*name_field)
    s.focus(d)
    s.type(path)
    asked = len(app.lines)
    s.key("Return")
    # The create question: Yes.
    box = s.wait_for(lambda: dialog({win, d}), "the question")
    app.wait_line("^box shown$", start=asked)
    s.focus(box)
    s.key("Return")
    s.wait_for(lambda: s.window_name(win) == "first - Tintora", "the caption to name the file")
    s.focus(win)
    s.key("alt+f")
    s.key("x")
    s.wait_for(lambda: not app.running(), "the program to end", timeout=10)
    text = read_settings(s)
    s.check(re.search(r"^H0=%s$" % re.escape(path), text, re.M) is not None,
            "the saved list first among the recent files: %r" % text)


def test(s):
    start_openbox(s)
    test_hint(s)
    test_recent_after_save(s)
    test_minimum_size(s)


if not args.tintora:
    sys.exit("test_newcomer.py needs --tintora PATH")
harness.run(test)

"""Keys held down with the X server's own auto-repeat on (a press and release pair per repeat, as
the window system reports them): the numeric edit steps at every repeat but opens and closes
one modification for the whole hold, and Space held on a button or check cell of the combo
grid presses it once and clicks it once, at the release."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import mainui  # noqa: E402
import test_controls_util as controls  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--editdemo", required=True)
parser.add_argument("--griddemo", required=True)
args, _ = parser.parse_known_args()
HOLD = 1.5


def hold(s, key, before_release=None):
    s.xdotool("keydown", key)
    # The hold itself: the server's auto-repeat runs for as long as the key is down.
    time.sleep(HOLD)
    if before_release:
        before_release()
    s.xdotool("keyup", key)


def edit_steps(s):
    d = controls.Demo(s, args.editdemo)
    # The field "lin" at (20, 20) in the window, 60 x 21, found from the window's place on the
    # screen (the positions the program reports may be older than the window manager's move).
    x, y, _, _ = mainui.client_box(s, s.wait_window(d.app, name="^Edits$"))
    d.go(x + 20 + 10, y + 20 + 10)
    s.xdotool("click", 1)
    start = d.mark()
    hold(s, "Up")
    d.app.wait_line("^modify end lin$", start=start)
    # Time for a stray step or modification after the end to show: none must come.
    time.sleep(0.3)
    steps = d.changes(start, "lin")
    # The repeat is real: many steps for one hold.
    s.check(len(steps) >= 10, "Up held %.1f s stepped %d times" % (HOLD, len(steps)))
    s.check_equal((len(d.lines(start, "modify start lin")), len(d.lines(start, "modify end lin"))),
                  (1, 1), "modification starts and ends for one hold of Up")
    # The demonstration stays: with the last client of the X server gone, the server would
    # reset and might refuse the next program's connection. The grid's window opens on top.


def grid_space(s):
    demo = s.start([args.griddemo])
    win = s.wait_window(demo, name="^Grid demo$")
    demo.wait_line("^ready$")
    # The cells as the program reports them, moved to where the window really is.
    wx, wy, _, _ = mainui.client_box(s, win)
    cells = {}
    origin = None
    for line in demo.lines:
        if line.startswith("cell "):
            c, r, x, y, w, h = map(int, line.split()[1:])
            origin = origin or (x, y)  # cell (0, 0), at the window's client origin
            cells[(c, r)] = (wx + x - origin[0] + w // 2, wy + y - origin[1] + h // 2)
    # The click that makes the cell current presses it too (the check cell goes from Yes to
    # No); holding Space then clicks it once more (back to Yes).
    for (col, row), expected in (((3, 1), "btnclick 3 1 Go 1"), ((4, 1), "btnclick 4 1 Yes")):
        start = len(demo.lines)
        s.xdotool("mousemove", *cells[(col, row)])
        s.xdotool("click", 1)
        demo.wait_line("^btnclick %d %d " % (col, row), start=start)
        # Time for anything more the click would print, so that it is not counted for Space.
        time.sleep(0.5)
        start = len(demo.lines)
        held = []
        hold(s, "space", lambda: held.extend(demo.lines[start:]))
        s.check_equal(held, [], "clicks of cell (%d, %d) while Space was held" % (col, row))
        demo.wait_line("^btnclick", start=start)
        # Time for a second click to show: one hold must give only the one.
        time.sleep(0.5)
        s.check_equal(demo.lines[start:], [expected],
                      "clicks of cell (%d, %d) for one hold of Space" % (col, row))


def test(s):
    # The X server's auto-repeat, as on a desktop (Xvfb's default delay and rate).
    s.run_tool(["xset", "r", "on"])
    edit_steps(s)
    grid_space(s)


harness.run(test)

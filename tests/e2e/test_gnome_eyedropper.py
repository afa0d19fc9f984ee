"""The eyedropper on GNOME's compositor (mutter nested in the private X server, waylandbed.py's
MutterSession), the program a native Wayland client: the drag picks the pixel under the
release, the single pixel among others; Escape, which mutter takes for itself and answers by
cancelling the drag, gives back the colour from before the press; an arrow key, which mutter
keeps from every client during a drag, does no harm.

mutter places the windows itself: the test finds them on the screen. mutter draws a new window
growing into its place for a moment, and the drag's positions during that are where the window
is drawn, not where the pointer is: the test waits that out before it moves."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
args = parser.parse_args()

RED, BLUE = (255, 0, 0), (0, 0, 255)
# The list's current cell, a colour found nowhere else on this screen: the main window's mark.
CURRENT = (10, 36, 106)
MARK = (10, 10)  # the field's blue pixel, in the field's own coordinates


def top_left(shot, colour):
    """The top-left corner of the area of colour (its first pixel, then as far left as it
    goes), or None."""
    want = bytes(colour)
    i = 0
    while True:
        i = shot.data.find(want, i)
        if i < 0:
            return None
        if i % 3 == 0:
            break
        i += 1
    x, y = (i // 3) % shot.width, (i // 3) // shot.width
    while x > 0 and shot.pixel(x - 1, y) == colour:
        x -= 1
    return x, y


def test(s):
    field = s.start([args.colourfield, "0,0,200,150", "FF0000", "%d,%d,0000FF" % MARK])
    field.wait_line("ready")
    fx, fy = s.wait_for(lambda: top_left(s.screenshot(), RED), "the red field on the screen")
    app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.eyedropper.debug=true"})
    cell = s.wait_for(lambda: top_left(s.screenshot(), CURRENT), "the main window on the screen")
    # From the current cell's top-left: the eyedropper box and the colour's swatch.
    spoit = (cell[0] + 240, cell[1] - 35)
    swatch = (cell[0] + 332, cell[1] + 10)

    def swatch_colour():
        return s.pixel(*swatch)

    def wait_swatch(colour, what):
        s.wait_for(lambda: swatch_colour() == colour, "%s: the swatch showing %s (it shows %s)"
                   % (what, colour, swatch_colour()), timeout=10)

    def drag(to, key=None):
        start = len(app.lines)
        s.xdotool("mousemove", *spoit)
        s.xdotool("mousedown", 1)
        app.wait_line("eyedropper: overlay shown", start=start, timeout=15)
        time.sleep(1.0)  # the overlay growing into its place
        moved = len(app.lines)
        for i in range(1, 9):
            s.xdotool("mousemove", spoit[0] + (to[0] - spoit[0]) * i // 8,
                      spoit[1] + (to[1] - spoit[1]) * i // 8)
        app.wait_line(r"^eyedropper: pick %d %d$" % tuple(to), start=moved, timeout=10)
        if key:
            s.xdotool("key", key)
            # The key comes by the keyboard, the release by the pointer, and nothing the
            # program shows or prints tells that the key arrived: a moment for it first.
            time.sleep(0.3)
        s.xdotool("mouseup", 1)
        return app.wait_line("eyedropper: overlay (closed|cancelled)", start=start, timeout=15)

    drag((fx + 60, fy + 40))
    wait_swatch(RED, "a pick on the red field")
    drag((fx + MARK[0], fy + MARK[1]))
    wait_swatch(BLUE, "a pick on the blue pixel")
    background = (cell[0] + 600, min(cell[1] + 300, waylandbed.OUTPUT_H - 20))
    end = drag(background, key="Escape")
    s.check("cancelled" in end, "Escape during the drag: the drag ended %r" % end)
    # Time for a late pick to reach the swatch: the colour from before must stay.
    time.sleep(0.3)
    wait_swatch(BLUE, "Escape during the drag")
    end = drag((fx + 60, fy + 40), key="Right")
    s.check("closed" in end, "an arrow key during the drag: the drag ended %r" % end)
    # (Read from the screen: an overlay left up would show the swatch of before.)
    wait_swatch(RED, "a pick with an arrow key pressed")


waylandbed.run(test, bed=waylandbed.MutterSession)

"""The eyedropper of the program as an X client of a Wayland desktop (the toolkit on xcb,
WAYLAND_DISPLAY set): today's gesture and windows, the pixels from the portal's screenshot
frozen at the press.

The X server here is the bed's own Xvfb, not the compositor's Xwayland (not installed on every
machine): the program's X window lies above the compositor's output on it, pointer positions
come from that server as they do from Xwayland, and the colours come from the portal. What
shows that they do: the red field under the pointer is closed during the drag, and the pick is
still red (the live screen shows the desktop's grey there by then)."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
args = parser.parse_args()

GRAY = (128, 128, 128)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
FIELD = (700, 500)


def test(s):
    def field(colour):
        f = s.start([args.colourfield, "0,0,200,150", colour, "10,10,0000FF"])
        f.wait_line("ready")
        s.wait_client(f, "colourfield")
        s.swaymsg("[pid=%d] move absolute position %d %d" % ((f.pid,) + FIELD))
        return f

    red = field("FF0000")
    app = s.start([args.tintora], env={"QT_QPA_PLATFORM": "xcb",
                                       "QT_LOGGING_RULES": "tintora.eyedropper.debug=true"})
    win = s.wait_window(app)
    s.xdotool("windowmove", "--sync", win, 40, 40)
    x, y, w, h = s.geometry(win)

    def menu_bottom():
        shot = s.screenshot()
        for dy in range(2, 60):
            if shot.pixel(x + 5, y + dy) == GRAY:
                return dy
        return None
    top = s.wait_for(menu_bottom, "the main window")
    spoit = layout.eyedropper(x, y + top)
    swatch = (x + 364, y + top + 65)

    def wait_swatch(colour, what):
        try:
            s.wait_for(lambda: s.pixel(*swatch) == colour, "%s: the swatch showing %s"
                       % (what, colour), timeout=10)
        except harness.Failure as e:
            raise harness.Failure("%s; it shows %s, picks %r" % (e, s.pixel(*swatch), app.lines))

    def picked(at, start):
        app.wait_line(r"^eyedropper: pick %d %d$" % tuple(at), start=start, timeout=10)

    def drag(to, during=None):
        """Drags from the eyedropper to to and releases once the program picks there; during,
        given the index of the first line of the drag, acts before the release and waits for
        what it does."""
        start = len(app.lines)
        s.xdotool("mousemove", *spoit)
        s.xdotool("mousedown", 1)
        for i in range(1, 9):
            s.xdotool("mousemove", spoit[0] + (to[0] - spoit[0]) * i // 8,
                      spoit[1] + (to[1] - spoit[1]) * i // 8)
        picked(to, start)
        if during:
            during(len(app.lines))
        s.xdotool("mouseup", 1)

    fx, fy = FIELD
    drag((fx + 10, fy + 10))
    wait_swatch(BLUE, "the blue pixel")
    # A click in the magnifier picks the pixel it shows there: the red right of the centre.
    zoom = (x + 304 + 97, y + top + 2 + 9)
    s.xdotool("mousemove", zoom[0] + 7 * 8 + 4, zoom[1] + 4 * 8 + 4, "click", 1)
    wait_swatch(RED, "a click in the magnifier")
    s.xdotool("mousemove", zoom[0] + 6 * 8 + 4, zoom[1] + 4 * 8 + 4, "click", 1)
    wait_swatch(BLUE, "a click on the magnifier's centre")
    # The arrow keys move the pick by a pixel: from beside the blue pixel onto it.
    drag((fx + 50, fy + 50))
    wait_swatch(RED, "before the nudge")
    drag((fx + 11, fy + 10), during=lambda start: (s.xdotool("key", "Left"),
                                                    picked((fx + 10, fy + 10), start)))
    wait_swatch(BLUE, "a nudge onto the blue pixel")
    # The field closed while the button is held: the frozen picture still shows it.
    def close_field(start):
        s.stop(red)
        s.wait_for(lambda: "colourfield" not in s.windows(), "the field closed", timeout=10)
        s.xdotool("mousemove", fx + 60, fy + 60)
        picked((fx + 60, fy + 60), start)
    drag((fx + 50, fy + 50), during=close_field)
    wait_swatch(RED, "pick after the field closed")
    s.check(s.pixel(fx + 60, fy + 60) != RED, "the field is gone from the screen")

    # A release at once, before the screenshot is in: the last position known is picked.
    field("0000FF")
    s.wait_for(lambda: s.pixel(fx + 60, fy + 60) == BLUE, "the blue field on the screen")
    s.xdotool("mousemove", "--sync", *spoit)
    s.xdotool("mousedown", 1, "sleep", "0.01", "mousemove", fx + 60, fy + 60, "sleep", "0.01", "mouseup", 1)
    wait_swatch(BLUE, "fast release")

    # Escape during the drag: the colour from before the press; the next drag picks again.
    # The drag's colour shown first, so that the colour from before is seen to come back.
    below = s.pixel(400, 700)
    s.check(below != BLUE, "the screen at 400, 700 is not the blue of before: %s" % (below,))

    def escape(start):
        wait_swatch(below, "the drag before Escape")
        s.xdotool("key", "Escape")
    drag((400, 700), during=escape)
    wait_swatch(BLUE, "after Escape")
    drag((400, 700))
    wait_swatch(s.pixel(400, 700), "a drag after Escape")


waylandbed.run(test)

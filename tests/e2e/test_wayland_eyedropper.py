"""The eyedropper on a Wayland desktop (sway and the desktop portal, waylandbed.py), the
program a native Wayland client: a press on the eyedropper freezes the screen through the
portal, full-screen overlays show the frozen picture with the magnifier and the value near the
pointer, and the release picks the device pixel under the hot spot.

--scale 2 runs it on an output of scale 2 (a logical pixel is 2 x 2 device pixels: the picture
fixture tells which one was picked), --outputs 2 on two outputs side by side with a drag from
the main window on each and drags from one output to the other (--second-scale: the second
output at a scale of its own; the screenshot then holds the output of the lower scale enlarged,
so only the fixtures on the first are exact to the pixel), --figures measures press -> overlay,
CPU per move and memory."""

import argparse
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
parser.add_argument("--droptarget")
parser.add_argument("--scale", type=int, default=1)
parser.add_argument("--outputs", type=int, default=1)
parser.add_argument("--second-scale", type=int, help="the second output's scale (--scale: the first's)")
parser.add_argument("--figures", action="store_true")
args = parser.parse_args()

GRAY = (128, 128, 128)
RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 255, 0)
S = args.scale
S2 = args.second_scale or S
OUT2 = 1280 // S  # where the second output begins, logical
# The desktop in logical units: the outputs side by side, each 1280 x 800 device pixels.
DESKTOP = (OUT2 + (1280 // S2 if args.outputs > 1 else 0), max(800 // S, 800 // S2))
# Logical positions that fit an output of 1280 x 800 device pixels at the scale.
if S == 1:
    MAIN, FIELD, FIELD_SIZE, PICTURE, PICTURE_SIZE = (50, 50), (700, 500), (200, 150), \
        (100, 450), (300, 200)
else:
    MAIN, FIELD, FIELD_SIZE, PICTURE, PICTURE_SIZE = (0, 0), (520, 300), (100, 80), \
        (10, 300), (200, 90)
MARK = (10, 10)  # the field's blue pixel, in the field's own (logical) coordinates


def picture_colour(x, y):
    """The colour of device pixel (x, y) of the picture fixture."""
    return (x % 256, y % 256, (x // 256) * 16 + y // 256)


class Bed:
    def __init__(self, s):
        self.s = s
        self.field = s.start([args.colourfield, "0,0,%d,%d" % FIELD_SIZE, "FF0000",
                              "%d,%d,0000FF" % MARK])
        self.picture = s.start([args.colourfield, "0,0,%d,%d" % PICTURE_SIZE, "picture"])
        for app in (self.field, self.picture):
            app.wait_line("ready")
        # Both fixtures share their app_id: placed one by one, each as it appears.
        s.wait_client(self.field, "colourfield")
        s.swaymsg("[pid=%d] move absolute position %d %d" % ((self.field.pid,) + FIELD))
        s.wait_client(self.picture, "colourfield")
        s.swaymsg("[pid=%d] move absolute position %d %d" % ((self.picture.pid,) + PICTURE))
        if args.outputs > 1:
            self.far = s.start([args.colourfield, "0,0,200,150", "00FF00"])
            self.far.wait_line("ready")
            s.wait_client(self.far, "colourfield")
            s.swaymsg("[pid=%d] move absolute position %d %d" % (self.far.pid, OUT2 + 200, 300))
        self.app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.eyedropper.debug=true;tintora.boxes.debug=true"})
        s.wait_client(self.app, waylandbed.APP_ID)
        self.move_main(MAIN)

    def move_main(self, at):
        self.main = at
        self.s.swaymsg("[pid=%d] move absolute position %d %d" % ((self.app.pid,) + at))
        self.top = self.s.wait_for(self.menu_bottom, "the main window at %s" % (at,))

    def device(self, x, y):
        """The X server's pixel (the device pixel) showing logical (x, y)."""
        if x < OUT2:
            return x * S, y * S
        return 1280 + (x - OUT2) * S2, y * S2

    # Where xdotool puts the pointer for a logical position: the device pixel, unless the
    # first output's pointer is mapped onto the whole desktop (span_outputs).
    to_x = device

    def span_outputs(self):
        """Maps the pointer of the first output's X window onto both outputs: the X server
        keeps a held button's moves on the window of the press, so only that window's pointer
        can carry a drag from one output to the other. From here on one X pixel across is two
        logical pixels or more."""
        self.s.swaymsg("input", "type:pointer", "map_to_region", "0", "0", *map(str, DESKTOP))
        self.to_x = lambda x, y: (round(x * 1280 / DESKTOP[0]), round(y * 800 / DESKTOP[1]))

    def menu_bottom(self):
        shot = self.s.screenshot()
        for dy in range(2, 60):
            if shot.pixel(*self.device(self.main[0] + 5, self.main[1] + dy)) == GRAY:
                return dy
        return None

    # Places in the main window, logical.
    def spoit(self):
        return layout.eyedropper(self.main[0], self.main[1] + self.top)

    def swatch(self):
        return self.main[0] + 304 + 60, self.main[1] + self.top + 2 + 63

    def zoom_block(self, col, row):
        x0, y0 = self.main[0] + 304 + 97, self.main[1] + self.top + 2 + 9
        return x0 + col * 8 + 4, y0 + row * 8 + 4

    def swatch_colour(self):
        return self.s.pixel(*self.device(*self.swatch()))

    def wait_swatch(self, colour, what):
        self.s.wait_for(lambda: self.swatch_colour() == colour,
                        "%s: the swatch showing %s (it shows %s)" % (what, colour,
                                                                     self.swatch_colour()),
                        timeout=10)

    def xdo(self, *steps):
        """One xdotool run with its steps in order: device pixels on the X server."""
        self.s.xdotool(*steps)

    def press(self):
        start = len(self.app.lines)
        self.xdo("mousemove", *self.to_x(*self.spoit()))
        self.xdo("mousedown", 1)
        return start

    def overlay_up(self, start):
        return self.app.wait_line("eyedropper: overlay shown", start=start, timeout=15)

    def ended(self, start):
        return self.app.wait_line("eyedropper: overlay (closed|cancelled)", start=start,
                                  timeout=15)

    def drag_to(self, x, y, steps=8, keys=(), via=None, held=None):
        """A whole gesture: press on the eyedropper, move in steps to (x, y) (logical), by
        way of via when given, press the keys there, call held(), release. The end line of
        the overlay."""
        start = self.press()
        self.overlay_up(start)
        at = self.spoit()
        for to in ([via] if via else []) + [(x, y)]:
            x0, y0 = at
            for i in range(1, steps + 1):
                self.xdo("mousemove", *self.to_x(x0 + (to[0] - x0) * i // steps,
                                                 y0 + (to[1] - y0) * i // steps))
                time.sleep(0.02)
            at = to
        if held:
            held()
        for k in keys:
            self.xdo("key", k)
            time.sleep(0.05)
        if S2 != S and self.main[0] >= OUT2:
            # sway with outputs of different scales: a drag that begins on the output of the
            # lower scale gets its positions there for a few hundred ms in the whole desktop's
            # coordinates, then its own; stay and move once more so that the last one is its own.
            time.sleep(0.6)
            self.xdo("mousemove_relative", "--", "1", "0")
        time.sleep(0.1)
        self.xdo("mouseup", 1)
        return self.ended(start)

    def overlays(self):
        return [n for n in self.s.windows().get(waylandbed.APP_ID, [])
                if n.get("name") == "Tintora eyedropper"]


def test(s):
    b = Bed(s)
    fx, fy = FIELD

    # A red pixel, then the blue one among red: the swatch and the magnifier's centre.
    b.drag_to(fx + 60, fy + 40)
    b.wait_swatch(RED, "pick on the red field")
    s.check_equal(s.pixel(*b.device(*b.zoom_block(6, 4))), RED, "magnifier centre on red")
    end = b.drag_to(fx + MARK[0], fy + MARK[1])
    b.wait_swatch(BLUE, "pick on the blue pixel")
    s.check_equal(s.pixel(*b.device(*b.zoom_block(6, 4))), BLUE, "magnifier centre on blue")
    # The mark is one logical pixel: S device pixels wide, each one block of the magnifier.
    s.check_equal(s.pixel(*b.device(*b.zoom_block(6 + S, 4))), RED, "magnifier right of the mark")
    s.check(not b.overlays(), "no overlay left after the release")
    # A click in the magnifier picks the pixel it shows there (the screen cannot be read).
    b.xdo("mousemove", *b.device(*b.zoom_block(6 + S, 4)), "click", 1)
    b.wait_swatch(RED, "a click in the magnifier beside the mark")
    b.xdo("mousemove", *b.device(*b.zoom_block(6, 4)), "click", 1)
    b.wait_swatch(BLUE, "a click on the magnifier's centre")

    # The picture: the colour names the device pixel picked.
    px, py = PICTURE
    for dx, dy in ((37, 21), (150, 60)):
        b.drag_to(px + dx, py + dy)
        b.wait_swatch(picture_colour(dx * S, dy * S), "pick on picture pixel %d,%d" % (dx, dy))

    # Keys during the drag: wlroots compositors give a client no key while a drag runs, so on
    # this bed Escape and the arrows cannot reach the program. What is checked is that they do
    # no harm: the gesture still ends with the pick under the pointer.
    end = b.drag_to(px + 40, py + 30, keys=("Right", "Escape"))
    b.wait_swatch(picture_colour(40 * S, 30 * S), "pick with keys pressed during the drag")
    s.check(not b.overlays(), "no overlay left after keys during the drag")
    before = b.swatch_colour()

    # A press and a release without a move picks nothing; held until the pictures were up,
    # it was no click on the box either (no pick by clicks follows).
    start = b.press()
    b.overlay_up(start)
    time.sleep(0.2)
    b.xdo("mouseup", 1)
    b.ended(start)
    time.sleep(0.3)
    b.wait_swatch(before, "press and release without a move")
    s.check(not b.overlays(), "no pictures left after a press and release without a move")

    # A quick click on the box, let go before the pictures came (none is shown for it): the
    # pick by clicks (another screenshot, the pictures taking the pointer); a right click ends it with the colour from
    # before.
    clicks = len(b.app.lines)
    b.xdo("mousemove", *b.to_x(*b.spoit()), "click", 1)
    b.overlay_up(clicks)
    # The compositor gives the pictures the pointer once it moves over them.
    b.xdo("mousemove_relative", "--", 5, 5)
    b.app.wait_line("eyedropper: pick ", start=clicks, timeout=10)
    b.xdo("click", 3)
    b.ended(clicks)
    b.wait_swatch(before, "a right click in the pick by clicks")
    s.check(not b.overlays(), "no pictures left after the pick by clicks")

    # Releases before the drag could reach the overlays pick where the pointer was let go:
    # before the screenshot was in, and with the overlays up before the drag reached them.
    for what, wait_overlay in (("a release before the screenshot", False),
                               ("a release before the drag reached the overlays", True)):
        b.drag_to(px + 10, py + 10)
        b.wait_swatch(picture_colour(10 * S, 10 * S), "%s: the pick before" % what)
        start = len(b.app.lines)
        b.xdo("mousemove", *b.device(*b.spoit()), "mousedown", 1,
              "mousemove", *b.device(fx + 60, fy + 40))
        if wait_overlay:
            b.overlay_up(start)
        b.xdo("mouseup", 1)
        b.ended(start)
        b.wait_swatch(RED, what)
        s.check(not b.overlays(), "%s: no overlay left" % what)

    if args.outputs > 1:
        # The second output: its part of the screenshot, picked with the main window there.
        # At the output's top: the whole window (288 high, no frame here) stays above the field.
        b.move_main((OUT2 + 50, 0))
        b.drag_to(OUT2 + 260, 340, steps=16)
        b.wait_swatch(GREEN, "pick on the second output")
        b.drag_to(OUT2 + 210, 310)
        b.wait_swatch(GREEN, "the second output's field at its top-left corner")
        b.move_main(MAIN)
        b.drag_to(fx + 60, fy + 40)
        b.wait_swatch(RED, "back on the first output")

        # One drag from the first output to the second, and one there and back. While the
        # button is held on the second output, its overlay shows the box beside the pointer.
        b.span_outputs()
        far = (OUT2 + 300, 360)

        def box_beside_pointer():
            # Its black frame's corner 24 units right of and below the pointer (left of it or
            # above it where the box, 112 x 118, would leave the output), white inside; the
            # pointer stands within a unit or two of far (the X pointer's coarser grid).
            lx, ly = far[0] - OUT2, far[1]
            bx = lx + 24 if lx + 24 + 112 <= 1280 // S2 else lx - 24 - 112
            by = ly + 24 if ly + 24 + 118 <= 800 // S2 else ly - 24 - 118
            x0, y0 = b.device(OUT2 + bx, by)

            def corner():
                shot = s.screenshot()
                black, white = (0, 0, 0), (255, 255, 255)
                for x in range(x0 - 3 * S2, x0 + 3 * S2):
                    for y in range(y0 - 3 * S2, y0 + 3 * S2):
                        if (shot.pixel(x, y) == black and shot.pixel(x - 1, y) != black
                                and shot.pixel(x, y - 1) != black
                                and shot.pixel(x + 2, y + 2) == white):
                            return x, y
                return None
            cx, cy = s.wait_for(corner, "the overlay's box beside the pointer on output 2, "
                                "near %s" % ((x0, y0),), timeout=5)
            # No wider than its picture: 13 x 8 units of magnified pixels and a margin of 4 on
            # each side, its top frame a black line of that length.
            shot = s.screenshot()
            width = next(n for n in range(1, 400 * S2) if shot.pixel(cx + n, cy) != (0, 0, 0))
            s.check_equal(width, (13 * 8 + 2 * 4) * S2, "the width of the overlay's box")
        b.drag_to(*far, steps=16, held=box_beside_pointer)
        b.wait_swatch(GREEN, "a drag from the first output to the second")
        b.drag_to(fx + 60, fy + 40, steps=12, via=far)
        b.wait_swatch(RED, "a drag to the second output and back")
        s.check(not b.overlays(), "no overlay left after the drags across outputs")

    if args.figures:
        figures(s, b)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def figures(s, b):
    fx, fy = FIELD
    times, portal = [], []
    for _ in range(20):
        start = len(b.app.lines)
        b.xdo("mousemove", *b.to_x(*b.spoit()))
        t0 = time.monotonic_ns()
        b.xdo("mousedown", 1)
        line = b.overlay_up(start)
        times.append((int(line.split()[-1]) - t0) / 1e6)
        came = b.app.wait_line("eyedropper: screenshot in", start=start)
        portal.append((int(came.split()[-1]) - t0) / 1e6)
        b.xdo("mousemove", *b.to_x(fx + 50, fy + 50))
        time.sleep(0.05)
        b.xdo("mouseup", 1)
        b.ended(start)
    idle = rss_kib(b.app.pid)
    # Moves over the overlay: CPU of the program per move it received.
    start = b.press()
    b.overlay_up(start)
    up = rss_kib(b.app.pid)
    cpu0 = cpu_seconds(b.app.pid)
    steps = []
    for i in range(300):
        steps += ["mousemove", *b.to_x(fx + 20 + i % 150, fy + 20 + (i // 3) % 100), "sleep",
                  "0.004"]
    b.xdo(*steps)
    time.sleep(0.3)
    cpu1 = cpu_seconds(b.app.pid)
    b.xdo("mouseup", 1)
    end = b.ended(start)
    moves = int(end.split()[-1])
    print("FIGURE press -> overlay shown: median %.1f ms (min %.1f, max %.1f, n=20)"
          % (statistics.median(times), min(times), max(times)))
    print("FIGURE of which press -> screenshot in (portal%s): median %.1f ms"
          % ("" if shutil.which("grim") else ", grim stand-in", statistics.median(portal)))
    print("FIGURE CPU per move over the overlay: %.3f ms (%d moves, %.0f ms CPU)"
          % ((cpu1 - cpu0) * 1000 / max(moves, 1), moves, (cpu1 - cpu0) * 1000))
    print("FIGURE memory: %d KiB idle, %d KiB with the overlays up (+%d KiB)"
          % (idle, up, up - idle))


waylandbed.run(test, outputs=args.outputs, scale=args.scale,
               scales=[args.scale, args.second_scale] if args.second_scale else None)

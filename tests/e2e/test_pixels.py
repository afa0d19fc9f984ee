"""The eyedropper picks exact device pixels at every scale and on every monitor.

On a picture whose every pixel has its own colour (pixelfield: red x mod 256, green y mod 256,
blue 16 * (x div 256) + y div 256, in device pixels), for one setting given with --setting:

  scale1 ... scale2      QT_SCALE_FACTOR 1, 1.25, 1.5, 1.75, 2
  xft96, xft144, xft192  the X resource Xft.dpi, the way X11 desktops set the scale
  monitors               two monitors side by side with a gap of 20 pixels and an offset of 60,
                         the left one at 1, the right one at 2 (QT_SCREEN_SCALE_FACTORS)

the test drags the eyedropper to odd and even device positions and checks, in a screenshot
taken while the button is held, that the swatch shows exactly the pixel under the pointer and
the magnifier the 13 x 9 device pixels round it, one block each (pixels beyond the monitors in
the button face); then that clicks in the magnifier, also one pixel inside a block's edge,
pick the pixel shown under the pointer; that the arrow keys move the pick (and the pointer) by
one device pixel, Shift+arrow by ten, without reaching the list; and that Escape ends the drag
with the colour, the fields and the magnifier as they were before the press. The red, green and
blue fields are read back through the clipboard."""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora")
parser.add_argument("--pixelfield")
parser.add_argument("--setting", default="scale1")
args = parser.parse_args()

FACE = (212, 208, 200)
WHITE = (255, 255, 255)
GRAY = (128, 128, 128)
PLACEHOLDER = "not a field"


def fixture_colour(x, y):
    return (x & 0xFF, y & 0xFF, ((x >> 8) * 16 + (y >> 8)) & 0xFF)


class Setting:
    """The screen, the monitors and the program's environment of one setting."""

    def __init__(self, name):
        self.name = name
        self.screen = "1280x1024x24"
        self.env = {}
        self.xft = None
        self.monitors = [((0, 0, 1280, 1024), 1.0)]  # device rectangle, scale
        # The fixture's rectangles: a band along the top, above where the window opens.
        self.fields = [(0, 0, 1280, 140)]
        if name.startswith("scale"):
            f = float(name[5:])
            self.env["QT_SCALE_FACTOR"] = name[5:]
            self.monitors = [((0, 0, 1280, 1024), f)]
        elif name.startswith("xft"):
            self.xft = int(name[3:])
            self.monitors = [((0, 0, 1280, 1024), self.xft / 96)]
        elif name == "monitors":
            self.screen = "2600x1100x24"
            self.monitors = [((0, 0, 1280, 1024), 1.0), ((1300, 60, 1280, 1024), 2.0)]
            self.env["QT_SCREEN_SCALE_FACTORS"] = "L=1;R=2"
            self.fields = [(0, 0, 1280, 140), (1300, 60, 1280, 140)]
        else:
            raise SystemExit("unknown setting %s" % name)

    def on_screen(self, x, y):
        return any(mx <= x < mx + mw and my <= y < my + mh
                   for (mx, my, mw, mh), _ in self.monitors)

    def expected(self, x, y):
        """What the magnifier shows for device pixel (x, y)."""
        return fixture_colour(x, y) if self.on_screen(x, y) else FACE

    def picked(self, x, y):
        """What a pick at (x, y) gives: a pixel that cannot be read is white."""
        return fixture_colour(x, y) if self.on_screen(x, y) else WHITE


def find_run(shot, colour, box, length):
    """The first pixel (x, y) in box (x0, y0, x1, y1) that starts a horizontal run of at least
    length pixels of colour, scanning rows from the top."""
    x0, y0, x1, y1 = box
    needle = bytes(colour) * length
    for y in range(max(0, y0), min(shot.height, y1)):
        start = (y * shot.width + max(0, x0)) * 3
        end = (y * shot.width + min(shot.width, x1)) * 3
        row = shot.data[start:end]
        i = row.find(needle)
        while i >= 0 and i % 3:
            i = row.find(needle, i + 1)
        if i >= 0:
            return max(0, x0) + i // 3, y
    return None


class Program:
    def __init__(self, s, setting, win):
        self.s = s
        self.setting = setting
        self.win = win
        # xwininfo's absolute position: xdotool counts a window manager's frame twice.
        info = s.xwininfo(win)
        self.x, self.y = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
        self.w, self.h = int(info["Width"]), int(info["Height"])
        # The window's own monitor sets its scale (the window opens on the first one).
        self.r = setting.monitors[0][1]
        shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(self.x + int(400 * self.r),
                                                               self.y + int(100 * self.r))
                                   != (0, 0, 0) else None)(s.screenshot()),
                          "the window to paint", timeout=20)
        # The client area starts at the separator line below the menu bar.
        top = None
        for dy in range(2, int(80 * self.r)):
            if shot.pixel(self.x + int(5 * self.r), self.y + dy) == GRAY:
                top = dy / self.r
                break
        s.check(top is not None, "a separator line below the menu bar")
        self.top = top
        self.zoom_found = None

    def dev(self, lx, ly):
        """The device pixel of the window's client point (logical units)."""
        return self.x + int(lx * self.r + 0.5), self.y + int(ly * self.r + 0.5)

    @property
    def spoit(self):
        return self.dev(*layout.eyedropper(0, self.top))

    def panel(self, lx, ly):
        # Panel2 stands at the right of the 509-unit client area, below the 2-unit bevel.
        return self.dev(509 - 205 + lx, self.top + 2 + ly)

    @property
    def swatch(self):
        return self.panel(60, 63)

    def field(self, tag):
        x, y = [(40, 92), (40, 116), (40, 140)][tag]
        return self.panel(x + 10, y + 10)

    def zoom_box(self):
        """The magnifier's rectangle on the screen, roughly (for searching)."""
        x0, y0 = self.panel(96, 8)
        x1, y1 = self.panel(96 + 106, 8 + 74)
        return x0 - 4, y0 - 4, x1 + 4, y1 + 4

    def read_rgb(self):
        s = self.s
        values = []
        for tag in range(3):
            subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], env=s.env(),
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).communicate(PLACEHOLDER.encode())
            s.wait_for(lambda: s.clipboard() == PLACEHOLDER, "the placeholder", timeout=5,
                       interval=0.01)
            x, y = self.field(tag)
            s.xdotool("mousemove", "--sync", x, y, "click", 1, "key", "--clearmodifiers",
                      "ctrl+a", "ctrl+c")
            text = s.wait_for(lambda: (lambda t: t if t != PLACEHOLDER else None)(
                s.clipboard()), "field %d on the clipboard" % tag, timeout=5, interval=0.01)
            values.append(int(text))
        return tuple(values)


def check_magnifier(s, prog, shot, px, py, what):
    """The magnifier shows the 13 x 9 device pixels round (px, py), one block each, and the
    swatch the pixel itself."""
    setting = prog.setting
    block = 8 * prog.r
    # The magnifier is found by a block of a pixel on a screen (such colours are unique on
    # the picture, though black and white also occur in the window): the centre one when it
    # lies on a screen.
    anchor = (6, 4) if setting.on_screen(px, py) else next(
        (c, r) for r in range(9) for c in range(13) if setting.on_screen(px + c - 6, py + r - 4)
        and setting.expected(px + c - 6, py + r - 4) not in ((0, 0, 0), WHITE))
    colour = setting.expected(px + anchor[0] - 6, py + anchor[1] - 4)
    found = find_run(shot, colour, prog.zoom_box(), int(block) - 2)
    s.check(found is not None, "%s: a block of %r in the magnifier" % (what, colour))
    bx = found[0] - (anchor[0] - 6) * block
    by = found[1] - (anchor[1] - 4) * block
    for col in range(13):
        for row in range(9):
            cx = int(bx + (col - 6) * block + block / 2)
            cy = int(by + (row - 4) * block + block / 2)
            s.check_equal(shot.pixel(cx, cy), setting.expected(px + col - 6, py + row - 4),
                          "%s: magnifier block %d, %d" % (what, col, row))
    s.check_equal(shot.pixel(*prog.swatch), setting.picked(px, py), "%s: swatch" % what)
    prog.zoom_found = (bx - 6 * block, by - 4 * block)


def shows(s, prog, px, py, what):
    """Waits until the swatch shows pixel (px, py) and gives that screenshot."""
    want = prog.setting.picked(px, py)
    seen = []

    def look():
        shot = s.screenshot()
        seen[:] = [shot.pixel(*prog.swatch)]
        return shot if seen[0] == want else None
    try:
        return s.wait_for(look, "%s: the swatch to show %r" % (what, want), timeout=10)
    except harness.Failure as e:
        raise harness.Failure("%s (it shows %r)" % (e, seen[0] if seen else None))


def test(s):
    setting = Setting(args.setting)
    field = s.start([args.pixelfield] + ["%d,%d,%d,%d" % r for r in setting.fields])
    field.wait_line("^ready$")
    # The fixture keeps the server from resetting: what these tools set stays.
    if setting.xft:
        s.run_tool(["xrdb", "-nocpp", "-merge"], input=b"Xft.dpi: %d\n" % setting.xft)
    if setting.name == "monitors":
        s.run_tool(["xrandr", "--setmonitor", "L", "1280/340x1024/270+0+0", "screen"])
        s.run_tool(["xrandr", "--setmonitor", "R", "1280/340x1024/270+1300+60", "none"])
    app = s.start([args.tintora], env=setting.env)
    win = s.wait_window(app, name="Tintora$")
    # Wherever the program opens it, the window must lie on the first monitor, below the
    # picture, for the picks and clicks below.
    s.xdotool("windowmove", "--sync", win, 40, 150)
    # A window manager may still move the window to fit its frame: wait until it stays put.
    seen = []

    def settled():
        info = s.xwininfo(win)
        seen.append((info["Absolute upper-left X"], info["Absolute upper-left Y"]))
        time.sleep(0.1)
        return len(seen) > 2 and seen[-1] == seen[-2] == seen[-3]
    s.wait_for(settled, "the window to stay where it was moved", timeout=10)
    prog = Program(s, setting, win)

    # Drags to odd and even device positions, on each monitor and across the gap between
    # them in one drag; the last one beyond the desktop's top-left corner.
    targets = [(153, 43), (154, 44), (151, 46), (156, 41)]
    if setting.name == "scale1.5":
        targets += [(x, 50) for x in range(150, 156)]
    if setting.name == "monitors":
        targets += [(1276, 50), (1283, 70), (1302, 70), (1303, 63), (2575, 120)]
    targets.append((2, 1))
    s.move(*prog.spoit)
    s.press()
    for px, py in targets:
        s.move(px, py)
        what = "%s, pointer at %d, %d" % (setting.name, px, py)
        check_magnifier(s, prog, shows(s, prog, px, py, what), px, py, what)
    s.release()
    s.check_equal(prog.read_rgb(), setting.picked(2, 1), "fields after the drag")

    # Clicks in the magnifier pick the pixel shown under the pointer: block centres, and one
    # device pixel inside the edges of a block, where a position rounded to the window's units
    # lies in the neighbouring block.
    s.move(prog.spoit[0], prog.spoit[1])
    s.press()
    s.move(403, 77)
    shows(s, prog, 403, 77, "before the clicks")
    s.release()
    shot = s.screenshot()
    check_magnifier(s, prog, shot, 403, 77, "the magnifier after the drag")
    zx, zy = prog.zoom_found
    block = 8 * prog.r
    points = []
    for col, row in ((6, 4), (7, 4), (5, 4), (6, 3), (6, 5), (0, 0), (12, 8), (9, 2)):
        left, top = zx + col * block, zy + row * block
        points.append((int(left + block / 2), int(top + block / 2)))
    for col, row in ((6, 4), (7, 5)):
        left, top = zx + col * block, zy + row * block
        # The last pixel of the block and the first: what the screen shows there is what
        # must be picked, wherever the painted edge lies.
        points += [(int(left + block) - 1, int(top + block / 2)),
                   (int(left), int(top + block / 2)),
                   (int(left + block / 2), int(top + block) - 1),
                   (int(left + block) - 1, int(top + block) - 1)]
    for x, y in points:
        want = shot.pixel(x, y)
        s.click(x, y)
        s.wait_for(lambda: s.pixel(*prog.swatch) == want,
                   "a click in the magnifier at %d, %d to pick %r" % (x, y, want), timeout=10)
    s.check_equal(prog.read_rgb(), shot.pixel(*points[-1]), "fields after the clicks")

    # Two rows in the list, so that an arrow key that reached it would load a row's colour.
    for px, py in ((500, 30), (510, 31)):
        s.drag(prog.spoit, (px, py), steps=3)
        s.wait_for(lambda: s.pixel(*prog.swatch) == fixture_colour(px, py), "picked for a row")
        s.key("ctrl+Insert")
    time.sleep(0.2)

    # Nudging while the button is held: the pick and the pointer follow the keys.
    s.move(*prog.spoit)
    s.press()
    s.move(300, 60)
    shows(s, prog, 300, 60, "before nudging")
    at = [300, 60]
    for key, dx, dy in (("Right", 1, 0), ("Up", 0, -1), ("Up", 0, -1), ("shift+Down", 0, 10),
                        ("shift+Left", -10, 0), ("Left", -1, 0), ("Down", 0, 1)):
        # Not s.key: its --clearmodifiers would let go of the held button as well.
        s.xdotool("key", key)
        at = [at[0] + dx, at[1] + dy]
        what = "%s after %s" % (setting.name, key)
        check_magnifier(s, prog, shows(s, prog, at[0], at[1], what), at[0], at[1], what)
        loc = s.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in loc.split())
        s.check_equal((int(values["X"]), int(values["Y"])), tuple(at), what + ": the pointer")
    s.release()
    s.check_equal(prog.read_rgb(), fixture_colour(*at), "fields after nudging")

    # Escape during the drag: everything as it was before the press, and the release after it
    # picks nothing.
    before = s.screenshot()
    zx, zy = prog.zoom_found
    z0 = (int(zx), int(zy))
    zsize = int(104 * prog.r) - 1
    s.move(*prog.spoit)
    s.press()
    s.move(700, 90)
    shows(s, prog, 700, 90, "before Escape")
    s.xdotool("key", "Escape")
    after = s.wait_for(lambda: (lambda sh: sh if sh.pixel(*prog.swatch) == fixture_colour(*at)
                                else None)(s.screenshot()), "the swatch back after Escape",
                       timeout=10)
    s.move(720, 95)
    s.release()
    time.sleep(0.2)
    after = s.screenshot()
    for y in range(z0[1] + 1, z0[1] + int(72 * prog.r) - 1, 3):
        for x in range(z0[0] + 1, z0[0] + zsize, 3):
            s.check_equal(after.pixel(x, y), before.pixel(x, y),
                          "magnifier at %d, %d after Escape" % (x, y))
    s.check_equal(after.pixel(*prog.swatch), fixture_colour(*at), "swatch after Escape")
    s.check_equal(prog.read_rgb(), fixture_colour(*at), "fields after Escape")


harness.run(test, screen=Setting(args.setting).screen)

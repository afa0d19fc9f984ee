"""tintora --pick as scripts and keyboard shortcuts use it: the program picks one colour from
another program's window with no window of its own, its value on standard output and the
answer in its exit status.

On the picture whose every pixel has its own colour (pixelfield), for one setting given with
--setting (scale1, scale2: QT_SCALE_FACTOR; monitors: two monitors, the right one at scale 2,
with a gap between them):

  - a left click prints the colour of the device pixel under the pointer (exit 0), and the box
    beside the pointer shows the 13 x 9 device pixels round it while the pick runs;
  - the arrow keys move the pick and the pointer by one device pixel, Shift+arrow by ten;
  - Escape and a right click cancel: nothing printed, exit 1;
  - a second pick while one holds the pointer cannot pick: a reason, exit 2;
  - (scale1) --format oklch prints what --convert prints for that colour; --average 3 prints
    the mean of the 3 x 3 pixels round the pointer; --copy leaves the
    value on the clipboard after the program has ended (read with xclip); --add puts the
    colour into the list of the running window, reached over a session bus of the test's own.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402
import mainui  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora")
parser.add_argument("--pixelfield")
parser.add_argument("--setting", default="scale1")
args = parser.parse_args()

LOG = {"QT_LOGGING_RULES": "tintora.eyedropper.debug=true"}
SETTINGS = {
    # screen, monitors (device rectangle, scale), environment, fixture rectangles
    # The main window of the --add case opens below the picture.
    "scale1": ("1280x1024x24", [((0, 0, 1280, 1024), 1)], {}, [(0, 0, 1280, 100)]),
    "scale2": ("1280x1024x24", [((0, 0, 1280, 1024), 2)], {"QT_SCALE_FACTOR": "2"},
               [(0, 0, 1280, 400)]),
    "monitors": ("2600x1100x24", [((0, 0, 1280, 1024), 1), ((1300, 60, 1280, 1024), 2)],
                 {"QT_SCREEN_SCALE_FACTORS": "L=1;R=2"}, [(0, 0, 1280, 400), (1300, 60, 1280, 400)]),
}
SCREEN, MONITORS, ENV, FIELDS = SETTINGS[args.setting]


FACE = (212, 208, 200)


def colour(x, y):
    return (x & 0xFF, y & 0xFF, ((x >> 8) * 16 + (y >> 8)) & 0xFF)


def shown(x, y):
    """What the box shows for device pixel (x, y): beyond every monitor the button face."""
    on = any(mx <= x < mx + mw and my <= y < my + mh for (mx, my, mw, mh), _ in MONITORS)
    return colour(x, y) if on else FACE


def hex_of(c):
    return "#%02X%02X%02X" % c


def scale_at(x, y):
    for (mx, my, mw, mh), r in MONITORS:
        if mx <= x < mx + mw and my <= y < my + mh:
            return r
    return 1


class Pick:
    """One run of tintora --pick, its log lines (the pick points) apart from its output."""

    def __init__(self, s, extra=(), env=None):
        self.s = s
        self.app = s.start([args.tintora, "--pick"] + list(extra), env=dict(ENV, **LOG, **(env or {})))

    def ready(self):
        self.app.wait_line("^eyedropper: magnifier shown")
        return self

    def at(self, x, y):
        """Moves the pointer to device pixel (x, y) and waits until the pick is there."""
        picks = [l for l in self.app.lines if l.startswith("eyedropper: pick ")
                 and "grabbed" not in l]
        if picks and picks[-1] == "eyedropper: pick %d %d" % (x, y):
            return
        start = len(self.app.lines)
        self.s.xdotool("mousemove", x, y)
        self.app.wait_line(r"^eyedropper: pick %d %d$" % (x, y), start=start, timeout=10)

    def result(self, timeout=10):
        try:
            self.app.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise harness.Failure("tintora --pick still runs %.0f s after the click" % timeout)
        self.app._reader.join(5)
        out = [l for l in self.app.lines if not l.startswith("eyedropper:")]
        return self.app.proc.returncode, out


def check_box(s, px, py, what):
    """The box beside the pointer shows the 13 x 9 device pixels round (px, py), a block each."""
    shot = s.screenshot()
    block = 8 * scale_at(px, py)
    # Anchored on a block away from the centre one's frame.
    want = bytes(colour(px + 2, py)) * (block - 2)
    found = None
    for y in range(max(0, py - 300), min(shot.height, py + 300)):
        row = shot.data[y * shot.width * 3:(y + 1) * shot.width * 3]
        i = row.find(want)
        while i >= 0 and i % 3:
            i = row.find(want, i + 1)
        if i >= 0:
            found = (i // 3, y)
            break
    s.check(found is not None, "%s: the box shows a block of %r" % (what, colour(px + 2, py)))
    left, top = found[0] - 8 * block, found[1] - 4 * block
    for col in range(13):
        for row in range(9):
            if (col, row) == (6, 4):
                continue
            s.check_equal(shot.pixel(left + col * block + block // 2, top + row * block + block // 2),
                          shown(px + col - 6, py + row - 4),
                          "%s: the box's block %d, %d" % (what, col, row))


def pointer(s):
    v = dict(l.split("=", 1) for l in s.xdotool("getmouselocation", "--shell").split())
    return int(v["X"]), int(v["Y"])


def test(s):
    field = s.start([args.pixelfield] + ["%d,%d,%d,%d" % r for r in FIELDS])
    field.wait_line("^ready$")
    if args.setting == "monitors":
        s.run_tool(["xrandr", "--setmonitor", "L", "1280/340x1024/270+0+0", "screen"])
        s.run_tool(["xrandr", "--setmonitor", "R", "1280/340x1024/270+1300+60", "none"])
    s.move(640, 700)

    # A click picks the pixel under the pointer, odd and even positions.
    targets = [(153, 43), (154, 44)]
    if args.setting == "monitors":
        targets += [(1303, 63), (2001, 250)]
    for x, y in targets:
        what = "%s, a click at %d, %d" % (args.setting, x, y)
        p = Pick(s).ready()
        p.at(x, y)
        check_box(s, x, y, what)
        s.xdotool("click", 1)
        s.check_equal(p.result(), (0, [hex_of(colour(x, y))]), what)

    # Nudging: the pick and the pointer follow the arrow keys, and the click takes the pixel.
    p = Pick(s).ready()
    p.at(300, 60)
    at = [300, 60]
    for key, dx, dy in (("Right", 1, 0), ("Up", 0, -1), ("shift+Down", 0, 10), ("Left", -1, 0),
                        ("shift+Right", 10, 0)):
        start = len(p.app.lines)
        s.xdotool("key", key)
        at = [at[0] + dx, at[1] + dy]
        p.app.wait_line(r"^eyedropper: pick %d %d$" % tuple(at), start=start, timeout=10)
        s.wait_for(lambda: pointer(s) == tuple(at), "the pointer at %r after %s" % (at, key), 5)
    check_box(s, at[0], at[1], "after the nudges")
    s.xdotool("click", 1)
    s.check_equal(p.result(), (0, [hex_of(colour(*at))]), "the pick after nudging")

    # Escape and a right click cancel.
    for how in (("key", "Escape"), ("click", "3")):
        p = Pick(s).ready()
        p.at(200, 100)
        s.xdotool(*how)
        s.check_equal(p.result(), (1, []), "cancelled by %s %s" % how)

    # A pick while another one holds the pointer and the keyboard cannot pick.
    first = Pick(s).ready()
    second = Pick(s)
    code, out = second.result(timeout=15)
    s.check_equal((code, out), (2, []), "a second pick at the same time")
    s.xdotool("key", "Escape")
    s.check_equal(first.result(), (1, []), "the first pick, cancelled")

    if args.setting != "scale1":
        return

    # Another form, as --convert writes it.
    p = Pick(s, ["--format", "oklch"]).ready()
    p.at(77, 88)
    s.xdotool("click", 1)
    want = subprocess.run([args.tintora, "--convert", hex_of(colour(77, 88)), "--format", "oklch"],
                          capture_output=True, text=True, timeout=10).stdout.strip()
    s.check_equal(p.result(), (0, [want]), "--format oklch")

    # --average: the mean of the 3 x 3 pixels round the pointer, where red and blue jump
    # (red 255, 0, 1; blue 0, 16, 16 across x = 255 to 257), not the centre's (0, 88, 16).
    p = Pick(s, ["--average", "3", "--format", "triple"]).ready()
    p.at(256, 88)
    s.xdotool("click", 1)
    s.check_equal(p.result(), (0, ["85, 88, 11"]), "--average 3")

    # --copy: the program ends, the clipboard keeps the value for the next program.
    p = Pick(s, ["--copy", "--format", "rgb"]).ready()
    p.at(81, 82)
    s.xdotool("click", 1)
    code, out = p.result()
    want = "rgb(81, 82, 0)"
    s.check_equal((code, out), (0, [want]), "--copy")
    s.check_equal(s.clipboard(), want, "the clipboard after tintora --pick --copy has ended")
    # The clipboard is served until another program takes it over, not for ever.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"other", env=s.env(),
                   timeout=5, check=True)
    s.wait_for(lambda: s.clipboard() == "other", "another owner of the clipboard", 5)

    # --add: into the list of the window that runs, over the session bus.
    bus = os.path.join(s.tmp, "bus")
    daemon = s.start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                      "--address=unix:path=" + bus, "--print-address=1"])
    daemon.wait_line("^unix:")
    plain_env = s.env

    def env(extra=None):
        e = plain_env(extra)
        e["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
        return e
    s.env = env
    win = mainui.MainWindow(s, args.tintora, [(1, 2, 3, "first")])
    p = Pick(s, ["--add"]).ready()
    p.at(120, 90)
    s.xdotool("click", 1)
    s.check_equal(p.result(), (0, [hex_of(colour(120, 90))]), "--add")
    s.check_equal(win.saved(), [(1, 2, 3, "first"), colour(120, 90) + ("",)],
                  "the list after tintora --pick --add")

    # The window's own pick by clicks: a click on the eyedropper's box starts it, the swatch
    # follows the pointer with no button held, a left click picks and ends it.
    swatch = (win.x + 509 - 205 + 60, win.y + win.top + 2 + 63)
    spoit = layout.eyedropper(win.x, win.y + win.top)

    def swatch_shows(c, what):
        s.wait_for(lambda: s.pixel(*swatch) == c, "%s: the swatch to show %r" % (what, c), 10)

    def fields():
        return tuple(int(win.field_text(i)) for i in range(3))

    win.click(*spoit)
    for x, y in ((50, 40), (61, 45)):
        s.xdotool("mousemove", x, y)
        swatch_shows(colour(x, y), "the click on the eyedropper, the pointer at %d, %d" % (x, y))
    s.xdotool("click", 1)
    s.xdotool("mousemove", 70, 50)
    # Time for the move after the pick to reach the swatch, were the pick still on: it must not.
    time.sleep(0.3)
    s.check_equal(s.pixel(*swatch), colour(61, 45), "the swatch after the pick's click")
    s.check_equal(fields(), colour(61, 45), "the fields after the pick by clicks")

    # By the menu's key; Escape and a right click give back the colour from before.
    for cancel in (("key", "Escape"), ("click", "3")):
        s.focus(win.win)
        win.key("ctrl+e")
        s.xdotool("mousemove", 90, 30)
        swatch_shows(colour(90, 30), "Ctrl+E")
        s.xdotool(*cancel)
        swatch_shows(colour(61, 45), "after %s %s" % cancel)
    s.check_equal(fields(), colour(61, 45), "the fields after the cancels")

    # The arrow keys nudge the pick by clicks.
    s.focus(win.win)
    win.key("ctrl+e")
    s.xdotool("mousemove", 100, 50)
    swatch_shows(colour(100, 50), "before the nudge")
    s.xdotool("key", "Right")
    swatch_shows(colour(101, 50), "after Right")
    s.xdotool("key", "shift+Down")
    swatch_shows(colour(101, 60), "after Shift+Down")
    s.check_equal(pointer(s), (101, 60), "the pointer after the nudges")
    s.xdotool("click", 1)
    s.check_equal(fields(), colour(101, 60), "the fields after the nudged pick")


harness.run(test, screen=SCREEN, xvfb_args=["-noreset"] if args.setting == "monitors" else [])

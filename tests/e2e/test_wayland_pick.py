"""tintora --pick on a Wayland desktop, the program a native Wayland client (--xwayland: an X
client of the same desktop): one screenshot through the portal, then the frozen picture full
screen, which takes the pointer, the clicks and the keys. On the sway bed, or with --mutter on
GNOME's compositor (waylandbed.py): a click prints the colour of the single pixel under the
pointer (exit 0); the arrow keys reach the full-screen picture and move the pick by one pixel
(the test says so in its output: on which compositors keys reach it); Escape cancels (exit 1,
nothing printed); --copy leaves the value on the clipboard after the program has ended, read
with wl-paste (with --xwayland: with xclip on the X server).

On the mutter bed the pointer is aimed with the left button held, and the pick is made by its
release: mutter nested in an X server reads every move of the X pointer (its input log shows
them), but hands a Wayland client the moves of a pointer with no button down only as the
pointer's entry into a surface, never as motion, whichever window it is over (an ordinary window
too); with a button down it hands on every move. The suite runs the sway bed, natively and
through XWayland, and the mutter bed."""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
parser.add_argument("--mutter", action="store_true")
parser.add_argument("--xwayland", action="store_true")
args = parser.parse_args()

RED, BLUE = (255, 0, 0), (0, 0, 255)
MARK = (10, 10)
LOG = {"QT_LOGGING_RULES": "tintora.eyedropper.debug=true"}
# Under the sanitizers: this program ends on its own as a native Wayland client, and the leak
# check at its end meets what the toolkit's Wayland plugin keeps for the process's life, which
# scripts/lsan.supp names by the plugin's functions; those show only in whole stacks.
if "ASAN_OPTIONS" in os.environ:
    LOG["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":fast_unwind_on_malloc=0"
if args.xwayland:
    LOG["QT_QPA_PLATFORM"] = "xcb"


def top_left(shot, colour):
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


def field_shown(shot, fx, fy, size=(200, 150)):
    """Whether the field is on the screen as the program beside draws it: red, with one blue
    pixel, and nothing over it."""
    w, h = size
    for y in range(fy, fy + h):
        row = bytearray(bytes(RED) * w)
        if y == fy + MARK[1]:
            row[MARK[0] * 3:MARK[0] * 3 + 3] = bytes(BLUE)
        i = (y * shot.width + fx) * 3
        if shot.data[i:i + w * 3] != row:
            return False
    return True


class Pick:
    def __init__(self, s, extra=(), field=None):
        self.s = s
        # mutter lets a closed window fade out: the next screenshot would show the picture of
        # the last pick, its magnifier over the field, until it has gone. It also draws the
        # pointer into the screen's picture: the pointer waits away from the field.
        if field:
            s.xdotool("mousemove", field[0] + 400, field[1] + 300)
            s.wait_for(lambda: field_shown(s.screenshot(), *field), "the field without the"
                       " full-screen picture of the last pick over it")
        self.app = s.start([args.tintora, "--pick"] + list(extra), env=LOG)
        self.app.wait_line("^eyedropper: overlay shown", timeout=20)
        if args.mutter:
            # mutter draws a new window growing into its place for a moment, and the positions
            # meanwhile are where it is drawn: waited out, as a user's eye does.
            time.sleep(1.0)

    def line(self, pattern, start):
        return self.app.wait_line(pattern, start=start, timeout=10)

    def aim(self, points):
        """Moves the pointer through points and waits until the last is picked; on the mutter
        bed with the left button held, let go by click()."""
        start = len(self.app.lines)
        if args.mutter:
            self.s.xdotool("mousedown", "1")
        for x, y in points:
            self.s.xdotool("mousemove", x, y)
            time.sleep(0.05)
        self.line(r"^eyedropper: pick %d %d$" % points[-1], start)

    def click(self):
        self.s.xdotool("mouseup" if args.mutter else "click", "1")

    def overlay_ms(self):
        """From the portal's answer to the full-screen picture on the screen, in ms."""
        at = {}
        for l in self.app.lines:
            for what in ("screenshot in", "overlay shown"):
                if l.startswith("eyedropper: " + what + " "):
                    at.setdefault(what, int(l.split()[-1]))
        return (at["overlay shown"] - at["screenshot in"]) / 1e6

    def result(self, timeout=10):
        try:
            self.app.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise harness.Failure("tintora --pick still runs %.0f s on" % timeout)
        self.app._reader.join(5)
        return self.app.proc.returncode, [l for l in self.app.lines
                                          if not l.startswith("eyedropper:")]


def test(s):
    field = s.start([args.colourfield, "0,0,200,150", "FF0000", "%d,%d,0000FF" % MARK])
    field.wait_line("ready")
    fx, fy = s.wait_for(lambda: top_left(s.screenshot(), RED), "the red field on the screen")
    # mutter draws a new window growing into its place for a moment.
    time.sleep(1.0)
    fx, fy = top_left(s.screenshot(), RED)
    blue = (fx + MARK[0], fy + MARK[1])

    # A click on the blue pixel; a nudge right (red) and back left first.
    p = Pick(s, field=(fx, fy))
    p.aim([(blue[0] + 4 * i, blue[1] + 3 * i) for i in range(5, -1, -1)])
    start = len(p.app.lines)
    s.xdotool("key", "Right")
    try:
        p.line(r"^eyedropper: nudge 1 0$", start)
        keys = True
    except harness.Failure:
        keys = False
    print("keys reached the full-screen picture: %s" % ("yes" if keys else "no"))
    s.check(keys, "the arrow key reached the full-screen picture")
    start = len(p.app.lines)
    s.xdotool("key", "Left")
    p.line(r"^eyedropper: nudge 0 0$", start)
    p.click()
    s.check_equal(p.result(), (0, ["#0000FF"]), "a click on the blue pixel")
    figures = [p.overlay_ms()]

    # Escape cancels.
    p = Pick(s, field=(fx, fy))
    p.aim([(fx + 50, fy + 50)])
    s.xdotool("key", "Escape")
    if args.mutter:
        s.xdotool("mouseup", "1")
    s.check_equal(p.result(), (1, []), "Escape")
    figures.append(p.overlay_ms())

    # --copy: the clipboard keeps the value after the program has ended.
    p = Pick(s, ["--copy"], field=(fx, fy))
    p.aim([(fx + 60, fy + 40)])
    p.click()
    s.check_equal(p.result(), (0, ["#FF0000"]), "--copy")
    figures.append(p.overlay_ms())
    # A figure, not a check: the time is shown, never asserted.
    print("from the portal's answer to the full-screen picture: %s ms"
          % ", ".join("%.1f" % f for f in figures))
    if args.xwayland:
        got = s.wait_for(lambda: s.clipboard() or None, "the clipboard", 5)
    else:
        got = s.wait_for(lambda: subprocess.run(["wl-paste", "--no-newline"], env=s.env(),
                                                capture_output=True, text=True,
                                                timeout=5).stdout or None,
                         "wl-paste to read the clipboard", 5)
    s.check_equal(got, "#FF0000", "the clipboard after tintora --pick --copy")


waylandbed.run(test, bed=waylandbed.MutterSession if args.mutter else waylandbed.WaylandSession)

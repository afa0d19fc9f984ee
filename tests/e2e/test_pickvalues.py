"""Values a designer can trust, picked by the drag of the eyedropper as a user picks them, one
case per run (--case):

  deep30   a depth-30 screen (10 bits a channel): a window of a known 10-bit colour picks as
           that colour rounded to 8 bits (not its bytes: 248, 0, 77 was picked before), and
           the float copy form keeps the 10 bits
  average  a fixture of alternating pixels: picked at 3 x 3 (the stored setting) the fields
           hold the area's mean, the magnifier outlines the area; the key 9 while picking
           takes the 9 x 9 mean and is stored, 1 goes back to the pixel itself
  zoom     the wheel over the magnifier and + / - while picking: the pixel size in the
           magnifier's screenshot is the zoom (times the scale with --scale 2), the centre
           pixel stays in the middle, the grid shows from 16 x, the zoom is stored
  profile  the root window's _ICC_PROFILE holds a known display profile: with the stored
           setting "Colour-managed values" on, the colour added to the list and saved is what
           Little CMS makes of the device value (iccvalue, the suite's own reckoning), exactly;
           switched off in the View menu, the device value. With --monitors, two monitors and
           the profile in _ICC_PROFILE_1 only: the right monitor's pick is converted, the left
           one's is not. tintora --pick then follows the choice (off), and --managed or
           --device decide for the one pick
  colord   no _ICC_PROFILE, but a colour manager (a stand-in for colord on a private system
           bus) has the profile for the screen's RandR output: the pick is converted the same

Pixels are set and read through python3-xlib (xpixels.py): xwd and convert misread depth-30
screens, and no toolkit paints an exact 10-bit colour."""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xpixels  # noqa: E402  (first: it may start the script again under Debian's python3)
import faults  # noqa: E402
import harness  # noqa: E402
import layout  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora")
parser.add_argument("--colourfield")
parser.add_argument("--case", default="deep30")
parser.add_argument("--scale", type=int, default=1)
parser.add_argument("--iccvalue")
parser.add_argument("--monitors", action="store_true")
args = parser.parse_args()

WIN_W = 509
GRAY8 = 128
PLACEHOLDER = "not a field"


def to8(v, top):
    return (2 * v * 255 + top) // (2 * top)


class Window:
    """The program's main window on a screen read through xpixels, at scale k."""

    def __init__(self, s, scr, k=1, env=None):
        self.s, self.scr, self.k = s, scr, k
        self.app = s.start([args.tintora], env=env)
        win = self.win = s.wait_window(self.app, name="Tintora$")
        self.x, self.y, self.w, _ = s.geometry(win)
        top = self.scr.channel_max()

        def separator():
            for dy in range(2, 60 * k):
                px = self.scr.pixel(self.x + 5 * k, self.y + dy)
                if tuple(to8(c, t) for c, t in zip(px, top)) == (GRAY8,) * 3:
                    return dy
            return None
        self.top = s.wait_for(separator, "the window to paint", timeout=10)
        # Logical positions inside the client area, as the form lays them out.
        self.panel = (self.x + self.w - 205 * k, self.y + self.top + 2 * k)
        self.spoit = (self.x + layout.EYEDROPPER[0] * k,
                      self.y + self.top + layout.EYEDROPPER[1] * k)
        self.zoom = (self.panel[0] + 97 * k, self.panel[1] + 9 * k)  # pboxZoom's top-left

    def field(self, i):
        fields = [(40, 92), (40, 116), (40, 140)]
        fx, fy = fields[i]
        return self.panel[0] + (fx + 10) * self.k, self.panel[1] + (fy + 10) * self.k

    def clipboard_after(self, *actions):
        s = self.s
        import subprocess
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=PLACEHOLDER.encode(),
                       env=s.env(), timeout=5, check=True)
        s.wait_for(lambda: s.clipboard() == PLACEHOLDER, "the placeholder on the clipboard", 5)
        for a in actions:
            s.xdotool(*a)
        return s.wait_for(lambda: (lambda t: t if t != PLACEHOLDER else None)(s.clipboard()),
                          "the clipboard", timeout=5)

    def rgb(self):
        return tuple(int(self.clipboard_after(
            ("mousemove", "--sync", *self.field(i)), ("click", "1"),
            ("key", "--clearmodifiers", "ctrl+a", "ctrl+c"))) for i in range(3))

    def pick(self, to, keys=()):
        """Drags the eyedropper to the device point to; keys are typed while the button is
        held there."""
        s = self.s
        s.xdotool("mousemove", "--sync", *self.spoit)
        s.xdotool("mousedown", "1")
        time.sleep(0.15)
        sx, sy = self.spoit
        for i in range(1, 11):
            s.xdotool("mousemove", sx + (to[0] - sx) * i // 10, sy + (to[1] - sy) * i // 10)
            time.sleep(0.01)
        time.sleep(0.15)
        for k in keys:
            s.xdotool("key", k)
            time.sleep(0.1)
        s.xdotool("mouseup", "1")
        time.sleep(0.2)

    def settings(self):
        try:
            with open(faults.settings_path(self.s), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""


def stored(text, name):
    m = re.search(r"^%s=(.*)$" % name, text, re.M)
    return m.group(1).strip('"') if m else None


# --- deep colour -------------------------------------------------------------------------------

def case_deep30(s):
    scr = xpixels.Screen(s.display)
    s.check_equal(scr.channel_max(), (1023, 1023, 1023), "channels of the depth-30 screen")
    colour = (1023, 512, 77)  # 8 bits: 255, 127.6 -> 128, 19.2 -> 19
    # Above the window's place (override-redirect windows stay on top of managed ones).
    scr.fill(0, 0, 320, 110, colour)
    s.check_equal(scr.pixel(200, 50), colour, "the fixture's pixel as the server holds it")
    faults.write_settings(s, general={"CopyForm": "float"})
    w = Window(s, scr)
    w.pick((200, 50))
    s.check_equal(w.rgb(), (255, 128, 19), "red, green, blue picked from the 10-bit colour")
    # The float form of the picked colour keeps the 10 bits: 512 / 1023 and 77 / 1023.
    text = w.clipboard_after(("key", "--clearmodifiers", "ctrl+shift+c"))
    s.check_equal(text, "1.0000, 0.5005, 0.0753", "the float form of the pick")


# --- the averaging area ------------------------------------------------------------------------

A = (200, 40, 0)
B = (10, 250, 100)


def mean(pixels):
    n = len(pixels)
    return tuple((2 * sum(p[c] for p in pixels) + n) // (2 * n) for c in range(3))


def area(cx, cy, side):
    """The fixture's pixels of the side x side area round (cx, cy): A where x + y is even."""
    h = side // 2
    return [A if (x + y) % 2 == 0 else B
            for y in range(cy - h, cy + h + 1) for x in range(cx - h, cx + h + 1)]


def case_average(s):
    scr = xpixels.Screen(s.display)
    scr.tile(0, 0, 320, 110, [[A, B], [B, A]])
    faults.write_settings(s, general={"PickAverage": "3"})
    w = Window(s, scr)
    at = (201, 51)  # an A pixel
    w.pick(at)
    s.check_equal(w.rgb(), mean(area(*at, 3)), "3 x 3 mean of the alternating pixels")
    s.check_equal(w.rgb() != A, True, "the mean is not the pixel itself")
    # The magnifier outlines the 3 x 3 area round its centre block (8 x: 24 x 24 at 40, 24),
    # black inside white.
    zx, zy = w.zoom
    top = scr.channel_max()
    p8 = lambda x, y: tuple(to8(c, t) for c, t in zip(scr.pixel(x, y), top))  # noqa: E731
    s.check_equal(p8(zx + 39, zy + 30), (0, 0, 0), "the outline's black line")
    s.check_equal(p8(zx + 38, zy + 30), (255, 255, 255), "the outline's white line")
    s.check_equal(p8(zx + 30, zy + 30) in (A, B), True, "a pixel outside the outline")
    shot = s.screenshot()
    shot.save_png(os.path.join(s.tmp, "average3.png"))

    # 9 while picking: the 9 x 9 mean, and the choice is kept.
    w.pick(at, keys=["9"])
    s.check_equal(w.rgb(), mean(area(*at, 9)), "9 x 9 mean after the key 9 while picking")
    s.wait_for(lambda: stored(w.settings(), "PickAverage") == "9", "PickAverage=9 stored", 5)
    w.pick(at, keys=["1"])
    s.check_equal(w.rgb(), A, "the pixel itself after the key 1")


# --- zoom --------------------------------------------------------------------------------------

def block_size(scr, w, z_expected):
    """The width of the magnifier's centre block on the screen: from the left edge of the
    centre pixel's colour to the next colour change along the middle row."""
    k = w.k
    cx = w.zoom[0] + 52 * k
    cy = w.zoom[1] + 36 * k
    centre = scr.pixel(cx, cy)
    left = cx
    while scr.pixel(left - 1, cy) == centre:
        left -= 1
    right = cx
    while scr.pixel(right + 1, cy) == centre:
        right += 1
    return left, right - left + 1


def case_zoom(s):
    scr = xpixels.Screen(s.display)
    # Every pixel its own colour: red x, green y (x and y below 256 here).
    field = s.start([args.colourfield, "0,0,256,256", "picture"])
    field.wait_line("^ready$")
    k = args.scale
    env = {"QT_SCALE_FACTOR": str(k)} if k != 1 else None
    w = Window(s, scr, k, env)
    at = (100, 60)
    w.pick(at)
    shots = {}
    for zoom, how in ((8, None), (16, "wheel"), (32, "wheel"), (32, "wheel"), (16, "minus"),
                      (8, "minus"), (4, "minus"), (2, "minus"), (2, "minus"), (4, "plus")):
        if how == "wheel":
            s.xdotool("mousemove", "--sync", w.zoom[0] + 20 * k, w.zoom[1] + 20 * k)
            s.xdotool("click", "4")
        elif how in ("minus", "plus"):
            w.pick(at, keys=["minus" if how == "minus" else "plus"])
        s.wait_for(lambda: stored(w.settings(), "MagnifierZoom") == str(zoom) or
                   (how is None and zoom == 8), "MagnifierZoom=%d" % zoom, 5)
        time.sleep(0.2)
        left, size = block_size(scr, w, zoom)
        grid = zoom >= 16
        # With the grid one device pixel of every block is the grid's line.
        s.check_equal(size + (1 if grid else 0), zoom * k,
                      "device pixels of the centre block at %d x (%s)" % (zoom, how))
        # The centre pixel's block in the middle of the 104 x 72 box.
        s.check_equal(left - (1 if grid else 0) - w.zoom[0], (52 - zoom // 2) * k,
                      "the centre block's left edge at %d x" % zoom)
        s.check_equal(scr.pixel(w.zoom[0] + 52 * k, w.zoom[1] + 36 * k)[:2], at,
                      "the picked pixel at the centre at %d x" % zoom)
        shots[zoom] = s.screenshot()
    for zoom, shot in shots.items():
        shot.save_png(os.path.join(s.tmp, "zoom%d.png" % zoom))
    keep = os.environ.get("TINTORA_KEEP_SHOTS")
    if keep:
        for zoom, shot in shots.items():
            shot.save_png(os.path.join(keep, "zoom%d-scale%d.png" % (zoom, k)))


# --- the display's colour profile ---------------------------------------------------------------

PROFILE = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc"
DEVICE = (200, 100, 50)


def reckoned(rgb):
    import subprocess
    out = subprocess.run([args.iccvalue, PROFILE] + [str(c) for c in rgb], check=True,
                         capture_output=True, text=True, timeout=10).stdout
    return tuple(int(v) for v in out.split())


def saved_rows(w, path, count):
    """Adds the current colour to the list and saves it (Ctrl+S: the list is the last file);
    the rows of the file once it holds count of them."""
    s = w.s
    s.xdotool("mousemove", "--sync", w.x + (88 + 12) * w.k, w.y + w.top + (2 + 6 + 12) * w.k)
    s.xdotool("click", "1")
    # Add marks the list changed in the caption: the row is in the list before the save.
    s.wait_for(lambda: "(変更)" in s.window_name(w.win), "the row added", 10)
    s.xdotool("key", "--clearmodifiers", "ctrl+s")

    def rows():
        try:
            with open(path, "rb") as f:
                lines = f.read().decode("ascii").split("\r\n")[:-1]
        except FileNotFoundError:
            return None
        return [tuple(int(v) for v in l.split(",")[:3]) for l in lines] \
            if len(lines) == count else None
    return s.wait_for(rows, "%d rows saved" % count, timeout=10)


NO_SYSTEM_BUS = {"DBUS_SYSTEM_BUS_ADDRESS": "unix:path=/nonexistent"}


def case_profile(s):
    if not os.path.exists(PROFILE):
        raise harness.Failure("no %s (icc-profiles-free)" % PROFILE)
    scr = xpixels.Screen(s.display)
    with open(PROFILE, "rb") as f:
        profile = f.read()
    expected = reckoned(DEVICE)
    s.check_equal(expected != DEVICE, True, "the profile changes the device value %s" % (DEVICE,))
    if args.monitors:
        for m in ("L 1280/340x1024/270+0+0 none", "R 1280/340x1024/270+1280+0 none"):
            s.run_tool(["xrandr", "--setmonitor"] + m.split())
        # The second monitor's profile only: the first has none.
        scr.set_root_property("_ICC_PROFILE_1", profile)
        fixtures = [((1400, 0), expected, "the right monitor (_ICC_PROFILE_1)"),
                    ((0, 0), DEVICE, "the left monitor (no profile)")]
    else:
        scr.set_root_property("_ICC_PROFILE", profile)
        fixtures = [((0, 0), expected, "the display's profile")]
    for (fx, fy), _, _ in fixtures:
        scr.fill(fx, fy, 320, 110, DEVICE)
    path = os.path.join(s.home, "picked.txt")
    faults.write(path, b"")
    faults.write_settings(s, general={"LastFile": faults.ini_text(path), "ColourManaged": "1"})
    w = Window(s, scr, env=NO_SYSTEM_BUS)  # no colour manager of the machine's answers
    got = []
    for (fx, fy), want, what in fixtures:
        w.pick((fx + 200, fy + 50))
        shot = s.screenshot()
        shot.save_png(os.path.join(s.tmp, "profile%d.png" % len(got)))
        keep = os.environ.get("TINTORA_KEEP_SHOTS")
        if keep:
            shot.save_png(os.path.join(keep, "profile%d.png" % len(got)))
        got.append(want)
        rows = saved_rows(w, path, len(got))
        s.check_equal(rows[-1], want, "the saved colour picked on %s, managed" % what)
    # Off, in the View menu: the device value, and the choice is kept.
    def menus():
        """The program's visible windows besides the main one: its open menus."""
        return set(s.run_tool(["xdotool", "search", "--onlyvisible", "--pid", str(w.app.pid)],
                              check=False).decode().split()) - {str(w.win)}
    s.xdotool("key", "--clearmodifiers", "alt+v")
    s.wait_for(menus, "the View menu", 5)
    s.xdotool("key", "m")
    s.wait_for(lambda: stored(w.settings(), "ColourManaged") == "0", "ColourManaged=0", 5)
    (fx, fy), _, what = fixtures[0]
    w.pick((fx + 200, fy + 50))
    got.append(DEVICE)
    rows = saved_rows(w, path, len(got))
    s.check_equal(rows[-1], DEVICE, "the saved colour picked on %s, not managed" % what)
    # tintora --pick follows the kept choice (off now) unless --managed or --device says
    # otherwise for the one pick.
    at = (fx + 200, fy + 50)
    for extra, want in (([], DEVICE), (["--managed"], expected), (["--device"], DEVICE)):
        s.check_equal(pick_command(s, extra, at), ["%d, %d, %d" % want],
                      "tintora --pick %s on %s" % (" ".join(extra), what))


def pick_command(s, extra, at):
    """One tintora --pick at the point, its value as R, G, B."""
    app = s.start([args.tintora, "--pick", "--format", "triple"] + extra,
                  env=dict(NO_SYSTEM_BUS, QT_LOGGING_RULES="tintora.eyedropper.debug=true"))
    app.wait_line("^eyedropper: magnifier shown")
    s.xdotool("mousemove", *at)
    # The pointer may stand there already: then the pick began at it.
    app.wait_line(r"^eyedropper: pick %d %d$" % at, timeout=10)
    s.xdotool("click", 1)
    app.proc.wait(10)
    app._reader.join(5)
    s.check_equal(app.proc.returncode, 0, "tintora --pick %s: its exit status" % " ".join(extra))
    return [l for l in app.lines if not l.startswith("eyedropper:")]


def case_colord(s):
    import subprocess
    scr = xpixels.Screen(s.display)
    expected = reckoned(DEVICE)
    # The screen's RandR monitor, by its name.
    listed = s.run_tool(["xrandr", "--listmonitors"])
    listed = listed.decode("utf-8", "replace")
    output = re.search(r"^\s*0: [+*]*(\S+)", listed, re.M).group(1)
    bus = os.path.join(s.tmp, "system_bus")
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                               "--address=unix:path=" + bus], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        s.wait_for(lambda: os.path.exists(bus), "the private system bus", 10)
        env = {"DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + bus}
        standin = s.start(["/usr/bin/python3", os.path.join(os.path.dirname(
            os.path.abspath(__file__)), "colord_standin.py"), output, PROFILE], env=env)
        standin.wait_line("^ready$")
        scr.fill(0, 0, 320, 110, DEVICE)
        path = os.path.join(s.home, "picked.txt")
        faults.write(path, b"")
        faults.write_settings(s, general={"LastFile": faults.ini_text(path),
                                          "ColourManaged": "1"})
        w = Window(s, scr, env=env)
        w.pick((200, 50))
        standin.wait_line("^asked %s$" % re.escape(output))
        rows = saved_rows(w, path, 1)
        s.check_equal(rows[-1], expected, "the saved colour through colord's profile")
    finally:
        daemon.terminate()
        daemon.wait(5)


CASES = {
    "deep30": (case_deep30, {"screen": "1280x1024x30"}),
    "average": (case_average, {}),
    "zoom": (case_zoom, {}),
    "colord": (case_colord, {}),
    "profile": (case_profile, {"screen": "2560x1024x24", "xvfb_args": ["-noreset"]}
                if args.monitors else {}),
}

if __name__ == "__main__":
    test, session = CASES[args.case]
    harness.run(test, **session)

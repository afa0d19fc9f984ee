"""The eyedropper and the magnifier as a user meets them: dragging from the eyedropper onto a
pure red window fills the twelve fields with red and the magnifier with red 8 x 8 blocks;
dragging into the screen's top-left corner leaves the part of the magnifier beyond the screen
in the button face; a left click on an enlarged pixel picks it, a right click does not (it opens
the magnifier's menu of averaging areas and zooms, which Escape closes); and
typing, the spin buttons and the popup track bar of a field update the other fields and the
swatch.

The fields are read back as a user would copy them: a click into a field, Ctrl+A and Ctrl+C,
then xclip reads the clipboard."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

args = harness.arguments()

GRAY = (128, 128, 128)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
FACE = (212, 208, 200)
# The client area's place and width, measured once the window is up (under a window manager
# the frame moves it from the design's (333, 123)).
WIN_X, WIN_Y, WIN_W = 333, 123, 509
# The fixture's blue pixel: near the top-left corner of the screen, inside the magnifier's
# block when the pointer is at (0, 0) (block column 2 + 6, row 1 + 4).
MARK = (2, 1)
PLACEHOLDER = "not a field"

# The fields in the panel, by Tag: name, x, y.
FIELDS = [("red", 40, 92), ("green", 40, 116), ("blue", 40, 140),
          ("hue", 40, 172), ("saturation", 40, 196), ("value", 40, 220),
          ("hsl hue", 144, 172), ("hsl saturation", 144, 196), ("hsl luminance", 144, 220),
          ("Y", 143, 92), ("Cb", 143, 116), ("Cr", 143, 140)]


def menu_bottom(shot):
    """The client area's top in the window: the first grey row of the separator line."""
    for dy in range(2, 60):
        if shot.pixel(WIN_X + 5, WIN_Y + dy) == GRAY:
            return dy
    raise harness.Failure("no separator line below the menu bar")


class Panel:
    def __init__(self, s, top):
        self.s = s
        # Panel2 stands at the right of the 509-pixel client area, below the 2-pixel bevel.
        self.x0 = WIN_X + WIN_W - 205
        self.y0 = WIN_Y + top + 2
        self.spoit = layout.eyedropper(WIN_X, WIN_Y + top)
        self.zoom = (self.x0 + 97, self.y0 + 9)  # pboxZoom's top-left on the screen
        self.swatch = (self.x0 + 60, self.y0 + 63)

    def field_at(self, tag, dx=10, dy=10):
        _, x, y = FIELDS[tag]
        return self.x0 + x + dx, self.y0 + y + dy

    def read(self, tag):
        """The text of field tag, copied to the clipboard as a user would."""
        s = self.s
        # Something else on the clipboard first, so that a field that failed to copy cannot
        # pass for the one read before it. (xclip stays behind to serve it: not waited for.)
        subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], env=s.env(),
                         stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).communicate(PLACEHOLDER.encode())
        s.wait_for(lambda: s.clipboard() == PLACEHOLDER, "the placeholder on the clipboard",
                   timeout=5, interval=0.01)
        x, y = self.field_at(tag)
        s.xdotool("mousemove", "--sync", x, y, "click", 1, "key", "--clearmodifiers", "ctrl+a",
                  "ctrl+c")
        return s.wait_for(lambda: (lambda t: t if t != PLACEHOLDER else None)(s.clipboard()),
                          "field %s on the clipboard" % FIELDS[tag][0], timeout=5,
                          interval=0.01)

    def read_all(self):
        return [int(self.read(tag)) for tag in range(12)]

    def select(self, tag):
        """Clicks into field tag and selects its whole text (entering a field selects it, but
        a click into the field that has the focus already is no entry)."""
        x, y = self.field_at(tag)
        self.s.xdotool("mousemove", "--sync", x, y, "click", 1, "key", "--clearmodifiers",
                       "ctrl+a")

    def type_into(self, tag, text):
        self.select(tag)
        self.s.type(text)

    def zoom_block(self, shot, col, row):
        """The colours of the 8 x 8 block of the magnifier that shows capture pixel col, row."""
        x0, y0 = self.zoom[0] + col * 8, self.zoom[1] + row * 8
        return {shot.pixel(x0 + i, y0 + j) for i in range(8) for j in range(8)}


def check_fields(s, panel, expected, what):
    got = panel.read_all()
    s.check_equal(got, expected, what)


def check_swatch_is_fields(s, panel, what):
    """The swatch shows the colour of the red, green and blue fields."""
    rgb = tuple(int(panel.read(t)) for t in range(3))
    s.check_equal(s.pixel(*panel.swatch), rgb, "swatch " + what)
    return rgb


def test(s):
    field = s.start([args.colourfield, "0,0,400,300", "FF0000",
                     "%d,%d,0000FF" % MARK])
    field.wait_line("^ready$")
    app = s.start([args.tintora])
    win = s.wait_window(app, name="Tintora$")
    global WIN_X, WIN_Y, WIN_W
    WIN_X, WIN_Y, WIN_W, _ = s.geometry(win)
    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(WIN_X + 400, WIN_Y + 100) != (0, 0, 0)
                               else None)(s.screenshot()), "the window to paint", timeout=10)
    panel = Panel(s, menu_bottom(shot))
    s.check_equal(panel.read_all(), [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 128], "fields at start")
    s.check_equal(shot.pixel(panel.zoom[0] + 50, panel.zoom[1] + 30), FACE,
                  "magnifier before the first pick")

    # Onto the pure red window.
    s.drag(panel.spoit, (200, 150), steps=10)
    check_fields(s, panel, [255, 0, 0, 0, 100, 100, 360, 100, 50, 76, 84, 255],
                 "fields after picking red")
    shot = s.screenshot()
    for col in range(13):
        for row in range(9):
            s.check_equal(panel.zoom_block(shot, col, row), {RED},
                          "magnifier block %d, %d over red" % (col, row))
    s.check_equal(shot.pixel(*panel.swatch), RED, "swatch after picking red")

    # Into the top-left corner: the top 4 rows and left 6 columns lie beyond the screen.
    s.drag(panel.spoit, (0, 0), steps=10)
    shot = s.screenshot()
    for col in range(13):
        for row in range(9):
            if col < 6 or row < 4:
                want = FACE
            elif (col - 6, row - 4) == MARK:
                want = BLUE
            else:
                want = RED
            s.check_equal(panel.zoom_block(shot, col, row), {want},
                          "magnifier block %d, %d at the corner" % (col, row))
    s.check_equal([int(panel.read(t)) for t in range(3)], [255, 0, 0],
                  "red picked at the corner")

    def zoom_point(col, row):
        return panel.zoom[0] + col * 8 + 3, panel.zoom[1] + row * 8 + 4

    # A left click on an enlarged pixel picks it; a right click does not.
    s.click(*zoom_point(6 + MARK[0], 4 + MARK[1]))
    s.check_equal([int(panel.read(t)) for t in range(3)], [0, 0, 255], "left click on blue")
    def others():
        """The program's visible windows besides the main one: a menu, a popup."""
        return [w for w in s.run_tool(["xdotool", "search", "--onlyvisible", "--pid",
                                       str(app.pid)], check=False).decode().split()
                if int(w) != win]
    s.click(*zoom_point(10, 6), button=3)
    s.wait_for(others, "the magnifier's menu")
    menu_shot = s.screenshot()
    keep = os.environ.get("TINTORA_KEEP_SHOTS")
    if keep:
        menu_shot.save_png(os.path.join(keep, "zoommenu.png"))
    s.xdotool("key", "Escape")
    s.wait_for(lambda: not others(), "the magnifier's menu to close")
    s.check_equal([int(panel.read(t)) for t in range(3)], [0, 0, 255], "right click on red")
    s.click(*zoom_point(1, 1))
    s.check_equal([int(panel.read(t)) for t in range(3)], list(FACE),
                  "left click on the button face")
    s.check_equal(s.pixel(*panel.swatch), FACE, "swatch after picking the button face")

    # Typing: red, green and blue of the worked example, then the HSL luminance.
    for tag, text in ((0, "51"), (1, "153"), (2, "204")):
        panel.type_into(tag, text)
    check_fields(s, panel, [51, 153, 204, 200, 75, 80, 200, 60, 50, 128, 170, 72],
                 "fields after typing 51, 153, 204")
    panel.type_into(8, "75")
    check_fields(s, panel, [153, 204, 229, 200, 33, 90, 200, 60, 75, 192, 149, 100],
                 "fields after typing 75 into the HSL luminance")
    s.check_equal(s.pixel(*panel.swatch), (153, 204, 229), "swatch after typing")

    # The spin buttons of the HSV hue: up, then down again.
    up = panel.field_at(3, dx=2 + 38, dy=2 + 3)
    down = panel.field_at(3, dx=2 + 38, dy=2 + 13)
    s.click(*up)
    s.check_equal(int(panel.read(3)), 201, "hue after the up button")
    after_up = check_swatch_is_fields(s, panel, "after the up button")
    s.check(after_up != (153, 204, 229), "the up button changed the colour")
    s.click(*down)
    s.click(*down)
    s.check_equal(int(panel.read(3)), 199, "hue after the down button twice")
    after_down = check_swatch_is_fields(s, panel, "after the down button")
    s.check(after_down not in (after_up, (153, 204, 229)), "the down button changed the colour")

    # The popup track bar of the blue field: press its button and drag to the left end.
    track = panel.field_at(2, dx=2 + 50, dy=2 + 8)
    s.drag(track, (track[0] - 300, track[1]), steps=15, hold=0.3)
    s.wait_for(lambda: not others(), "the popup track bar to close")
    blue = int(panel.read(2))
    s.check(blue < 229, "the popup track bar lowered the blue field (now %d)" % blue)
    rgb = check_swatch_is_fields(s, panel, "after the track bar")
    s.check_equal(rgb[2], blue, "swatch's blue after the track bar")
    s.check(int(panel.read(9)) != 192, "Y followed the track bar")


harness.run(test)

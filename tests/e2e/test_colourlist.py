"""The colour list as a user works with it: colours collected into the list, a comment typed,
a row copied to the clipboard, a row dragged out into another program, and a drag released
over the program's own window that changes nothing."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
GRAY = (128, 128, 128)
WIN_X, WIN_Y = 333, 123
# The list's columns and rows: widths, one-pixel grid lines, 17-pixel rows.
COL_WIDTHS = (26, 32, 60, 32, 30, 30)
ROW_HEIGHT = 17
TOOLBAR = 34


def client_top(shot):
    """The first row of the window's separator line (grey) below the menu bar."""
    for dy in range(2, 60):
        if shot.pixel(WIN_X + 5, WIN_Y + dy) == GRAY:
            return WIN_Y + dy
    raise harness.Failure("no separator line below the menu bar")


class ColourList:
    def __init__(self, s, top):
        self.s = s
        self.grid_x = WIN_X
        self.grid_y = top + 2 + TOOLBAR

    def cell(self, col, row):
        """The centre of a cell on the screen (nothing scrolled)."""
        x = self.grid_x + sum(COL_WIDTHS[:col]) + col
        y = self.grid_y + row * (ROW_HEIGHT + 1)
        width = COL_WIDTHS[col] if col < len(COL_WIDTHS) else 40
        return x + width // 2, y + ROW_HEIGHT // 2

    def swatch(self, shot, row):
        x, y = self.cell(1, row)
        return shot.pixel(x, y)

    def toolbar(self, x):
        return WIN_X + x + 12, self.grid_y - TOOLBAR + 6 + 12


def test(s):
    app = s.start([args.tintora])
    win = s.wait_window(app, name="Tintora")
    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(WIN_X + 400, WIN_Y + 100) != (0, 0, 0)
                                           else None)(s.screenshot()), "the window to paint")
    lst = ColourList(s, client_top(shot))
    s.focus(win)

    # Three colours from the editor (black), then blue values typed into their rows.
    for _ in range(3):
        s.key("ctrl+Insert")
    s.type("sky")
    s.key("Return")
    for row, blue in ((1, "0"), (2, "204"), (3, "128")):
        s.click(*lst.cell(5, row))
        s.type(blue)
        s.key("Return")
    shot = s.wait_for(lambda: (lambda sh: sh if lst.swatch(sh, 2) == (0, 0, 204) else None)(
        s.screenshot()), "row 2's swatch to show its typed blue")
    s.check_equal(lst.swatch(shot, 3), (0, 0, 128), "row 3's swatch")
    shot.save_png(os.path.join(s.tmp, "list.png"))
    s.keep_on_failure(os.path.join(s.tmp, "list.png"))

    # Copy takes the current row.
    s.click(*lst.cell(3, 2))
    s.click(*lst.toolbar(56))
    s.check_equal(s.wait_for(lambda: s.clipboard(), "the clipboard text"), "#0000CC",
                  "the copied row")

    # Dragged out onto another program: the colour as text and as the program's own format.
    out = os.path.join(s.tmp, "drop.txt")
    target = s.start([args.droptarget, out, "--pos", "700,500"])
    twin = s.wait_window(target, name="^Drop target$")
    target.wait_line("^ready$")
    s.drag(lst.cell(3, 2), s.centre(twin))
    target.wait_line("^dropped [0-9]+$")
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    s.check_equal(formats.get("Plx_Color"), b"#0000CC\0".hex(), "Plx_Color bytes")
    s.check_equal(formats.get("text/plain"), b"#0000CC".hex(), "text/plain bytes")

    # Released over the program's own window: no drop, the list as it was.
    drops = len(target.lines)
    before = s.screenshot()
    s.drag(lst.cell(3, 3), lst.cell(6, 1))
    s.click(*lst.cell(3, 3))
    s.click(*lst.toolbar(56))
    s.wait_for(lambda: s.clipboard() == "#000080", "the copied third row")
    s.click(*lst.cell(3, 1))
    s.click(*lst.toolbar(56))
    s.wait_for(lambda: s.clipboard() == "#000000", "the first row unchanged")
    after = s.screenshot()
    for row in (1, 2, 3):
        s.check_equal(lst.swatch(after, row), lst.swatch(before, row), "swatch of row %d" % row)
    s.check_equal(target.lines[drops:], [], "what the target printed after the first drop")


if not args.tintora:
    sys.exit("test_colourlist.py needs --tintora PATH")
harness.run(test)

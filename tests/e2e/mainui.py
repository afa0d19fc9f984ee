"""Not a test: the real program's main window as the tests that work it with the pointer and the
keys see it: started on a list file of their own (named as the last file, so that Save writes
it without a dialog), its list cells, colour fields and toolbar buttons on the screen, the text
of a field read back through the clipboard, and the list as saved.

Every position is taken from the window's place on the screen, so the tests run the same with
and without a window manager."""

import os
import subprocess
import time

import faults
import harness
import layout

# The layout's names as tests written against this module know them.
COL_WIDTHS, ROW_HEIGHT, TOOLBAR, GRAY = (layout.COL_WIDTHS, layout.ROW_HEIGHT, layout.TOOLBAR,
                                         layout.GRAY)
# The red, green and blue fields of the colour panel: their top left in the window's client
# area below the menu bar, and their size.
FIELDS = ((344, 94), (344, 118), (344, 142))
FIELD_SIZE = (60, 21)
# Toolbar buttons by their left edge.
BUTTONS = {"copy": 56, "add": 88, "delete": 112, "up": 136, "down": 160}


def rows_file(rows):
    """The list file of rows (red, green, blue, comment), as the program writes it."""
    return b"".join(b"%d,%d,%d,%s\r\n" % (r, g, b, c.encode()) for r, g, b, c in rows)


def parse_rows(data):
    """The rows of a saved list file of plain comments (a component that is no number, as a
    typed blue cell may hold, as its text)."""
    def number(t):
        return int(t) if t.lstrip("-").isdigit() else t
    rows = []
    for line in data.decode("ascii", "replace").split("\r\n")[:-1]:
        r, g, b, c = line.split(",", 3)
        rows.append((number(r), number(g), number(b), c))
    return rows


def client_box(s, win):
    """(x, y, width, height) of a window's client area on the screen. xwininfo's absolute
    corner, which is right under a window manager too (xdotool's geometry adds the frame's
    offset twice there)."""
    info = s.xwininfo(win)
    return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
            int(info["Width"]), int(info["Height"]))


class MainWindow:
    def __init__(self, s, tintora, rows, name="list", data=None, caption=None, env=None):
        """The file holds rows, or the bytes data; caption is the window's at the start (the
        list's name and " - Tintora" unless given); env adds to the program's environment."""
        self.s = s
        self.path = os.path.join(s.home, name + ".txt")
        faults.write(self.path, rows_file(rows) if data is None else data)
        faults.write_settings(s, general={"LastFile": faults.ini_text(self.path)})
        # Started as the fault tests start it: once more when the X server was resetting
        # after the last program of the session ended.
        self.p = faults.start(s, tintora, extra_env=env)
        self.caption = caption or "%s - Tintora" % name
        self.win = self.p.wait_main(self.caption)
        self.s.focus(self.win)
        self.x, self.y, self.w, self.h = client_box(s, self.win)
        self.top = s.wait_for(self._separator, "the window to paint")
        self.grid_x = self.x
        self.grid_y = self.y + self.top + 2 + layout.TOOLBAR

    def _separator(self):
        """The client row of the grey line below the menu bar, once it is painted."""
        shot = self.s.screenshot()
        for dy in range(2, 60):
            if shot.pixel(self.x + 5, self.y + dy) == layout.GRAY:
                return dy
        return None

    # -- where things are -------------------------------------------------------------------

    def cell(self, col, row):
        """The centre of a cell on the screen, counting rows from the top one shown."""
        return layout.cell_centre(self.grid_x, self.grid_y, col, row)

    def cell_pixels(self, col, row, shot=None):
        """The pixels across the middle of a cell, left to right (the comment's first
        COMMENT_WIDTH of them)."""
        shot = shot or self.s.screenshot()
        x = self.grid_x + sum(COL_WIDTHS[:col]) + col
        y = self.cell(col, row)[1]
        width = COL_WIDTHS[col] if col < len(COL_WIDTHS) else layout.COMMENT_WIDTH
        return [shot.pixel(x + dx, y) for dx in range(width)]

    def wait_editor(self, col, row, idle, timeout=5):
        """Waits until the cell shows its editor open: its look changed from idle (its
        cell_pixels before the clicks) and its right end is the editor's white, where a cell
        only selected is in the highlight colour all along."""
        def open_():
            now = self.cell_pixels(col, row)
            return now != idle and now[-3] == (255, 255, 255)
        self.s.wait_for(open_, "the editor of cell %d, %d" % (col, row), timeout)

    def selected(self, col, row):
        """Whether the cell is shown selected and not being edited: its right end is in the
        highlight colour (white in an editor, and in a cell neither current nor selected)."""
        return self.cell_pixels(col, row)[-3] not in ((255, 255, 255), (0, 0, 0))

    def swatches(self, n):
        """The colours of the first n rows' swatches as shown."""
        shot = self.s.screenshot()
        return [shot.pixel(*self.cell(1, r)) for r in range(1, n + 1)]

    def wait_swatches(self, rows, timeout=5):
        """Waits until the rows' swatches show the colours of rows (red, green, blue, ...)."""
        want = [tuple(r[:3]) for r in rows]
        self.s.wait_for(lambda: self.swatches(len(want)) == want,
                        "the swatches %r" % (want,), timeout)

    def button(self, name):
        return self.x + BUTTONS[name] + 12, self.y + self.top + 2 + 6 + 12

    def field_box(self, i):
        fx, fy = FIELDS[i]
        return self.x + fx, self.y + self.top + fy, FIELD_SIZE[0], FIELD_SIZE[1]

    def field_text_point(self, i):
        x, y, w, h = self.field_box(i)
        return x + 10, y + h // 2

    def spin(self, i, up=True):
        x, y, w, h = self.field_box(i)
        return x + w - 2 - 12 - 6, y + 2 + (4 if up else 12)

    def track_button(self, i):
        x, y, w, h = self.field_box(i)
        return x + w - 2 - 6, y + h // 2

    # -- input ------------------------------------------------------------------------------

    def go(self, x, y):
        """Moves the pointer there (xdotool's --sync would wait for ever when it already is)."""
        self.s.xdotool("mousemove", x, y)
        self.s.wait_for(lambda: self.pointer() == (x, y), "the pointer at %d, %d" % (x, y), 5)

    def pointer(self):
        out = self.s.xdotool("getmouselocation", "--shell")
        v = dict(l.split("=", 1) for l in out.split())
        return int(v["X"]), int(v["Y"])

    def click(self, x, y, repeat=1, delay_ms=60):
        self.go(x, y)
        self.s.xdotool("click", "--repeat", repeat, "--delay", delay_ms, 1)

    def key(self, *keys):
        self.s.xdotool("key", "--clearmodifiers", *keys)

    # -- reading back -----------------------------------------------------------------------

    def field_text(self, i):
        """The field's text as the user copies it: clicked, all selected, Ctrl+C."""
        sentinel = "nothing copied"
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=sentinel.encode(),
                       env=self.s.env(), timeout=5, check=True)
        self.s.wait_for(lambda: self.s.clipboard() == sentinel, "the clipboard cleared", 5)
        self.click(*self.field_text_point(i))
        self.key("ctrl+a", "ctrl+c")
        return self.s.wait_for(lambda: (lambda t: t if t != sentinel else None)(
            self.s.clipboard()), "the field's text on the clipboard", 5)

    def saved(self):
        """Saves the list (Ctrl+S) and gives its rows as the file holds them."""
        def stamp():
            try:
                st = os.stat(self.path)
            except FileNotFoundError:  # between the backup and the new file
                return None
            return st.st_ino, st.st_mtime_ns, st.st_size
        before = stamp()
        # A save that would write what the file holds leaves it as it is: the program's word
        # that the new contents were written (and compared) tells that the save ran.
        said = lambda: self.p.outer.lines.count("save: written")
        saves = said()
        self.s.focus(self.win)
        self.key("ctrl+s")
        self.s.wait_for(lambda: stamp() not in (before, None) or said() > saves,
                        "the list file to be written", 10)
        self.p.wait_caption(self.caption)
        return parse_rows(faults.read(self.path))

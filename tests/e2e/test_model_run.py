"""A model-based run of ordinary use: random actions from a fixed seed on the real program
under the window manager, with the script's own model of the list beside it. After every save
the file must equal the model, byte for byte.

Actions: pick a colour with the eyedropper, edit the editor's red field, double-click a spin
button, Add (key or button, also by a double-click), type a comment with or without Enter,
click and re-click cells, edit a blue cell, Delete, Move up and down, drag a row by its number,
Save, quit and reopen.

    test_model_run.py --tintora PATH [--colourfield PATH] [--seed N] [--seconds S]
                      [--actions N] [--avoid-known-faults] [--verbose]

The suite runs a short one; --seconds 3600 is an hour. It prints every action with --verbose,
and at the end the figures: actions, saves, reopenings, mismatches.

--avoid-known-faults leaves out the action sequences that meet faults known today:
    add-while-editing         Add while a comment's editor is open, also one that a row drag
                              left open (the comment typed next is lost)
    delete-move-while-editing Delete or Move while a comment's editor is open (its text lands
                              in another row)
    reclick-editable-cell     a click, first or second, on a comment or blue cell (the colour
                              drag that the press starts drops the row's "#RRGGBB" into the
                              editor the click opens); such cells are reached by the arrow keys
    double-click-spin         a double-click on a spin button (three steps, and the field
                              refuses typing afterwards)
    edit-left-open            a comment's editor left without Enter by anything but more
                              typing or a save (a click on a colour field, the eyedropper, a
                              row drag): the next comment typed into the list is lost, after
                              Add or after a click on another row and Delete
Each can also be left out alone: --avoid add-while-editing --avoid ...
--known-faults runs only the shortest sequence of each of them, checked by a save, and tells
which still fail.
"""

import os
import random
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

KNOWN_FAULTS = ("add-while-editing", "delete-move-while-editing", "reclick-editable-cell",
                "double-click-spin", "edit-left-open")

parser = harness.argparse.ArgumentParser()
parser.add_argument("--seed", type=int, default=1)
parser.add_argument("--seconds", type=float, default=30)
parser.add_argument("--actions", type=int, default=100000)
parser.add_argument("--avoid-known-faults", action="store_true")
parser.add_argument("--avoid", action="append", default=[], choices=KNOWN_FAULTS)
parser.add_argument("--verbose", action="store_true")
parser.add_argument("--known-faults", action="store_true",
                    help="run only the shortest sequence of each known fault and tell which fail")
extra, rest = parser.parse_known_args()
args = harness.arguments(rest)
AVOID = set(KNOWN_FAULTS) if extra.avoid_known_faults else set(extra.avoid)

MAX_ROWS = 8  # all rows stay in view: no scrolling to model
# Fields of the colour panel (right of the list) by their place in it.
RED_FIELD = (40, 92)
# The colour fields the eyedropper picks from: below the main window, apart from each other.
FIELDS = [((40, 560, 140, 100), (0x1E, 0x90, 0xFF)), ((220, 560, 140, 100), (0xFF, 0xD7, 0x00)),
          ((400, 560, 140, 100), (0x2E, 0x8B, 0x57)), ((580, 560, 140, 100), (0x80, 0x00, 0x80))]
WORDS = ["red", "sky blue", "a,b", 'say "hi"', "x", "tea time", "moss", "42", "dusk, late", ""]
UNMODIFIED = re.compile(r"^list - Tintora$")


def comma_field(text):
    """A field as the list file writes it: quoted when it holds a blank, control character,
    quote or comma, quotes doubled inside."""
    if any(ord(c) <= 32 or c in '",' for c in text):
        return '"' + text.replace('"', '""') + '"'
    return text


class Model:
    """What the list must hold. Rows are [red, green, blue, comment] texts; cur is the current
    row (1-based) or None when the script does not know it; editor is the editor's colour or
    None; editing is the open comment editor's row, or None."""

    def __init__(self, rows):
        self.rows = [list(r) for r in rows]
        self.saved = [list(r) for r in rows]
        self.cur = None
        self.col = None
        self.editor = None
        self.editing = None
        self.grid_focus = False  # the list has the keyboard focus (else a field, or unknown)

    def file_bytes(self, rows=None):
        rows = self.rows if rows is None else rows
        return b"".join((",".join([r, g, b, comma_field(c)]) + "\r\n").encode("cp932")
                        for r, g, b, c in rows)

    def select(self, row, col):
        """The current cell moves: the row's colour goes into the editor."""
        self.cur, self.col = row, col
        r, g, b = (int(v) if v.isdigit() else 0 for v in self.rows[row - 1][:3])
        self.editor = (r, g, b)


class Runner:
    def __init__(self, s, rng):
        self.s = s
        self.rng = rng
        self.path = os.path.join(s.home, "list.txt")
        self.counts = {"actions": 0, "saves": 0, "reopens": 0, "mismatches": 0}
        self.mismatches = []
        self.log = []
        first = [[str(rng.randrange(256)) for _ in range(3)] + [w] for w in ("one", "two")]
        self.model = Model(first)
        with open(self.path, "wb") as f:
            f.write(self.model.file_bytes())
        settings = os.path.join(s.config_home, "VORNIX", "Tintora.conf")
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="utf-8") as f:
            f.write('[General]\nLastFile="%s"\n' % self.path)
        self.app = None
        self.start()

    # -- the program ----------------------------------------------------------------------

    def start(self):
        s = self.s
        self.app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.boxes.debug=true"})
        self.win = s.wait_window(self.app, name="Tintora$")
        s.wait_for(lambda: UNMODIFIED.match(s.window_name(self.win)), "the list to open")
        self.cx, self.cy, self.cw, _ = s.geometry(self.win)
        shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(self.cx + 5, self.cy + 30) != (0, 0, 0)
                                   else None)(s.screenshot()), "the window to paint")
        for dy in range(2, 60):
            if shot.pixel(self.cx + 5, self.cy + dy) == layout.GRAY:
                self.top = self.cy + dy
                break
        else:
            raise harness.Failure("no separator line below the menu bar")
        self.grid_y = self.top + 2 + layout.TOOLBAR
        self.panel_x = self.cx + self.cw - 205
        s.focus(self.win)
        m = self.model
        m.rows = [list(r) for r in m.saved]
        m.cur, m.col, m.editor, m.editing, m.grid_focus = None, None, None, None, False

    def cell(self, col, row):
        return layout.cell_centre(self.cx, self.grid_y, col, row)

    def toolbar(self, x):
        return self.cx + x + 12, self.top + 2 + 6 + 12

    def say(self, text):
        self.log.append(text)
        if extra.verbose:
            print("%6d %s" % (self.counts["actions"], text), flush=True)

    def click(self, x, y, repeat=1):
        self.s.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 80, 1)

    def settle(self):
        """Lets the program take the input sent (a round trip through the X server and the
        program is not to be had from outside; what it did shows at the next save)."""
        time.sleep(0.08)

    # -- actions --------------------------------------------------------------------------

    def end_edit_if_needed(self, fault):
        if self.model.editing is not None and fault in AVOID:
            self.say("  (Enter first: %s)" % fault)
            self.s.key("Return")
            self.model.editing = None

    def need_current(self, focus=False):
        """Makes the current row known (and, with focus, gives the list the focus): a click on
        a non-editable cell of the current row, or of a random one."""
        m = self.model
        if m.cur is None or (focus and not m.grid_focus):
            row = m.cur or self.rng.randrange(1, len(m.rows) + 1)
            self.say("click hex cell of row %d (to know the current row)" % row)
            self.click(*self.cell(2, row))
            m.editing = None
            m.grid_focus = True
            m.select(row, 2)
            self.settle()

    def goto_cell(self, col, row):
        """Makes (col, row) the current cell by a click on it, or, where a press on an editable
        cell is a known fault, by a click on the row's hex cell and the arrow keys."""
        m = self.model
        if col in (5, 6) and "reclick-editable-cell" in AVOID:
            self.say("click hex cell of row %d, then Right to column %d" % (row, col))
            self.click(*self.cell(2, row))
            m.select(row, 2)
            self.settle()
            for _ in range(col - 2):
                self.s.key("Right")
        else:
            self.say("click cell (%d, %d)" % (col, row))
            self.click(*self.cell(col, row))
        m.editing = None
        m.grid_focus = True
        m.select(row, col)
        self.settle()

    def pick(self):
        (x, y, w, h), rgb = self.rng.choice(FIELDS)
        self.say("pick %02X%02X%02X with the eyedropper" % rgb)
        self.s.drag(self.toolbar(256), (x + w // 2, y + h // 2), steps=8, hold=0.05, pause=0.1)
        self.model.editor = rgb  # the eyedropper takes no focus: an open editor stays
        self.settle()

    def red_field(self):
        value = self.rng.randrange(256)
        self.say("type %d into the red field" % value)
        x, y = self.panel_x + RED_FIELD[0] + 10, self.grid_y - layout.TOOLBAR + RED_FIELD[1] + 10
        self.click(x, y)
        self.s.key("ctrl+a")
        self.s.type(str(value))
        self.model.editing = None
        self.model.grid_focus = False
        if self.model.editor is not None:
            self.model.editor = (value,) + self.model.editor[1:]
        self.settle()

    def spin_double(self):
        if "double-click-spin" in AVOID or self.model.editor is None:
            return self.red_field()
        self.say("double-click the red field's up button")
        x, y = self.panel_x + RED_FIELD[0], self.grid_y - layout.TOOLBAR + RED_FIELD[1]
        # The field is 60 x 21; its up button sits left of the track-bar button.
        self.click(x + 60 - 2 - 12 - 6, y + 2 + 4, repeat=2)
        r, g, b = self.model.editor
        self.model.editor = (min(255, r + 2), g, b)
        self.model.editing = None
        self.model.grid_focus = False
        self.settle()

    def add(self, double=False):
        m = self.model
        if len(m.rows) + (2 if double else 1) > MAX_ROWS:
            return self.delete()
        if m.editor is None:
            self.pick()
        self.end_edit_if_needed("add-while-editing")
        how = self.rng.choice(["key", "button"]) if not double else "double-click"
        self.say("add %r (%s)" % (m.editor, how))
        if how == "key":
            self.s.key("ctrl+Insert")
        else:
            self.click(*self.toolbar(88), repeat=2 if double else 1)
        for _ in range(2 if double else 1):
            m.rows.append([str(v) for v in m.editor] + [""])
        m.cur, m.col, m.editing, m.grid_focus = len(m.rows), 6, None, True
        self.settle()

    def type_comment(self):
        m = self.model
        word = self.rng.choice(WORDS[:-1])
        enter = self.rng.random() < 0.6
        if not (m.cur is not None and m.col == 6 and m.grid_focus):
            self.need_current(focus=True)
            if m.col != 6:
                # Another column of the row: its colour is loaded again.
                self.goto_cell(6, m.cur)
                self.settle()
        self.say("type %r into row %d's comment%s" % (word, m.cur, " and Enter" if enter else ""))
        self.s.type(word)
        row = m.rows[m.cur - 1]
        # Typing on a cell opens its editor with the key typed: the old text is replaced.
        row[3] = row[3] + word if m.editing == m.cur else word
        m.editing = m.cur
        if enter:
            self.s.key("Return")
            m.editing = None
        self.settle()

    def click_cell(self):
        m = self.model
        row = self.rng.randrange(1, len(m.rows) + 1)
        col = self.rng.choice([1, 2, 3, 4, 5, 6])
        again = (row, col) == (m.cur, m.col)
        if col in (5, 6) and "reclick-editable-cell" in AVOID:
            if again:
                col = 3
                again = (row, col) == (m.cur, m.col)
            else:
                return self.goto_cell(col, row)
        if not m.grid_focus:
            again = False  # the first click gives the list the focus
        self.say("%s cell (%d, %d)" % ("re-click" if again else "click", col, row))
        self.click(*self.cell(col, row))
        m.grid_focus = True
        if again and col in (5, 6):
            m.editing = row if col == 6 else None
            # A second click on the current cell opens its editor with the text kept.
        else:
            m.editing = None
        if (row, col) != (m.cur, m.col):
            m.select(row, col)
        self.settle()
        if again and col == 5:
            self.s.key("Escape")  # leaves the blue cell's editor as it was

    def edit_blue(self):
        m = self.model
        self.need_current(focus=True)
        row = self.rng.randrange(1, len(m.rows) + 1)
        value = str(self.rng.randrange(256))
        if (row, 5) == (m.cur, m.col) and "reclick-editable-cell" in AVOID:
            # Typing straight on the current blue cell: no second click.
            pass
        elif (row, 5) != (m.cur, m.col):
            self.goto_cell(5, row)
        else:
            self.end_edit_if_needed("reclick-editable-cell")
        self.say("type blue %s into row %d and Enter" % (value, row))
        self.s.type(value)
        self.s.key("Return")
        m.rows[row - 1][2] = value
        m.editing = None
        self.settle()

    def delete(self):
        m = self.model
        if len(m.rows) <= 1:
            return
        self.need_current()
        self.end_edit_if_needed("delete-move-while-editing")
        self.say("delete row %d (Ctrl+Del)" % m.cur)
        self.s.key("ctrl+Delete")
        if m.editing is not None:
            m.editing = None  # the editor's text goes with its row
        del m.rows[m.cur - 1]
        m.cur = min(m.cur, len(m.rows))
        # Whether the editor took the colour of the row now current is not the list's rule.
        m.editor = None
        self.settle()

    def move(self):
        m = self.model
        self.need_current()
        up = self.rng.random() < 0.5
        if (up and m.cur <= 1) or (not up and m.cur >= len(m.rows)):
            up = not up
        if (up and m.cur <= 1) or (not up and m.cur >= len(m.rows)):
            return
        self.end_edit_if_needed("delete-move-while-editing")
        self.say("move row %d %s" % (m.cur, "up (Ctrl+U)" if up else "down (Ctrl+D)"))
        self.s.key("ctrl+u" if up else "ctrl+d")
        other = m.cur - 1 if up else m.cur + 1
        m.rows[m.cur - 1], m.rows[other - 1] = m.rows[other - 1], m.rows[m.cur - 1]
        m.editing = None
        m.select(other, m.col or 2)
        self.settle()

    def drag_row(self):
        m = self.model
        if len(m.rows) < 2:
            return
        a = self.rng.randrange(1, len(m.rows) + 1)
        b = self.rng.choice([r for r in range(1, len(m.rows) + 1) if r != a])
        # A row drag leaves an open comment editor open: the next Add would meet its fault.
        self.end_edit_if_needed("add-while-editing")
        self.say("drag row %d by its number onto row %d" % (a, b))
        self.s.drag(self.cell(0, a), self.cell(0, b), steps=6, hold=0.05, pause=0.1)
        m.rows.insert(b - 1, m.rows.pop(a - 1))
        m.cur, m.col, m.editor, m.editing = None, None, None, None
        m.grid_focus = True
        self.settle()

    def save(self):
        m = self.model
        self.say("save (Ctrl+S)%s" % (" with the editor open" if m.editing else ""))
        self.s.key("ctrl+s")
        expected = m.file_bytes()
        self.counts["saves"] += 1
        try:
            self.s.wait_for(lambda: self.read() == expected, "the saved file", timeout=4)
        except harness.Failure:
            got = self.read()
            self.counts["mismatches"] += 1
            self.mismatches.append((self.counts["actions"], expected, got))
            self.say("MISMATCH after action %d:\n  model %r\n  file  %r"
                     % (self.counts["actions"], expected, got))
            # Go on from what the program holds: the file is the list now.
            m.rows = parse_file(got or b"")
        m.saved = [list(r) for r in m.rows]

    def read(self):
        try:
            with open(self.path, "rb") as f:
                return f.read()
        except OSError:
            return None

    def reopen(self):
        s = self.s
        self.save()
        self.say("quit (Alt+F4) and start again")
        s.focus(self.win)
        s.key("alt+F4")
        try:
            s.wait_for(lambda: not self.app.running(), "the program to end", timeout=10)
        except harness.Failure:
            # A question (unsaved changes the model did not know of) keeps it open: say No.
            self.say("  the program asked before closing; answering No")
            s.key("Escape")
            raise
        s.check_equal(self.app.proc.returncode, 0, "exit code")
        self.counts["reopens"] += 1
        self.start()

    def step(self):
        r = self.rng.random()
        actions = [(0.10, self.pick), (0.06, self.red_field), (0.05, self.spin_double),
                   (0.14, self.add), (0.03, lambda: self.add(double=True)),
                   (0.18, self.type_comment), (0.12, self.click_cell), (0.06, self.edit_blue),
                   (0.06, self.delete), (0.07, self.move), (0.05, self.drag_row),
                   (0.06, self.save), (0.02, self.reopen)]
        chosen = self.save
        for weight, action in actions:
            if r < weight:
                chosen = action
                break
            r -= weight
        if chosen not in (self.type_comment, self.save):
            self.end_edit_if_needed("edit-left-open")
        chosen()
        self.counts["actions"] += 1


def known_fault_sequences(runner):
    """The shortest sequence of each known fault, each followed by a save checked against the
    model; gives {fault: True when the save matched}."""
    s, m = runner.s, runner.model
    red = (runner.panel_x + RED_FIELD[0], runner.grid_y - layout.TOOLBAR + RED_FIELD[1])
    results = {}

    def check(name):
        before = runner.counts["mismatches"]
        runner.save()
        results[name] = runner.counts["mismatches"] == before

    def settle():
        time.sleep(0.3)

    # Cells are reached by the arrow keys, so that each sequence meets its own fault only.
    AVOID.add("reclick-editable-cell")
    # Ctrl+Ins, "first" (no Enter), Ctrl+Ins, "second": both comments kept.
    if m.editor is None:
        runner.pick()
    runner.goto_cell(6, 1)
    s.type("first")
    m.rows[0][3] = "first"
    s.key("ctrl+Insert")
    m.rows.append([str(v) for v in m.editor] + [""])
    settle()
    s.type("second")
    s.key("Return")
    m.rows[-1][3] = "second"
    settle()
    check("add-while-editing")
    # "XYZ" typed into row 2's comment, Ctrl+Del, then "Q": the text goes with its row.
    runner.goto_cell(6, 2)
    s.type("XYZ")
    settle()
    s.key("ctrl+Delete")
    del m.rows[1]
    settle()
    s.type("Q")
    s.key("Return")
    m.rows[1][3] = "Q"
    settle()
    check("delete-move-while-editing")
    # A second click on the current comment cell, then Enter: the comment as it was.
    runner.goto_cell(6, 1)
    time.sleep(0.6)
    runner.click(*runner.cell(6, 1))
    settle()
    s.key("Return")
    settle()
    check("reclick-editable-cell")
    # A comment typed without Enter, a click on the red field, Add, then the new row's
    # comment typed: both comments kept.
    runner.goto_cell(6, 2)
    s.type("sky")
    m.rows[1][3] = "sky"
    settle()
    runner.red_field()
    s.key("ctrl+Insert")
    m.rows.append([str(v) for v in m.editor] + [""])
    settle()
    s.type("tea")
    s.key("Return")
    m.rows[-1][3] = "tea"
    settle()
    check("edit-left-open")
    # Red 100, a double-click on its up button (two steps), then 7 typed into it: red 7.
    runner.click(red[0] + 10, red[1] + 10)
    s.key("ctrl+a")
    s.type("100")
    settle()
    runner.click(red[0] + 60 - 2 - 12 - 6, red[1] + 2 + 4, repeat=2)
    settle()
    runner.click(red[0] + 10, red[1] + 10)
    s.key("ctrl+a")
    s.type("7")
    settle()
    s.key("ctrl+Insert")
    m.rows.append(["7"] + [str(v) for v in m.editor[1:]] + [""])
    settle()
    check("double-click-spin")
    return results


def parse_file(data):
    """The rows of a list file, for going on after a mismatch (simple fields only)."""
    rows = []
    for line in data.decode("cp932", "replace").split("\r\n")[:-1]:
        fields = re.findall(r'"((?:[^"]|"")*)"|([^,]*)', line)
        values = [q.replace('""', '"') if q else p for q, p in fields][::2]
        rows.append((values + ["", "", "", ""])[:4])
    return rows


def test(s):
    if not args.colourfield:
        raise harness.Failure("the eyedropper needs --colourfield PATH")
    for (x, y, w, h), rgb in FIELDS:
        field = s.start([args.colourfield, "%d,%d,%d,%d" % (x, y, w, h), "%02X%02X%02X" % rgb])
        field.wait_line("^ready$")
    rng = random.Random(extra.seed)
    runner = Runner(s, rng)
    if extra.known_faults:
        results = known_fault_sequences(runner)
        for name in KNOWN_FAULTS:
            print("%-26s %s" % (name, "holds" if results[name] else "FAILS"))
        s.check(all(results.values()), "known fault sequences that still fail: %s"
                % ", ".join(n for n in KNOWN_FAULTS if not results[n]))
        return
    deadline = time.monotonic() + extra.seconds
    while time.monotonic() < deadline and runner.counts["actions"] < extra.actions:
        runner.step()
    runner.save()
    c = runner.counts
    print("model run: seed %d, %d actions, %d saves, %d reopenings, %d mismatches%s"
          % (extra.seed, c["actions"], c["saves"], c["reopens"], c["mismatches"],
             "; avoided: " + ", ".join(sorted(AVOID)) if AVOID else ""))
    if runner.mismatches:
        for n, expected, got in runner.mismatches[:5]:
            print("mismatch at action %d:\n  model %r\n  file  %r" % (n, expected, got))
        tail = runner.log[-25:]
        print("last actions:\n  " + "\n  ".join(tail))
    s.check(c["saves"] >= 2, "at least two saves were checked")
    s.check_equal(c["mismatches"], 0, "saves that differ from the model")


if __name__ == "__main__":
    if not args.tintora:
        sys.exit("test_model_run.py needs --tintora PATH")
    harness.run(test)

"""Undo and redo as a user gives them, by the keyboard: every kind of list step interleaved
(Add, comment and blue cell edits, Move up and down, Delete, a row dragged by its number),
undone and redone with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, the modified mark of the caption
following the saved file across a save, and Ctrl+Z left to a colour field and to the list's
cell editor while they have the focus (and the Edit menu's Undo with them). What the list holds is read back from the saved file."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402

args = harness.arguments()
THREE = b"255,128,0,orange\r\n51,153,204,sky\r\n0,0,0,\r\n"


class Window:
    def __init__(self, s, win):
        self.s = s
        self.win = win
        self.x, self.y, self.w, self.h = s.geometry(win)
        shot = s.screenshot()
        top = next((self.y + dy for dy in range(2, 60)
                    if shot.pixel(self.x + 5, self.y + dy) == layout.GRAY), None)
        s.check(top is not None, "no separator line below the menu bar")
        self.grid_y = top + 2 + layout.TOOLBAR

    def cell(self, col, row):
        return layout.cell_centre(self.x, self.grid_y, col, row)

    def red_field(self):
        return self.x + self.w - 205 + 50, self.grid_y - layout.TOOLBAR + 92 + 10

    def caption(self):
        return self.s.window_name(self.win)


def test(s):
    path = os.path.join(s.home, "three.txt")
    with open(path, "wb") as f:
        f.write(THREE)
    os.makedirs(os.path.join(s.config_home, "VORNIX"))
    with open(os.path.join(s.config_home, "VORNIX", "Tintora.conf"), "w") as f:
        f.write("[General]\nLastFile=%s\n" % path)
    app = s.start([args.tintora])
    win = s.wait_window(app, name="^three - Tintora$")
    s.wait_for(lambda: s.pixel(s.geometry(win)[0] + 400, s.geometry(win)[1] + 100) != (0, 0, 0),
               "the window to paint")
    w = Window(s, win)
    s.focus(win)
    clean, modified = "three - Tintora", "three(変更) - Tintora"

    def caption_is(text, what):
        s.wait_for(lambda: w.caption() == text, "%s: caption %r (it is %r)"
                   % (what, text, w.caption()))

    def saved():
        s.key("ctrl+s")
        caption_is(clean, "saved")
        time.sleep(0.1)
        with open(path, "rb") as f:
            return f.read()

    # Row 1 current: the editor holds its colour, which Add appends.
    s.click(*w.cell(2, 1))
    s.key("ctrl+Insert")
    s.type("new")
    s.key("Return")
    caption_is(modified, "after Add and a comment")
    # Ctrl+Z in the grid takes back the comment, then the Add: the saved list again, unmarked.
    s.key("ctrl+z")
    s.key("ctrl+z")
    caption_is(clean, "both steps undone")
    s.key("ctrl+y")
    caption_is(modified, "Add redone")
    s.key("ctrl+shift+z")
    s.check_equal(saved(), THREE + b"255,128,0,new\r\n", "Add and comment redone, saved")
    after_save = THREE + b"255,128,0,new\r\n"

    # Move up and delete, undone back to the save, and redone away from it.
    s.key("ctrl+u")
    caption_is(modified, "after Move up")
    s.key("ctrl+Delete")
    s.key("ctrl+z")
    s.key("ctrl+z")
    caption_is(clean, "Move up and Delete undone")
    s.key("ctrl+y")
    caption_is(modified, "Move up redone")
    s.check_equal(saved(), b"255,128,0,orange\r\n51,153,204,sky\r\n255,128,0,new\r\n0,0,0,\r\n",
                  "Move up redone, saved")
    s.key("ctrl+z")
    caption_is(modified, "undone past the second save")
    s.check_equal(saved(), after_save, "Move up undone, saved")

    # In a colour field Ctrl+Z is the field's own: its text comes back and the list keeps
    # its steps. The field's colour is what Add appends next.
    s.click(*w.cell(2, 2))  # row 2, 51,153,204
    s.click(*w.red_field())
    s.key("ctrl+a")
    s.type("12")
    s.key("ctrl+z")
    caption_is(clean, "Ctrl+Z in the field")
    # The Edit menu says and does what Ctrl+Z does there: chosen with the focus in the field,
    # its Undo takes back the field's text, not the list's last step.
    s.key("ctrl+a")
    s.type("34")
    def menus():
        """The program's visible windows besides the main one: its open menus."""
        return [w for w in s.run_tool(["xdotool", "search", "--onlyvisible", "--pid",
                                       str(app.pid)], check=False).decode().split()
                if int(w) != win]
    s.key("alt+e")
    s.wait_for(menus, "the Edit menu")
    s.key("Return")
    s.wait_for(lambda: not menus(), "the Edit menu to close")
    caption_is(clean, "Edit > Undo chosen in the field")
    s.key("ctrl+Insert")
    # In the cell editor too: "abc" taken back by its own undo, then "xy" typed.
    s.type("abc")
    s.key("ctrl+z")
    s.type("xy")
    s.key("Return")
    s.check_equal(saved(), after_save + b"51,153,204,xy\r\n", "field and editor undo")
    # The list's own steps are all still there: the comment and the Add.
    s.key("ctrl+z")
    s.key("ctrl+z")
    caption_is(modified, "the list's steps undone")
    s.check_equal(saved(), after_save, "Add and comment undone by the list")

    # A blue cell typed over, Move down, and a row dragged by its number to the top: three
    # steps undone together and done again.
    s.click(*w.cell(5, 1))
    s.type("7")
    s.key("Return")
    s.key("ctrl+d")
    s.drag(w.cell(0, 4), w.cell(0, 1))
    caption_is(modified, "after the three steps")
    three_steps = (b"255,128,0,new\r\n51,153,204,sky\r\n255,128,7,orange\r\n0,0,0,\r\n")
    s.check_equal(saved(), three_steps, "blue edit, Move down, row dragged")
    s.key("ctrl+z", "ctrl+z", "ctrl+z")
    caption_is(modified, "the three steps undone")
    s.check_equal(saved(), after_save, "the three steps undone")
    s.key("ctrl+y", "ctrl+shift+z", "ctrl+y")
    s.check_equal(saved(), three_steps, "the three steps redone")


if not args.tintora:
    sys.exit("test_undo.py needs --tintora PATH")
harness.run(test)

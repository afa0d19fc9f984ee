"""The demonstration combo grid under a real X server, by mouse and keyboard: typing into a
text cell, the drop-down list opened by its button and by Alt+Down and picked from by keys and
by the mouse, button cells by click and Space, check cells cycling, and the end of every edit.
A screenshot with the list open is kept (TINTORA_E2E_ARTIFACTS) to be looked at."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--griddemo", required=True)
args, _ = parser.parse_known_args()

WHITE = (255, 255, 255)


def screenshot(s):
    return s.screenshot()


def pixel(s, x, y):
    return screenshot(s).pixel(x, y)


def selected(px):
    """The dark blue of a selected list entry (the style shades it slightly)."""
    r, g, b = px
    return r < 40 and g < 60 and b > 90


def test(s):
    demo = s.start([args.griddemo])
    win = s.wait_window(demo, name="^Grid demo$")
    demo.wait_line("^ready$")
    cells = {}
    shift = (0, 0)
    for line in demo.lines:
        if line.startswith("form "):
            # Where the client area is now that the window manager has framed the window.
            fx, fy = map(int, line.split()[1:])
            gx, gy, _, _ = s.geometry(win)
            shift = (gx - fx, gy - fy)
        if line.startswith("cell "):
            c, r, x, y, w, h = map(int, line.split()[1:])
            cells[(c, r)] = (x + shift[0], y + shift[1], w, h)

    def centre(c, r):
        x, y, w, h = cells[(c, r)]
        return x + w // 2, y + h // 2

    seen = [len(demo.lines)]

    def expect(pattern):
        line = demo.wait_line(pattern, start=seen[0])
        seen[0] = demo.lines.index(line, seen[0]) + 1
        return line

    def nothing_more(what):
        # Every event prints at once; a short settle shows that no further one came.
        import time
        time.sleep(0.3)
        s.check_equal(demo.lines[seen[0]:], [], what)

    # Text column: typing on a cell opens the editor; Enter closes it and ends the edit.
    s.click(*centre(1, 2))
    s.type("hello")
    s.key("Return")
    expect(r"^editend 1 2 hello$")
    nothing_more("one edit end for one edit")

    # Drop-down column: open the editor, then its button opens the list under the cell.
    s.click(*centre(2, 1))
    s.key("F2")
    x, y, w, h = cells[(2, 1)]
    s.click(x + w - 4, y + h // 2)
    expect(r"^editend 2 1 Red$")  # the focus moved to the list: one end of the edit
    shot = s.wait_for(lambda: (lambda sh: sh if selected(sh.pixel(x + 120, y + h + 8))
                               else None)(screenshot(s)),
                      "the list with Red selected under the cell", timeout=10)
    path = os.path.join(os.environ.get("TINTORA_E2E_ARTIFACTS") or s.tmp, "griddemo-list.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    shot.save_png(path)
    print("screenshot: %s" % path)
    # Wider than the cell (DropDownWidth 150) and over the form's edge is no matter.
    s.check_equal(shot.pixel(x + 146, y + h + 40), WHITE, "the list reaches 150 pixels")
    nothing_more("opening the list ends the edit once")
    # Keys move through the list, each entry copied at once; Enter closes it.
    s.key("Down")
    expect(r"^btnclick 2 1 Green$")
    s.key("Down")
    expect(r"^btnclick 2 1 Blue$")
    s.key("Return")
    s.wait_for(lambda: not selected(pixel(s, x + 120, y + h + 8)), "the list to close")
    # Alt+Down opens it again; a click on an entry picks it and closes the list.
    s.key("alt+Down")
    expect(r"^editend 2 1 Blue$")
    def band():
        # The rows of the list's column at x + 120 that show the selected entry.
        sh = screenshot(s)
        return [yy for yy in range(y + h, y + h + 97) if selected(sh.pixel(x + 120, yy))]
    rows = s.wait_for(band, "the list to open again with an entry selected")
    # Blue is the third entry: its band starts two entries (10 to 20 pixels each) down.
    s.check(y + h + 20 <= rows[0] <= y + h + 42, "the third entry is selected: %r" % rows[:3])
    s.click(x + 60, y + h + 6)  # the first entry
    expect(r"^btnclick 2 1 Red$")
    # Leaving the cell ends the edit with the chosen text.
    s.click(*centre(1, 4))
    expect(r"^editend 2 1 Red$")

    # Button column: a click, and Space on the current button cell (held: one click).
    s.click(*centre(3, 3))
    expect(r"^btnclick 3 3 Go 3$")
    s.key("Down")
    s.xdotool("keydown", "space")
    s.xdotool("keyup", "space")
    expect(r"^btnclick 3 4 Go 4$")
    nothing_more("one click per button press")

    # Check column: Yes -> No -> Yes by mouse, and by Space.
    s.click(*centre(4, 1))
    expect(r"^btnclick 4 1 No$")
    s.click(*centre(4, 1))
    expect(r"^btnclick 4 1 Yes$")
    s.key("space")
    expect(r"^btnclick 4 1 No$")


harness.run(test)

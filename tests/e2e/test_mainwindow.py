"""The main window as a user first meets it: it appears with its title and size, shows its
toolbar, Stay on top keeps it above other windows and lets it go again, and it closes cleanly."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
GRAY = (128, 128, 128)


def menu_bottom(shot, x, y):
    """The first row of the window's Bevel line (grey) below its top, i.e. the client top."""
    for dy in range(2, 60):
        if shot.pixel(x + 5, y + dy) == GRAY:
            return dy
    raise harness.Failure("no separator line below the menu bar")


def net_wm_state(s, win):
    return s.run_tool(["xprop", "-id", str(win), "_NET_WM_STATE"]).decode()


def test(s):
    app = s.start([args.tintora])
    win = s.wait_window(app, name="Tintora$")
    s.check_equal(s.window_name(win), "(無題) - Tintora", "caption")
    # The outer rectangle, frame included, is the form's own.
    s.wait_for(lambda: s.outer_geometry(win) == (333, 123, 509, 288),
               "the window's outer rectangle to be (333, 123, 509, 288); it is %r"
               % (s.outer_geometry(win),), timeout=5)
    cx, cy, _, _ = s.geometry(win)

    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(cx + 400, cy + 100) != (0, 0, 0) else None)(
        s.screenshot()), "the window to paint", timeout=10)
    top = menu_bottom(shot, cx, cy)
    s.check(10 <= top <= 40, "menu bar height %d is plausible" % top)
    # Every toolbar button shows a picture: some pixel of its face is not the face colour.
    face = shot.pixel(cx + 300, cy + top + 20)
    for x in (0, 24, 56, 88, 112, 136, 160, 192, 224):
        bx, by = cx + x, cy + top + 2 + 6
        colours = {shot.pixel(bx + i, by + j) for i in range(4, 20) for j in range(4, 20)}
        # Delete, up and down start disabled (the list is empty): their glyph is one grey.
        needed = 1 if x in (112, 136, 160) else 2
        s.check(len(colours - {face}) >= needed, "button at x=%d shows a glyph" % x)

    # Stay on top needs the window manager to keep the stacking.
    other = s.start([args.droptarget, os.path.join(s.tmp, "drop.txt"), "--pos", "400,200"])
    other_win = s.wait_window(other)
    pin = (192 + 12, top + 2 + 6 + 12)

    def click_pin():
        s.xdotool("mousemove", "--window", win, *pin)
        s.xdotool("click", "1")

    def tintora_on_top():
        # The other window's centre lies inside Tintora's window too; it shows the other
        # window's green only when that window is above.
        ox, oy, ow, oh = s.geometry(other_win)
        return s.screenshot().pixel(ox + ow // 2, oy + oh // 2) != (32, 160, 96)

    def activate_other():
        # As a user switching windows does: the window manager activates and raises it.
        s.xdotool("windowactivate", "--sync", other_win)

    click_pin()
    s.wait_for(lambda: "_NET_WM_STATE_ABOVE" in net_wm_state(s, win), "the window to be topmost")
    before = s.geometry(win)
    activate_other()
    s.wait_for(tintora_on_top, "Tintora to stay above the activated window", timeout=5)
    s.check_equal(s.geometry(win), before, "geometry after switching stay on top on")

    click_pin()
    s.wait_for(lambda: "_NET_WM_STATE_ABOVE" not in net_wm_state(s, win), "topmost to end")
    activate_other()
    s.wait_for(lambda: not tintora_on_top(), "the activated window to come above Tintora", timeout=5)

    # A click on the list (which starts a colour drag that ends at once) and the close by the
    # window manager's Alt+F4: the program ends cleanly.
    s.focus(win)
    s.click(cx + 26 + 32 + 30, cy + top + 2 + 34 + 18 + 8)
    s.key("alt+F4")
    s.wait_for(lambda: not app.running(), "the program to end", timeout=10)
    s.check_equal(app.proc.returncode, 0, "exit code after a click on the list and Alt+F4")


if not args.tintora:
    sys.exit("test_mainwindow.py needs --tintora PATH")
harness.run(test, needs=("openbox",))

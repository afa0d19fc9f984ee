"""Where the main window shows, start after start: the first start puts its outer frame at
(333, 123), 509 x 288; what is stored in "PosMain" when it closes comes back as it was, normal
and maximised, under a window manager and (--bare) without one; a window stored on a monitor
that is gone comes back whole; at a scale of two the window lies on the work area."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
DESIGN = (333, 123, 509, 288)


def settings_path(s):
    return os.path.join(s.config_home, "VORNIX", "Tintora.conf")


def pos_main(s):
    try:
        with open(settings_path(s), encoding="utf-8") as f:
            m = re.search(r'^PosMain="?([^"\n]*)"?$', f.read(), re.M)
    except FileNotFoundError:
        return None
    return m.group(1) if m else None


def store_pos_main(s, text):
    os.makedirs(os.path.dirname(settings_path(s)), exist_ok=True)
    with open(settings_path(s), "w", encoding="utf-8") as f:
        f.write('[General]\nPosMain="%s"\n' % text)


def work_area(s):
    """The work area the window manager tells (the whole screen on a bare server)."""
    out = s.run_tool(["xprop", "-root", "_NET_WORKAREA"], check=False).decode()
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    if m:
        return tuple(int(v) for v in m.groups())
    w, h = (int(v) for v in s.screen.split("x")[:2])
    return (0, 0, w, h)


class Run:
    """One start of the program up to its close."""

    def __init__(self, s, env=None):
        self.s = s
        self.app = s.start([args.tintora], env=env)
        self.win = s.wait_window(self.app, name="Tintora$")
        # The window manager frames the window and sends it its place just after the map.
        if s.wm is not None:
            s.wait_for(lambda: s.frame_extents(self.win) != (0, 0, 0, 0), "the frame")

    def outer(self):
        return self.s.outer_geometry(self.win)

    def wait_outer(self, expected, what):
        # The manager may still be placing the window: wait for it to settle where expected.
        try:
            self.s.wait_for(lambda: self.outer() == expected, what, timeout=5)
        except harness.Failure:
            self.s.check_equal(self.outer(), expected, what)

    def maximised(self):
        return "_NET_WM_STATE_MAXIMIZED_HORZ" in self.s.net_wm_state(self.win)

    def toggle_maximised(self):
        """A double-click on the title bar, as a user maximises and restores a window."""
        x, y, w, h = self.outer()
        was = self.maximised()
        self.s.xdotool("mousemove", x + w // 2, y + 8, "click", "--repeat", "2", "--delay",
                       "60", "1")
        self.s.wait_for(lambda: self.maximised() != was, "the window to change its state")
        self.s.move(5, 1000)

    def close(self):
        """Closes the window as a user does: Alt+F4 under a window manager, File > Exit on a
        bare server."""
        s = self.s
        s.focus(self.win)
        if s.wm is not None:
            s.key("alt+F4")
        else:
            s.key("alt+f")
            s.key("x")
        s.wait_for(lambda: not self.app.running(), "the program to end", timeout=10)
        s.check_equal(self.app.proc.returncode, 0, "exit code")


def test_normal(s, where):
    run = Run(s)
    run.wait_outer(DESIGN, "%s: first start's outer rectangle" % where)
    run.close()
    stored = pos_main(s)
    s.check_equal(stored, "333,123,509,288,1", "%s: PosMain after the first start" % where)
    for i in range(3):
        run = Run(s)
        run.wait_outer(DESIGN, "%s: outer rectangle at start %d" % (where, i + 2))
        run.close()
        s.check_equal(pos_main(s), stored, "%s: PosMain after start %d" % (where, i + 2))
    # A place and size of the user's own comes back the same way.
    store_pos_main(s, "101,57,640,400,1")
    for i in range(2):
        run = Run(s)
        run.wait_outer((101, 57, 640, 400), "%s: stored rectangle at start %d" % (where, i + 1))
        run.close()
        s.check_equal(pos_main(s), "101,57,640,400,1", "%s: PosMain kept" % where)


def test_maximised(s):
    store_pos_main(s, "120,80,509,288,1")
    run = Run(s)
    run.wait_outer((120, 80, 509, 288), "stored rectangle")
    run.toggle_maximised()
    run.close()
    s.check_equal(pos_main(s), "120,80,509,288,3", "PosMain of the maximised window")
    for i in range(2):
        run = Run(s)
        s.wait_for(run.maximised, "the window to start maximised")
        run.close()
        s.check_equal(pos_main(s), "120,80,509,288,3", "PosMain after maximised start %d" % i)
    run = Run(s)
    s.wait_for(run.maximised, "the window to start maximised")
    run.toggle_maximised()
    run.wait_outer((120, 80, 509, 288), "the normal rectangle after un-maximising")
    run.close()
    s.check_equal(pos_main(s), "120,80,509,288,1", "PosMain after un-maximising")


def test_scale_two(s):
    os.remove(settings_path(s))
    ax, ay, aw, ah = work_area(s)
    for i in range(3):
        run = Run(s, env={"QT_SCALE_FACTOR": "2"})

        def on_work_area():
            x, y, w, h = run.outer()
            return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah

        try:
            s.wait_for(on_work_area, "the window on the work area", timeout=5)
        except harness.Failure:
            raise harness.Failure("start %d at scale 2: outer %r is not on the work area %r"
                                  % (i + 1, run.outer(), (ax, ay, aw, ah)))
        # The frame's odd pixels do not halve: the program's 509 x 288 units come out within
        # a pixel or two of twice that on the screen.
        x, y, w, h = run.outer()
        s.check(abs(w - 1018) <= 2 and abs(h - 576) <= 2, "start %d at scale 2: outer size %r"
                " is the design's 509 x 288 at twice the size" % (i + 1, (w, h)))
        run.close()
        if i == 0:
            stored = pos_main(s)
        else:
            s.check_equal(pos_main(s), stored, "PosMain at scale 2 after start %d" % (i + 1))


def test_monitor_gone(s, where):
    """A window closed on a monitor right of this screen, or below it, that is not there at
    the next start comes back whole on this one, at the edge nearest to where it was."""
    ax, ay, aw, ah = work_area(s)
    for stored, expected_x, expected_y in (
            ("1600,200,509,288,1", None, 200), ("300,1500,509,288,1", 300, None)):
        store_pos_main(s, stored)
        run = Run(s)

        def whole():
            x, y, w, h = run.outer()
            return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah

        try:
            s.wait_for(whole, "the window whole on the screen", timeout=5)
        except harness.Failure:
            raise harness.Failure("%s: PosMain %s: outer %r is not whole on the work area %r"
                                  % (where, stored, run.outer(), (ax, ay, aw, ah)))
        x, y, w, h = run.outer()
        # At the nearest edge, the other coordinate kept.
        if expected_x is None:
            s.check_equal(x + w, ax + aw, "%s: right edge of the window from %s" % (where, stored))
            s.check_equal(y, ay + expected_y, "%s: top of the window from %s" % (where, stored))
        else:
            s.check_equal(y + h, ay + ah, "%s: bottom of the window from %s" % (where, stored))
            s.check_equal(x, ax + expected_x, "%s: left of the window from %s" % (where, stored))
        run.close()
    os.remove(settings_path(s))


def test(s):
    where = "bare server" if s.wm is None else "under %s" % s.wm_name
    test_monitor_gone(s, where)
    test_normal(s, where)
    if s.wm is not None:
        test_maximised(s)
    test_scale_two(s)


if not args.tintora:
    sys.exit("test_placement.py needs --tintora PATH")
harness.run(test, no_wm="placement must hold on a bare server too" if args.bare else None)

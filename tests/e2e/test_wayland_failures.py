"""The eyedropper on a Wayland desktop when the screenshot cannot be had: a portal without the
desktop's screenshot backend, a portal that does not answer, then no portal at all. Each time the program says what happened and what
to install, in a message box; the colour stays as it was and no overlay is left on the screen;
after the box the program goes on working. The last case again in English, with no Japanese
left in the box."""

import argparse
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import layout  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
args = parser.parse_args()

GRAY = (128, 128, 128)
BLACK = (0, 0, 0)
MAIN = (50, 50)


def test(s):
    field = s.start([args.colourfield, "0,0,200,150", "FF0000"])
    field.wait_line("ready")
    s.wait_client(field, "colourfield")
    s.swaymsg("[pid=%d] move absolute position 700 500" % field.pid)

    def start(env):
        app = s.start([args.tintora],
                      env=dict(env, QT_LOGGING_RULES="tintora.eyedropper.debug=true;tintora.boxes.debug=true"))
        s.wait_client(app, waylandbed.APP_ID)
        s.swaymsg("[pid=%d] move absolute position %d %d" % ((app.pid,) + MAIN))
        return app
    app = start({})

    def menu_bottom():
        shot = s.screenshot()
        for dy in range(2, 60):
            if shot.pixel(MAIN[0] + 5, MAIN[1] + dy) == GRAY:
                return dy
        return None
    top = s.wait_for(menu_bottom, "the main window at its place")
    spoit = layout.eyedropper(MAIN[0], MAIN[1] + top)
    swatch = (MAIN[0] + 364, MAIN[1] + top + 65)

    def tintora_windows():
        return [n.get("name") for n in s.windows().get(waylandbed.APP_ID, [])]

    def attempt(expect, what, timeout=15):
        start = len(app.lines)
        s.xdotool("mousemove", *spoit)
        s.xdotool("mousedown", 1)
        for i in range(1, 9):
            s.xdotool("mousemove", spoit[0] + 50 * i, spoit[1] + 45 * i)
            # Paced as a hand drags: the screenshot fails, so no overlay comes to tell the
            # moves arrived, and the release must find the drag out of the box.
            time.sleep(0.02)
        s.xdotool("mouseup", 1)
        line = app.wait_line("^box: ", start=start, timeout=timeout)
        s.check(expect in line, "%s: the box says %r, expected it to say %r" % (what, line, expect))
        s.check(not any("overlay" in l for l in app.lines[start:]),
                "%s: an overlay was shown: %r" % (what, app.lines[start:]))
        s.check("Tintora eyedropper" not in tintora_windows(), "%s: an overlay is left" % what)
        s.check_equal(s.pixel(*swatch), BLACK, "%s: the colour" % what)
        # The box is the program's, and answering it leaves the main window alone.
        s.wait_for(lambda: len(tintora_windows()) == 2, "%s: the message box" % what, timeout=10)
        s.xdotool("key", "Return")
        s.wait_for(lambda: len(tintora_windows()) == 1, "%s: the box closed" % what, timeout=10)
        s.check(app.running(), "%s: the program runs on" % what)
        return line

    # A portal that does not answer (stopped, as a hung one would be): after 10 s.
    os.kill(s.portal.pid, signal.SIGSTOP)
    try:
        attempt("10 秒以内に応答しませんでした", "no answer", timeout=25)
    finally:
        os.kill(s.portal.pid, signal.SIGCONT)
    # The portal without the wlroots backend: its screenshot fails.
    attempt("スクリーンショットを撮れませんでした", "no screenshot backend")
    # No portal on the bus at all.
    s.stop_portal()
    attempt("デスクトップポータルが見つかりません", "no portal")
    # The same in English, all of it.
    s.stop(app)
    app = start({"LANG": "en_US.UTF-8"})
    s.wait_for(menu_bottom, "the English main window at its place")
    line = attempt("No desktop portal was found.", "no portal in English")
    s.check(all(ord(c) < 128 for c in line), "the English box has Japanese in it: %r" % line)


waylandbed.run(test, backend=False)

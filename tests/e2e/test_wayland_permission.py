"""The eyedropper on a Wayland desktop that asks the user before it gives a screenshot: the
portal's backend here is portal_backend.py, behind the real xdg-desktop-portal, with a
permission dialog that is up for 2 s and then allowed, then one the user says no to, then one
left up for longer than the program waits. While the dialog is up with the button held, no
overlay may be shown (it would cover the dialog, and there is nothing to show yet); once the
screenshot is in, the overlay comes and the drag picks under the release. A "no" says so in a
message box and changes nothing; the next drag works. The "no" once more with the program an X
client of the Wayland desktop.

--frontend-asks leaves the question to the portal itself (its Access dialog, as it asks for a
backend of version 2: GNOME's): the portal answers a "no" there as a failure (2), and the box
says that the screenshot could not be taken, and that allowing it in the dialog helps."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
import waylandbed  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--tintora", required=True)
parser.add_argument("--colourfield", required=True)
parser.add_argument("--frontend-asks", action="store_true")
args = parser.parse_args()

GRAY = (128, 128, 128)
RED, BLUE = (255, 0, 0), (0, 0, 255)
MAIN, FIELD, MARK = (50, 50), (700, 500), (10, 10)
DIALOG = 2.0
# One answer of the desktop for each press, in order.
ANSWERS = ("%g:grant" % DIALOG, "refuse", "12:grant", "grant", "refuse")
if args.frontend_asks:
    ANSWERS = ("--frontend-asks",) + ANSWERS
    REFUSED = "スクリーンショットを撮れませんでした。 / 確認の画面で許可しなかったときは"
else:
    REFUSED = "スクリーンショットが許可されませんでした"
TIMEOUT = "10 秒以内に応答しませんでした"
OVERLAY = "Tintora eyedropper"


def test(s):
    field = s.start([args.colourfield, "0,0,200,150", "FF0000", "%d,%d,0000FF" % MARK])
    field.wait_line("ready")
    s.wait_client(field, "colourfield")
    s.place("colourfield", *FIELD)
    fx, fy = FIELD

    app = s.start([args.tintora], env={"QT_LOGGING_RULES": "tintora.eyedropper.debug=true;tintora.boxes.debug=true"})
    s.wait_client(app, waylandbed.APP_ID)
    s.place(waylandbed.APP_ID, *MAIN)

    def menu_bottom(origin):
        shot = s.screenshot()
        for dy in range(2, 60):
            if shot.pixel(origin[0] + 5, origin[1] + dy) == GRAY:
                return dy
        return None
    top = s.wait_for(lambda: menu_bottom(MAIN), "the main window at its place")
    spoit = layout.eyedropper(MAIN[0], MAIN[1] + top)
    swatch = (MAIN[0] + 364, MAIN[1] + top + 65)

    def wait_swatch(at, colour, what):
        s.wait_for(lambda: s.pixel(*at) == colour, "%s: the swatch showing %s (it shows %s)"
                   % (what, colour, s.pixel(*at)), timeout=10)

    def tintora_windows():
        return [n.get("name") for n in s.windows().get(waylandbed.APP_ID, [])]

    def asked(n):
        return any(l.startswith("asked %d " % n) for l in s.backend_lines())

    def answered(n):
        return any(l.startswith("answered %d " % n) for l in s.backend_lines())

    # The dialog is up for 2 s with the button held on the eyedropper, the pointer moving
    # about as a user's does.
    start = len(app.lines)
    s.xdotool("mousemove", *spoit)
    s.xdotool("mousedown", 1)
    s.wait_for(lambda: asked(1), "the desktop asking for the first screenshot", timeout=10)
    looks = 0
    while True:
        # What is on the screen first, then whether the answer had been given by then: a look
        # taken before the answer must find no overlay.
        windows = tintora_windows()
        shown = [l for l in app.lines[start:] if "overlay shown" in l]
        if answered(1):
            break
        looks += 1
        s.check(OVERLAY not in windows and not shown,
                "an overlay while the permission dialog is up: %r, %r" % (windows, shown))
        s.xdotool("mousemove", spoit[0] + 10 * (looks % 20), spoit[1] + 5 * (looks % 20))
        # The pace of the looks: they go on for as long as the dialog is up, which is the
        # desktop's doing and tells nothing to the program.
        time.sleep(0.05)
    s.check(looks >= 5, "only %d looks at the screen while the dialog was up" % looks)
    came = app.wait_line("eyedropper: screenshot in", start=start, timeout=10)
    shown = app.wait_line("eyedropper: overlay shown", start=start, timeout=15)
    s.check(int(shown.split()[-1]) >= int(came.split()[-1]),
            "the overlay shown (%s) before the screenshot came (%s)" % (shown, came))
    s.wait_for(lambda: OVERLAY in tintora_windows(), "the overlay on the screen", timeout=10)
    # Now the drag: to the field's blue pixel, released there.
    moved = len(app.lines)
    for i in range(1, 9):
        s.xdotool("mousemove", spoit[0] + (fx + MARK[0] - spoit[0]) * i // 8,
                  spoit[1] + (fy + MARK[1] - spoit[1]) * i // 8)
    app.wait_line(r"^eyedropper: pick %d %d$" % (fx + MARK[0], fy + MARK[1]), start=moved,
                  timeout=10)
    s.xdotool("mouseup", 1)
    app.wait_line("eyedropper: overlay closed", start=start, timeout=15)
    wait_swatch(swatch, BLUE, "the pick after the dialog")
    s.wait_for(lambda: OVERLAY not in tintora_windows(), "the overlay gone", timeout=10)

    def refused(what, app, spoit, swatch, close_box):
        """A drag that the desktop refuses: the box says so, and once it is closed the colour
        is as before."""
        start = len(app.lines)
        before = s.pixel(*swatch)
        s.xdotool("mousemove", *spoit)
        s.xdotool("mousedown", 1)
        for i in range(1, 9):
            s.xdotool("mousemove", spoit[0] + 40 * i, spoit[1] + 30 * i)
            # Paced as a hand drags: no overlay comes to tell the moves arrived (the
            # screenshot is refused), and the release must find the drag out of the box.
            time.sleep(0.02)
        s.xdotool("mouseup", 1)
        line = app.wait_line("^box: ", start=start, timeout=15)
        s.check(REFUSED in line, "%s: the box says %r, expected %r" % (what, line, REFUSED))
        s.check(not any("overlay" in l for l in app.lines[start:]),
                "%s: an overlay was shown: %r" % (what, app.lines[start:]))
        close_box()
        wait_swatch(swatch, before, "%s: the colour" % what)

    def close_wayland_box():
        s.check(OVERLAY not in tintora_windows(), "an overlay is left with the box")
        s.wait_for(lambda: len(tintora_windows()) == 2, "the message box", timeout=10)
        s.xdotool("key", "Return")
        s.wait_for(lambda: not app.running() or len(tintora_windows()) == 1, "the box closed",
                   timeout=10)
        s.check(app.running(), "the program ended when the box closed (exit code %s)"
                % app.proc.returncode)

    # The user says no.
    refused("refused", app, spoit, swatch, close_wayland_box)
    # A dialog left up for longer than the program waits (10 s): the box says there was no
    # answer, and the program asks the portal to take the dialog down. A desktop whose own
    # backend asks takes it down; the portal's own dialog stays, and its late screenshot
    # comes while the box is up: its file is removed. Either way the box closes on a program
    # that runs on.
    start = len(app.lines)
    s.xdotool("mousemove", *spoit)
    s.xdotool("mousedown", 1)
    s.xdotool("mousemove", spoit[0] + 100, spoit[1] + 100)
    s.xdotool("mouseup", 1)
    line = app.wait_line("^box: ", start=start, timeout=25)
    s.check(TIMEOUT in line, "a slow dialog: the box says %r, expected %r" % (line, TIMEOUT))

    def late():
        lines = s.backend_lines()
        if "closed 3" in lines:
            return "closed"
        shots = [l.split()[-1] for l in lines if l.startswith("answered 3 0 file://")]
        if shots and not os.path.exists(shots[0][len("file://"):]):
            return "removed"
        return None
    done = s.wait_for(late, "the dialog closed, or its late screenshot removed", timeout=15)
    s.check_equal(done, "removed" if args.frontend_asks else "closed", "the slow dialog")
    close_wayland_box()
    wait_swatch(swatch, BLUE, "after the slow dialog")

    # The program goes on: the next press is allowed at once, and picks.
    start = len(app.lines)
    s.xdotool("mousemove", *spoit)
    s.xdotool("mousedown", 1)
    app.wait_line("eyedropper: overlay shown", start=start, timeout=15)
    moved = len(app.lines)
    for i in range(1, 9):
        s.xdotool("mousemove", spoit[0] + (fx + 60 - spoit[0]) * i // 8,
                  spoit[1] + (fy + 40 - spoit[1]) * i // 8)
    app.wait_line(r"^eyedropper: pick %d %d$" % (fx + 60, fy + 40), start=moved, timeout=10)
    s.xdotool("mouseup", 1)
    wait_swatch(swatch, RED, "a pick after the refusal")

    # The program as an X client of the Wayland desktop: refused the same way.
    s.stop(app)
    app = s.start([args.tintora], env={"QT_QPA_PLATFORM": "xcb",
                                       "QT_LOGGING_RULES": "tintora.eyedropper.debug=true;tintora.boxes.debug=true"})
    win = s.wait_window(app)
    s.xdotool("windowmove", "--sync", win, 40, 40)
    x, y, w, h = s.geometry(win)
    top = s.wait_for(lambda: menu_bottom((x, y)), "the X main window")
    refused("refused on the X path", app, (x + 268, y + top + 20), (x + 364, y + top + 65),
            lambda: s.xdotool("key", "Return"))
    s.check(app.running(), "the program runs on after the refusal on the X path")


waylandbed.run(test, backend="test", backend_args=ANSWERS)

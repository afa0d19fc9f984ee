"""The toolbar's hints as the pointer moves along the buttons: once a hint shows, the next
button's hint takes its place at once and stays for the hint hide pause (2.5 s), whether the
buttons touch or a gap lies between them."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import mainui  # noqa: E402

args = harness.arguments()
HIDE_PAUSE = 2.5


def test(s):
    # Two rows, so that every button of the list is enabled.
    ui = mainui.MainWindow(s, args.tintora, [(1, 2, 3, ""), (4, 5, 6, "")])

    def hints():
        found = []
        for w in ui.p.windows():
            if w == ui.win:
                continue
            try:
                found.append(s.geometry(w))
            except harness.Failure:
                pass  # gone while it was asked about
        return found

    _, y = ui.button("add")
    # From the button's centre to the next one's: touching buttons, then across a gap.
    for what, (a, b) in (("Open to Save", (12, 36)), ("Add to Delete", (100, 124)),
                         ("Delete to Up", (124, 148)), ("Save to Copy", (36, 68))):
        ui.go(ui.x + 300, ui.y + 200)
        s.wait_for(lambda: not hints(), "no hint before the move (%s)" % what, 5)
        ui.go(ui.x + a, y)
        first = s.wait_for(hints, "the first button's hint (%s)" % what, 5)
        # The next hint cannot show before the pointer starts moving on: it is due to stay
        # until at least HIDE_PAUSE after that.
        leaving = time.monotonic()
        for x in range(ui.x + a, ui.x + b + 1, 3):
            s.xdotool("mousemove", x, y)
            # Paced as a hand moves: the hints follow the pointer's way over the buttons.
            time.sleep(0.01)
        s.wait_for(lambda: hints() and hints() != first, "the next button's hint (%s)" % what, 2)
        shown = hints()
        # Until just before the hint's pause is over: it must not go earlier.
        time.sleep(max(0.0, leaving + HIDE_PAUSE - 0.3 - time.monotonic()))
        s.check_equal(hints(), shown, "the next button's hint %.1f s after the pointer moved on"
                      " (%s)" % (time.monotonic() - leaving, what))
        s.wait_for(lambda: not hints(), "the hint to go after its pause (%s)" % what, 3)


if not args.tintora:
    sys.exit("test_hints.py needs --tintora PATH")
harness.run(test)

"""The colour fields' buttons as people use them, on the real program: a spin button steps once
per press, also when the presses come as a double or a triple click; and after any use of the
buttons (a click, a double click, a hold, a drag in the popup track bar, Escape in it, a press
that ends off the button) the field still takes what is typed."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import mainui  # noqa: E402

args = harness.arguments()
RED = 0


def set_field(ui, text):
    ui.click(*ui.field_text_point(RED))
    ui.key("ctrl+a")
    ui.s.type(text)


def press_hold(ui, point, seconds):
    ui.go(*point)
    ui.s.press()
    time.sleep(seconds)
    ui.s.release()


def popup_drag(ui):
    x, y = ui.track_button(RED)
    ui.go(x, y)
    ui.s.press()
    time.sleep(0.4)
    for dx in range(5, 60, 5):
        ui.s.xdotool("mousemove", x + dx, y)
        time.sleep(0.02)
    ui.s.release()


def popup_escape(ui):
    ui.go(*ui.track_button(RED))
    ui.s.press()
    time.sleep(0.4)
    ui.key("Escape")
    time.sleep(0.2)
    ui.s.release()


def press_off_button(ui):
    x, y = ui.spin(RED, up=False)
    ui.go(x, y)
    ui.s.press()
    ui.s.xdotool("mousemove", x - 150, y + 80)
    time.sleep(0.1)
    ui.s.release()


def test(s):
    ui = mainui.MainWindow(s, args.tintora, [(1, 2, 3, "")])

    # Steps: one per press, however quickly the presses follow each other.
    for what, repeat, expected in (("a click", 1, "6"), ("a double click", 2, "7"),
                                   ("a triple click", 3, "8")):
        set_field(ui, "5")
        ui.click(*ui.spin(RED, up=True), repeat=repeat)
        time.sleep(0.6)  # past the double-click interval: the next click is a click of its own
        s.check_equal(ui.field_text(RED), expected, "the red field after %s on its up button"
                      % what)

    # Typing after each use of the buttons.
    uses = [
        ("a click on the track-bar button", lambda: ui.click(*ui.track_button(RED))),
        ("a double click on the track-bar button",
         lambda: ui.click(*ui.track_button(RED), repeat=2)),
        ("a double click on the up button", lambda: ui.click(*ui.spin(RED), repeat=2)),
        ("holding the down button", lambda: press_hold(ui, ui.spin(RED, up=False), 0.8)),
        ("a drag in the popup track bar", lambda: popup_drag(ui)),
        ("Escape in the popup track bar", lambda: popup_escape(ui)),
        ("a press on the down button let go elsewhere", lambda: press_off_button(ui)),
    ]
    for what, use in uses:
        set_field(ui, "100")
        use()
        time.sleep(0.6)
        set_field(ui, "42")
        s.check_equal(ui.field_text(RED), "42", "the red field typed into after %s" % what)
        # Typed on at the end of the text, without selecting it first.
        ui.click(*ui.field_text_point(RED))
        ui.key("End", "BackSpace", "7")
        s.check_equal(ui.field_text(RED), "47", "the red field edited after %s" % what)


if not args.tintora:
    sys.exit("test_fieldbuttons.py needs --tintora PATH")
harness.run(test)

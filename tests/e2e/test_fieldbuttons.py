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
    # The hold itself: the button repeats for as long as it is held, which only time gives.
    time.sleep(seconds)
    ui.s.release()


def popup_shown(ui):
    """Waits until the popup track bar is up (the program's window besides the main one)."""
    ui.s.wait_for(ui.p.boxes, "the popup track bar", 5)


def popup_closed(ui):
    ui.s.wait_for(lambda: not ui.p.boxes(), "the popup track bar to close", 5)


def popup_drag(ui):
    x, y = ui.track_button(RED)
    ui.go(x, y)
    ui.s.press()
    popup_shown(ui)
    for dx in range(5, 60, 5):
        ui.go(x + dx, y)
    ui.s.release()


def popup_escape(ui):
    ui.go(*ui.track_button(RED))
    ui.s.press()
    popup_shown(ui)
    ui.key("Escape")
    popup_closed(ui)
    ui.s.release()


def press_off_button(ui):
    x, y = ui.spin(RED, up=False)
    ui.go(x, y)
    ui.s.press()
    ui.go(x - 150, y + 80)
    ui.s.release()


def field_look(ui):
    """The red field's pixels as shown (its text drawn in them)."""
    x, y, w, h = ui.field_box(RED)
    shot = ui.s.screenshot()
    return [shot.pixel(px, py) for py in range(y + 2, y + h - 2) for px in range(x + 2, x + w - 20)]


def test(s):
    ui = mainui.MainWindow(s, args.tintora, [(1, 2, 3, "")])

    # Steps: one per press, however quickly the presses follow each other.
    for what, repeat, expected in (("a click", 1, "6"), ("a double click", 2, "7"),
                                   ("a triple click", 3, "8")):
        set_field(ui, "5")
        s.wait_for(lambda: ui.field_text(RED) == "5", "5 typed into the red field", 5)
        before = field_look(ui)
        ui.click(*ui.spin(RED, up=True), repeat=repeat)
        # The field shows a new value once the first press stepped it; the clicks after it
        # are handled before the field is read back (it is read with clicks and keys too).
        s.wait_for(lambda: field_look(ui) != before, "the red field stepped by %s" % what, 5)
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
        popup_closed(ui)
        set_field(ui, "42")
        s.check_equal(ui.field_text(RED), "42", "the red field typed into after %s" % what)
        # Typed on at the end of the text, without selecting it first.
        ui.click(*ui.field_text_point(RED))
        ui.key("End", "BackSpace", "7")
        s.check_equal(ui.field_text(RED), "47", "the red field edited after %s" % what)


if not args.tintora:
    sys.exit("test_fieldbuttons.py needs --tintora PATH")
harness.run(test)

"""The numeric edit's popup track bar as a user works it: press the track-bar button and drag
with the button held, the value follows live and Shift snaps it to the page size; letting go,
a plain click, Esc and another window's activation close the popup; the popup of an edit at the
bottom of the screen opens above it, and one at the left edge is pushed right with the pointer
following so that the thumb stays under it; at the right edge the first move changes the value
by the distance moved, also where the pointer stays at the press point."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_controls_util as controls  # noqa: E402
import harness  # noqa: E402

args = controls.arguments()


def press_track(d, name):
    start = d.mark()
    d.go(*d.track_button(name))
    d.s.press()
    return start, d.wait_popup(start, name)


def drag_by(d, dx, dy=0, steps=4):
    x0, y0 = d.pointer()
    for i in range(1, steps + 1):
        d.go(x0 + dx * i // steps, y0 + dy * i // steps)


def last_value(d, start, name, expected, slack=0):
    """Waits until the field's newest value is expected, give or take slack: the track has
    256 pixels for 255 steps, so a pixel is not exactly a step."""
    def near():
        c = d.changes(start, name)
        return c and abs(float(c[-1][0]) - expected) <= slack
    d.s.wait_for(near, "%s to show %s (it went %r)" % (name, expected, d.changes(start, name)), 5)


def check_look(s, box):
    """The open popup of the 0..255 field: a raised frame, tick marks at 0, 50, ... 200 and 255
    and nowhere between, and a label under each."""
    shot = s.screenshot()
    x, y, w, h = box
    s.check_equal((shot.pixel(x + 1, y + 1), shot.pixel(x + w - 2, y + h - 2),
                   shot.pixel(x + w - 1, y + h - 1)),
                  ((255, 255, 255), (128, 128, 128), (64, 64, 64)), "the popup's frame")
    track_x, tick_y = x + controls.TRACK_LEFT, y + 3 + 3 - 1 + 18
    for pos in (0, 25, 50, 100, 150, 175, 200, 255):
        tx = track_x + controls.thumb_offset(pos, 256, 272)
        has_tick = shot.pixel(tx, tick_y) == (0, 0, 0)
        s.check(has_tick == (pos % 50 == 0 or pos == 255), "tick mark at %d: %s" % (pos, has_tick))
        if has_tick:
            label = [shot.pixel(lx, ly) for lx in range(tx - 5, tx + 6)
                     for ly in range(y + 3 + 24, y + h - 3)]
            s.check((0, 0, 0) in label, "a label under the tick at %d" % pos)


def test(s):
    d = controls.Demo(s, args.editdemo)

    # Press and drag: the thumb starts under the pointer (track 272 wide for 256 positions).
    start, box = press_track(d, "lin")
    s.check_equal(box[2:], (280 + 6, 37 + 6), "popup size for 0..255 with its frame")
    px, py = d.pointer()
    s.check_equal(box[0] + controls.TRACK_LEFT + controls.thumb_offset(128, 256, 272), px,
                  "thumb centre under the pointer")
    s.check_equal(box[1], d.edits["lin"][1] + d.edits["lin"][3], "popup top on the edit's bottom")
    check_look(s, box)
    drag_by(d, 40)
    last_value(d, start, "lin", 168, 1)
    s.check(d.popup_windows(), "the popup stays while the button is held")
    # Off the popup the thumb still follows the pointer along x.
    drag_by(d, -60, 120)
    last_value(d, start, "lin", 108, 1)
    s.release()
    d.wait_closed(start, "lin")
    s.check_equal(d.lines(start, "modify start"), ["modify start lin"], "one modification")

    # Shift snaps the dragged value to multiples of the page size (10).
    start, box = press_track(d, "lin")
    s.xdotool("keydown", "shift")
    drag_by(d, 23)
    s.xdotool("keyup", "shift")
    last_value(d, start, "lin", 130)
    s.release()
    d.wait_closed(start, "lin")
    s.check(all(int(v) % 10 == 0 for v, _ in d.changes(start, "lin")),
            "every value under Shift is a multiple of 10: %r" % d.changes(start, "lin"))

    # A plain click shows the popup only for an instant and changes nothing.
    start = d.mark()
    d.go(*d.track_button("lin"))
    s.xdotool("click", "1")
    d.wait_closed(start, "lin")
    s.check_equal(d.changes(start, "lin"), [], "changes from a plain click")

    # Letting go without moving closes it too (the first event after the press is the release).
    start, box = press_track(d, "lin")
    s.release()
    d.wait_closed(start, "lin")

    # Esc closes it while the button is still held.
    start, box = press_track(d, "lin")
    s.xdotool("key", "Escape")
    d.wait_closed(start, "lin")
    s.release()

    # The logarithmic field: 30 pixels on a 256-pixel track of three decades is about 0.35 of
    # a decade up from 10 (a linear scale would give well over 100).
    start, box = press_track(d, "log")
    drag_by(d, 30)
    s.wait_for(lambda: d.changes(start, "log"), "the logarithmic field to change", 5)
    s.release()
    d.wait_closed(start, "log")
    values = [float(v) for v, _ in d.changes(start, "log")]
    s.check(values == sorted(values) and 20 <= values[-1] <= 25,
            "logarithmic values rise to about 22: %r" % values)

    # At the bottom of the screen the popup opens above the edit, its bottom on the edit's top.
    start, box = press_track(d, "bottom")
    x, y, w, h = d.edits["bottom"]
    s.check_equal(box[1] + box[3], y, "bottom of the popup above the bottom edit")
    s.release()
    d.wait_closed(start, "bottom")

    # At the left edge it is pushed right onto the screen and the pointer follows the thumb.
    bx, by = d.track_button("left")
    start, box = press_track(d, "left")
    s.check_equal(box[0], 0, "popup left at the screen's left edge")
    thumb = box[0] + controls.TRACK_LEFT + controls.thumb_offset(255, 256, 272)
    s.check_equal(d.pointer(), (thumb, by), "pointer moved over the thumb")
    s.check(thumb > bx, "the pointer moved right")
    drag_by(d, -20)
    last_value(d, start, "left", 235, 1)
    s.release()
    d.wait_closed(start, "left")

    # At the right edge it is pushed left. The pointer's first move changes the value by the
    # distance moved, whether the pointer was moved onto the thumb or stays where the hand is
    # (an absolute device: a tablet, a remote desktop; here xdotool's absolute moves from the
    # press point).
    bx, by = d.track_button("right")
    base = 50.0
    for how in ("from the press point", "from where the pointer was moved to"):
        start, box = press_track(d, "right")
        s.check_equal(box[0] + box[2], 1280, "right edge of the popup pushed onto the screen")
        x0 = bx if how == "from the press point" else d.pointer()[0]
        for dx in (1, 2):
            d.go(x0 + dx, by)
        # Every change the moves made, and proof of none beyond them: a stray jump would come
        # within this time, and nothing else tells that none is coming.
        time.sleep(0.3)
        values = [float(v) for v, _ in d.changes(start, "right")]
        s.check(values and all(base < v <= base + 3 for v in values),
                "a move of 2 pixels right %s: values %r (from %s)" % (how, values, base))
        base = values[-1]
        s.release()
        d.wait_closed(start, "right")

    # Another window activated (by the window manager) closes the popup.
    other = s.start([args.droptarget, os.path.join(s.tmp, "drop.txt"), "--pos", "700,500"])
    other_win = s.wait_window(other)
    start, box = press_track(d, "lin")
    s.xdotool("windowactivate", other_win)
    d.wait_closed(start, "lin")
    s.release()


harness.run(test, needs=("openbox",))

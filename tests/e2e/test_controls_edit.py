"""The numeric edit as a user sees and works it: a sunken border, the text left of a column of
two spin buttons (a triangle up over a triangle down) and the track-bar button (a double
arrow); a spin button held down steps at once, again after 400 ms and then every 100 ms, and
stops when it is let go."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_controls_util as controls  # noqa: E402

args = controls.arguments()
BLACK = (0, 0, 0)


def black_rows(shot, left, top, right, bottom):
    """The number of black pixels of each row of the box that has any, top to bottom."""
    rows = []
    for y in range(top, bottom):
        n = sum(1 for x in range(left, right) if shot.pixel(x, y) == BLACK)
        if n:
            rows.append(n)
    return rows


def test(s):
    d = controls.Demo(s, args.editdemo)
    x, y, w, h = d.edits["lin"]
    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(x + 5, y + 5) == (255, 255, 255)
                               else None)(s.screenshot()), "the edit to paint", 5)

    # The border: shadow over dark shadow at the top left, highlight at the bottom right.
    s.check_equal((shot.pixel(x, y), shot.pixel(x + 1, y + 1)),
                  ((128, 128, 128), (64, 64, 64)), "top-left border pixels")
    s.check_equal(shot.pixel(x + w - 1, y + h - 1), (255, 255, 255), "bottom-right border")
    # Inside the 2-pixel border: the spin column at 32..44, the track-bar button at 44..56;
    # the up button is 8 rows high, the down button 9.
    cx, cy = x + 2, y + 2
    s.check_equal(black_rows(shot, cx + 32, cy, cx + 44, cy + 8), [1, 3, 5], "up triangle")
    s.check_equal(black_rows(shot, cx + 32, cy + 8, cx + 44, cy + 17), [5, 3, 1],
                  "down triangle")
    # The double arrow: a line across and one down the middle, with two arrowheads.
    s.check_equal(black_rows(shot, cx + 44, cy, cx + 56, cy + 17), [1, 1, 3, 5, 9, 5, 3, 1, 1],
                  "track-bar button's double arrow")
    s.check(black_rows(shot, cx, cy, cx + 32, cy + 17), "the text 128 left of the buttons")

    # Hold the up button of the 0..360 field for just under a second.
    start = d.mark()
    d.go(*d.spin_button("hue", up=True))
    pressed = time.monotonic()
    s.press()
    # The hold itself: the button repeats for as long as it is held.
    time.sleep(0.95)
    s.release()
    held_ms = (time.monotonic() - pressed) * 1000
    # Time for a step after the release to show: none must come.
    time.sleep(0.5)
    steps = d.changes(start, "hue")
    s.check(steps, "the spin button stepped")
    t0 = steps[0][1]
    in_first_second = [v for v, t in steps if t - t0 < 1000]
    s.check_equal(in_first_second, ["1", "2", "3", "4", "5", "6", "7"],
                  "steps within the first second (at 0, 400, 500, ... 900 ms)")
    gaps = [b[1] - a[1] for a, b in zip(steps, steps[1:])]
    s.check(300 <= gaps[0] <= 500 and all(60 <= g <= 160 for g in gaps[1:]),
            "the first repeat after about 400 ms, then every 100 ms: %r" % gaps)
    # Nothing after the release (the program's clock starts about at the press).
    s.check(steps[-1][1] - t0 <= held_ms + 150,
            "no step after the release at %.0f ms: %r" % (held_ms, steps))
    d.app.wait_line("^modify end hue$", start=start)


harness.run(test)

"""The harness itself, against the drop-target fixture: windows are found and measured,
screenshots read the colours painted, keys arrive, a drag between two programs delivers its
formats and bytes, and the clipboard is read from its owner."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

args = harness.arguments()
if not args.droptarget:
    sys.exit("test_harness.py needs --droptarget PATH")

TARGET_GREEN = (32, 160, 96)
SOURCE_RED = (200, 40, 40)


def test(s):
    out = os.path.join(s.tmp, "drop.txt")
    target = s.start([args.droptarget, out, "--pos", "600,300"])
    win = s.wait_window(target)
    target.wait_line("^ready$")

    s.check_equal(s.window_name(win), "Drop target", "target window name")
    x, y, w, h = s.geometry(win)
    s.check_equal((w, h), (320, 240), "target window size")
    s.check_equal(s.outer_geometry(win)[:2], (600, 300),
                  "target window position (the window manager puts its frame there)")
    info = s.xwininfo(win)
    s.check_equal(info.get("Map State"), "IsViewable", "target map state")
    s.check_equal((info.get("Width"), info.get("Height")), ("320", "240"), "xwininfo size")

    # Painting follows the map; wait for the known colour rather than for a fixed time.
    cx, cy = x + w // 2, y + h // 2
    shot = s.wait_for(lambda: (lambda sh: sh if sh.pixel(cx, cy) == TARGET_GREEN else None)(
        s.screenshot()), "the target to paint its colour", timeout=10)
    s.check_equal(shot.pixel(x, y), TARGET_GREEN, "target top-left pixel")
    s.check_equal(shot.pixel(x + w - 1, y + h - 1), TARGET_GREEN, "target bottom-right pixel")
    s.check(shot.pixel(x - 1, y) != TARGET_GREEN, "the pixel left of the target is not its colour")

    # Keys go to the focused window.
    s.focus(win)
    s.type("ab")
    s.key("shift+c")
    for expected in ("key a", "key b", "key C"):
        target.wait_line("^%s$" % expected)

    source = s.start([args.droptarget, os.path.join(s.tmp, "unused"), "--pos", "100,300",
                      "--source"])
    swin = s.wait_window(source, name="^Drag source$")
    source.wait_line("^ready$")
    s.check_equal(s.wait_for(lambda: s.clipboard(), "the clipboard text"),
                  "droptarget clipboard", "clipboard read from its owner")
    sx, sy = s.centre(swin)
    s.wait_for(lambda: s.pixel(sx, sy) == SOURCE_RED, "the source to paint its colour")

    s.drag((sx, sy), (cx, cy))
    target.wait_line("^dropped [0-9]+$")
    source.wait_line("^drag copied$")
    with open(out, encoding="utf-8") as f:
        formats = dict(line.split(" ", 1) for line in f.read().splitlines())
    s.check_equal(formats.get("Plx_Color"), b"#3399CC\0".hex(), "Plx_Color bytes")
    s.check_equal(formats.get("text/plain"), "#3399CC".encode().hex(), "text/plain bytes")

    # Closing: the harness ends what it started.
    s.check_equal(s.stop(source), -15, "source ended by SIGTERM")
    s.check(not source.running(), "source no longer runs")


harness.run(test)

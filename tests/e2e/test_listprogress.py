"""A long list's open shows its progress and can be given up, against the real program: the
list open before it (UTF-8 with the mark, so the caption names its encoding) stays whole under
its name after Escape in the progress box, nothing is said about the cancel, and the long list
then opens to its last row when it is left to finish.

The long list is the newest recent file (File, 0); both lists are read back through Save,
which writes the rows the window holds under the name it holds: saved twice, so that the
second save's start shows the first one over, its file is the window's list whichever way it
went (written, or left alone for holding the same bytes)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402

args = harness.arguments()
# Long enough that the open takes several times the half second before the box shows, on a
# fast machine too, so that Escape reaches the box while the open still runs.
LONG_ROWS = 6_000_000
SHORT = b"\xEF\xBB\xBF" + "12,34,56,空色\r\n200,100,0,夕焼け\r\n".encode("utf-8")
SHORT_CAPTION = "short [UTF-8 BOM] - Tintora"


def long_list(rows):
    block = b"".join(b"%d,%d,%d,row%d\r\n" % (i % 256, (7 * i) % 256, (13 * i) % 256, i % 997)
                     for i in range(1000))
    return block * (rows // 1000)


def saved_as_held(p, path):
    """The file after two saves (see the docstring): what the window holds under path."""
    writing = p.outer.lines.count("save: writing")
    p.key("ctrl+s")
    p.s.wait_for(lambda: p.outer.lines.count("save: written") > writing, "the first save", 120)
    p.key("ctrl+s")
    p.s.wait_for(lambda: p.outer.lines.count("save: writing") > writing + 1, "the second save",
                 120)
    return faults.read(path)


def open_newest_recent(p):
    before = set(p.windows())
    p.key("alt+f")
    p.s.wait_for(lambda: set(p.windows()) - before, "the File menu", timeout=10)
    p.s.xdotool("key", "0")


def test(s):
    short, long_path = os.path.join(s.home, "short.txt"), os.path.join(s.home, "long.txt")
    faults.write(short, SHORT)
    long_bytes = long_list(LONG_ROWS)
    faults.write(long_path, long_bytes)
    faults.write_settings(s, general={"LastFile": faults.ini_text(short)},
                          history={"Count": "1", "H0": faults.ini_text(long_path)})
    p = faults.start(s, args.tintora)
    p.wait_main(SHORT_CAPTION)

    # Given up: the box shows while the open runs, Escape closes it and the short list stays.
    shown = p.outer.lines.count("progress shown")
    open_newest_recent(p)
    p.s.wait_for(lambda: p.outer.lines.count("progress shown") > shown, "the progress box", 60)
    box = p.wait_box()
    p.answer(box, "Escape")
    s.check_equal(saved_as_held(p, short), SHORT, "the short list after the cancel")
    s.check_equal(s.window_name(p.main), SHORT_CAPTION, "the caption after the cancel")
    s.check_equal(p.box_texts(), [], "what the program said")
    s.check_equal([s.window_name(w) for w in p.boxes()], [], "windows besides the main one")

    # Left to finish: every row of the long list, under its name.
    open_newest_recent(p)
    p.wait_caption("long - Tintora", timeout=120)
    s.check(p.outer.lines.count("progress shown") > shown + 1, "the progress box showed again")
    s.check_equal(p.boxes(), [], "windows besides the main one after the open")
    s.check(saved_as_held(p, long_path) == long_bytes,
            "the long list saved as it was read (%d rows)" % LONG_ROWS)
    p.end()


if not args.tintora:
    sys.exit("test_listprogress.py needs --tintora PATH")
harness.run(test)

"""A long list's save shows its progress and can be given up, against the real program: after
Escape in the progress box the file under its name and its backup hold what they held before,
no temporary file is left beside them, the caption still shows the change and nothing is said
about the cancel; the next save then runs to its end and writes every row, the file before it
becoming the backup.

TINTORA_E2E_SHOT=PATH keeps a picture of the screen with the box up, to look at."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402

args = harness.arguments()
# Long enough that the save takes several times the half second before the box shows, on a
# fast machine too, so that Escape reaches the box while the save still runs.
ROWS = 6_000_000
BACKUP = b"1,2,3,the backup from before\r\n"


def long_list(rows):
    block = b"".join(b"%d,%d,%d,row%d\r\n" % (i % 256, (7 * i) % 256, (13 * i) % 256, i % 997)
                     for i in range(1000))
    return block * (rows // 1000)


def test(s):
    folder = os.path.join(s.home, "lists")
    path, backup = os.path.join(folder, "long.txt"), os.path.join(folder, "long.bak")
    before = long_list(ROWS)
    faults.write(path, before)
    faults.write(backup, BACKUP)
    # Opened from the recent files once the window is up (File, 0), as a user opens it.
    faults.write_settings(s, history={"Count": "1", "H0": faults.ini_text(path)})
    p = faults.start(s, args.tintora)
    p.wait_main("(無題) - Tintora")
    menu = set(p.windows())
    p.key("alt+f")
    p.s.wait_for(lambda: set(p.windows()) - menu, "the File menu", timeout=10)
    p.s.xdotool("key", "0")
    p.wait_caption("long - Tintora", timeout=120)
    p.s.wait_for(lambda: not p.boxes(), "the open's progress box to close", 60)
    # A change: the editor's colour appended as a row.
    p.key("ctrl+Insert")
    p.wait_caption("long(変更) - Tintora")

    # Given up: the box shows while the save writes, Escape closes it.
    shown = p.outer.lines.count("progress shown")
    writing = p.outer.lines.count("save: writing")
    p.key("ctrl+s")
    p.s.wait_for(lambda: p.outer.lines.count("progress shown") > shown, "the progress box", 60)
    box = p.wait_box()
    # The same box stays up from the check over the rows into the writing of the temporary
    # file: given up there, the file exists and has to go.
    p.s.wait_for(lambda: p.outer.lines.count("save: writing") > writing, "the writing", 60)
    if os.environ.get("TINTORA_E2E_SHOT"):
        s.screenshot().save_png(os.environ["TINTORA_E2E_SHOT"])
    p.answer(box, "Escape")
    s.wait_for(lambda: sorted(os.listdir(folder)) == ["long.bak", "long.txt"],
               "the folder as before the save", 30)
    s.check_equal(p.outer.lines.count("save: written"), 0, "saves written")
    s.check(faults.read(path) == before, "the file as before the save")
    s.check_equal(faults.read(backup), BACKUP, "the backup after the cancel")
    s.check_equal(s.window_name(p.main), "long(変更) - Tintora", "the caption after the cancel")
    s.check_equal(p.box_texts(), [], "what the program said")
    s.check_equal(p.boxes(), [], "windows besides the main one")

    # Left to finish: every row and the one added, the file before it the backup.
    done = p.outer.lines.count("save: done")
    p.key("ctrl+s")
    p.s.wait_for(lambda: p.outer.lines.count("save: done") > done, "the save", 120)
    p.wait_caption("long - Tintora", timeout=30)
    saved = faults.read(path)
    s.check(saved[:len(before)] == before, "the rows of the list saved as they were read")
    s.check(re.fullmatch(rb"\d+,\d+,\d+,\r\n", saved[len(before):]) is not None,
            "the row added, last: %r" % saved[len(before):][:80])
    s.check(faults.read(backup) == before, "the file before the save kept as the backup")
    s.check_equal(sorted(os.listdir(folder)), ["long.bak", "long.txt"], "the folder")
    s.check(p.outer.lines.count("progress shown") > shown + 1, "the progress box showed again")
    s.check_equal(p.box_texts(), [], "what the program said")
    p.end()


if not args.tintora:
    sys.exit("test_savecancel.py needs --tintora PATH")
harness.run(test)

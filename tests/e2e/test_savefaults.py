"""Faults during a save, against the real program: a full disk midway, a read-only folder, the
file replaced by a folder, the old backup that cannot be deleted, and the program killed at each
step of a save. After each the previous contents are in the file or its backup, no half-written
file is taken for the document, and the program started again opens and saves as before.

The document is the last file of the previous run ("LastFile"), saved with Ctrl+S after a row
was added with Ctrl+Ins. Faults come from the system itself where this machine allows it (a
small tmpfs, remounted read-only) and otherwise from strace's fault injection on the program's
own system calls, which also delivers the SIGKILL at each step."""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402

args = harness.arguments()
PREVIOUS_ROWS = 1500
PREVIOUS = faults.rows_text(PREVIOUS_ROWS)
OLDER = faults.rows_text(3, first=100)
CAPTION = "autumn - Tintora"
MODIFIED = "autumn(変更) - Tintora"
results = []  # (case, what happened)
# The line Ctrl+Ins adds (the current colour, black, no comment); empty while the program has
# no list to add to, the save then writing the rows it read.
ADDED = [b""]


def add_row(p):
    p.key("ctrl+Insert")
    try:
        p.wait_caption(MODIFIED, timeout=2)
        ADDED[0] = b"0,0,0,\r\n"
    except harness.Failure:
        ADDED[0] = b""


class Case:
    def __init__(self, s, folder):
        self.s = s
        self.folder = folder
        self.file = os.path.join(folder, "autumn.txt")
        self.bak = os.path.join(folder, "autumn.bak")
        self.temp = os.path.join(folder, ".autumn.txt.saving")
        os.makedirs(folder, exist_ok=True)
        faults.write_settings(s, general={"LastFile": faults.ini_text(self.file)})

    def start_and_save(self, strace_args=None):
        """Opens the last file, adds a row and saves; gives the running program."""
        p = faults.start(self.s, args.tintora, strace_args)
        p.wait_main(CAPTION)
        add_row(p)
        p.key("ctrl+s")
        return p

    def check_previous_kept(self, what):
        """The file's name holds the previous contents or the new ones, never nothing and
        never a part of a list; the backup is the previous file or the one before."""
        f, b = faults.read(self.file), faults.read(self.bak)
        new = PREVIOUS + ADDED[0]
        self.s.check(f in (PREVIOUS, new) and (b in (PREVIOUS, OLDER) or
                                               (b is None and f == PREVIOUS)),
                     "%s: file %s, backup %s" % (what, describe(f), describe(b)))
        return "file %s, backup %s" % (describe(f), describe(b))

    def works_again(self):
        """Started again the program opens the document (or says it cannot and starts untitled,
        the backup then holding the previous contents) and saves it."""
        before = faults.read(self.file)
        # A save killed before its rename leaves its temporary file beside the file: the next
        # save clears it away.
        left = set(n for n in os.listdir(self.folder) if ".saving" not in n)
        p = faults.start(self.s, args.tintora)
        if before is None:
            box = p.wait_box()
            self.again = told(p)
            p.answer(box, "Return")
            p.wait_main("(無題) - Tintora")
            p.end()
            os.rename(self.bak, self.file)  # the user takes the backup back
            before = PREVIOUS
            p = faults.start(self.s, args.tintora)
        p.wait_main(CAPTION)
        add_row(p)
        p.key("ctrl+s")
        p.wait_caption(CAPTION)
        p.no_box()
        self.s.check_equal(describe(faults.read(self.file)), describe(before + ADDED[0]),
                           "file saved again")
        self.s.check_equal(describe(faults.read(self.bak)), describe(before), "backup of the save again")
        stray = [n for n in set(os.listdir(self.folder)) - left - {"autumn.bak", "autumn.txt"}]
        self.s.check_equal(stray, [], "stray files after the save again")
        p.end()


def told(p):
    """What the boxes of this run said, for the table."""
    return " | ".join('"%s"' % t for t in p.box_texts()) or "no box"


def describe(data):
    if data is None:
        return "missing"
    if data == PREVIOUS:
        return "previous"
    if ADDED[0] and data == PREVIOUS + ADDED[0]:
        return "new"
    if data == OLDER:
        return "older backup"
    return "%d other bytes" % len(data)


def full_disk(s):
    disk = faults.Tmpfs(os.path.join(s.tmp, "disk"), 256)
    try:
        c = Case(s, os.path.join(disk.path if disk.available else s.home, "docs"))
        faults.write(c.file, PREVIOUS)
        inject = None
        if disk.available:
            # Leave less room than the new file needs: the write fails midway through it.
            filler = os.path.join(disk.path, "filler")
            faults.write(filler, b"\0" * (disk.free() - len(PREVIOUS) // 3))
            how = "tmpfs of 256 KiB, %d bytes free for a file of %d" % (disk.free(), len(PREVIOUS))
        else:
            inject = ["-P", c.temp, "-e", "inject=write:error=ENOSPC"]
            how = "ENOSPC injected into the write"
        p = c.start_and_save(inject)
        box = p.wait_box()
        s.check_equal(p.box_text(0), "ディスクがいっぱいです: %s を保存できませんでした."
                      % c.file, "the box of the full disk")
        p.answer(box, "Return")
        p.no_box()
        if ADDED[0]:
            s.check_equal(s.window_name(p.main), MODIFIED, "caption after the failed save")
        state = c.check_previous_kept("full disk")
        boxes = told(p)
        p.end()
        if disk.available:
            os.remove(filler)
        c.works_again()
        results.append(("full disk midway (%s)" % how,
                        "%s; %s; document still modified; saves after space is freed"
                        % (boxes, state)))
    finally:
        disk.close()


def read_only_folder(s):
    disk = faults.Tmpfs(os.path.join(s.tmp, "ro"), 1024)
    try:
        if not disk.available and os.geteuid() == 0:
            results.append(("read-only folder", "not run: no tmpfs and root ignores modes"))
            return
        c = Case(s, os.path.join(disk.path if disk.available else s.home, "docs"))
        faults.write(c.file, PREVIOUS)
        if disk.available:
            disk.remount("ro")
        else:
            os.chmod(c.folder, 0o555)
        p = c.start_and_save()
        p.answer(p.wait_box(), "Return")  # Retry: still read-only
        p.answer(p.wait_box(), "Escape")  # Cancel
        p.no_box()
        state = c.check_previous_kept("read-only folder")
        boxes = told(p)
        p.end()
        if disk.available:
            disk.remount("rw")
        else:
            os.chmod(c.folder, 0o755)
        c.works_again()
        results.append(("read-only folder (%s)" % ("tmpfs remounted ro" if disk.available
                                                   else "mode 555"),
                        "%s (Retry, then Cancel); %s; saves once writable" % (boxes, state)))
    finally:
        disk.close()


def file_became_folder(s):
    c = Case(s, os.path.join(s.home, "folder"))
    faults.write(c.file, PREVIOUS)
    p = faults.start(s, args.tintora)
    p.wait_main(CAPTION)
    os.remove(c.file)
    os.makedirs(os.path.join(c.file, "inside"))
    add_row(p)
    p.key("ctrl+s")
    p.answer(p.wait_box(), "Escape")
    p.no_box()
    s.check(os.path.isdir(os.path.join(c.file, "inside")), "the folder is left as it was")
    s.check_equal(sorted(os.listdir(c.folder)), ["autumn.txt"], "entries after the failed save")
    boxes = told(p)
    p.end()
    # Started again with the folder still there: the last file cannot be opened.
    p = faults.start(s, args.tintora)
    p.answer(p.wait_box(), "Return")
    p.wait_main("(無題) - Tintora")
    again = told(p)
    p.end()
    results.append(("file replaced by a folder",
                    "%s (Cancel); folder untouched, no stray file; next start: %s, untitled "
                    "document" % (boxes, again)))


def backup_locked(s):
    c = Case(s, os.path.join(s.home, "locked"))
    faults.write(c.file, PREVIOUS)
    faults.write(c.bak, OLDER)
    p = c.start_and_save(["-P", c.bak, "-e", "inject=unlink,unlinkat:error=EBUSY"])
    p.answer(p.wait_box(), "Return")  # Retry: still locked
    p.answer(p.wait_box(), "Escape")  # Cancel
    p.no_box()
    s.check_equal(describe(faults.read(c.file)), "previous", "file after the refused save")
    s.check_equal(describe(faults.read(c.bak)), "older backup", "old backup after the refused save")
    boxes = told(p)
    p.end()
    c.works_again()
    results.append(("old backup locked (EBUSY injected into its deletion)",
                    "%s (Retry, then Cancel); file and old backup unchanged" % boxes))


# The steps of a save, each with the system call that starts it and the path it is about.
KILL_STEPS = [
    ("creating the new file", "temp", "open,openat,creat"),
    ("writing the new contents", "temp", "write,pwrite64,writev"),
    ("waiting for the disk", "temp", "fsync,fdatasync"),
    ("closing the new file", "temp", "close"),
    ("deleting the old backup", "bak", "unlink,unlinkat"),
    ("making the backup", "bak", "link,linkat"),
    ("giving the new file the name", "temp", "rename,renameat,renameat2"),
    ("waiting for the folder", "folder", "fsync,fdatasync"),
]


def killed_midway(s):
    for i, (step, which, calls) in enumerate(KILL_STEPS):
        c = Case(s, os.path.join(s.home, "kill%d" % i))
        faults.write(c.file, PREVIOUS)
        faults.write(c.bak, OLDER)
        path = {"bak": c.bak, "file": c.file, "temp": c.temp, "folder": c.folder}[which]
        p = c.start_and_save(["-P", path, "-e", "inject=%s:signal=KILL:when=1" % calls])
        s.wait_for(lambda: not p.running(), "the program to be killed %s" % step, timeout=15)
        state = c.check_previous_kept("killed " + step)
        c.again = ""
        c.works_again()
        results.append(("SIGKILL %s" % step, state + "; started again: " +
                        ("%s, then the backup taken back: " % c.again if c.again else "") +
                        "opens and saves"))


RANDOM_KILLS = 16
RANDOM_ROWS = 200000


def killed_at_random(s):
    """SIGKILL at a random moment of a save of a longer list, as a power cut or a crash would
    come: the file's name holds the previous list or the new one after every kill, and the
    program's own account of the step it was in shows the kills spread over the save."""
    global PREVIOUS
    kept = PREVIOUS
    PREVIOUS = faults.rows_text(RANDOM_ROWS)
    rng = random.Random(int(os.environ.get("TINTORA_SAVEFAULTS_SEED", "22")))
    steps = {}
    try:
        # How long one save takes here, from the program's word that it began: the kills are
        # spread over that time and a bit beyond.
        c = Case(s, os.path.join(s.home, "timing"))
        faults.write(c.file, PREVIOUS)
        p = faults.start(s, args.tintora)
        p.wait_main(CAPTION)
        add_row(p)
        p.key("ctrl+s")
        s.wait_for(lambda: "save: writing" in p.outer.lines, "the save to begin", timeout=10)
        began = time.monotonic()
        s.wait_for(lambda: "save: done" in p.outer.lines, "the save to end", timeout=30,
                   interval=0.002)
        took = time.monotonic() - began
        p.end()
        for i in range(RANDOM_KILLS):
            c = Case(s, os.path.join(s.home, "random%d" % i))
            faults.write(c.file, PREVIOUS)
            faults.write(c.bak, OLDER)
            p = faults.start(s, args.tintora)
            p.wait_main(CAPTION)
            add_row(p)
            p.key("ctrl+s")
            s.wait_for(lambda: "save: writing" in p.outer.lines, "the save to begin",
                       timeout=10, interval=0.002)
            time.sleep(rng.uniform(0, took * 1.2))
            os.kill(p.pid, 9)
            s.wait_for(lambda: not p.running(), "the program to end", timeout=10)
            said = [l for l in p.outer.lines if l.startswith("save: ")]
            step = said[-1][6:] if said else "before the save"
            steps[step] = steps.get(step, 0) + 1
            c.check_previous_kept("killed at random (%s)" % step)
            if i % 4 == 0:
                c.works_again()
    finally:
        PREVIOUS = kept
    results.append(("SIGKILL at random moments of a save of %d rows (%.2f s), %d times"
                    % (RANDOM_ROWS, took, RANDOM_KILLS),
                    "the name held the previous or the new list every time; steps hit: %s"
                    % ", ".join("%s %d" % kv for kv in sorted(steps.items()))))


def test(s):
    only = os.environ.get("TINTORA_SAVEFAULTS_ONLY")
    for case in (full_disk, read_only_folder, file_became_folder, backup_locked, killed_midway,
                 killed_at_random):
        if not only or case.__name__ == only:
            case(s)
    for case, happened in results:
        print("| %s | %s |" % (case, happened))
    if faults.RETRIED_STARTS:
        print("starts tried again (no X connection): %s" % faults.RETRIED_STARTS)


if not args.tintora:
    sys.exit("test_savefaults.py needs --tintora PATH")
harness.run(test)

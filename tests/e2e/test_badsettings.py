"""Bad settings, against the real program: each value missing, empty, garbage, huge or of
another type; a settings file that is no settings file; a settings folder that cannot be
written; "LastFile" naming a folder, a file that may not be read, a 100 MB file and a file of
random bytes. The program never crashes or hangs: it starts, shows its window (after a box
that says what went wrong, where something did), answers, and closes; what it shows is
recorded in the table it prints."""

import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import faults  # noqa: E402
import harness  # noqa: E402
import monkey  # noqa: E402

args = harness.arguments()
UNTITLED = "(無題) - Tintora"
HUGE = "x" * (1 << 20)
# The store's own notation of values that are no text.
OTHER_TYPES = {"integer": "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", "bytes": "@ByteArray(abc)",
               "list": "a, b, c", "rectangle": "@Rect(1 2 3 4)"}
VALUES = ["PosMain", "DataDir", "LastFile", "ZoomWindow", "History/Count", "History/H0"]
rows = []


def variants():
    yield "missing", None
    yield "empty", '""'
    yield "garbage", faults.ini_text("\x01,;#[]=%%\\x\u00e9\u7a7a,-,9999999999999")
    yield "huge", HUGE
    for kind, text in OTHER_TYPES.items():
        yield "of another type (%s)" % kind, text


def settings_for(value, text):
    general, history = {}, {"Count": "2", "H0": "/nowhere/a.txt", "H1": "/nowhere/b.txt"}
    if value.startswith("History/"):
        key = value.split("/", 1)[1]
        if text is None:
            history.pop(key, None)
        else:
            history[key] = text
    elif text is not None:
        general[value] = text
    return general, history


def exit_by_menu(s, p):
    """File, then Exit by its access key, once the menu is up (a menu with a long recent file
    takes a moment to lay out, and a key sent before would go to the window)."""
    before = set(p.windows())
    for attempt in range(3):
        x, y, w, h = s.geometry(p.main)
        s.xdotool("mousemove", x + 20, y + 10, "click", "1")
        try:
            s.wait_for(lambda: set(p.windows()) - before, "the File menu", timeout=5)
            break
        except harness.Failure:
            s.xdotool("key", "Escape")
    s.xdotool("key", "x")


def run_once(s, what, setup=None, expect_caption=UNTITLED, strace=None, box_expected=None,
             timeout=30):
    """Starts the program, answers every box (noting its text), checks the window, a round
    trip and the close; returns what the user saw."""
    only = os.environ.get("TINTORA_BADSETTINGS_ONLY")
    if only and only not in what:
        return "not run"
    print("case: %s" % what, file=sys.stderr)
    p = faults.start(s, args.tintora, strace)
    seen = []
    deadline = time.monotonic() + timeout
    while True:
        if not p.running():
            raise harness.Failure("%s: the program ended (exit code %s)"
                                  % (what, p.proc.returncode))
        wins = p.windows()
        names = s.window_names(wins)
        main = [w for w, n in names.items() if n.endswith(" - Tintora")]
        # A box is a window of the program's title that the program has told of; the main
        # window carries that title too for a moment before its caption is set.
        boxes = [w for w, n in names.items() if n == "Tintora" and w not in main]
        if boxes and len(p.box_texts()) > len(seen):
            seen.append(p.box_text(len(seen)))
            p.main = main[0] if main else None
            p.answer(boxes[0], "Return")
            continue
        elif main and not boxes:
            p.main = main[0]
            # A box that follows the window (the last file) comes before the window says
            # that its showing is over.
            box_up = lambda: [w for w, n in s.window_names(p.windows()).items()
                              if w != p.main and n == "Tintora"]
            s.wait_for(lambda: p.shown() or box_up(), "the window's showing to end", timeout=10)
            if not box_up():
                break
        if time.monotonic() > deadline:
            raise harness.Failure("%s: no main window within %d s (windows %r)"
                                  % (what, timeout, list(names.values())))
        time.sleep(0.05)
    s.check_equal(s.window_name(p.main), expect_caption, "%s: caption" % what)
    s.check(monkey.responsive(s, p, p.main), "%s: the program answers" % what)
    if box_expected is not None:
        s.check(bool(seen) == box_expected, "%s: boxes %r" % (what, seen))
    # Close as a user would; a box on the way (the settings cannot be written) is answered.
    exit_by_menu(s, p)
    closed = ""
    deadline = time.monotonic() + 15
    while p.running() and time.monotonic() < deadline:
        others = [w for w in p.windows() if w != p.main and s.window_name(w) == "Tintora"]
        if others and len(p.box_texts()) > len(seen) + (1 if closed else 0):
            closed = p.box_text(len(seen) + (1 if closed else 0))
            p.answer(others[0], "Return")
            time.sleep(0.3)
            if p.running() and p.main in p.windows():
                try:
                    exit_by_menu(s, p)
                except harness.Failure:
                    pass  # the window went while the keys were on their way
        time.sleep(0.1)
    ended = "closes" if not p.running() else "does not close"
    p.end()
    shown = "; ".join('"%s"' % t[:120] for t in seen) if seen else "no box"
    return "%s; window %s; %s%s" % (shown, expect_caption, ended,
                                    " after the box %r" % closed if closed else "")


def each_value(s):
    for value in VALUES:
        for name, text in variants():
            general, history = settings_for(value, text)
            faults.write_settings(s, general=general, history=history)
            happened = run_once(s, "%s %s" % (value, name))
            rows.append(("%s %s" % (value, name), happened))


def settings_file_invalid(s):
    rng = random.Random(9)
    for what, raw in [("random bytes", bytes(rng.randrange(256) for _ in range(4096))),
                      ("no sections, only noise", b"=\n[\n]]]\n\\\n@Variant(\n" * 50),
                      ("a folder", None)]:
        path = faults.settings_path(s)
        if os.path.isdir(path):
            os.rmdir(path)
        if raw is None:
            if os.path.exists(path):
                os.remove(path)
            os.makedirs(path)
        else:
            faults.write(path, raw)
        rows.append(("settings file: %s" % what, run_once(s, "settings file " + what)))
        if raw is None:
            os.rmdir(path)


def settings_folder_not_writable(s):
    folder = os.path.dirname(faults.settings_path(s))
    faults.write_settings(s, general={"ZoomWindow": "1"})
    disk = faults.Tmpfs(folder, 64)
    try:
        if disk.available:
            faults.write_settings(s, general={"ZoomWindow": "1"})
            disk.remount("ro")
            how = "read-only tmpfs"
        elif os.geteuid() != 0:
            os.chmod(folder, 0o555)
            how = "mode 555"
        else:
            rows.append(("settings folder not writable", "not run: no tmpfs, and root writes"))
            return
        happened = run_once(s, "settings folder not writable")
        rows.append(("settings folder not writable (%s)" % how, happened))
        # What the boxes say is the user's: what could not be saved, and where.
        s.check("Failed" not in happened and "Reg" not in happened
                and faults.settings_path(s) in happened,
                "the settings folder's boxes in words, naming the file: %s" % happened)
    finally:
        disk.close()
        if os.path.isdir(folder):
            os.chmod(folder, 0o755)


def last_file(s):
    rng = random.Random(5)
    docs = os.path.join(s.home, "docs")
    os.makedirs(docs, exist_ok=True)
    folder = os.path.join(docs, "a folder.txt")
    os.makedirs(folder, exist_ok=True)
    secret = os.path.join(docs, "secret.txt")
    faults.write(secret, b"1,2,3,x\r\n")
    big = os.path.join(docs, "big.txt")
    with open(big, "wb") as f:
        line = b"255,128,0,a comment of some length for the row\r\n"
        f.write(line * (100 * 1024 * 1024 // len(line)))
    noise = os.path.join(docs, "noise.txt")
    faults.write(noise, bytes(rng.randrange(256) for _ in range(64 * 1024)))
    cases = [
        ("a folder", folder, UNTITLED, None),
        ("a file that may not be read (EACCES injected)", secret, UNTITLED,
         ["-P", secret, "-e", "inject=open,openat:error=EACCES"]),
        ("a 100 MB file", big, "big - Tintora", None),
        # No colour list: the program asks first, and the default No opens nothing.
        ("a file of random bytes", noise, UNTITLED, None),
        ("a missing file", os.path.join(docs, "gone.txt"), UNTITLED, None),
    ]
    for what, path, caption, strace in cases:
        faults.write_settings(s, general={"LastFile": faults.ini_text(path)})
        start = time.monotonic()
        happened = run_once(s, "LastFile " + what, expect_caption=caption, strace=strace,
                            timeout=120)
        rows.append(("LastFile names %s" % what,
                     "%s (%.1f s to the window)" % (happened, time.monotonic() - start)))


def test(s):
    for part in (each_value, settings_file_invalid, settings_folder_not_writable, last_file):
        part(s)
    for case, happened in rows:
        print("| %s | %s |" % (case, happened))
    if faults.RETRIED_STARTS:
        print("starts tried again (no X connection): %s" % faults.RETRIED_STARTS)


if not args.tintora:
    sys.exit("test_badsettings.py needs --tintora PATH")
harness.run(test)

"""Random input for the real program: pointer moves, clicks, drags, wheel turns and keys from a
fixed seed, with every modal box or dialog answered as soon as it shows; the program is traced
so that every file it writes, creates, renames or deletes is known.

    run_monkey(session, program, seed, events, seconds) -> report dict

The report holds the events sent, the starts of the program (a random click on Exit ends it
normally; it is started again), abnormal ends (a crash: a signal or a non-zero exit), probes
that found it unresponsive, and the paths it touched outside the session's folder.
"""

import os
import random
import re
import subprocess
import time

import harness

# Keys a user presses. No "/" and no "~": typed into a file dialog before it is answered they
# could name a folder outside the home, which is the user's doing and not the program's.
KEYS = (["%c" % c for c in "abcxyz0123456789"] +
        ["space", "BackSpace", "Delete", "Tab", "shift+Tab", "Return", "Escape", "Up", "Down",
         "Left", "Right", "Home", "End", "Prior", "Next", "Insert", "F1", "F2", "F5", "F10",
         "minus", "plus", "comma", "period", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+a", "ctrl+z",
         "ctrl+n", "ctrl+s", "ctrl+o", "alt+f", "alt+e", "alt+v", "alt+h", "shift+Up",
         "shift+Down", "ctrl+Home", "ctrl+End", "Menu"])

MODIFYING = ("open", "openat", "creat", "unlink", "unlinkat", "rename", "renameat", "renameat2",
             "mkdir", "mkdirat", "rmdir", "truncate", "link", "linkat", "symlink", "symlinkat",
             "chmod", "fchmodat", "utimensat")
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
CALL = re.compile(r'^\d+\s+(\w+)\((.*)\)\s+=\s+(\S+)')
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
DIRFD = re.compile(r'^(?:AT_FDCWD|\d+)<([^>]*)>')


# The leak checker cannot work under ptrace and ends a sanitizer build with an error then.
UNDER_PTRACE = {"ASAN_OPTIONS": (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")}


class Traced:
    """The program under strace, seen as the harness sees an App: its pid is the program's."""

    def __init__(self, session, program, log):
        self.strace = session.start(
            ["strace", "-f", "-qq", "-y", "-o", log, "-e", "status=successful",
             "-e", "trace=" + ",".join(MODIFYING), os.path.abspath(program)],
            env=UNDER_PTRACE)
        self.name = os.path.basename(program)
        self.proc = self.strace.proc
        deadline = time.monotonic() + harness.DEFAULT_TIMEOUT
        self.pid = None
        while self.pid is None:
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise harness.Failure("strace did not start %s" % program)
            # strace forks more than once before the program runs: take the child that is it.
            try:
                with open("/proc/%d/task/%d/children" % (self.proc.pid, self.proc.pid)) as f:
                    kids = f.read().split()
                for kid in kids:
                    if os.path.realpath("/proc/%s/exe" % kid) == os.path.realpath(program):
                        self.pid = int(kid)
            except OSError:
                pass
            time.sleep(0.02)

    def running(self):
        return self.proc.poll() is None


def touched_outside(log, allowed):
    """Paths the traced program wrote or changed outside the folders allowed, and how many
    calls of the trace were read (none would mean that the trace saw nothing)."""
    bad = set()
    seen = 0
    try:
        lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
    except OSError:
        return bad, seen
    for line in lines:
        m = CALL.match(line)
        if not m:
            continue
        seen += 1
        call, args, result = m.groups()
        if call in ("open", "openat", "creat"):
            if call != "creat" and not WRITE_FLAGS.search(args):
                continue
            got = re.match(r"\d+<([^>]*)>", result)
            paths = [got.group(1)] if got else []
        else:
            base = ""
            d = DIRFD.match(args)
            if d:
                base = d.group(1)
            paths = [p if p.startswith("/") else os.path.join(base, p)
                     for p in QUOTED.findall(args)]
            if call in ("link", "linkat", "symlink", "symlinkat"):
                # Only the new name is made; the old one (for a file made with O_TMPFILE,
                # /proc/self/fd/N) is only read.
                paths = paths[-1:]
        for p in paths:
            p = os.path.normpath(p)
            if p.startswith("/dev/") or p == "/dev":
                continue
            if not any(p == a or p.startswith(a + os.sep) for a in allowed):
                bad.add("%s %s" % (call, p))
    return bad, seen


def visible_windows(s, pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         env=s.env(), capture_output=True, timeout=10)
    return [int(w) for w in out.stdout.split()]


def answer_modals(s, app, main):
    """Closes every other window of the program (message boxes, dialogs, menus) as a user who
    wants to go on would: Escape, and Return for a box that Escape does not close."""
    for attempt in range(6):
        others = [w for w in visible_windows(s, app.pid) if w != main]
        if not others:
            return attempt
        s.xdotool("key", "--clearmodifiers", "Escape" if attempt < 3 else "Return")
        time.sleep(0.05)
    return 6


def responsive(s, app, main, timeout=5.0):
    """A round trip through the program: a click on its first menu title opens a menu window
    (the program must handle the click and map the menu), Escape closes it again."""
    answer_modals(s, app, main)
    x, y, w, h = s.geometry(main)
    before = set(visible_windows(s, app.pid))
    s.xdotool("mousemove", x + 20, y + 10, "click", "1")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if set(visible_windows(s, app.pid)) - before:
            s.xdotool("key", "Escape")
            return True
        time.sleep(0.05)
    return False


def run_monkey(s, program, seed, events, seconds):
    rng = random.Random(seed)
    allowed = [os.path.realpath(s.tmp)]
    report = {"events": 0, "starts": 0, "crashes": [], "unresponsive": 0, "modals": 0,
              "outside": set(), "probes": 0, "traced": 0}
    screen_w, screen_h = (int(v) for v in s.screen.split("x")[:2])
    deadline = time.monotonic() + seconds
    app = None
    while report["events"] < events and time.monotonic() < deadline:
        if app is None or not app.running():
            if app is not None:
                code = app.proc.wait()
                if code != 0:
                    report["crashes"].append("exit code %d after %d events"
                                             % (code, report["events"]))
            log = os.path.join(s.tmp, "trace-%d.log" % report["starts"])
            app = Traced(s, program, log)
            report["starts"] += 1
            report.setdefault("logs", []).append(log)
            main = s.wait_window(app)
        try:
            x, y, w, h = s.geometry(main)
        except harness.Failure:
            # The window went away under the last event (Exit was clicked, or worse): the
            # next round sees the program's end and judges it.
            app.proc.wait(10)
            continue
        r = rng.random()
        inside = (rng.randrange(x, x + w), rng.randrange(y, y + h))
        anywhere = (rng.randrange(screen_w), rng.randrange(screen_h))
        try:
            if r < 0.40:
                px, py = inside if rng.random() < 0.9 else anywhere
                s.xdotool("mousemove", px, py, "click", "--repeat", rng.choice([1, 1, 1, 2]),
                          rng.choice([1, 1, 1, 1, 3]))
            elif r < 0.55:
                end = anywhere if rng.random() < 0.5 else (rng.randrange(x, x + w),
                                                           rng.randrange(y, y + h))
                s.xdotool("mousemove", *inside, "mousedown", "1")
                for k in range(1, 6):
                    s.xdotool("mousemove", inside[0] + (end[0] - inside[0]) * k // 5,
                              inside[1] + (end[1] - inside[1]) * k // 5)
                s.xdotool("mouseup", "1")
            elif r < 0.60:
                s.xdotool("mousemove", *inside, "click", rng.choice([4, 5]))
            else:
                s.xdotool("key", "--clearmodifiers", rng.choice(KEYS))
        except harness.Failure:
            pass  # the program may have ended under the event; the next round notices
        report["events"] += 1
        if app.running():
            report["modals"] += answer_modals(s, app, main) > 0
        if report["events"] % 50 == 0 and app.running():
            report["probes"] += 1
            if not responsive(s, app, main):
                report["unresponsive"] += 1
    if app is not None and app.running():
        report["probes"] += 1
        if not responsive(s, app, main):
            report["unresponsive"] += 1
        report["alive_at_end"] = True
        s.stop(app.strace)
    else:
        report["alive_at_end"] = False
    for log in report.get("logs", []):
        bad, seen = touched_outside(log, allowed)
        report["outside"] |= bad
        report["traced"] += seen
    return report

"""What the fault and bad-settings tests share: colour list files, the settings file, the
program started (under strace when a fault is injected into its system calls), its boxes
answered, and the state of a document folder read back."""

import os
import subprocess
import time

import harness
import monkey

TITLE = "Tintora"


def rows_text(n, first=0):
    """A colour list of n rows as the file holds it (CR LF, code page 932 is ASCII here)."""
    return b"".join(b"%d,%d,%d,row%d\r\n" % ((first + i) % 256, (first + 2 * i) % 256,
                                             (first + 3 * i) % 256, first + i)
                    for i in range(n))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except (FileNotFoundError, IsADirectoryError, NotADirectoryError):
        return None


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def settings_path(s):
    return os.path.join(s.config_home, "VORNIX", "Tintora.conf")


def ini_text(value):
    """A text value as the settings file keeps it (quoted, backslashes and quotes escaped)."""
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')


def write_settings(s, general=None, history=None, raw=None):
    """The settings file: raw bytes, or values of the top level and of "History"."""
    if raw is None:
        lines = ["[General]"] + ["%s=%s" % kv for kv in (general or {}).items()]
        if history is not None:
            lines += ["", "[History]"] + ["%s=%s" % kv for kv in history.items()]
        raw = ("\n".join(lines) + "\n").encode("utf-8")
    write(settings_path(s), raw)


class Program:
    """One run of the program: its process (the program's own pid even under strace) and main
    window."""

    def __init__(self, s, tintora, strace_args=None, extra_env=None, args=()):
        self.s = s
        extra_env = dict(extra_env or {}, QT_LOGGING_RULES="tintora.boxes.debug=true")
        if strace_args:
            log = os.path.join(s.tmp, "strace-%d.log" % len(s.apps))
            self.outer = s.start(["strace", "-f", "-qq", "-e", "signal=none", "-o", log]
                                 + strace_args + [os.path.abspath(tintora)] + list(args),
                                 env=dict(extra_env, **monkey.UNDER_PTRACE))
            self.pid = self._traced_pid(tintora)
        else:
            self.outer = s.start([tintora] + list(args), env=extra_env)
            self.pid = self.outer.pid
        self.proc = self.outer.proc
        self.name = "tintora"
        self.main = None

    def _traced_pid(self, tintora):
        deadline = time.monotonic() + harness.DEFAULT_TIMEOUT
        while time.monotonic() < deadline and self.outer.proc.poll() is None:
            try:
                with open("/proc/%d/task/%d/children" % (self.outer.pid, self.outer.pid)) as f:
                    for kid in f.read().split():
                        if os.path.realpath("/proc/%s/exe" % kid) == os.path.realpath(tintora):
                            return int(kid)
            except OSError:
                pass
            time.sleep(0.02)
        raise harness.Failure("strace did not start the program")

    def running(self):
        return self.proc.poll() is None

    def windows(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)],
                             env=self.s.env(), capture_output=True, timeout=10)
        return [int(w) for w in out.stdout.split()]

    def wait_main(self, caption, timeout=harness.DEFAULT_TIMEOUT):
        """The main window once its caption is caption (a box may be up on top of it)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.running():
                raise harness.Failure("the program ended (exit code %s) before its window "
                                      "showed %r" % (self.proc.returncode, caption))
            for w, name in self.s.window_names(self.windows()).items():
                if name == caption:
                    self.main = w
                    return w
            time.sleep(0.05)
        names = list(self.s.window_names(self.windows()).values())
        raise harness.Failure("no window captioned %r; windows: %r" % (caption, names))

    def wait_caption(self, caption, timeout=10):
        self.s.wait_for(lambda: self.s.window_name(self.main) == caption,
                        "the caption %r (it is %r)" % (caption, self.s.window_name(self.main)),
                        timeout=timeout)

    def boxes(self):
        return [w for w in self.windows() if w != self.main]

    def wait_box(self, timeout=10):
        """The box the program shows (any window besides the main one), its caption checked."""
        def box():
            found = self.boxes()
            return found[0] if found else None
        w = self.s.wait_for(box, "a message box", timeout=timeout)
        self.s.check_equal(self.s.window_name(w), TITLE, "caption of the box")
        return w

    def answer(self, box, key):
        """Answers a box with a key (Return: its default, Escape: Cancel) and waits until it is
        gone."""
        try:
            self.s.xdotool("windowfocus", "--sync", box)
            self.s.xdotool("key", "--clearmodifiers", key)
        except harness.Failure:
            if box in self.windows():
                raise
        self.s.wait_for(lambda: box not in self.windows(), "the box to close", timeout=10)

    def shown(self, form="frmTintora"):
        """Whether the form has told that its showing is over (boxes it asked answered)."""
        return ("shown: " + form) in self.outer.lines

    def box_texts(self):
        """The texts of the boxes shown so far, as the program reports them for tests."""
        return [l[5:] for l in self.outer.lines if l.startswith("box: ")]

    def box_text(self, index):
        """The text of box number index (from 0), waiting until the program has told it."""
        return self.s.wait_for(lambda: (self.box_texts()[index:index + 1] or [None])[0],
                               "the text of box %d" % index, timeout=5)

    def no_box(self, settle=0.4):
        # Proof that no box comes: time for one to be shown, as nothing tells that none will.
        time.sleep(settle)
        self.s.check_equal([self.s.window_name(w) for w in self.boxes()], [], "boxes shown")

    def key(self, *keys):
        self.s.xdotool("windowfocus", "--sync", self.main)
        self.s.xdotool("key", "--clearmodifiers", *keys)

    def end(self):
        """Ends the program the hard way (the tests check the disk, not a clean exit)."""
        if self.pid != self.proc.pid and self.running() and self._is_tracee():
            # Killing strace would leave the program running, detached: end the program
            # first, while strace has not reaped it (so the pid is still the program's).
            os.kill(self.pid, 9)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if self.running():
            self.proc.kill()
        self.proc.wait()

    def _is_tracee(self):
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                return int(f.read().rsplit(")", 1)[1].split()[1]) == self.proc.pid
        except (OSError, ValueError, IndexError):
            return False

    def close(self, answer_save=None):
        """Closes the window as a user would; answer_save answers the save question."""
        before = set(self.windows())
        self.key("alt+f")
        # The menu's key goes to the menu once it is up.
        self.s.wait_for(lambda: set(self.windows()) - before, "the File menu", timeout=10)
        self.s.xdotool("key", "x")
        if answer_save:
            self.answer(self.wait_box(), answer_save)
        self.s.wait_for(lambda: not self.running(), "the program to end", timeout=10)


def start(s, tintora, strace_args=None, args=(), extra_env=None):
    """A Program whose window showed. On this machine a start now and then finds no X server
    (the connection refused at once, "could not connect to display", while the server runs
    and answers other clients; under a full parallel suite twice in a row); such a start is
    tried again, up to three times, and counted in RETRIED_STARTS, so that the tables show how
    often."""
    for attempt in range(3):
        p = Program(s, tintora, strace_args, extra_env=extra_env, args=args)
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and p.running() and not p.windows():
            time.sleep(0.05)
        if p.running():
            return p
        log = os.path.join(s.tmp, "%s-%d.stderr" % ("strace" if strace_args else "tintora",
                                                     len(s.apps) - 1))
        if "could not connect to display" not in (read(log) or b"").decode("utf-8", "replace"):
            return p
        RETRIED_STARTS.append(" ".join(strace_args or ["plain start"]))
    return p


RETRIED_STARTS = []


def folder_state(folder):
    """Every entry of the folder with its contents (None for a folder)."""
    state = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        state[name] = None if os.path.isdir(path) else read(path)
    return state


class Tmpfs:
    """A small file system of its own (a full disk, a read-only folder), when mounting is
    allowed here; otherwise available is False and the tests use their other way."""

    def __init__(self, path, size_kb):
        self.path = path
        os.makedirs(path, exist_ok=True)
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk,mode=0755" % size_kb,
                               "tintora-test", path], capture_output=True)
        self.available = done.returncode == 0

    def remount(self, options):
        subprocess.run(["mount", "-o", "remount," + options, self.path], check=True)

    def free(self):
        st = os.statvfs(self.path)
        return st.f_bavail * st.f_frsize

    def close(self):
        if self.available:
            subprocess.run(["umount", "-l", self.path], capture_output=True)
            self.available = False

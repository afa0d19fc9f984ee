"""End-to-end test harness: the real program under a private X server, driven as a user would.

A test is a script that builds a Session, starts programs in it and drives them with the
pointer and the keyboard through xdotool, reading results back through files, stdout, the
clipboard and screenshots:

    import harness

    args = harness.arguments()          # --tintora PATH, --droptarget PATH

    def test(s):
        app = s.start([args.tintora])
        win = s.wait_window(app)
        s.click(*s.centre(win))
        s.check_equal(s.window_name(win), "Tintora", "caption")

    harness.run(test)

A new test_<name>.py is registered by adding <name> to one of the lists in CMakeLists.txt
here: the fixture tests always run, the program tests once the program target exists.

Every Session owns a private Xvfb (display number chosen by the server itself, so parallel
tests never share one), a window manager on it (openbox, as a desktop has one), a clean HOME
and XDG_CONFIG_HOME in a temporary folder, and every process it started; all of them are ended
when the session closes, whatever happened. A test that must run on a bare server says why:
harness.run(test, no_wm="the reason"). geometry() is a window's client area, outer_geometry()
the window with the frame the manager tells in _NET_FRAME_EXTENTS.
Standard library only.
"""

import argparse
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# The convert found first on PATH may be a stand-in; ImageMagick's lives here.
CONVERT = "/usr/bin/convert"
# Every process of a session dies with the test script, even when the script itself is
# killed outright (a CTest timeout): the kernel sends it SIGKILL then.
_DIE_WITH_US = (["setpriv", "--pdeathsig", "KILL", "--"] if shutil.which("setpriv") else [])
DEFAULT_TIMEOUT = 20.0
# What every session needs: the X server, the pointer and keys, screenshots (scripts/setup.sh
# test installs them all: a machine without one fails the test and says what is missing).
REQUIRED_TOOLS = ("Xvfb", "xdotool", "import", CONVERT)
SKIP = 77
# What a session's processes take from the caller's environment: where programs are, and the
# settings of a sanitizer build and of the test run itself.
KEPT_ENV = ("PATH", "TMPDIR", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
            "TINTORA_E2E_ARTIFACTS", "PYTHONDONTWRITEBYTECODE")


class Failure(Exception):
    """A check of a test did not hold; run() reports its message and exits non-zero."""


class App:
    """A program started in a session: its process, and its stdout collected line by line."""

    def __init__(self, proc, name):
        self.proc = proc
        self.pid = proc.pid
        self.name = name
        self.lines = []
        self._cond = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            with self._cond:
                self.lines.append(line)
                self._cond.notify_all()
        with self._cond:
            self._cond.notify_all()

    def wait_line(self, pattern, timeout=DEFAULT_TIMEOUT, start=0):
        """The first line from index start on that matches the regular expression pattern."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for line in self.lines[start:]:
                    if regex.search(line):
                        return line
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise Failure("%s printed no line matching %r within %.0f s; it printed %r"
                                  % (self.name, pattern, timeout, self.lines))
                if self.proc.poll() is not None and not self._reader.is_alive():
                    raise Failure("%s ended (exit code %s) before printing a line matching %r;"
                                  " it printed %r" % (self.name, self.proc.returncode, pattern,
                                                      self.lines))
                self._cond.wait(min(remaining, 0.2))

    def running(self):
        return self.proc.poll() is None


class Screenshot:
    """The whole screen at one moment, as RGB pixels."""

    def __init__(self, width, height, data, ppm):
        self.width = width
        self.height = height
        self.data = data
        self._ppm = ppm

    def save_png(self, path):
        """Writes the picture as an RGB PNG (for a failing test's report, or to look at)."""
        done = subprocess.run([CONVERT, "ppm:-", "PNG24:" + path], input=self._ppm,
                              capture_output=True, timeout=DEFAULT_TIMEOUT)
        if done.returncode != 0:
            raise Failure("convert could not write %s" % path)
        return path

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure("pixel (%d, %d) lies outside the %dx%d screen"
                          % (x, y, self.width, self.height))
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


def parse_ppm(blob):
    """Width, height and RGB bytes of a binary (P6) portable pixmap with 8-bit samples."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while pos < len(blob) and blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        end = pos
        while end < len(blob) and not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise Failure("screenshot is not an 8-bit P6 pixmap: %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    data = blob[pos + 1:pos + 1 + width * height * 3]
    if len(data) != width * height * 3:
        raise Failure("screenshot pixmap is truncated")
    return width, height, data


class Session:
    """wm: the window manager the session's programs run under ("openbox", as on a desktop),
    or None for a bare server; a test that needs none says why (no_wm="the reason")."""

    def __init__(self, screen="1280x1024x24", keep_dir=None, wm="openbox", no_wm=None, xvfb_args=()):
        self.screen = screen
        self.xvfb_args = list(xvfb_args)
        self.apps = []
        self.xvfb = None
        self.display = None
        self.wm = None
        if no_wm is not None:
            if not no_wm.strip():
                raise Failure("a test that runs without a window manager must say why")
            wm = None
        self.wm_name = wm
        self.tmp = tempfile.mkdtemp(prefix="tintora-e2e-")
        self.home = os.path.join(self.tmp, "home")
        self.config_home = os.path.join(self.home, ".config")
        self.runtime_dir = os.path.join(self.tmp, "runtime")
        for d in (self.config_home, self.runtime_dir):
            os.makedirs(d, mode=0o700)
        try:
            self._start_xvfb()
            if wm:
                self.start_wm(wm)
        except BaseException:
            self.close()
            raise

    # -- lifetime ---------------------------------------------------------------------------

    def _start_xvfb(self, timeout=DEFAULT_TIMEOUT):
        # The display number is chosen here, not by -displayfd: that takes the lowest number
        # without a lock file even where /tmp/.X11-unix still holds a socket of that number
        # (a stale one, or another server's), and the new server then cannot listen there;
        # starts of programs failed now and then with "could not connect to display". A number
        # with neither lock nor socket is taken, another one when a parallel session won it.
        deadline = time.monotonic() + timeout
        rng = random.Random()
        while True:
            number = rng.randrange(100, 30000)
            if any(os.path.exists(p % number)
                   for p in ("/tmp/.X%d-lock", "/tmp/.X11-unix/X%d")):
                continue
            if self._try_xvfb(number, deadline):
                self.display = ":%d" % number
                return
            if time.monotonic() > deadline:
                raise Failure("Xvfb did not start (see %s)" % os.path.join(self.tmp, "xvfb.log"))

    def _try_xvfb(self, number, deadline):
        """Starts Xvfb on the display number; True once it is ready, False when it ended (the
        number was taken meanwhile)."""
        read_fd, write_fd = os.pipe()
        try:
            # -noreset: by default the server resets whenever its last client leaves, and
            # closes every connection that is still in its setup then. A session's probes
            # (xprop, xdotool) come and go while a program connects: when a probe was the only
            # client, the program lost its connection (openbox said "Failed to open the
            # display" on its stdout and ended with 1, about one start in a hundred under
            # load), and a reset also drops what was set on the root window.
            with open(os.path.join(self.tmp, "xvfb.log"), "wb") as log:
                self.xvfb = subprocess.Popen(
                    _DIE_WITH_US + ["Xvfb", ":%d" % number, "-displayfd", str(write_fd),
                                    "-screen", "0", self.screen, "-nolisten", "tcp",
                                    "-noreset"] + self.xvfb_args,
                    pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=log, start_new_session=True)
            os.close(write_fd)
            write_fd = -1
            text = b""
            while not text.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                if self.xvfb.poll() is not None:
                    self.xvfb = None
                    return False
                if remaining <= 0:
                    raise Failure("Xvfb did not report its display (see %s)"
                                  % os.path.join(self.tmp, "xvfb.log"))
                ready, _, _ = select.select([read_fd], [], [], min(remaining, 0.2))
                if ready:
                    chunk = os.read(read_fd, 64)
                    if not chunk:
                        continue
                    text += chunk
            return True
        finally:
            os.close(read_fd)
            if write_fd >= 0:
                os.close(write_fd)

    def start_wm(self, name="openbox", timeout=DEFAULT_TIMEOUT):
        """Starts the window manager and waits until it manages the screen (it names its
        check window on the root window)."""
        if shutil.which(name) is None:
            raise Failure("%s is needed to run the tests under a window manager"
                          " (scripts/setup.sh installs it)" % name)
        argv = [name, "--sm-disable"] if name == "openbox" else [name]
        self.wm = self.start(argv)

        def managing():
            if not self.wm.running():
                # openbox tells why it gives up on its stdout, not on its stderr.
                self.wm._reader.join(1.0)
                raise Failure("%s ended (exit code %s) before it managed the screen: %s;"
                              " stdout %r" % (name, self.wm.proc.returncode,
                                              self.log_tail(self.wm), self.wm.lines))
            return b"window id" in self.run_tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                 check=False)
        try:
            self.wait_for(managing, "the window manager to start", timeout=timeout)
        except Failure as failure:
            if not self.wm.running():
                raise
            raise Failure("%s (%s's stderr: %s; the X server's log: %s)"
                          % (failure, name, self.log_tail(self.wm),
                             self.log_tail(None, "xvfb.log")))
        self.wm_name = name
        return self.wm

    def env(self, extra=None):
        """The environment of every process of the session: its display, a session bus that
        does not exist (so that Qt does not wait for one to start), a clean home and runtime
        folder. Nothing else of the caller's environment comes in but KEPT_ENV: a test gives
        the same result from a desktop's terminal (DISPLAY, WAYLAND_DISPLAY, a session bus,
        XDG_* and QT_* settings), a login without one, or root's shell."""
        env = {name: os.environ[name] for name in KEPT_ENV if name in os.environ}
        env.setdefault("PATH", "/usr/local/bin:/usr/bin:/bin")
        # The program speaks its own language (Japanese) unless a test gives it another in
        # extra.
        env["LANG"] = "C.UTF-8"
        env.update({
            "DISPLAY": self.display,
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "QT_QPA_PLATFORM": "xcb",
        })
        if extra:
            env.update(extra)
        return env

    def start(self, argv, env=None, cwd=None):
        """Starts a program in the session; its stdout is collected (App.wait_line), its
        stderr goes to a log file of the session."""
        argv = list(argv)
        # The program runs in the session's home: a relative path must not change meaning.
        if os.sep in argv[0]:
            argv[0] = os.path.abspath(argv[0])
        if shutil.which(argv[0]) is None:
            raise Failure("no program %s to start" % argv[0])
        name = os.path.basename(argv[0])
        log = open(os.path.join(self.tmp, "%s-%d.stderr" % (name, len(self.apps))), "wb")
        proc = subprocess.Popen(_DIE_WITH_US + argv, env=self.env(env),
                                cwd=cwd or self.home, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=log, start_new_session=True)
        log.close()
        app = App(proc, name)
        self.apps.append(app)
        return app

    def log_tail(self, app, name=None, size=800):
        """The end of an app's stderr log (or of the session's file name), for a message."""
        if name is None:
            name = "%s-%d.stderr" % (app.name, self.apps.index(app))
        try:
            with open(os.path.join(self.tmp, name), "rb") as f:
                text = f.read().decode("utf-8", "replace").strip()
        except OSError:
            return "(none)"
        return repr(text[-size:]) if text else "(empty)"

    def stop(self, app, timeout=5.0):
        """Ends a program: SIGTERM, then SIGKILL if it lingers. Returns its exit code."""
        if app.proc.poll() is None:
            app.proc.send_signal(signal.SIGTERM)
            try:
                app.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                app.proc.kill()
                app.proc.wait()
        return app.proc.returncode

    def close(self):
        # Programs first, the window manager last: a program must not see its manager go.
        for app in sorted(self.apps, key=lambda a: a is self.wm):
            try:
                self.stop(app)
            except Exception:
                pass
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # -- X tools ----------------------------------------------------------------------------

    def run_tool(self, argv, timeout=DEFAULT_TIMEOUT, check=True, input=None):
        """Runs an X client on the session's display and gives its stdout as bytes."""
        try:
            done = subprocess.run(argv, env=self.env(), input=input, capture_output=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not finish within %.0f s" % (" ".join(argv), timeout))
        if check and done.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                   done.stderr.decode("utf-8", "replace")))
        return done.stdout

    def xdotool(self, *args, timeout=DEFAULT_TIMEOUT):
        return self.run_tool(["xdotool"] + [str(a) for a in args],
                             timeout=timeout).decode("utf-8", "replace")

    # -- windows ----------------------------------------------------------------------------

    def wait_window(self, app, name=None, timeout=DEFAULT_TIMEOUT):
        """The first visible window of app (whose name matches the regular expression name,
        if given), waiting until it is mapped."""
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Failure("no visible window of %s%s within %.0f s"
                              % (app.name, "" if name is None else " named %r" % name, timeout))
            if not app.running():
                raise Failure("%s ended (exit code %s) before showing a window"
                              % (app.name, app.proc.returncode))
            # --sync waits inside xdotool; the short slices let a program that dies be noticed.
            try:
                out = subprocess.run(
                    # --all: the window must match the pid and the name (xdotool's default
                    # is either).
                    ["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                     str(app.pid)] + ([] if name is None else ["--name", name]),
                    env=self.env(), capture_output=True, timeout=min(remaining, 2.0))
            except subprocess.TimeoutExpired:
                continue
            ids = [int(w) for w in out.stdout.split()]
            if ids:
                if self.wm is not None:
                    self.wait_framed(ids[0], timeout=max(1.0, deadline - time.monotonic()))
                return ids[0]

    def wait_framed(self, win, timeout=DEFAULT_TIMEOUT):
        """Under a window manager, waits until it has framed the window and put it in place
        (a window's position is final only then); popups and menus get no frame."""
        if self.wm is None:
            return
        def framed():
            info = self.xwininfo(win)
            if info.get("Override Redirect State") == "yes":
                return True
            return self.frame_extents(win, quiet=True) is not None
        self.wait_for(framed, "the window manager to frame window %d" % win, timeout=timeout)

    def window_name(self, win):
        return self.xdotool("getwindowname", win).rstrip("\n")

    def window_names(self, wins):
        """The names of the windows wins that still exist: a box (a progress box, say) may
        close between the search that found it and the question of its name."""
        names = {}
        for w in wins:
            done = subprocess.run(["xdotool", "getwindowname", str(w)], env=self.env(),
                                  capture_output=True, timeout=DEFAULT_TIMEOUT)
            if done.returncode == 0:
                names[w] = done.stdout.decode("utf-8", "replace").rstrip("\n")
            elif b"BadWindow" not in done.stderr:
                raise Failure("xdotool getwindowname %s failed (%d): %s"
                              % (w, done.returncode, done.stderr.decode("utf-8", "replace")))
        return names

    def geometry(self, win):
        """(x, y, width, height) of the window's client area on the screen. (xdotool's own
        geometry counts a window manager's frame offset twice.)"""
        info = self.xwininfo(win)
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def frame_extents(self, win, quiet=False):
        """(left, right, top, bottom) of the frame the window manager put round the window,
        as it tells in _NET_FRAME_EXTENTS; all 0 without a window manager."""
        out = self.run_tool(["xprop", "-id", str(win), "_NET_FRAME_EXTENTS"],
                            check=False).decode()
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        if not m:
            if quiet:
                return None
            if self.wm is not None:
                raise Failure("the window manager gave window %d no frame extents: %r"
                              % (win, out))
            return (0, 0, 0, 0)
        return tuple(int(v) for v in m.groups())

    def outer_geometry(self, win):
        """(x, y, width, height) of the window with its frame: what a user sees of it."""
        x, y, w, h = self.geometry(win)
        left, right, top, bottom = self.frame_extents(win)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def net_wm_state(self, win):
        return self.run_tool(["xprop", "-id", str(win), "_NET_WM_STATE"]).decode()

    def centre(self, win):
        x, y, w, h = self.geometry(win)
        return x + w // 2, y + h // 2

    def xwininfo(self, win):
        """xwininfo's fields of the window as a dictionary ("Width", "Map State", ...)."""
        out = self.run_tool(["xwininfo", "-id", str(win)]).decode("utf-8", "replace")
        info = {}
        for line in out.splitlines():
            key, sep, value = line.strip().partition(": ")
            if sep:
                info[key] = value.strip()
        return info

    def focus(self, win):
        if self.wm is not None:
            # Under a window manager the window is activated as a user's click would: raised
            # and given the focus by the manager.
            self.xdotool("windowactivate", "--sync", win)
        else:
            self.xdotool("windowfocus", "--sync", win)

    # -- pointer and keys -------------------------------------------------------------------

    def move(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)

    def press(self, button=1):
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def drag(self, start, end, steps=20, button=1, hold=0.15, pause=0.15):
        """Presses at start, moves in steps to end (the last ones paced, so that drag and drop
        sees the pointer over its target), waits pause there and releases."""
        (x0, y0), (x1, y1) = start, end
        self.move(x0, y0)
        self.press(button)
        time.sleep(hold)
        for i in range(1, steps + 1):
            self.xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.01)
        time.sleep(pause)
        self.release(button)

    def key(self, *keys):
        """Key combinations in xdotool's names: key("ctrl+s"), key("Return", "Tab")."""
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text, delay_ms=12):
        self.xdotool("type", "--delay", delay_ms, "--", text)

    # -- screen and clipboard ---------------------------------------------------------------

    def screenshot(self):
        """The whole screen, read from the server (the cursor is never in it). ImageMagick's
        import, not xwd -root: on this server xwd reads windows that a program maps after its
        first one (popups, drop-down lists, menus) as black."""
        ppm = self.run_tool(["import", "-window", "root", "-depth", "8", "ppm:-"])
        width, height, data = parse_ppm(ppm)
        return Screenshot(width, height, data, ppm)

    def pixel(self, x, y):
        return self.screenshot().pixel(x, y)

    def clipboard(self, selection="clipboard", target=None):
        """The clipboard's text as its owner offers it now (empty when there is no owner)."""
        argv = ["xclip", "-o", "-selection", selection]
        if target:
            argv += ["-t", target]
        try:
            done = subprocess.run(argv, env=self.env(), capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("xclip did not answer within 5 s")
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else ""

    # -- checks -----------------------------------------------------------------------------

    def check(self, condition, message):
        if not condition:
            raise Failure(message)

    def check_equal(self, actual, expected, what):
        if actual != expected:
            raise Failure("%s: got %r, expected %r" % (what, actual, expected))

    def wait_for(self, predicate, what, timeout=DEFAULT_TIMEOUT, interval=0.05):
        """Polls predicate until it gives a true value and returns that value."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
            time.sleep(interval)

    def screenshot_when(self, ok, timeout=5.0, interval=0.05):
        """The first screenshot for which ok(shot) holds, or the last one taken when none did
        within timeout: the checks that follow on it then say what is wrong, in their words."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if ok(shot) or time.monotonic() >= deadline:
                return shot
            time.sleep(interval)

    def keep_on_failure(self, path):
        """Copies a file of the session out of the temporary folder before it is removed."""
        dest_dir = os.environ.get("TINTORA_E2E_ARTIFACTS") or tempfile.gettempdir()
        os.makedirs(dest_dir, exist_ok=True)
        dest = os.path.join(dest_dir, os.path.basename(self.tmp) + "-" + os.path.basename(path))
        shutil.copyfile(path, dest)
        return dest


def arguments(argv=None):
    """The paths CTest passes to every test: --tintora (the program), --droptarget (the
    drop-target fixture) and --colourfield (a window of known pixels); any may be missing for a
    test that does not need it."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--tintora")
    parser.add_argument("--droptarget")
    parser.add_argument("--colourfield")
    parser.add_argument("--bare", action="store_true",
                        help="run on a bare X server, without the window manager")
    return parser.parse_args(argv)


def _terminated(signum, frame):
    raise Failure("the test was stopped by signal %d" % signum)


def run(test, needs=(), **session_args):
    """Runs test(session) in a fresh session and exits: 0 when it returns, 1 with the reason
    (and the program logs and a screenshot of the failure) when it raises or when a tool of
    REQUIRED_TOOLS or of needs (more programs the test runs) is not installed."""
    missing = [t for t in REQUIRED_TOOLS + tuple(needs) if shutil.which(t) is None]
    if missing:
        print("FAIL: not installed: %s (scripts/setup.sh test installs them)" % ", ".join(missing),
              file=sys.stderr)
        sys.exit(1)
    # A CTest timeout sends SIGTERM first: report and clean up as for any failure.
    signal.signal(signal.SIGTERM, _terminated)
    if "--bare" in sys.argv[1:] and session_args.get("no_wm") is None:
        session_args["no_wm"] = "asked for on the command line (--bare)"
    session = None
    try:
        session = Session(**session_args)
        test(session)
    except BaseException as error:
        if isinstance(error, Failure):
            print("FAIL: %s" % error, file=sys.stderr)
        else:
            print("FAIL: unexpected error", file=sys.stderr)
            traceback.print_exc()
        if session is not None:
            _report(session)
        code = 1
    else:
        print("PASS")
        code = 0
    finally:
        if session is not None:
            session.close()
    sys.exit(code)


def _report(session):
    try:
        for app in session.apps:
            print("--- stdout of %s: %r" % (app.name, app.lines), file=sys.stderr)
        for name in sorted(os.listdir(session.tmp)):
            path = os.path.join(session.tmp, name)
            if name.endswith(".stderr") or name == "xvfb.log":
                with open(path, "rb") as f:
                    text = f.read().decode("utf-8", "replace").strip()
                if text:
                    print("--- %s:\n%s" % (name, text[-4000:]), file=sys.stderr)
        if session.xvfb is not None and session.xvfb.poll() is None:
            png = session.screenshot().save_png(os.path.join(session.tmp, "failure.png"))
            print("--- the screen at the failure kept as %s" % session.keep_on_failure(png),
                  file=sys.stderr)
    except Exception:
        traceback.print_exc()

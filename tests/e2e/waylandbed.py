"""The Wayland test bed: a real compositor and the real desktop portal, in a private X server.

sway runs nested in the session's own Xvfb (its X11 backend, software rendering), so that
xdotool on the Xvfb drives sway's pointer and a screenshot of the Xvfb shows the Wayland
desktop. sway refuses to run as root: it runs as the unprivileged user tintwl (created here when
missing), with its own runtime folder. The portal stack (a private session bus, PipeWire,
xdg-desktop-portal-wlr and -gtk, xdg-desktop-portal) answers org.freedesktop.portal.Screenshot.
Every process is started here and ended by its process id when the session closes. The wlroots
backend always writes /tmp/out.png: CTest runs one bed at a time (RESOURCE_LOCK). In its place
the bed can run portal_backend.py, a backend that asks the user first (a permission dialog that
takes its time, or a "no"), found by the real portal through a portals folder of the bed's own.

A bed that cannot start at all (no sway, no portal, no way to make the user) exits with
SKIP (77), which CTest reports as skipped; anything that fails after it has started fails.
"""

import fcntl
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SKIP = 77
USER = "tintwl"
HERE = os.path.dirname(os.path.abspath(__file__))
PORTAL_DIR = "/usr/libexec"
# The test backend's bus name, and the desktop whose portal it is.
TEST_BACKEND = "org.freedesktop.impl.portal.desktop.tintoratest"
TEST_DESKTOP = "tintoratest"
OUTPUT_W, OUTPUT_H = 1280, 800
# The app id of the program's windows: the name of its desktop entry.
APP_ID = "com.vornix.Tintora"


class Skip(Exception):
    """The bed cannot start on this machine."""


def _ensure_user():
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        pass
    argv = ["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER]
    if os.geteuid() != 0:
        if not shutil.which("sudo"):
            raise Skip("no user %s, and neither root nor sudo to make it" % USER)
        argv = ["sudo", "-n"] + argv
    done = subprocess.run(argv, capture_output=True)
    if done.returncode != 0:
        raise Skip("could not create the user %s: %s" % (USER, done.stderr.decode().strip()))
    return pwd.getpwnam(USER)


def _missing():
    need = ["sway", "swaymsg", "pipewire", "dbus-daemon", "setpriv", "xhost", "xdotool",
            "gdbus", "import"]
    missing = [p for p in need if not shutil.which(p)]
    for name in ("xdg-desktop-portal", "xdg-desktop-portal-wlr", "xdg-desktop-portal-gtk"):
        if not os.access(os.path.join(PORTAL_DIR, name), os.X_OK):
            missing.append(name)
    return missing


def _backend_python():
    """A Python that has the D-Bus and GLib bindings (Debian's python3-dbus and python3-gi
    belong to the system's Python, which need not be the one running the tests)."""
    for python in (sys.executable, "/usr/bin/python3"):
        if python and subprocess.run([python, "-c", "import dbus, gi"],
                                     capture_output=True).returncode == 0:
            return python
    raise Skip("the test portal backend needs python3-dbus and python3-gi")


class WaylandSession(harness.Session):
    """A harness session whose X server holds sway with `outputs` outputs of 1280 x 800
    device pixels side by side, each at `scale` (or at scales[i]); the portal stack runs unless
    portal is False, the wlroots backend unless backend is False. backend="test" puts the test backend
    portal_backend.py, run with backend_args, in the wlroots backend's place: a desktop that
    asks the user before its screenshot."""

    def __init__(self, outputs=1, scale=1, portal=True, backend=True, scales=None,
                 backend_args=("grant",)):
        missing = self.missing()
        if missing:
            raise Skip("the Wayland bed needs %s" % ", ".join(missing))
        self.user = _ensure_user()
        self.outputs = outputs
        self.scale = scale
        self.scales = list(scales) if scales else [scale] * outputs
        self.procs = []
        self.wayland = None
        self.bus = None
        # sway is the desktop here: its outputs are windows of the X server that nothing
        # may frame or move.
        super().__init__(screen="%dx%dx24" % (OUTPUT_W * outputs, OUTPUT_H),
                         xvfb_args=["-noreset"], no_wm="sway is the window manager of this desktop")
        try:
            os.chmod(self.tmp, 0o755)  # sway's user reaches its runtime folder inside
            self._start_sway()
            if portal:
                self.start_portal(backend=backend, backend_args=backend_args)
        except BaseException:
            self.close()
            raise

    def missing(self):
        return _missing()

    # -- processes ------------------------------------------------------------------------

    def spawn(self, name, argv, env, user=False):
        log = open(os.path.join(self.tmp, "%s.stderr" % name), "wb")
        prefix = list(harness._DIE_WITH_US)
        if user:
            prefix += ["setpriv", "--reuid=%d" % self.user.pw_uid,
                       "--regid=%d" % self.user.pw_gid, "--clear-groups", "--"]
        proc = subprocess.Popen(prefix + argv, env=env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                cwd=self.tmp)
        log.close()
        self.procs.append((name, proc))
        return proc

    def stop_proc(self, proc, timeout=5.0):
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def close(self):
        # The program first (it is a client of all of these), then the portal, then sway.
        for app in getattr(self, "apps", []):
            try:
                self.stop(app)
            except Exception:
                pass
        for name, proc in reversed(getattr(self, "procs", [])):
            try:
                self.stop_proc(proc)
            except Exception:
                pass
        super().close()

    # -- sway -----------------------------------------------------------------------------

    def _start_sway(self):
        self.sway_run = os.path.join(self.tmp, "sway-run")
        os.makedirs(self.sway_run, mode=0o700)
        os.chown(self.sway_run, self.user.pw_uid, self.user.pw_gid)
        self.run_tool(["xhost", "+si:localuser:%s" % USER])
        lines = ["default_border none", "default_floating_border none",
                 "focus_follows_mouse no", "mouse_warping none",
                 'for_window [app_id=".*"] floating enable']
        x = 0
        for i in range(self.outputs):
            lines.append("output X11-%d mode %dx%d position %d 0 scale %s"
                         % (i + 1, OUTPUT_W, OUTPUT_H, x, self.scales[i]))
            x += OUTPUT_W // self.scales[i]
        conf = os.path.join(self.tmp, "sway.conf")
        with open(conf, "w") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(conf, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
               "XDG_RUNTIME_DIR": self.sway_run, "WLR_BACKENDS": "x11",
               "WLR_RENDERER": "pixman", "WLR_X11_OUTPUTS": str(self.outputs),
               "HOME": self.tmp}
        self.sway = self.spawn("sway", ["sway", "-c", conf], env, user=True)
        self.wayland = os.path.join(self.sway_run, "wayland-1")
        self.wait_for(lambda: self._sway_socket() and self.sway_outputs_ready(),
                      "sway's outputs", timeout=20)
        # Every output is an X window (without a name) at the server's origin, made in the
        # order of the outputs: lay them side by side as sway lays out the outputs.
        if self.outputs > 1:
            tree = self.run_tool(["xwininfo", "-root", "-children"]).decode()
            wins = sorted(int(line.split()[0], 16) for line in tree.splitlines()
                          if line.strip().startswith("0x"))
            if len(wins) != self.outputs:
                raise harness.Failure("sway made %d X windows for %d outputs" % (len(wins),
                                                                                 self.outputs))
            for i, win in enumerate(wins):
                self.xdotool("windowmove", "--sync", win, OUTPUT_W * i, 0)

    def _sway_socket(self):
        if self.sway.poll() is not None:
            raise harness.Failure("sway ended (exit code %s)" % self.sway.returncode)
        socks = [n for n in os.listdir(self.sway_run) if n.startswith("sway-ipc.")]
        if socks and os.path.exists(self.wayland):
            self.swaysock = os.path.join(self.sway_run, socks[0])
            return True
        return False

    def swaymsg(self, *args, check=True):
        done = subprocess.run(["swaymsg", "-s", self.swaysock] + list(args),
                              capture_output=True, timeout=10)
        if check and done.returncode != 0:
            raise harness.Failure("swaymsg %s failed: %s" % (" ".join(args), done.stdout))
        return done.stdout.decode("utf-8", "replace")

    def sway_outputs_ready(self):
        try:
            outs = json.loads(self.swaymsg("-t", "get_outputs", "-r", check=False) or "[]")
        except ValueError:
            return False
        return len([o for o in outs if o.get("active")]) == self.outputs

    def windows(self):
        """app_id -> sway's rectangle (logical units) of every client window."""
        tree = json.loads(self.swaymsg("-t", "get_tree", "-r"))
        found = {}

        def walk(node):
            if node.get("pid"):
                found.setdefault(node.get("app_id") or node.get("name"), []).append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return found

    def wait_client(self, app, app_id, timeout=harness.DEFAULT_TIMEOUT):
        """sway's node of app's window once it is mapped."""
        def find():
            if not app.running():
                raise harness.Failure("%s ended (exit code %s)" % (app.name, app.proc.returncode))
            for node in self.windows().get(app_id, []):
                if node.get("pid") == app.pid and node["rect"]["width"] > 0:
                    return node
            return None
        return self.wait_for(find, "a window of %s" % app.name, timeout=timeout)

    def place(self, app_id, x, y):
        """Moves a floating window so that its content's top-left is at (x, y), logical."""
        self.swaymsg("[app_id=\"%s\"] move absolute position %d %d" % (app_id, x, y))

    # -- the portal -----------------------------------------------------------------------

    def start_portal(self, backend=True, backend_args=("grant",)):
        self.bus = os.path.join(self.tmp, "bus")
        conf = os.path.join(self.tmp, "bus.conf")
        # A session bus of our own, without activation: every service on it is one we started.
        with open(conf, "w") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
                    ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    "<busconfig><type>session</type><listen>unix:path=%s</listen>"
                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"
                    % self.bus)
        env = self.portal_env()
        self.spawn("dbus", ["dbus-daemon", "--config-file=" + conf, "--nofork", "--nopidfile"],
                   env)
        self.wait_for(lambda: os.path.exists(self.bus), "the session bus", timeout=10)
        pipewire = self.spawn("pipewire", ["pipewire"], env)
        # xdg-desktop-portal-wlr ends at once when PipeWire is not there yet.
        self.wait_for(lambda: os.path.exists(os.path.join(self.runtime_dir, "pipewire-0"))
                      or pipewire.poll() is not None, "PipeWire's socket", timeout=20)
        portal_env = env
        if backend == "test":
            portal_env = self._test_backend(env, backend_args)
        elif backend:
            self.spawn("xdpw", [os.path.join(PORTAL_DIR, "xdg-desktop-portal-wlr")], env)
        self.spawn("xdpg", [os.path.join(PORTAL_DIR, "xdg-desktop-portal-gtk")], env)
        self.wait_for(lambda: self._has_name("org.freedesktop.impl.portal.desktop.gtk"),
                      "the gtk portal backend", timeout=20)
        if backend == "test":
            self.wait_for(lambda: self._has_name(TEST_BACKEND), "the test portal backend",
                          timeout=20)
        elif backend:
            self.wait_for(lambda: self._has_name("org.freedesktop.impl.portal.desktop.wlr"),
                          "the wlroots portal backend", timeout=20)
        self.portal = self.spawn("xdp", [os.path.join(PORTAL_DIR, "xdg-desktop-portal")],
                                 portal_env)
        self.wait_for(lambda: self._has_name("org.freedesktop.portal.Desktop"),
                      "the desktop portal", timeout=20)

    def _test_backend(self, env, args):
        """Starts portal_backend.py; the portal's environment that makes it the only backend:
        a portals folder of the bed's own and a desktop named after it. (It has Access too:
        xdg-desktop-portal exports Screenshot only when some backend has.)"""
        portals = os.path.join(self.tmp, "portals")
        os.makedirs(portals, exist_ok=True)
        with open(os.path.join(portals, "tintoratest.portal"), "w") as f:
            f.write("[portal]\nDBusName=%s\nInterfaces=org.freedesktop.impl.portal.Screenshot;"
                    "org.freedesktop.impl.portal.Access;\nUseIn=%s\n"
                    % (TEST_BACKEND, TEST_DESKTOP))
        self.backend = self.spawn("backend", [_backend_python(), "-u",
                                              os.path.join(HERE, "portal_backend.py"),
                                              # where a portal hands over screenshots:
                                              # the user's runtime folder
                                              "--out", os.path.join(self.runtime_dir, "shots")]
                                  + list(args), env)
        return dict(env, XDG_DESKTOP_PORTAL_DIR=portals, XDG_CURRENT_DESKTOP=TEST_DESKTOP)

    def backend_lines(self):
        """What the test backend printed so far, one event a line."""
        with open(os.path.join(self.tmp, "backend.stderr"), errors="replace") as f:
            return f.read().splitlines()

    def stop_portal(self):
        """Ends the portal service itself (the bus stays): a desktop whose portal is gone."""
        self.stop_proc(self.portal)

    def grim_standin(self):
        """A folder with grim-standin as grim in it: a picture of the X server's root."""
        standin = os.path.join(self.tmp, "standin")
        os.makedirs(standin, exist_ok=True)
        target = os.path.join(standin, "grim")
        if not os.path.exists(target):
            shutil.copy(os.path.join(HERE, "grim-standin"), target)
            os.chmod(target, 0o755)
        return standin

    def portal_env(self):
        path = os.environ.get("PATH", "/usr/bin:/bin")
        if not shutil.which("grim"):
            # The wlroots backend takes its screenshots with grim.
            path = self.grim_standin() + ":" + path
        return {"PATH": path, "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime_dir,
                "DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % self.bus,
                "WAYLAND_DISPLAY": self.wayland, "XDG_CURRENT_DESKTOP": "sway",
                "XDG_SESSION_TYPE": "wayland", "DISPLAY": self.display}

    def _has_name(self, name):
        for proc_name, proc in self.procs:
            if proc.poll() is not None:
                raise harness.Failure("%s of the portal stack ended (exit code %s)"
                                      % (proc_name, proc.returncode))
        done = subprocess.run(["gdbus", "call", "--session", "-d", "org.freedesktop.DBus",
                               "-o", "/org/freedesktop/DBus", "-m",
                               "org.freedesktop.DBus.NameHasOwner", name],
                              env={"DBUS_SESSION_BUS_ADDRESS": "unix:path=%s" % self.bus},
                              capture_output=True, timeout=10)
        return b"true" in done.stdout

    # -- the program ----------------------------------------------------------------------

    def env(self, extra=None):
        env = super().env(extra)
        if self.wayland:
            env.update({"WAYLAND_DISPLAY": self.wayland, "QT_QPA_PLATFORM": "wayland",
                        "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "sway"})
            if self.bus:
                env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=%s" % self.bus
        if extra:
            env.update(extra)
        return env

    def tool_env(self):
        return harness.Session.env(self)

    def run_tool(self, argv, timeout=harness.DEFAULT_TIMEOUT, check=True, input=None):
        # X tools talk to the Xvfb, never to the compositor.
        try:
            done = subprocess.run(argv, env=self.tool_env(), input=input, capture_output=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise harness.Failure("%s did not finish within %.0f s" % (" ".join(argv), timeout))
        if check and done.returncode != 0:
            raise harness.Failure("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                           done.stderr.decode("utf-8", "replace")))
        return done.stdout


# The wlroots portal backend writes one fixed file (/tmp/out.png): one bed on the machine at a
# time, also across test runs of several build trees (CTest's resource lock holds within one run).
BED_LOCK = "/tmp/tintora-wayland-bed.lock"


class MutterSession(WaylandSession):
    """The bed with GNOME's compositor in sway's place: mutter nested in the private X server
    (one output of 1280 x 800, filling it), with the tests' own portal backend (GNOME's backend
    asks gnome-shell, which is not here) taking its screenshots from the X server, which shows
    what mutter draws. Windows go where mutter puts them: tests find them on the screen."""

    def missing(self):
        need = [p for p in ("mutter", "dbus-run-session") if not shutil.which(p)]
        return need + [p for p in _missing() if p not in ("sway", "swaymsg",
                                                           "xdg-desktop-portal-wlr")]

    def __init__(self, backend_args=("grant",)):
        super().__init__(backend="test", backend_args=backend_args)

    def _start_sway(self):
        self.sway_run = os.path.join(self.tmp, "sway-run")
        os.makedirs(self.sway_run, mode=0o700)
        os.chown(self.sway_run, self.user.pw_uid, self.user.pw_gid)
        self.run_tool(["xhost", "+si:localuser:%s" % USER])
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
               "XDG_RUNTIME_DIR": self.sway_run, "HOME": self.tmp,
               "MUTTER_DEBUG_DUMMY_MODE_SPECS": "%dx%d" % (OUTPUT_W, OUTPUT_H)}
        self.sway = self.spawn("mutter", ["dbus-run-session", "--", "mutter", "--nested",
                                          "--wayland", "--no-x11", "--wayland-display",
                                          "wayland-1"], env, user=True)
        self.wayland = os.path.join(self.sway_run, "wayland-1")

        def up():
            if self.sway.poll() is not None:
                raise harness.Failure("mutter ended (exit code %s)" % self.sway.returncode)
            return os.path.exists(self.wayland)
        self.wait_for(up, "mutter's socket", timeout=20)

    def portal_env(self):
        env = super().portal_env()
        # grim reads a wlroots compositor; here the X server's root is the desktop.
        env["PATH"] = self.grim_standin() + ":" + env["PATH"]
        env["XDG_CURRENT_DESKTOP"] = "GNOME"
        return env

    def env(self, extra=None):
        env = super().env(extra)
        env["XDG_CURRENT_DESKTOP"] = "GNOME"
        if extra:
            env.update(extra)
        return env


def run(test, bed=WaylandSession, **bed_args):
    """Like harness.run, on a Wayland bed; exits with SKIP when the bed cannot start."""
    signal.signal(signal.SIGTERM, harness._terminated)
    lock = open(BED_LOCK, "a")
    fcntl.flock(lock, fcntl.LOCK_EX)
    session = None
    try:
        session = bed(**bed_args)
        test(session)
    except Skip as why:
        print("SKIP: %s" % why)
        if session is not None:
            session.close()
        sys.exit(SKIP)
    except BaseException as error:
        if isinstance(error, harness.Failure):
            print("FAIL: %s" % error, file=sys.stderr)
        else:
            import traceback
            print("FAIL: unexpected error", file=sys.stderr)
            traceback.print_exc()
        if session is not None:
            harness._report(session)
            session.close()
        sys.exit(1)
    print("PASS")
    session.close()
    sys.exit(0)

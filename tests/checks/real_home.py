#!/usr/bin/env python3
"""Unit test programs leave the user's own files alone, also when started by hand outside
CTest (which gives each test a home of its own). Each program given is run as a user would run
it: HOME is a folder standing for the user's home, with a settings file of the user's in
it, and no XDG_* folder set. Afterwards that folder must be exactly as it was: no file
added, changed or removed."""

import hashlib
import os
import subprocess
import sys
import tempfile

KEPT_ENV = ("PATH", "TMPDIR", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
USER_SETTINGS = "[General]\nLastFile=/home/user/colours.txt\nPosMain=\"10,20,509,288,0\"\n"


def snapshot(root):
    state = {}
    for folder, dirs, files in os.walk(root):
        for d in dirs:
            state[os.path.relpath(os.path.join(folder, d), root)] = "folder"
        for f in files:
            path = os.path.join(folder, f)
            with open(path, "rb") as fh:
                state[os.path.relpath(path, root)] = hashlib.sha256(fh.read()).hexdigest()
    return state


# The unit tests' desktop-sized screen, as CTest gives it them.
SCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "unit", "offscreen-screen.json")


def main(programs):
    failures = []
    for program in map(os.path.abspath, programs):
        with tempfile.TemporaryDirectory(prefix="tintora-user-") as home:
            conf = os.path.join(home, ".config", "VORNIX")
            os.makedirs(conf)
            with open(os.path.join(conf, "Tintora.conf"), "w") as f:
                f.write(USER_SETTINGS)
            before = snapshot(home)
            # Nothing else of the caller's environment (a desktop's display, session bus,
            # scale factors): the same result from any shell.
            env = {k: os.environ[k] for k in KEPT_ENV if k in os.environ}
            env.update(HOME=home, QT_QPA_PLATFORM="offscreen:configfile=" + SCREEN,
                       LANG="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
            run = subprocess.run([program], env=env, cwd=home, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE, timeout=240)
            after = snapshot(home)
            name = os.path.basename(program)
            if run.returncode != 0:
                failures.append("%s failed outside CTest (exit %d): %s" % (
                    name, run.returncode, run.stderr.decode(errors="replace")[-500:]))
            changed = sorted(k for k in before.keys() | after.keys()
                             if before.get(k) != after.get(k))
            if changed:
                failures.append("%s touched the user's home: %s" % (name, ", ".join(changed)))
    for f in failures:
        print(f)
    print("%d programs run with a user's home, %d failures" % (len(programs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

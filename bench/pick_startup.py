#!/usr/bin/env python3
"""The start of a pick from the command line: `tintora --pick` from exec to its magnifier on
the screen (X11), beside the start of an empty Qt 6 window (bench/startup_empty), interleaved
in one private Xvfb under openbox. Both are timed the same way, from exec until xdotool finds
a visible window of the process; for the pick also until the program says that its magnifier
is painted with the pointer and the keyboard held (its own clock, the one time.monotonic reads).

    pick_startup.py --tintora PATH --empty PATH [--runs 15]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def visible(s, proc, t0):
    while True:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                             env=s.env(), capture_output=True, timeout=30)
        if out.stdout.split():
            return (time.monotonic() - t0) * 1000.0
        if time.monotonic() - t0 > 30:
            raise SystemExit("no window within 30 s")


def empty_start(s, program):
    t0 = time.monotonic()
    proc = subprocess.Popen([program], env=s.env(), cwd=s.home, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    t = visible(s, proc, t0)
    proc.terminate()
    proc.wait(10)
    return t


def pick_start(s, program):
    env = s.env({"QT_LOGGING_RULES": "tintora.eyedropper.debug=true"})
    t0_ns = time.monotonic_ns()
    t0 = t0_ns / 1e9
    proc = subprocess.Popen([program, "--pick"], env=env, cwd=s.home, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    t = visible(s, proc, t0)
    shown = None
    for raw in proc.stdout:
        m = re.match(rb"eyedropper: magnifier shown (\d+)", raw)
        if m:
            shown = (int(m.group(1)) - t0_ns) / 1e6
            break
    s.xdotool("key", "Escape")
    proc.wait(10)
    if proc.returncode != 1:
        raise SystemExit("the pick ended with %s, not 1 (cancelled)" % proc.returncode)
    return t, shown


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tintora", required=True)
    p.add_argument("--empty", required=True)
    p.add_argument("--runs", type=int, default=15)
    a = p.parse_args()
    tintora, empty = os.path.abspath(a.tintora), os.path.abspath(a.empty)
    with harness.Session() as s:
        s.move(640, 500)
        empty_start(s, empty)
        pick_start(s, tintora)
        e, v, m = [], [], []
        for _ in range(a.runs):
            e.append(empty_start(s, empty))
            t, shown = pick_start(s, tintora)
            v.append(t)
            m.append(shown)
    me, mv, mm = statistics.median(e), statistics.median(v), statistics.median(m)
    print("%-40s %10s   (median of %d runs)" % ("", "ms", a.runs))
    print("%-40s %10.1f" % ("empty Qt 6 window, mapped", me))
    print("%-40s %10.1f" % ("tintora --pick, its box mapped", mv))
    print("%-40s %10.1f" % ("tintora --pick, magnifier painted, held", mm))
    print("ratio to the empty window              %10.2f   (target 1.50)" % (mm / me))


if __name__ == "__main__":
    main()

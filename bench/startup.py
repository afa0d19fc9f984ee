#!/usr/bin/env python3
"""Start-up benchmark: the program and an empty Qt 6 window of the same kind, side by side in
one run under one private Xvfb, each started N times with a clean settings folder. Reports the
median time from exec to the main window mapped and the resident memory once idle.

    startup.py --tintora PATH --empty PATH [--runs 15]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_start(s, program):
    env = s.env()
    # Each start finds an empty settings store, as a first start does.
    subprocess.run(["rm", "-rf", os.path.join(s.config_home, "VORNIX")])
    t0 = time.monotonic()
    proc = subprocess.Popen([os.path.abspath(program)], env=env, cwd=s.home, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    # xdotool's own --sync waits half a second between looks: poll instead.
    while True:
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                              env=env, capture_output=True, timeout=30)
        if done.stdout.split():
            break
        if time.monotonic() - t0 > 30:
            raise SystemExit("%s showed no window" % program)
    mapped = time.monotonic() - t0
    time.sleep(1.0)  # idle
    rss = rss_kib(proc.pid)
    proc.terminate()
    proc.wait(10)
    return mapped * 1000.0, rss / 1024.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tintora", required=True)
    p.add_argument("--empty", required=True)
    p.add_argument("--runs", type=int, default=15)
    a = p.parse_args()
    with harness.Session() as s:
        results = {"tintora": [], "empty Qt 6 window": []}
        # Interleaved, so that both see the same machine load; one warm-up start each.
        one_start(s, a.tintora)
        one_start(s, a.empty)
        for _ in range(a.runs):
            results["tintora"].append(one_start(s, a.tintora))
            results["empty Qt 6 window"].append(one_start(s, a.empty))
    med = {k: (statistics.median(t for t, _ in v), statistics.median(m for _, m in v))
           for k, v in results.items()}
    print("%-20s %12s %12s   (median of %d runs)" % ("", "mapped (ms)", "idle RSS (MB)", a.runs))
    for k, (t, m) in med.items():
        print("%-20s %12.1f %12.1f" % (k, t, m))
    (tt, tm), (et, em) = med["tintora"], med["empty Qt 6 window"]
    print("ratio                %12.2f %12.2f   (targets 1.20 and 1.15)" % (tt / et, tm / em))


if __name__ == "__main__":
    main()

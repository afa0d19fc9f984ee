#!/usr/bin/env python3
"""Start-up with a long list: the program started as a user starts it, its last file a list of
100,000 rows (ASCII comments, then Japanese ones), beside the same program with no list. Each
start is timed from exec to the main window mapped (the last file is read before it shows),
and its resident memory read once idle, with the peak (VmHWM) of the whole run.

    startup_list.py --tintora PATH [--rows 100000] [--runs 9]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def status_kib(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def write_list(path, rows, japanese):
    comments = (["空色", "夕焼けの赤", "若草色の葉", "藍", "桜の花びら", "墨", "山吹色"] if japanese
                else ["orange", "sky blue, light", "dark red", "leaf", "sea", "ink", "gold"])
    with open(path, "wb") as f:
        for r in range(rows):
            red, green, blue = (r * 37) & 255, (r * 101) & 255, (r * 7) & 255
            c = comments[r % 7]
            if "," in c or " " in c:
                c = '"%s"' % c
            f.write(("%d,%d,%d,%s\r\n" % (red, green, blue, c)).encode("cp932"))


def one_start(s, program, last_file):
    env = s.env()
    conf_dir = os.path.join(s.config_home, "VORNIX")
    subprocess.run(["rm", "-rf", conf_dir])
    if last_file:
        os.makedirs(conf_dir)
        with open(os.path.join(conf_dir, "Tintora.conf"), "w") as f:
            f.write("[General]\nLastFile=%s\n" % last_file)
    t0 = time.monotonic()
    err = open(os.path.join(s.tmp, "start.stderr"), "wb")
    proc = subprocess.Popen([os.path.abspath(program)], env=env, cwd=s.home,
                            stdout=subprocess.DEVNULL, stderr=err)
    while True:
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                              env=env, capture_output=True, timeout=30)
        if done.stdout.split():
            break
        if time.monotonic() - t0 > 30:
            proc.kill()
            proc.wait(10)
            err.close()
            with open(os.path.join(s.tmp, "start.stderr"), "rb") as f:
                sys.stderr.write(f.read().decode("utf-8", "replace")[-2000:])
            raise SystemExit("%s showed no window (%s)" % (program, last_file))
    mapped = time.monotonic() - t0
    time.sleep(1.0)  # idle
    rss, peak = status_kib(proc.pid, "VmRSS"), status_kib(proc.pid, "VmHWM")
    proc.terminate()
    proc.wait(10)
    return mapped * 1000.0, rss / 1024.0, peak / 1024.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--tintora", required=True)
    p.add_argument("--rows", type=int, default=100000)
    p.add_argument("--runs", type=int, default=9)
    a = p.parse_args()
    with harness.Session() as s:
        # A client that stays connected: the server resets when its last client leaves, and a
        # start that comes in during the reset finds no display.
        s.start(["xprop", "-root", "-spy"])
        lists = {"no list": None}
        for name, japanese in (("ASCII comments", False), ("Japanese comments", True)):
            path = os.path.join(s.home, "%s.txt" % ("ja" if japanese else "ascii"))
            write_list(path, a.rows, japanese)
            lists["%d rows, %s" % (a.rows, name)] = path
        results = {k: [] for k in lists}
        for k, path in lists.items():
            try:
                one_start(s, a.tintora, path)  # warm-up; the very first start can be cold
            except SystemExit:
                pass
        for _ in range(a.runs):
            for k, path in lists.items():
                results[k].append(one_start(s, a.tintora, path))
        print("%-30s %12s %12s %12s   (median of %d runs)"
              % ("", "mapped (ms)", "idle RSS MiB", "peak MiB", a.runs))
        base = None
        for k, v in results.items():
            t, m, pk = (statistics.median(x[i] for x in v) for i in range(3))
            if base is None:
                base = (t, m, pk)
            print("%-30s %12.1f %12.1f %12.1f   (+%.0f ms, +%.1f MiB, peak +%.1f MiB)"
                  % (k, t, m, pk, t - base[0], m - base[1], pk - base[1]))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the eyedropper's move benchmark (panel_bench) beside the empty window (panel_empty)
at the scales 1, 1.5 and 2 on one private Xvfb with a clean home, as the end-to-end tests run
the program, prints each run's figures and a summary: the program's process CPU per move sent
at each scale, against scale 1 and against the empty window receiving the same moves.

    python3 bench/panel_bench.py build/bench/panel_bench build/bench/panel_empty [MOVES]

With --options, at scale 1 only: the program with the pick's averaging area at 3 x 3 and 9 x 9
and the magnifier at 32 x beside its defaults (1 x 1, 8 x), each run REPEAT times (default 3),
the median of the process CPU per move sent and its ratio to the defaults. --baseline PROGRAM
adds another build's program (today's, before the options) as the reference.

    python3 bench/panel_bench.py build/bench/panel_bench build/bench/panel_empty 3000 \
        --options [--baseline OTHER/bench/panel_bench] [--repeat 5]
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402

SCALES = ("1", "1.5", "2")


def run(s, argv, env):
    app = s.start(argv, env=env)
    app.proc.wait(timeout=300)
    app._reader.join(5)
    if app.proc.returncode != 0:
        for name in os.listdir(s.tmp):
            if name.endswith(".stderr"):
                with open(os.path.join(s.tmp, name), errors="replace") as f:
                    sys.stderr.write(f.read())
        sys.exit(app.proc.returncode)
    return app.lines


def cpu_per_move(lines, section):
    """The process CPU per move sent (ms) of the section ("driven", "empty window")."""
    inside = False
    for line in lines:
        if line.startswith(section + ":"):
            inside = True
        elif inside and "process CPU" in line:
            return float(re.search(r"([0-9.]+) ms per move sent", line).group(1))
    raise SystemExit("no process CPU in the %s figures" % section)


OPTIONS = (("defaults", []), ("average 3x3", ["average=3"]), ("average 9x9", ["average=9"]),
           ("zoom 32x", ["zoom=32"]))


def direct_cpu(lines):
    """The process CPU per move (ms) of the direct calls: the move path alone, each move
    captured, picked and painted."""
    return cpu_per_move(lines, "direct")


def options(program, moves, baseline, repeat):
    import statistics
    runs = [(name, program, extra) for name, extra in OPTIONS]
    if baseline:
        runs.insert(0, ("today's build", baseline, []))
    cpu = {name: [] for name, _, _ in runs}
    path = {name: [] for name, _, _ in runs}
    with harness.Session() as s:
        for _ in range(repeat):
            for name, prog, extra in runs:
                lines = run(s, [prog, moves] + extra, {"QT_SCALE_FACTOR": "1"})
                cpu[name].append(cpu_per_move(lines, "driven"))
                path[name].append(direct_cpu(lines))
                print("--- %s" % name)
                print("\n".join(lines))
    for title, figures in (("the move path's CPU per move (direct calls, each move captured "
                            "and painted)", path),
                           ("process CPU per move sent (driven, %s moves at about 1000 a "
                            "second)" % moves, cpu)):
        ref = statistics.median(figures[runs[0][0]])
        print("--- summary: %s, median of %d runs, scale 1" % (title, repeat))
        for name, _, _ in runs:
            m = statistics.median(figures[name])
            print("%-14s %4.0f us  %.2f x %s   (runs: %s)" % (
                name, m * 1000, m / ref, runs[0][0],
                ", ".join("%.0f" % (v * 1000) for v in figures[name])))


def main():
    if "--options" in sys.argv:
        argv = [a for a in sys.argv[1:] if a != "--options"]
        baseline, repeat = None, 3
        if "--baseline" in argv:
            i = argv.index("--baseline")
            baseline = os.path.abspath(argv[i + 1])
            del argv[i:i + 2]
        if "--repeat" in argv:
            i = argv.index("--repeat")
            repeat = int(argv[i + 1])
            del argv[i:i + 2]
        options(os.path.abspath(argv[0]), argv[2] if len(argv) > 2 else "3000", baseline,
                repeat)
        return
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, empty = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    moves = sys.argv[3] if len(sys.argv) > 3 else "3000"
    results = {}
    with harness.Session() as s:
        for scale in SCALES:
            env = {"QT_SCALE_FACTOR": scale}
            lines = run(s, [program, moves], env)
            print("--- program at scale %s" % scale)
            print("\n".join(lines))
            blank = run(s, [empty, moves], env)
            print("--- empty window at scale %s" % scale)
            print("\n".join(blank))
            results[scale] = (cpu_per_move(lines, "driven"), cpu_per_move(blank, "empty window"))
    print("--- summary: process CPU per move sent (%s moves at about 1000 a second)" % moves)
    base = results["1"][0]
    for scale in SCALES:
        prog, blank = results[scale]
        print("scale %-4s program %.0f us, empty window %.0f us: %.2f x the empty window, "
              "%.2f x scale 1" % (scale, prog * 1000, blank * 1000, prog / blank, prog / base))


if __name__ == "__main__":
    main()

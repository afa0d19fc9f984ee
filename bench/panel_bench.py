#!/usr/bin/env python3
"""Runs the eyedropper's move benchmark (panel_bench) beside the empty window (panel_empty)
at the scales 1, 1.5 and 2 on one private Xvfb with a clean home, as the end-to-end tests run
the program, prints each run's figures and a summary: the program's process CPU per move sent
at each scale, against scale 1 and against the empty window receiving the same moves.

    python3 bench/panel_bench.py build/bench/panel_bench build/bench/panel_empty [MOVES]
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


def main():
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

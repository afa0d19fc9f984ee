#!/usr/bin/env python3
"""Runs the eyedropper's move benchmark (panel_bench) in a private Xvfb with a clean home, as
the end-to-end tests run the program, and prints its figures.

    python3 bench/panel_bench.py build/bench/panel_bench [MOVES]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    moves = sys.argv[2] if len(sys.argv) > 2 else "3000"
    with harness.Session() as s:
        app = s.start([program, moves])
        app.proc.wait(timeout=120)
        app._reader.join(5)
        print("\n".join(app.lines))
        if app.proc.returncode != 0:
            for name in os.listdir(s.tmp):
                if name.endswith(".stderr"):
                    with open(os.path.join(s.tmp, name), errors="replace") as f:
                        sys.stderr.write(f.read())
            sys.exit(app.proc.returncode)


if __name__ == "__main__":
    main()

"""A monkey run: random pointer and key input from a fixed seed, modal boxes answered as they
show. The program never dies abnormally, answers a round trip every 50 events, and touches no
file outside its temporary home. Seed, count and time limit come from the command line (the
suite's run is short; a long one: --seed 7 --events 20000 --seconds 3600)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import monkey  # noqa: E402

parser = harness.argparse.ArgumentParser()
parser.add_argument("--seed", type=int, default=1)
parser.add_argument("--events", type=int, default=300)
parser.add_argument("--seconds", type=float, default=40)
extra, rest = parser.parse_known_args()
args = harness.arguments(rest)


def test(s):
    report = monkey.run_monkey(s, args.tintora, extra.seed, extra.events, extra.seconds)
    print("monkey: seed %d, %d events, %d starts, %d modal windows answered, %d probes"
          % (extra.seed, report["events"], report["starts"], report["modals"], report["probes"]))
    s.check(report["events"] >= min(extra.events, 100), "at least 100 events were sent")
    s.check(not report["crashes"], "no abnormal end: %s" % report["crashes"])
    s.check(report["unresponsive"] == 0, "%d probes found the program unresponsive"
            % report["unresponsive"])
    s.check(report["alive_at_end"], "the program runs at the end")
    s.check(report["traced"] > 0, "the trace of the program's file calls is read")
    s.check(not report["outside"], "no file touched outside the home: %s"
            % sorted(report["outside"]))


if not args.tintora:
    sys.exit("test_monkey.py needs --tintora PATH")
harness.run(test)

#!/bin/sh
# A short fuzz run: target work-dir seed-dir runs. New inputs go to the work folder; the seeds
# are only read. A finding leaves its input in the work folder and fails the test.
set -eu
target=$1 work=$2 seeds=$3 runs=$4
mkdir -p "$work/corpus" "$work/artifacts" "$HOME"
exec "$target" -seed=1 -runs="$runs" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$seeds"

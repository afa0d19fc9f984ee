#!/usr/bin/env bash
# Sets up the machine, builds Tintora and runs the whole test suite (unit and end-to-end), then
# the short fuzz runs when clang is there (scripts/test-fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
scripts/test-fuzz.sh "$@"

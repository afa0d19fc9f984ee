#!/usr/bin/env bash
# Builds Tintora and its whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-sanitize and runs it (unit and end-to-end). Any report fails the test that caused it.
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake -S . -B build-sanitize -DTINTORA_SANITIZE=ON -DTINTORA_BUILD_BENCH=OFF -DTINTORA_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-sanitize -j "${TINTORA_JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
cd build-sanitize
ctest --output-on-failure -j "${TINTORA_JOBS:-$(nproc)}" "$@"

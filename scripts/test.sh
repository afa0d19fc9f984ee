#!/usr/bin/env bash
# Installs what building and testing Tintora needs (scripts/setup.sh test), builds it in ./build
# with warnings as errors and runs the whole test suite (unit, end-to-end and package checks),
# then the short fuzz runs (scripts/test-fuzz.sh). Extra arguments go to ctest; a label
# selection (-L unit, -L e2e) that leaves out "fuzz" runs no fuzz targets and builds no fuzz
# tree. TINTORA_JOBS=N caps the build's and the suite's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TINTORA_JOBS:-$(nproc)}
fuzz=1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    label=""
    case "${args[i]}" in
        -L | --label-regex) label="${args[i + 1]:-}" ;;
        --label-regex=*) label="${args[i]#--label-regex=}" ;;
        -L?*) label="${args[i]#-L}" ;;
        *) continue ;;
    esac
    [[ fuzz =~ $label ]] || fuzz=0
done
scripts/setup.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DTINTORA_BUILD_BENCH=ON -DTINTORA_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" "$@")
if ((fuzz)); then
    scripts/test-fuzz.sh "$@"
fi

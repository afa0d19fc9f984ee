#!/usr/bin/env bash
# Sets up the machine, builds Tintora and runs the whole test suite (unit, end-to-end and
# package checks), then the short fuzz runs when clang is there (scripts/test-fuzz.sh).
# Extra arguments go to ctest; a label selection (-L unit, -L e2e) that leaves out "fuzz" runs
# no fuzz targets and builds no fuzz tree.
set -euo pipefail
cd "$(dirname "$0")/.."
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
scripts/setup.sh
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
if ((fuzz)); then
    scripts/test-fuzz.sh "$@"
fi

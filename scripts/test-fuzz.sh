#!/usr/bin/env bash
# Builds the fuzz targets with clang in ./build-fuzz and runs the short run of each (CTest label
# "fuzz"); scripts/setup.sh test installs clang, whose libFuzzer they need. Warnings are errors.
# Extra arguments go to ctest. A long run of one target:
#   build-fuzz/fuzz/fuzz_colourlist -runs=10000000 -max_total_time=3600 WORKDIR fuzz/corpus/fuzz_colourlist
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: the fuzz targets need clang (scripts/setup.sh test installs it)" >&2
    exit 1
fi
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTINTORA_FUZZ=ON -DBUILD_TESTING=OFF \
    -DTINTORA_BUILD_BENCH=OFF -DTINTORA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(sed -n 's/^tintora_add_fuzz(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt)
# shellcheck disable=SC2086
cmake --build build-fuzz -j "${TINTORA_JOBS:-$(nproc)}" --target $targets
cd build-fuzz
ctest --output-on-failure -j "${TINTORA_JOBS:-$(nproc)}" -L fuzz "$@"

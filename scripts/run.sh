#!/usr/bin/env bash
# Installs what building and running Tintora needs (scripts/setup.sh run), builds the program in
# ./build and starts it with this script's arguments: scripts/run.sh --version, scripts/run.sh
# list.txt. The build uses every core; TINTORA_JOBS=N caps it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh run
if [ -f build/CMakeCache.txt ]; then
    # A tree made by scripts/test.sh keeps its tests and benchmarks.
    cmake -S . -B build >/dev/null
else
    # The program alone: the tests' and benchmarks' packages come with scripts/test.sh.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DTINTORA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j "${TINTORA_JOBS:-$(nproc)}"
cd - >/dev/null
exec "$top/build/src/app/tintora" "$@"

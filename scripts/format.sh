#!/usr/bin/env bash
# Lays out every C++ file of the repository with its own .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that differ and fails if any do
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
    echo "$formatter not found (Debian: clang-format)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cpp.in' '*.h.in')
if [ "${1:-}" = "--check" ]; then
    bad=()
    for f in "${files[@]}"; do
        "$formatter" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if ((${#bad[@]})); then
        printf 'not laid out by .clang-format: %s\n' "${bad[@]}" >&2
        echo "${#bad[@]} of ${#files[@]} files differ; scripts/format.sh rewrites them" >&2
        exit 1
    fi
    echo "${#files[@]} files laid out by .clang-format"
else
    "$formatter" --style=file -i "${files[@]}"
fi

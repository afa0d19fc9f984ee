#!/usr/bin/env bash
# Sets up the machine, builds Tintora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/src/app/tintora

#!/usr/bin/env bash
# Installs what a fresh Debian 12 / Ubuntu machine lacks for building, running and testing
# Tintora, then configures and builds it in ./build. Prints nothing it need not.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake qt6-base-dev libxcb1-dev
    fonts-ipafont-gothic
    # the end-to-end tests and screenshots
    xvfb openbox xdotool xclip x11-utils x11-apps imagemagick python3
    # the monkey run traces the files the program touches
    strace
    # the package: its dependencies, its validators and the manual page's check
    dpkg-dev lintian desktop-file-utils appstream man-db
    # the layout check of CI
    clang-format
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

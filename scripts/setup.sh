#!/usr/bin/env bash
# Installs what a fresh Debian 12 / Ubuntu machine lacks for building, running and testing
# Tintora, then configures and builds it in ./build. Prints nothing it need not.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake qt6-base-dev libxcb1-dev libx11-dev libxrandr-dev
    # the XInput 2 event structures the screen-pixel service reads the pointer's events with
    libxcb-xinput-dev
    fonts-ipafont-gothic
    # a Latin fixed-pitch font: outside Japanese the list's comments draw a backslash from it
    # (the Japanese fonts draw that code as a yen sign)
    fonts-dejavu-core
    # the toolkit's own translations of its dialogs, and the tools that build the program's
    qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    # the fuzz targets (libFuzzer) and the benchmarks
    clang libbenchmark-dev
    # the end-to-end tests and screenshots
    xvfb openbox xdotool xclip x11-utils x11-apps x11-xserver-utils imagemagick python3
    # a drop target of another toolkit for the colour drags
    libgtk-3-dev pkg-config
    # the monkey run traces the files the program touches
    strace
    # the eyedropper on Wayland, and its test bed: sway nested in Xvfb, the desktop portal on a
    # session bus of its own
    qt6-wayland sway xwayland grim pipewire libglib2.0-bin dbus
    # GNOME's compositor for the same bed, nested in the X server as sway is
    mutter
    # a portal backend of the tests that asks the user first, in Python
    python3-dbus python3-gi
    xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
    wl-clipboard  # tintora --pick --copy serves and the tests read the Wayland clipboard with it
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

#!/usr/bin/env bash
# The Debian 12 / Ubuntu packages Tintora needs, one list per purpose, and their installation.
#   scripts/setup.sh run      installs what building and running the program needs
#   scripts/setup.sh test     installs that and what the test suite, the fuzz runs, the
#                             benchmarks and CI's layout check use
#   scripts/setup.sh --list run|test   prints the list, one package a line (the suite's package
#                             check reads it), and installs nothing
# Only what is missing is installed, with apt-get (through sudo when not root); nothing is
# asked for when everything is there. Builds nothing: scripts/run.sh and scripts/test.sh do.
set -euo pipefail

run_packages=(
    build-essential cmake qt6-base-dev libxcb1-dev libx11-dev libxrandr-dev
    # the XInput 2 event structures the screen-pixel service reads the pointer's events with,
    # and pkg-config, which finds them and Little CMS for the build
    libxcb-xinput-dev pkg-config
    fonts-ipafont-gothic
    # a Latin fixed-pitch font: outside Japanese the list's comments draw a backslash from it
    # (the Japanese fonts draw that code as a yen sign)
    fonts-dejavu-core
    # the toolkit's own translations of its dialogs, and the tools that build the program's
    # (lrelease, and the LinguistTools CMake package)
    qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    # the program as a native Wayland client (otherwise it runs through XWayland)
    qt6-wayland
    # the manual page, read from the build tree (man -l build/packaging/tintora.1)
    man-db
    # the display's colour profile applied to picks (Little CMS)
    liblcms2-dev
    # tintora --pick --copy on Wayland serves the clipboard with wl-copy (a client without a
    # window may not set it); the tests read it back with wl-paste
    wl-clipboard
)
test_packages=(
    # the fuzz targets (clang, and its runtimes: libFuzzer and the sanitizers', only recommended
    # by clang) and the benchmarks
    clang libclang-rt-dev libbenchmark-dev
    # the end-to-end tests and screenshots
    xvfb openbox xdotool xclip x11-utils x11-apps x11-xserver-utils imagemagick python3
    # a drop target of another toolkit for the colour drags
    libgtk-3-dev
    # the monkey run traces the files the program touches
    strace
    # the eyedropper's Wayland test bed: sway nested in Xvfb, the desktop portal on a session
    # bus of its own
    sway xwayland grim pipewire libglib2.0-bin dbus
    # GNOME's compositor for the same bed, nested in the X server as sway is
    mutter
    # a portal backend of the tests that asks the user first, in Python
    python3-dbus python3-gi
    xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
    # the package: its dependencies, its validators (man-db, for the manual page's, is above)
    dpkg-dev lintian desktop-file-utils appstream
    # the layout check of CI
    clang-format
    # the tests' deep-colour pixels (through Xlib) and their display profiles
    python3-xlib icc-profiles-free
)

list_only=0
if [ "${1:-}" = "--list" ]; then
    list_only=1
    shift
fi
case "${1:-}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: scripts/setup.sh [--list] run|test" >&2
        exit 2
        ;;
esac
if ((list_only)); then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    echo "Installing: ${missing[*]}"
    # Another apt (an unattended upgrade, a second set-up) may hold the package lock for a
    # while: wait for it rather than fail.
    lock=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${lock[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

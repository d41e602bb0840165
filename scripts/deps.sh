#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Usage: scripts/deps.sh [run|test|fuzz|windows|web]
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev libx11-dev libwayland-dev libpulse-dev libgtest-dev libbenchmark-dev)
run=(fonts-dejavu-core qt6-translations-l10n qt6-wayland)
# The tests' tools, a screen reader's client among them (AT-SPI, on a D-Bus session of its own),
# a screen reader itself (Orca with speech-dispatcher and espeak-ng), and a sound server
# of the tests' own that the program plays into and that records it (PulseAudio).
test=(xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev xclip qt6ct openbox weston
  at-spi2-core python3-pyatspi dbus-daemon libglib2.0-bin orca speech-dispatcher speech-dispatcher-espeak-ng
  espeak-ng pulseaudio pulseaudio-utils)
fuzz=(clang libclang-rt-dev)
# Cross-building for Windows (Qt from Debian's source) and testing it under Wine; Python
# cuts the Qt catalogues the program carries (scripts/qt-catalogue.py).
windows=(g++-mingw-w64-x86-64-posix wine64 nsis dpkg-dev googletest python3)
# Building for the browser (Qt from Debian's source) and testing it in Chromium, Firefox
# and WebKitGTK (fontTools cuts the font Qt carries; brotli compresses the site); node
# and npm come with emscripten unless the machine has its own.
web=(emscripten binaryen chromium firefox-esr webkit2gtk-driver dpkg-dev patch googletest zip brotli python3-fonttools)

wanted=("${build[@]}" "${run[@]}")
case "${1:-test}" in
  test) wanted+=("${test[@]}") ;;
  fuzz) wanted+=("${test[@]}" "${fuzz[@]}") ;;
  windows) wanted+=("${test[@]}" "${windows[@]}") ;;
  web)
    wanted+=("${test[@]}" "${web[@]}")
    command -v npm >/dev/null || wanted+=(npm)
    ;;
esac

missing_packages() {
  missing=()
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
}
missing_packages
[ ${#missing[@]} -eq 0 ] && exit 0

# shellcheck source=apt-lock.sh
. "$(dirname "$0")/apt-lock.sh"
apt_lock
# Another script may have installed them while this one waited.
missing_packages
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for WebAssembly, static and single-threaded, from Debian's own source of the
# host's Qt, once into a cache outside the clone (scripts/qt-build.sh), and prints the
# folder. Changing the options below makes a new cache.
# Usage: scripts/web/qt.sh   (needs the packages scripts/web.sh installs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../qt-build.sh
. "$here/../qt-build.sh"

# Qt looks for an emsdk; Debian's emscripten is one made of links. Its tools run on
# Debian's own Python: a python3 found first on the PATH may be a version manager's
# launcher, which costs half a second a call, and Qt's configure and build call them
# thousands of times.
emsdk=$("$here/emsdk.sh")
export EMSDK=$emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3

# Qt 6.4's WebAssembly platform draws through WebGL, so OpenGL stays on.
options=(
  -qt-host-path /usr -platform wasm-emscripten -release -static -optimize-size
  -no-feature-thread -nomake examples -nomake tests -no-dbus
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-testlib
  -no-feature-jpeg -no-feature-gif -no-feature-ico
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
  -no-feature-graphicsview -no-feature-graphicseffect -no-feature-whatsthis -no-feature-effects
  -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-filedialog
  -no-feature-colordialog -no-feature-fontdialog -no-feature-wizard
)
# The page draws with DejaVu Sans and Vera only: Qt's monospaced font (240 kB) stays out.
trim_fonts() {
  local wasm=$1/src/plugins/platforms/wasm
  sed -i '/DejaVuSansMono.ttf/d' "$wasm/CMakeLists.txt" "$wasm/qwasmfontdatabase.cpp"
}
# Mends to Qt 6.4.2's WebAssembly platform, each commented where it changes the source:
# a dirty area's edges scaled to device pixels, not its corner and size, so that a
# fractional ratio leaves no stale row in what is shown; the mouse hit-tested in native
# pixels, so that popups take clicks under a scale factor; a popup not made the window
# that takes the keys; a lost WebGL context asked back and everything made on it made
# again; the windows repainted whole when the device pixel ratio changes.
patches=$here/qt-wasm.patch
hash=$(printf '%s\n' "$qt_version" "${options[@]}" "$(declare -f trim_fonts)" "$(cat "$patches")" "$(emcc --version 2>/dev/null | sed -n 1p)" \
  | sha256sum | cut -c1-12)
prefix=$qt_cache/qt-$qt_upstream-wasm-$hash
qt_use_cache "$prefix" wasm
{
  echo "Building Qt $qt_upstream for WebAssembly into $prefix (about 25 minutes on two cores)"
  qt_fetch_source
  trim_fonts "$qt_source"
  patch -s -p1 -d "$qt_source" <"$patches"
  mkdir "$qt_work/build"
  (cd "$qt_work/build" && "$qt_source/configure" -prefix "$qt_work/install" "${options[@]}" \
    -- -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" -Wno-dev) \
    >"$qt_work/configure.log" 2>&1 || { tail -50 "$qt_work/configure.log"; exit 1; }
  qt_build_install "$prefix"
} >&2
echo "$prefix"

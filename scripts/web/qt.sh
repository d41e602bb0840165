#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for WebAssembly, static and single-threaded, from Debian's own source of the
# host's Qt, once into a cache outside the clone, and prints the folder. A cache is only
# ever a finished build: Qt is built into a temporary folder and moved into place at the
# end. Changing the options below makes a new cache.
# Usage: scripts/web/qt.sh   (needs the packages scripts/web.sh installs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
cache=${KANTENROLLER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kantenroller}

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
hash=$(printf '%s\n' "$version" "${options[@]}" "$(declare -f trim_fonts)" "$(emcc --version | head -1)" \
  | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-wasm-$hash
mkdir -p "$cache"
# One build at a time: a second caller (CI starts the builds early) waits for the first.
exec 9>"$cache/.qt-wasm.lock"
flock 9
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/.qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
{
  echo "Building Qt $upstream for WebAssembly into $prefix (about 25 minutes on two cores)"
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ \
    || bash "$here/../deb-src.sh"
  (cd "$work" && apt-get source --only-source -qq "qt6-base=$version" >/dev/null 2>&1 \
    || apt-get source --only-source "qt6-base=$version")
  source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
  trim_fonts "$source"
  mkdir "$work/build"
  (cd "$work/build" && "$source/configure" -prefix "$work/install" "${options[@]}" \
    -- -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" -Wno-dev) \
    >"$work/configure.log" 2>&1 || { tail -50 "$work/configure.log"; exit 1; }
  cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -80 "$work/build.log"; exit 1; }
  cmake --install "$work/build" >/dev/null
  rm -rf "$prefix"
  mv "$work/install" "$prefix"
} >&2
echo "$prefix"

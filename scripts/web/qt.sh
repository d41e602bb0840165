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
  # Qt's copy of the freedesktop.org MIME database (340 kB compressed): nothing on the
  # page looks a type up by a file's content.
  -no-feature-mimetype-database
)
# The page draws with DejaVu Sans and Vera only: Qt's monospaced font (240 kB) stays out,
# and DejaVu Sans (757 kB, some 6,000 characters) is cut to Latin-1 and the punctuation
# German texts use (68 kB): the program's texts and Qt's German ones need no others, and
# Latin-1 holds what a German or English keyboard types. The characters kept are drawn as
# before: their outlines, hinting, metrics and kerning are kept whole.
trim_fonts() {
  local wasm=$1/src/plugins/platforms/wasm fonts=$1/src/3rdparty/wasm
  sed -i '/DejaVuSansMono.ttf/d' "$wasm/CMakeLists.txt" "$wasm/qwasmfontdatabase.cpp"
  /usr/bin/python3 -m fontTools.subset "$fonts/DejaVuSans.ttf" \
    --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+2212,U+FFFD \
    --layout-features='*' --name-IDs='*' --name-legacy --name-languages='*' --legacy-kern \
    --notdef-glyph --notdef-outline --recommended-glyphs \
    --output-file="$fonts/DejaVuSans.subset.ttf" 2>/dev/null
  mv "$fonts/DejaVuSans.subset.ttf" "$fonts/DejaVuSans.ttf"
}
# Qt's widgets carry some 200 images for their styles' standard icons (370 kB): file
# dialogs', message boxes', media players', docks' and macOS's. The page shows none of
# them; kept are the ones a window's title bar, a line edit's clear button and Fusion's
# group box draw with.
trim_images() {
  local widgets=$1/src/widgets/CMakeLists.txt
  sed -i -E '/^ *"styles\/images\/.*\.png"$/{/(titlebar-|cleartext-|fusion_groupbox|toolbar-ext-macstyle\.png)/!d}' "$widgets"
}
# Our mends to Qt 6.4.2's WebAssembly platform, one file each, applied in order: what
# each mends and why is in qt-patches/README.md and at the top of its file.
mends=("$here"/qt-patches/*.patch)
hash=$(printf '%s\n' "$qt_version" "${options[@]}" "$(declare -f trim_fonts trim_images)" "$(cat "${mends[@]}")" "$(emcc --version 2>/dev/null | sed -n 1p)" \
  | sha256sum | cut -c1-12)
prefix=$qt_cache/qt-$qt_upstream-wasm-$hash
qt_use_cache "$prefix" wasm
{
  echo "Building Qt $qt_upstream for WebAssembly into $prefix (about 25 minutes on two cores)"
  qt_fetch_source
  trim_fonts "$qt_source"
  trim_images "$qt_source"
  for mend in "${mends[@]}"; do
    patch -s -p1 -d "$qt_source" <"$mend"
  done
  mkdir "$qt_work/build"
  (cd "$qt_work/build" && "$qt_source/configure" -prefix "$qt_work/install" "${options[@]}" \
    -- -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" -Wno-dev) \
    >"$qt_work/configure.log" 2>&1 || { tail -50 "$qt_work/configure.log"; exit 1; }
  qt_build_install "$prefix"
} >&2
echo "$prefix"

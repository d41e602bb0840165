#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows, static, from Debian's own source of the host's Qt, once
# into a cache outside the clone (scripts/qt-build.sh), and prints the folder. Changing
# the options below makes a new cache.
# Usage: scripts/windows/qt.sh   (needs the packages scripts/windows.sh installs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../qt-build.sh
. "$here/../qt-build.sh"

# Qt's Windows plugin loses its DirectWrite font database with direct2d off (it is
# compiled only beside Direct2D, yet referenced), so direct2d stays on.
toolchain=$(cd "$here/../../cmake/toolchains" && pwd)/mingw-w64.cmake
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
  -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_effects=OFF
  -DFEATURE_whatsthis=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_wizard=OFF
)
# Less work for the compiler where the program does not feel it: the Direct2D platform
# plugin (a second copy of the Windows one, never loaded) is not built, and Qt's own code
# is optimised at -O1 (QtCore and QtGui asked for -O3), which compiles far faster; the
# frames' pixels but the letters are the program's own code, at -O2.
trim_build() {
  sed -i '/add_subdirectory(direct2d)/d' "$1/src/plugins/platforms/CMakeLists.txt"
  sed -i -e 's/set(QT_CFLAGS_OPTIMIZE "-O2")/set(QT_CFLAGS_OPTIMIZE "-O1")/' \
    -e 's/set(QT_CFLAGS_OPTIMIZE_FULL "-O3")/set(QT_CFLAGS_OPTIMIZE_FULL "-O1")/' \
    "$1/cmake/QtCompilerOptimization.cmake"
  grep -q 'QT_CFLAGS_OPTIMIZE_FULL "-O1"' "$1/cmake/QtCompilerOptimization.cmake" &&
    ! grep -q 'add_subdirectory(direct2d)' "$1/src/plugins/platforms/CMakeLists.txt" ||
    { echo "Qt's source is not as expected: the build could not be trimmed" >&2; return 1; }
}
# The toolchain by its content, not its path: every clone shares the cache.
hash=$(printf '%s\n' "$qt_version" "${options[@]}" "$(declare -f trim_build)" "$(cat "$toolchain")" \
  "$(x86_64-w64-mingw32-g++-posix -dumpfullversion)" | sha256sum | cut -c1-12)
prefix=$qt_cache/qt-$qt_upstream-mingw64-static-$hash
qt_use_cache "$prefix" mingw64
{
  echo "Building Qt $qt_upstream for Windows into $prefix (about 30 minutes on two cores)"
  qt_fetch_source
  trim_build "$qt_source"
  cmake -S "$qt_source" -B "$qt_work/build" -G Ninja -Wno-dev \
    -DCMAKE_INSTALL_PREFIX="$qt_work/install" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "${options[@]}" >"$qt_work/configure.log" || { tail -50 "$qt_work/configure.log"; exit 1; }
  qt_build_install "$prefix"
} >&2
echo "$prefix"

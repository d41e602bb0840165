#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kantenroller for 64-bit Windows on this Debian machine and tests it under Wine:
# installs what is missing, builds Qt for Windows once into a cache outside the clone
# (scripts/windows/qt.sh), cross-builds the program and its tests, runs them under Wine
# on a private X server, and leaves in build/windows/:
#   kantenroller.exe                    the whole program in one file
#   Kantenroller-VERSION-win64.exe      an installer for the current user
#   Kantenroller-VERSION-win64.zip      the program with its licence and a read-me
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh windows
qt=$(bash scripts/windows/qt.sh)
# The host's Qt tools (moc, rcc, uic) are found through the host's own CMake folder.
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" >/dev/null
cmake --build --preset windows
(cd build/windows && cpack -C Release >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
for file in kantenroller.exe "Kantenroller-$version-win64.exe" "Kantenroller-$version-win64.zip"; do
  [ -s "build/windows/$file" ] || { echo "FAIL: build/windows/$file was not made" >&2; exit 1; }
done

# The Linux build draws the frames the Windows one is compared with.
cmake --preset default >/dev/null
cmake --build --preset default --target kantenroller x11_close

work=$(mktemp -d)
# shellcheck source=xserver.sh
. scripts/xserver.sh
export WINEPREFIX=$PWD/build/windows/wine
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; end_session "$work"' EXIT
start_xserver "$work" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
# One Wine server for all the tests, its services started here: started by a test, they
# would hold that test's output open and ctest would wait for them.
scripts/windows/wine.sh cmd /c exit >/dev/null 2>&1
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
scripts/windows/wine.sh cmd /c exit >/dev/null 2>&1
# A test that Wine did not start at all is run once more by wine.sh; one that failed is
# never retried into a pass.
KANTENROLLER_WINE_RETRY=1 ctest --preset windows -j2
bash tests/program/windows_test.sh build/windows "$version" build/default/app/kantenroller \
  build/default/tests/x11_close

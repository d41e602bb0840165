#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kantenroller for the browser on this Debian machine and tests it there: installs
# what is missing, builds Qt for WebAssembly once into a cache outside the clone
# (scripts/web/qt.sh), builds the program, runs the core's tests under node and the page's
# tests in Chromium, Firefox and WebKitGTK (tests/web/engines.mjs), and leaves:
#   build/web/                          the static site, for any web server
#   build/Kantenroller-VERSION-web.zip  the same site in one file
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
qt=$(bash scripts/web/qt.sh)
emsdk=$(bash scripts/web/emsdk.sh)
# Debian's emscripten finds its JavaScript optimiser's modules through NODE_PATH.
export EMSDK=$emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
# Debian's own Python for emscripten's tools (see scripts/web/qt.sh).
export EMSDK_PYTHON=/usr/bin/python3
export KANTENROLLER_QT_WASM=$qt
# A build configured against another Qt (its options or mends changed) starts afresh.
if [ -f build/wasm/CMakeCache.txt ] && ! grep -qF "$qt/" build/wasm/CMakeCache.txt; then
  rm -rf build/wasm
fi
cmake --preset web >/dev/null
cmake --build --preset web

# The core's tests, built for the browser's machine, under node.
node --no-experimental-fetch build/wasm/tests/core/core_tests.js

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/wasm/CMakeCache.txt)
bash scripts/web/site.sh build/wasm build/web
rm -f "build/Kantenroller-$version-web.zip"
(cd build/web && zip -qr -9 "../Kantenroller-$version-web.zip" .)

# The Linux build draws the frames the page is compared with.
cmake --preset default >/dev/null
cmake --build --preset default --target frame_hashes

(cd tests/web && npm ci --no-audit --no-fund --silent)
KANTENROLLER_SITE=$PWD/build/web KANTENROLLER_FRAME_HASHES=$PWD/build/default/tests/frame_hashes \
  node --test tests/web/
# What a blind user hears of the page: Orca in Firefox ESR, keys only.
bash tests/web/orca_page_test.sh build/web

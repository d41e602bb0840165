#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the bare Qt window for the browser and makes a site of it beside the page's:
# the same page and loader, the bare module, compressed alike. By default from the
# browser build and its site (build/wasm, build/web, from scripts/web.sh); given another
# configured build folder and the site made from it, from those. Prints the site's
# folder, a new one each time; the caller removes it.
# Usage: bench/web/bare_site.sh [BUILD_FOLDER PAGE_SITE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/wasm}
page=${2:-build/web}
if [ $# -eq 0 ]; then
  export EMSDK=$(bash scripts/web/emsdk.sh) EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
  export EMSDK_PYTHON=/usr/bin/python3
  export KANTENROLLER_QT_WASM=$(bash scripts/web/qt.sh)
  cmake --preset web -DKANTENROLLER_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bare_window >&2
bare=$(mktemp -d)
cp "$build/bench/bare_window.js" "$build/bench/bare_window.wasm" "$page/qtloader.js" "$bare/"
sed "s/loadEmscriptenModule('kantenroller')/loadEmscriptenModule('bare_window')/" "$page/index.html" >"$bare/index.html"
# Compressed as the page's site is (scripts/web/site.sh).
bash scripts/web/compress.sh "$bare" bare_window.wasm bare_window.js qtloader.js index.html
echo "$bare"

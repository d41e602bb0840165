#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the bare Qt window for the browser and makes a site of it beside the page's
# (build/web, from scripts/web.sh): the same page and loader, the bare module, compressed
# alike. Prints the site's folder, a new one each time; the caller removes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
export EMSDK=$(bash scripts/web/emsdk.sh) EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
export KANTENROLLER_QT_WASM=$(bash scripts/web/qt.sh)
cmake --preset web -DKANTENROLLER_BENCH=ON >/dev/null
cmake --build --preset web --target bare_window >&2
bare=$(mktemp -d)
cp build/wasm/bench/bare_window.js build/wasm/bench/bare_window.wasm build/web/qtloader.js "$bare/"
sed "s/loadEmscriptenModule('kantenroller')/loadEmscriptenModule('bare_window')/" build/web/index.html >"$bare/index.html"
# Compressed as the page's site is (scripts/web/site.sh).
for file in bare_window.wasm bare_window.js qtloader.js index.html; do
  gzip -9 -k -n "$bare/$file"
  brotli -q 11 -k "$bare/$file"
done
echo "$bare"

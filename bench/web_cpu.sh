#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's main-thread time against a bare Qt window's in headless Chromium (web/cpu.mjs).
# Run after scripts/web.sh, whose builds and node modules it uses.
# Usage: bench/web_cpu.sh [PAIRS [SECONDS [phone]]]   ("phone": at a phone's viewport, fitted)
set -euo pipefail
cd "$(dirname "$0")/.."
export EMSDK=$(bash scripts/web/emsdk.sh) EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
export KANTENROLLER_QT_WASM=$(bash scripts/web/qt.sh)
cmake --preset web -DKANTENROLLER_BENCH=ON >/dev/null
cmake --build --preset web --target bare_window
bare=$(mktemp -d)
trap 'rm -rf "$bare"' EXIT
cp build/wasm/bench/bare_window.js build/wasm/bench/bare_window.wasm build/web/qtloader.js "$bare/"
sed "s/loadEmscriptenModule('kantenroller')/loadEmscriptenModule('bare_window')/" build/web/index.html >"$bare/index.html"
node bench/web/cpu.mjs build/web "$bare" "$@"

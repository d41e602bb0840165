#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the page's main thread spends its time against a bare Qt window's, by function
# (web/profile.mjs): both built again with their functions' names into build/wasm-profile,
# and made sites as scripts/web/site.sh and bench/web/bare_site.sh make them. Run after
# scripts/web.sh, whose Qt and node modules it uses.
# Usage: bench/web_profile.sh [SECONDS [phone]]   ("phone": at a phone's viewport, fitted)
set -euo pipefail
cd "$(dirname "$0")/.."
export EMSDK=$(bash scripts/web/emsdk.sh) EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
qt=$(bash scripts/web/qt.sh)
cmake -S . -B build/wasm-profile -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DKANTENROLLER_BENCH=ON -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null
cmake --build build/wasm-profile --target kantenroller >&2
page=$(mktemp -d)
trap 'rm -rf "$page" "${bare:-}"' EXIT
bash scripts/web/site.sh build/wasm-profile "$page"
bare=$(bash bench/web/bare_site.sh build/wasm-profile "$page")
node bench/web/profile.mjs "$page" "$bare" "$@"

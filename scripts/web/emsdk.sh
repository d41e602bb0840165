#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for WebAssembly expects an emsdk folder; this makes one of links to Debian's
# emscripten, in the cache outside the clone, and prints it.
set -euo pipefail
cache=${KANTENROLLER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kantenroller}
emsdk=$cache/emsdk-debian
tools=$emsdk/upstream/emscripten
mkdir -p "$tools"
for tool in emcc em++ emar emranlib emcmake emconfigure emmake; do
  [ -e "/usr/bin/$tool" ] && ln -sfn "/usr/bin/$tool" "$tools/$tool"
done
ln -sfn /usr/share/emscripten/cmake "$tools/cmake"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
echo "$emsdk"

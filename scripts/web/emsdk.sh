#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for WebAssembly expects an emsdk folder; this makes one of links to Debian's
# emscripten, in the cache outside the clone, and prints it.
set -euo pipefail
cache=${KANTENROLLER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kantenroller}
emsdk=$cache/emsdk-debian
tools=$emsdk/upstream/emscripten
mkdir -p "$tools"
# Both Qt's build and the program's run this, maybe at once: a link or file already as
# wanted is left alone, and a new one is made beside it and moved into place, so that
# neither ever sees one missing or half written.
link() {
  [ "$(readlink "$2" 2>/dev/null)" = "$1" ] && return
  ln -sfn "$1" "$2.$$" && mv -Tf "$2.$$" "$2"
}
for tool in emcc em++ emar emranlib emcmake emconfigure emmake; do
  [ -e "/usr/bin/$tool" ] && link "/usr/bin/$tool" "$tools/$tool"
done
link /usr/share/emscripten/cmake "$tools/cmake"
config="EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'"
if [ "$(cat "$emsdk/.emscripten" 2>/dev/null)" != "$config" ]; then
  echo "$config" >"$emsdk/.emscripten.$$"
  mv -f "$emsdk/.emscripten.$$" "$emsdk/.emscripten"
fi
echo "$emsdk"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the static site from a browser build: the page, the program, Qt's loader, the
# manifest, the icons and a service worker that keeps exactly these files; beside the
# larger ones, their gzip and brotli copies for a server to send.
# Usage: scripts/web/site.sh BUILD_FOLDER SITE_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
site=$2
rm -rf "$site"
mkdir -p "$site/icons"
# The page with the sizes its layout is chosen from, as the program's build wrote them.
sizes=$(tr -d '\n' <"$build/panel/panel-sizes.json")
sed "s|@PANEL_SIZES@|$sizes|" "$root/web/index.html" >"$site/index.html"
cp "$root/web/manifest.webmanifest" "$site/"
cp "$build/app/kantenroller.js" "$build/app/kantenroller.wasm" "$build/app/qtloader.js" "$site/"
for icon in kantenroller.svg kantenroller-32.png kantenroller-192.png kantenroller-512.png; do
  cp "$root/data/icons/$icon" "$site/icons/"
done
cp "$root/LICENSE" "$site/LICENSE.txt"

# The worker names every file but the module, and a hash of them all: a changed site is a
# new worker. The module has a cache of its own, named after its own bytes.
module=kantenroller.wasm
files=$(cd "$site" && find . -type f ! -name "$module" | sed 's|^\./||' | LC_ALL=C sort)
hash=$(cd "$site" && { echo "$files" | xargs sha256sum; sha256sum "$module"; } | sha256sum | cut -c1-16)
module_hash=$(sha256sum "$site/$module" | cut -c1-16)
list=$( (echo './'; echo "$files") | sed 's/.*/"&"/' | paste -sd, - | sed 's/,/, /g')
sed -e "s|@SITE_HASH@|$hash|" -e "s|@SITE_FILES@|$list|" -e "s|@MODULE_HASH@|$module_hash|" \
  -e "s|@MODULE@|$module|" "$root/web/service-worker.js" >"$site/service-worker.js"

# Compressed copies beside the larger files.
bash "$root/scripts/web/compress.sh" "$site" "$module" kantenroller.js qtloader.js index.html

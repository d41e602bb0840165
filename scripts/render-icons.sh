#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon, data/icons/kantenroller.svg, to the PNG sizes that are
# installed beside it, and to one .ico for Windows. Needs rsvg-convert (Debian:
# librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
# The sizes are named once, in the top CMakeLists.txt.
sizes=$(sed -n 's/^set(KANTENROLLER_ICON_SIZES \(.*\))$/\1/p' CMakeLists.txt)
cd data/icons
for size in $sizes; do
  rsvg-convert -w "$size" -h "$size" kantenroller.svg -o "kantenroller-$size.png"
done
# Windows takes every size in one file, for the program's own icon and Explorer's.
# Needs ImageMagick (Debian: imagemagick).
# shellcheck disable=SC2046
convert $(for size in $sizes; do echo "kantenroller-$size.png"; done) kantenroller.ico
# The browser page's manifest names the sizes browsers ask of an installable site.
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" kantenroller.svg -o "kantenroller-$size.png"
done

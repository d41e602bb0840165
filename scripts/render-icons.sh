#!/usr/bin/env bash
# Renders the program's icon, data/icons/kantenroller.svg, to the PNG sizes that are
# installed beside it. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" kantenroller.svg -o "kantenroller-$size.png"
done

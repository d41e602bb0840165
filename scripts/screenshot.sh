#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture from the real program on a private X server: it lets the
# polygon roll for a while, stops it, and saves the window.
# Usage: scripts/screenshot.sh [OUT.png] [SECONDS] [QT_SCALE_FACTOR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
seconds=${2:-2.5}
scale=${3:-1}
program=build/default/app/kantenroller
[ -x "$program" ] || { cmake --preset default && cmake --build --preset default --target kantenroller; }

work=$(mktemp -d)
# shellcheck source=xserver.sh
. scripts/xserver.sh
trap 'end_session "$work"' EXIT
start_xserver "$work" 2560x1600 || { echo "Xvfb did not start" >&2; exit 1; }
QT_SCALE_FACTOR=$scale "$program" >/dev/null 2>&1 &
app=$!
await_window || { echo "no window" >&2; exit 1; }
sleep 0.3
button=$(awk -v s="$scale" 'BEGIN { printf "%d %d", 776 * s, 529 * s }')
# shellcheck disable=SC2086
xdotool mousemove --window "$win" $button click 1
sleep "$seconds"
# shellcheck disable=SC2086
xdotool mousemove --window "$win" $button click 1
xdotool mousemove --window "$win" 5 5
sleep 0.3
import -window "$win" "$out"
echo "saved $out"

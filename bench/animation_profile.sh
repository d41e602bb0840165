#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Samples the program with perf while it animates (default parameters) on a private Xvfb
# with openbox, and prints where the time goes: per library, and our own functions and
# Qt's paint path with what they call. Usage: animation_profile.sh PROGRAM [SECONDS [OUT]]
# e.g. bench/animation_profile.sh build/release/app/kantenroller 20 /tmp/after.data
set -euo pipefail
program=$1
seconds=${2:-20}
out=${3:-$(mktemp --suffix=.data)}
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
trap 'end_session "$work"' EXIT
start_xserver "$work" || { echo "Xvfb did not start" >&2; exit 1; }
start_window_manager || { echo "openbox did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$program" 2>/dev/null &
app=$!
await_window || { echo "no window" >&2; exit 1; }
sleep 1
# "Simulation", in the window's own coordinates.
xdotool mousemove --window "$win" 776 525 click 1
sleep 2
perf record -F 2000 --call-graph dwarf,16384 -p "$app" -o "$out" -- sleep "$seconds" 2>&1 | tail -1
echo "== per library (self)"
perf report -i "$out" --no-children --sort dso --stdio -g none 2>/dev/null | grep -E '^ +[0-9]' | head -12
echo "== the tick's road (with what each calls)"
perf report -i "$out" --children --sort symbol --stdio -g none 2>/dev/null | grep -E '^ +[0-9]' |
  grep -E 'ShowFrame|DrawFrame|PrepareFrame|TFramePainter|TPaintBox::paintEvent|DrawPolygon|DrawArmAndMarkers|TCanvas::(FillArea|CopyArea|TextOut|Polygon)|drawImage|QBackingStore::(beginPaint|flush)|memmove|memcpy' |
  cut -c1-100

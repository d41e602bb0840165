#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions of the animation's ticks under callgrind (Debian's valgrind), on
# a private Xvfb with openbox, default parameters: a count that the machine's load and a
# virtual machine's timer noise leave alone, unlike CPU time. Prints the instructions per
# tick and the tick's road (inclusive, per tick).
# Usage: tick_instructions.sh PROGRAM [SECONDS [OUTDIR [sound]]]  (the counts stay in OUTDIR)
#   e.g. bench/tick_instructions.sh build/release/app/kantenroller 30
# With "sound", the curve's sound is on (Alt+T), into a PulseAudio server of its own.
set -euo pipefail
program=$1
seconds=${2:-30}
outdir=${3:-$(mktemp -d)}
sound=${4:-}
mkdir -p "$outdir"
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
# shellcheck source=../tests/program/sound_server.sh
. "$(dirname "$0")/../tests/program/sound_server.sh"
trap 'stop_sound_server; end_session "$work"' EXIT
start_xserver "$work" || { echo "Xvfb did not start" >&2; exit 1; }
if [ -n "$sound" ]; then start_sound_server "$work" || { echo "PulseAudio did not start" >&2; exit 1; }; fi
start_window_manager || { echo "openbox did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$outdir/callgrind.out.%p" \
  '--toggle-collect=TMainWindow::Tick(bool)' "$program" >/dev/null 2>&1 &
app=$!
# Under callgrind the window takes a while to appear.
await 300 xdotool search --onlyvisible --name '^Kantenroller$' >/dev/null ||
  { echo "no window" >&2; exit 1; }
win=$(xdotool search --onlyvisible --name '^Kantenroller$' | head -1)
sleep 5
if [ -n "$sound" ]; then xdotool windowfocus --sync "$win" key alt+t; sleep 1; fi
# "Simulation", in the window's own coordinates.
xdotool mousemove --window "$win" 776 525 click 1
sleep "$seconds"
# The counts so far are written out, then the program ended.
out=$outdir/callgrind.out.$app.1
callgrind_control -d "$app" >/dev/null 2>&1
await 60 grep -q '^totals:' "$out" 2>/dev/null || { echo "no counts written" >&2; exit 1; }
# Ticks: the calls of TMainWindow::Tick, under the number callgrind names it by.
ticks=$(awk '/TMainWindow::Tick\(bool\)/ && !id { match($0, /\([0-9]+\)/); id = substr($0, RSTART, RLENGTH) }
  id && index($0, "cfn=" id) == 1 { getline; if ($0 ~ /^calls=/) { split($0, c, /[= ]/); n += c[2] } }
  END { print n + 0 }' "$out")
[ "$ticks" -gt 0 ] || { echo "no ticks counted" >&2; exit 1; }
echo "ticks: $ticks"
callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
  grep -E 'TMainWindow::(Tick|ShowFrame)|TFramePainter::(Draw|SetFrame|Show)|ComputeFrame|PrepareFrame|RecordFrame|DrawPolygon|DrawArmAndMarkers|TCanvas::(FillArea|CopyArea|TextOut|Polygon|LineTo)|QRasterPaintEngine::drawPolygon\(QPoint|QBackingStore::(beginPaint|flush)|TCurve::DrawSegment|TMainWindow::FollowWithSound|TSampleOutput::Run' |
  sed -E 's/^ *([0-9,]+) *\( *[0-9.]+%\) *(\?\?\?:)?([^[]*).*/\1 \3/' |
  awk -v ticks="$ticks" '{ count = $1; gsub(",", "", count); $1 = ""; printf "%9.0f per tick %s\n", count / ticks, $0 }'

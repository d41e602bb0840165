#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server under a storm of input while the animation runs:
# a fixed number of random clicks, keys, typed text (non-ASCII and long, never selected
# and replaced, so the fields' texts grow) and pasted text with line breaks. Once the
# last event is sent the window is closed: the program must have worked through the
# storm and exit cleanly within DRAIN seconds. A program whose cost per event is bounded
# drains in moments even under the sanitizers; one whose cost grows with what the
# storm leaves behind takes many minutes however fast the machine, so the bound is
# generous enough for the slowest machine. Then it must still draw,
# and closing it while the animation runs must always end it cleanly.
# Usage: storm_test.sh PROGRAM X11_CLOSE [EVENTS] [CLOSINGS] [DRAIN]
set -euo pipefail
program=$1
close=$2
events=${3:-12000}
closings=${4:-10}
drain=${5:-60}
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
# shellcheck source=pictures.sh
. "$(dirname "$0")/pictures.sh"
trap 'end_session "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/err" ] && tail -20 "$work/err" >&2; exit 1; }

start_xserver "$work" || fail "Xvfb did not start"

start() {
  "$program" >"$work/out" 2>"$work/err" &
  app=$!
  await_window || fail "no window named Kantenroller"
}
# Closes the window as a window manager would and expects a clean exit within SECONDS.
finish() {
  local seconds=$1 started=$EPOCHREALTIME
  "$close" "$win"
  await_exit "$seconds" || fail "the program did not exit within $seconds s of the close"
  local status=0
  wait "$app" || status=$?
  app=""
  exited=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  [ "$status" = 0 ] || fail "exit status $status"
  if grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|QPainter|Recursive' "$work/err"; then
    fail "the program reported errors"
  fi
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

RANDOM=20261215
keys=(Tab shift+Tab Up Down space Return KP_Enter BackSpace Delete Home End Escape
      ctrl+z ctrl+v 1 7 0 minus plus dollar x a F1 alt+F4 ctrl+q Page_Up Page_Down)
texts=("Größe" "Straße" "ßöäü€" "12x" '$1F' " -150x" "  7" "2147483648" "0x7FFFFFFF" "Ω≈ç√∫")
long=("$(printf '9%.0s' $(seq 400))" "$(printf 'x%.0s' $(seq 300))" "$(printf 'ä%.0s' $(seq 30))")
printf '12\n34\r\n\n$FF\n' | xclip -selection clipboard -i &
# Sends COUNT events in batches of 100, one xdotool call a batch.
storm() {
  local count=$1 sent=0
  while [ "$sent" -lt "$count" ]; do
    local batch=()
    for _ in $(seq 100); do
      local roll=$((RANDOM % 100))
      if [ "$roll" -lt 55 ]; then
        batch+=(mousemove --window "$win" $((RANDOM % 1006)) $((RANDOM % 560)) click --delay 0 1)
      elif [ "$roll" -lt 94 ]; then
        batch+=(key --delay 0 "${keys[RANDOM % ${#keys[@]}]}")
      elif [ "$roll" -lt 99 ] || [ $((RANDOM % 4)) != 0 ]; then
        batch+=(type --delay 0 "${texts[RANDOM % ${#texts[@]}]}")
      else
        batch+=(type --delay 0 "${long[RANDOM % ${#long[@]}]}")
      fi
    done
    xdotool "${batch[@]}" >/dev/null 2>&1 || true
    sent=$((sent + 100))
    kill -0 "$app" 2>/dev/null || fail "the program died during the storm"
  done
}

start
click 776 529  # Simulation
sent_from=$SECONDS
storm "$events"
echo "storm: $events events sent in $((SECONDS - sent_from)) s"
finish "$drain"
echo "closed cleanly $exited s after the storm's last event"

# Still drawing after a storm: showing or hiding the polygon, or the animation, changes
# the picture.
start
click 776 529
storm 1000
import -window "$win" "$work/a.png"
click 543 534  # the box of "Polygon zeichnen"
await "$drain" eval 'import -window "$win" "$work/b.png"
  [ "$(differing_pixels "$work/a.png" "$work/b.png")" != 0 ]' \
  || fail "the picture does not change within $drain s"
finish 30
echo "still drawing after a storm, then closed in $exited s"

for i in $(seq "$closings"); do
  start
  click 776 529
  sleep "0.$((RANDOM % 6 + 1))"
  finish 30
done
echo "closed cleanly $closings times while animating"

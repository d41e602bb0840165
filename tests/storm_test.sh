#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server under a storm of input while the animation runs:
# random clicks, keys, typed text (non-ASCII and very long) and pasted text with line
# breaks. It must keep running and drawing, then close cleanly; and closing it while the
# animation runs must always end it cleanly.
# Usage: storm_test.sh PROGRAM X11_CLOSE [SECONDS] [CLOSINGS]
set -euo pipefail
program=$1
close=$2
seconds=${3:-15}
closings=${4:-10}
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
trap 'end_session "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/err" ] && tail -20 "$work/err" >&2; exit 1; }

start_xserver "$work" || fail "Xvfb did not start"

start() {
  "$program" >"$work/out" 2>"$work/err" &
  app=$!
  await_window || fail "no window named Kantenroller"
}
# Closes the window as a window manager would and expects a clean exit.
finish() {
  "$close" "$win"
  # Typed text is handled one key at a time, each with its frame: after a storm the
  # program may need a while to work through what was sent before it sees the close.
  for _ in $(seq 1200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "the program did not exit within a minute of close"
  local status=0
  wait "$app" || status=$?
  app=""
  [ "$status" = 0 ] || fail "exit status $status"
  if grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|QPainter|Recursive' "$work/err"; then
    fail "the program reported errors"
  fi
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

start
click 776 529  # Simulation
sleep 0.3

RANDOM=20261215
keys=(Tab shift+Tab Up Down space Return KP_Enter BackSpace Delete Home End Escape ctrl+a
      ctrl+z ctrl+v 1 7 0 minus plus dollar x a F1 alt+F4 ctrl+q Page_Up Page_Down)
texts=("Größe" "Straße" "ßöäü€" "12x" '$1F' " -150x" "  7" "2147483648" "0x7FFFFFFF" "Ω≈ç√∫")
long=("$(printf '9%.0s' $(seq 400))" "$(printf 'x%.0s' $(seq 300))" "$(printf 'ä%.0s' $(seq 30))")
printf '12\n34\r\n\n$FF\n' | xclip -selection clipboard -i &
events=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  batch=()
  for _ in $(seq 100); do
    roll=$((RANDOM % 100))
    if [ "$roll" -lt 55 ]; then
      batch+=(mousemove --window "$win" $((RANDOM % 1006)) $((RANDOM % 560)) click --delay 0 1)
    elif [ "$roll" -lt 94 ]; then
      batch+=(key --delay 0 "${keys[RANDOM % ${#keys[@]}]}")
    elif [ "$roll" -lt 99 ] || [ $((RANDOM % 4)) != 0 ]; then
      batch+=(type --delay 0 "${texts[RANDOM % ${#texts[@]}]}")
    else
      batch+=(type --delay 0 "${long[RANDOM % ${#long[@]}]}")
    fi
    events=$((events + 1))
  done
  xdotool "${batch[@]}" >/dev/null 2>&1 || true
  kill -0 "$app" 2>/dev/null || fail "the program died during the storm"
done
echo "storm: $events events in $seconds s"

# Still drawing: showing or hiding the polygon, or the animation, changes the picture.
import -window "$win" "$work/a.png"
click 543 534  # the box of "Polygon zeichnen"
changed=0
for _ in $(seq 60); do
  sleep 0.5
  import -window "$win" "$work/b.png"
  changed=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1) || true
  [ "$changed" != 0 ] && break
done
[ "$changed" != 0 ] || fail "the picture no longer changes"
finish
echo "closed cleanly after the storm"

for i in $(seq "$closings"); do
  start
  click 776 529
  sleep "0.$((RANDOM % 6 + 1))"
  finish
done
echo "closed cleanly $closings times while animating"

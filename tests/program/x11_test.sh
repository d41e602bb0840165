#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on a real X server: its window, a click on "Simulation", the
# animation on screen, a click on "Abbruch", and a clean exit on close.
# Usage: x11_test.sh PROGRAM X11_CLOSE
set -euo pipefail
program=$1
close=$2
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
# shellcheck source=pictures.sh
. "$(dirname "$0")/pictures.sh"
trap 'end_session "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_xserver "$work" || fail "Xvfb did not start"

shot() { import -window "$win" "$work/$1.png"; }
# The button "Simulation" / "Abbruch", cut out of a picture.
button_of() { convert "$work/$1.png" -crop 113x25+720+513 +repage "$work/$1-button.png"; }

"$program" >"$work/out" 2>&1 &
app=$!
await_window || fail "no window named Kantenroller"
# Its first frame is on screen once the ground line is.
await 30 eval 'shot start && [ "$(ground_width "$work/start.png")" = 1006 ]' \
  || fail "no ground line drawn"

info=$(xwininfo -id "$win")
grep -q 'Width: 1006$' <<<"$info" || fail "width is not 1006: $info"
grep -q 'Height: 560$' <<<"$info" || fail "height is not 560: $info"
# Centred on the 1280 x 1024 screen.
grep -q 'Absolute upper-left X:  137$' <<<"$info" || fail "not centred: $info"
grep -q 'Absolute upper-left Y:  232$' <<<"$info" || fail "not centred: $info"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 1006 by 560' <<<"$hints" || fail "no fixed minimum: $hints"
grep -q 'program specified maximum size: 1006 by 560' <<<"$hints" || fail "no fixed maximum: $hints"

click_button1() { xdotool mousemove --window "$win" 776 529 click 1; }

click_button1
# Running once the polygon has moved; then it goes on moving and the curve grows.
await 30 eval 'shot a && [ "$(fill_left "$work/a.png")" -gt "$(fill_left "$work/start.png")" ]' \
  || fail "the polygon did not start moving"
await 30 eval 'shot b && [ "$(fill_left "$work/b.png")" -gt "$(fill_left "$work/a.png")" ]' \
  || fail "the polygon did not move: $(fill_left "$work/a.png") -> $(fill_left "$work/b.png")"
await 30 eval 'shot b &&
  [ "$(curve_pixels "$work/b.png")" -gt "$(curve_pixels "$work/a.png")" ]' \
  || fail "the curve did not grow"
echo "running: polygon's left edge $(fill_left "$work/a.png") -> $(fill_left "$work/b.png")," \
  "curve $(curve_pixels "$work/a.png") -> $(curve_pixels "$work/b.png") pixels"

# Stopped once the button no longer reads "Abbruch": the caption changes with the timer.
shot b
button_of b
click_button1
await 30 eval 'shot c && button_of c &&
  [ "$(differing_pixels "$work/b-button.png" "$work/c-button.png")" != 0 ]' \
  || fail "the button did not change after the click on Abbruch"
sleep 0.7
shot d
changed=$(differing_pixels "$work/c.png" "$work/d.png")
[ "$changed" = 0 ] || fail "the picture changed after Abbruch ($changed pixels)"

"$close" "$win"
status=0
await_exit 30 || fail "the program did not exit after close"
wait "$app" || status=$?
app=""
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/out")"
echo "x11 test passed"

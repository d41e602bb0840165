#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the window appears under a window manager (openbox): its frame, title bar
# included, centred on a screen it fits, and at the top-left of one it does not fit, so
# that the title bar and close button can be reached.
# Usage: placement_test.sh PROGRAM X11_CLOSE
set -euo pipefail
program=$1
close=$2
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# One screen: SIZE, Qt's scale factor, and "centred" or "corner".
check() {
  local screen=$1 scale=$2 expected=$3
  work=$(mktemp -d)
  trap 'end_session "$work"' RETURN
  start_xserver "$work" "$screen" || fail "Xvfb did not start"
  start_window_manager || fail "openbox did not start"
  QT_SCALE_FACTOR=$scale "$program" >"$work/out" 2>&1 &
  app=$!
  await_window || fail "no window named Kantenroller: $(cat "$work/out")"
  # The frame extents are known once openbox has framed the window.
  local extents=""
  await 60 eval 'extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n "s/.* = //p")
    [ -n "$extents" ]' || fail "openbox did not frame the window"
  # The program moves its window once it knows the frame: wait for it to settle.
  local info previous=""
  info=$(xwininfo -id "$win")
  until [ "$info" = "$previous" ]; do
    previous=$info
    sleep 0.5
    info=$(xwininfo -id "$win")
  done
  local left right top bottom x y width height
  IFS=', ' read -r left right top bottom <<<"$extents"
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  local screen_width=${screen%x*} screen_height=${screen#*x}
  local gap_left=$((x - left)) gap_top=$((y - top))
  local gap_right=$((screen_width - x - width - right))
  local gap_bottom=$((screen_height - y - height - bottom))
  echo "$screen at scale $scale: window ${width}x${height}, frame $extents;" \
    "gaps left $gap_left right $gap_right top $gap_top bottom $gap_bottom"
  case $expected in
    centred)
      [ $((gap_left - gap_right)) -ge -1 ] && [ $((gap_left - gap_right)) -le 1 ] \
        || fail "not centred across"
      [ $((gap_top - gap_bottom)) -ge -1 ] && [ $((gap_top - gap_bottom)) -le 1 ] \
        || fail "not centred down"
      ;;
    corner)
      [ "$gap_left" = 0 ] && [ "$gap_top" = 0 ] || fail "the frame is not at the top-left"
      ;;
  esac
  "$close" "$win"
  local status=0
  await_exit 30 || fail "the program did not exit after close"
  wait "$app" || status=$?
  app=""
  [ "$status" = 0 ] || fail "exit status $status: $(cat "$work/out")"
}

check 1024x768 1 centred
check 800x600 1 corner
check 1280x1024 1.5 corner
echo "placement test passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program natively on Wayland: Weston (no server-side decorations) runs inside
# Xvfb with its X11 back end, so that xdotool can click and drag on the program's own
# title strip. It must start and draw, survive clicks, a double click and a drag on the
# strip, follow the compositor's own maximise and full-screen shortcuts and come back to
# its size, and end with status 0 when closed with the strip's close button.
# Usage: wayland_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
trap 'kill "${weston:-}" 2>/dev/null || true; end_session "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  grep -B2 -A14 "Direct leak" "$work/out" >&2 || tail -n 30 "$work/out" >&2 || true
  exit 1
}

strip=30                  # the height of the program's title strip
strip_colour='rgb(225,229,235)'

start_xserver "$work" 1280x1024 || fail "Xvfb did not start"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --use-pixman --socket=kantenroller-test --width=1280 \
  --height=1000 --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
await 30 test -S "$XDG_RUNTIME_DIR/kantenroller-test" || fail "weston did not start"

# Under the sanitizers, without Qt's EGL buffers: the program draws into shared memory,
# and Mesa's driver, which Qt loads for OpenGL windows the program never makes, leaks a
# buffer in a library it unloads before the leak report, where no suppression can name it.
[ -z "${LSAN_OPTIONS:-}" ] || export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kantenroller-test "$program" \
  >"$work/out" 2>&1 &
app=$!

alive() { kill -0 "$app" 2>/dev/null || fail "the program ended: $1"; }
# The box WxH+X+Y of the pixels of one colour on the screen.
box_of() {
  convert "$work/screen.png" -fill black +opaque "$1" -format '%@' info: 2>/dev/null
}
# Whether the window is WIDTH wide, its drawing area drawn as wide (the ground line) and
# its title strip along its top, or none at all with "no strip", and, where given, its
# strip's top-left corner at AT (X,Y); sets x and y to that corner.
window_is() {
  local width=$1 strip_box ground_box
  import -window root "$work/screen.png"
  strip_box=$(box_of "$strip_colour")
  ground_box=$(box_of 'rgb(0,0,255)')
  last_seen="title strip $strip_box, ground line $ground_box"
  if [ "${2:-}" = "no strip" ]; then
    [[ $ground_box =~ ^$width"x" && ( -z $strip_box || $strip_box =~ ^0x0 ) ]]
    return
  fi
  # The strip's match last: its groups are the ones kept.
  [[ $ground_box =~ ^$width"x" && $strip_box =~ ^$width"x"$strip"+"([0-9]+)"+"([0-9]+)$ ]] \
    || return 1
  [ -z "${2:-}" ] || [ "${BASH_REMATCH[1]},${BASH_REMATCH[2]}" = "$2" ] || return 1
  x=${BASH_REMATCH[1]}
  y=${BASH_REMATCH[2]}
}
# Waits for that state: the program may be slow to follow on a busy machine.
await_window_width() {
  await 60 window_is "$@" || fail "the window is not ${1} wide${2:+ ($2)} ($last_seen)"
}

await_window_width 1006
convert "$work/screen.png" -crop "1006x497+$x+$((y + strip))" +repage \
  -fill black +opaque 'rgb(255,255,192)' -format '%@' info: | grep -q '^[0-9]' \
  || fail "no polygon drawn"
echo "window at $x,$y, its frame drawn"

# Weston's X11 back end moves its pointer by the differences between X's motion events.
# At start-up its pointer often sits in the screen's corner while X's is in the middle,
# so the clicks below landed on its panel's button, which opened terminals over the
# window. Out of Weston's window (the screen is 24 rows taller) and back in, X says
# where the pointer entered, and Weston puts its pointer there.
xdotool mousemove 640 1012
sleep 0.1
xdotool mousemove $((x + 300)) $((y + strip / 2))
sleep 0.1

# Pressed and released as a hand does, a tenth of a second apart: the press starts the
# compositor's move of the window, and with both in one instant the check after the
# double click failed now and then on a slow machine.
# The pointer is let settle first.
click_strip() {
  xdotool mousemove $((x + 300)) $((y + strip / 2))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
click_strip
sleep 0.3
alive "after a click on the title strip"
click_strip
sleep 0.08
click_strip
sleep 0.5
alive "after a double click on the title strip"
await_window_width 1006
echo "double click: still 1006 wide"

from_x=$x from_y=$y
xdotool mousemove $((x + 300)) $((y + strip / 2))
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do
  sleep 0.1
  xdotool mousemove $((x + 300 - 15 * step)) $((y + strip / 2 + 10 * step))
done
sleep 0.1
xdotool mouseup 1
alive "after a drag of the title strip"
await_window_width 1006 "$((from_x - 60)),$((from_y + 40))"
echo "dragged to $x,$y"

xdotool key super+shift+m
sleep 0.5
alive "after the compositor's maximise"
await_window_width 1280
echo "maximised by the compositor: the window and its drawing area take the whole width"
xdotool key super+shift+m
sleep 0.5
alive "after the compositor's restore"
await_window_width 1006
echo "restored: 1006 wide again"
xdotool key super+shift+f
sleep 0.5
alive "after the compositor's full screen"
await_window_width 1280 "no strip"
echo "full screen: the whole width, no title strip"
xdotool key super+shift+f
sleep 0.5
alive "after leaving full screen"
await_window_width 1006
echo "back from full screen: 1006 wide"

# The close button lights up under the pointer once the window takes the pointer there
# again after full screen; only then does a click test the button. The pointer is nudged
# each look, as a compositor may only pass on a motion.
close_x=$((x + 1006 - 15)) close_y=$((y + strip / 2)) nudge=0
close_lit() {
  nudge=$((1 - nudge))
  xdotool mousemove $((close_x - nudge)) "$close_y"
  sleep 0.1
  import -window root "$work/screen.png"
  [[ $(box_of 'rgb(196,43,28)') =~ ^[1-9] ]]
}
await 60 close_lit || fail "the close button does not light up under the pointer"
xdotool click 1
await_exit 30 || fail "the close button did not end the program"
status=0
wait "$app" || status=$?
app=""
[ "$status" = 0 ] || fail "exit status $status"
if grep -qiE 'protocol error|runtime error|AddressSanitizer' "$work/out"; then
  fail "the program reported errors"
fi
echo "wayland test passed"

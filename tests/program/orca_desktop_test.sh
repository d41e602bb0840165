#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a blind user hears it with Orca, keys only (xdotool), on a private X
# server: each control's name, role word and value as Tab walks them, then the picture
# with its description; a value stepped with Up, and the picture told after it; a check
# box's state; "Abbruch" once the simulation runs and "Simulation" once it stops, and
# nothing said while it rolls; a number typed out of range, and what is drawn instead.
# Prints what Orca said, step by step. Usage: orca_desktop_test.sh PROGRAM X11_CLOSE
set -euo pipefail
program=$1
close=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KANTENROLLER_ORCA_SESSION:-}" ]; then
  export KANTENROLLER_ORCA_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$here/../../scripts/xserver.sh"
# shellcheck source=orca_session.sh
. "$here/orca_session.sh"
# shellcheck source=sound_server.sh
. "$here/sound_server.sh"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
trap 'end_orca; stop_sound_server; [ -n "${KANTENROLLER_KEEP:-}" ] && cp -r "$work" /tmp/orca-kept; end_session "$work"' EXIT

start_xserver "$work" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
start_orca "$work" || { echo "FAIL: Orca did not start: $(tail -5 "$work/orca.out")" >&2; exit 1; }
# The program's sound, for Alt+T, plays into a server of the test's own.
start_sound_server "$work" || { echo "FAIL: PulseAudio did not start" >&2; exit 1; }
mark_said
# As a desktop's accessibility setting would have it; AT_SPI_BUS_ADDRESS would keep Qt
# from registering.
unset AT_SPI_BUS_ADDRESS
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/out" 2>&1 &
app=$!
await_window || { echo "FAIL: no window named Kantenroller" >&2; exit 1; }
xdotool windowfocus --sync "$win"

# Presses a key, then waits for Orca to say what matches; says what it said meanwhile.
step() {
  local name=$1 key=$2 pattern=$3
  mark_said
  [ -z "$key" ] || xdotool key --clearmodifiers "$key"
  await_said 10 "$pattern" || fail "$name: Orca did not say /$pattern/"
  # What follows the answer within a moment belongs to it.
  sleep 0.5
  echo "--- $name"
  said_since | sed 's/^/    /'
}
# Nothing said that matches, in what the last step heard.
unsaid() {
  if said_since | grep -qE -- "$2"; then fail "$1: Orca said /$2/"; fi
}

step "the window opens" "" 'Größe 70 spin button'
unsaid "the window opens" 'selected'

# Tab walks every control, then the picture, and comes back to the first.
step "Tab" Tab 'Eckenzahl 4 spin button'
unsaid "Tab to Eckenzahl" 'selected|unselected'
step "Tab" Tab 'Verschiebung 50 spin button'
unsaid "Tab to Verschiebung" 'selected|unselected'
step "Tab" Tab 'Kurve zeichnen check box checked'
unsaid "Tab to Kurve zeichnen" 'selected|unselected'
step "Tab" Tab 'Polygon zeichnen check box checked'
step "Tab" Tab 'Simulation push button'
step "Tab" Tab 'Zurücksetzen push button'
step "Tab" Tab 'Zeichenfläche image'
said_since | grep -qE 'Ein regelmäßiges Vieleck mit 4 Ecken und der Größe 70' \
  || fail "the picture's stop: its description not said"
for curve in 'F zeichnet 4 Bögen, einen um jede Ecke' 'bleibt über der Grundlinie, 20 bis 139 Pixel hoch' \
  'Alt\+T schaltet den Ton der Kurve ein und aus'; do
  said_since | grep -qE "$curve" || fail "the picture's stop: /$curve/ not said"
done
# The curve's sound on and off, on the picture's stop.
step "Alt+T" alt+t 'Ton an'
step "Alt+T" alt+t 'Ton aus'

step "Tab" Tab 'Größe 70 spin button'

# Up on the field: the new value, and once the number stands the picture it draws.
step "Up" Up '^71$'
mark_said
await_said 10 'Vieleck mit 4 Ecken und der Größe 71' || fail "Up: the picture not told after the value"
echo "--- the picture told"
said_since | sed 's/^/    /'

# A check box: Shift+Tab back to "Polygon zeichnen" (past the picture, the buttons), Space.
step "Shift+Tab" shift+Tab 'Zeichenfläche image'
step "Shift+Tab" shift+Tab 'Zurücksetzen push button'
step "Shift+Tab" shift+Tab 'Simulation push button'
step "Shift+Tab" shift+Tab 'Polygon zeichnen check box checked'
step "Space" space 'not checked'
mark_said
await_said 10 'das Vieleck ist ausgeblendet' || fail "Space: the picture not told after the box's state"
echo "--- the picture told"
said_since | sed 's/^/    /'
step "Space" space '^checked'
mark_said
await_said 10 'Zu sehen sind das Vieleck und die Kurve' || fail "Space: the picture not told after the box's state"

# Started and stopped: the button's new name said, and nothing while it rolls.
step "Tab" Tab 'Simulation push button'
step "Space starts" space 'Abbruch'
mark_said
sleep 3
echo "--- three seconds rolling"
said_since | sed 's/^/    /'
[ -z "$(said_since)" ] || fail "while rolling Orca said: $(said_since | tr '\n' ' ')"
step "Space stops" space '^Simulation'

# A number typed out of range: what is drawn instead, once it stands.
for _ in 1 2 3 4; do xdotool key --clearmodifiers shift+Tab; sleep 0.3; done
step "Shift+Tab to Größe" shift+Tab 'Größe 71 spin button'
mark_said
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 150 500
await_said 10 '500 liegt über 160; gezeichnet wird 160' || fail "500 typed: out of range not said"
echo "--- 500 typed"
said_since | sed 's/^/    /'

"$close" "$win"
await_exit 30 || fail "the program did not exit after close"
if [ "$failed" != 0 ]; then
  echo "--- Orca's own messages, last lines:" >&2
  tail -20 "$work/orca.out" >&2
  exit 1
fi
echo "Orca test passed"

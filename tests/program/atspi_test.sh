#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program as a screen reader meets it, through AT-SPI (atspi_client.py):
# the tree with roles, names, values and states, and each control worked through its
# Action, Value and EditableText alone; after each act the drawing area shows the same
# pixels as a second program given the click or the typing that act stands for.
# Usage: atspi_test.sh PROGRAM X11_CLOSE
# Runs in a D-Bus session of its own (dbus-run-session), with its own accessibility bus.
set -euo pipefail
program=$1
close=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KANTENROLLER_ATSPI_SESSION:-}" ]; then
  export KANTENROLLER_ATSPI_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$here/../../scripts/xserver.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
bus=""
clicked=""
clicked_xvfb=""
trap 'kill ${bus:-} ${clicked:-} ${clicked_xvfb:-} 2>/dev/null || true; end_session "$work"' EXIT

# The program that is clicked, on an X server of its own, so that nothing covers it.
mkdir -p "$work/clicked" "$work/read"
start_xserver "$work/clicked" || fail "Xvfb did not start"
clicked_display=$DISPLAY clicked_xvfb=$xvfb xvfb=""
"$program" >"$work/clicked.out" 2>&1 &
clicked=$!
# The program a screen reader works, on another.
start_xserver "$work/read" || fail "Xvfb did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.out" 2>&1 &
bus=$!
# Qt registers with the accessibility bus it finds through the session's, without a
# desktop's setting; AT_SPI_BUS_ADDRESS in its environment would keep it from registering.
unset AT_SPI_BUS_ADDRESS
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/out" 2>&1 &
app=$!
await_window || fail "no window named Kantenroller"
read_win=$win
DISPLAY=$clicked_display await_window || fail "no clicked window named Kantenroller"
clicked_win=$win

KANTENROLLER_READ_DISPLAY=$DISPLAY KANTENROLLER_READ_WINDOW=$read_win KANTENROLLER_READ_PID=$app \
  KANTENROLLER_CLICKED_DISPLAY=$clicked_display KANTENROLLER_CLICKED_WINDOW=$clicked_win \
  KANTENROLLER_WORK=$work /usr/bin/python3 "$here/atspi_client.py" \
  || fail "the screen reader's client failed; the program said: $(cat "$work/out")"

"$close" "$read_win"
await_exit 30 || fail "the program did not exit after close"
echo "AT-SPI test passed"

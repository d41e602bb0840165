# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts and tests that run the program on a private X server.
#   start_xserver WORKDIR [WIDTHxHEIGHT]  starts Xvfb (pid in $xvfb) and exports DISPLAY
#   start_window_manager                  starts openbox on it (pid in $wm)
#   await_window                          sets $win to the visible window "Kantenroller"
#   end_session WORKDIR                   ends the program ($app), openbox and Xvfb, removes
#                                         WORKDIR
#   await SECONDS COMMAND...              runs COMMAND until it succeeds or SECONDS pass
#   await_exit SECONDS                    waits for the program ($app) to end
# The starting and waiting ones return non-zero when nothing appears in time. They wait
# for a state, never for a set time or number of tries, and their bounds are generous:
# a busy machine makes them wait longer, not fail.

await() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

await_exit() {
  await "$1" eval '! kill -0 "$app" 2>/dev/null'
}

start_xserver() {
  local work=$1 screen=${2:-1280x1024}
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
  xvfb=$!
  await 30 test -s "$work/display" || return 1
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  await 30 eval '[[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *window* ]]' \
    || return 1
  # openbox says it runs before it manages new windows: a window mapped in between is
  # left unmapped.
  sleep 1
}

await_window() {
  win=""
  await 60 eval 'win=$(xdotool search --onlyvisible --name "^Kantenroller\$" 2>/dev/null | head -1)
    [ -n "$win" ]'
}

end_session() {
  kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$1"
}

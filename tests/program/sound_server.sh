# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that play the curve's sound: a PulseAudio server of the test's own,
# reached by nobody else, with only a sink named "curve" that plays nowhere; its monitor
# records what reaches it.
#   start_sound_server WORK   starts it and points PULSE_SERVER at it
#   stop_sound_server         ends it
sound_server=
start_sound_server() {
  local work=$1
  mkdir -p "$work/sound"
  export PULSE_SERVER=unix:$work/sound/native
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    --load="module-native-protocol-unix socket=$work/sound/native auth-anonymous=1" \
    --load="module-null-sink sink_name=curve rate=44100 channels=2" 2>"$work/sound/server.log" &
  sound_server=$!
  local _
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && { pactl set-default-sink curve; return 0; }
    sleep 0.1
  done
  cat "$work/sound/server.log" >&2
  return 1
}
stop_sound_server() {
  [ -n "$sound_server" ] && kill "$sound_server" 2>/dev/null
  [ -n "$sound_server" ] && wait "$sound_server" 2>/dev/null
  sound_server=
  return 0
}

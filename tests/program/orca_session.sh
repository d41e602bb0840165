# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, after scripts/xserver.sh, by the tests that hear the program as a screen reader
# user does: Debian's Orca with a speech-dispatcher of the test's own, in the D-Bus session
# the test runs in (dbus-run-session), on its X server. What Orca speaks is read from its
# debug file, where every string it hands to speech-dispatcher appears in order.
#   start_orca WORKDIR        the accessibility bus, speech-dispatcher (espeak-ng into ALSA's
#                             null device) and Orca, with fresh settings folders, waiting
#                             until Orca says it is on; pids in $atspi_bus, $speech, $orca
#   mark_said                 from now on: what await_said and said_since look at
#   await_said SECONDS REGEX  waits until Orca has said something matching since the mark
#   said_since                what Orca has said since the mark, a line each
#   end_orca                  ends Orca, speech-dispatcher and the bus
# One Orca per user runs at a time: the tests that start one run alone (RUN_SERIAL), and
# none asks Orca to replace another (orca --replace ends every Orca of the user).

orca_work=""
said_from=0

start_orca() {
  orca_work=$1
  mkdir -p "$orca_work/runtime" "$orca_work/speech" "$orca_work/home" "$orca_work/config" \
    "$orca_work/data" "$orca_work/cache"
  chmod 700 "$orca_work/runtime"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$orca_work/bus.out" 2>&1 &
  atspi_bus=$!
  # Its own configuration: espeak-ng, into ALSA's null device; its socket in the test's
  # runtime folder, where Orca's client looks for it.
  cp -r /etc/speech-dispatcher/. "$orca_work/speech/"
  sed -i -e 's/^#* *DefaultModule .*/DefaultModule espeak-ng/' \
    -e 's/^#* *AudioOutputMethod .*/AudioOutputMethod "alsa"/' \
    -e 's/^#* *AudioALSADevice .*/AudioALSADevice "null"/' "$orca_work/speech/speechd.conf"
  export XDG_RUNTIME_DIR=$orca_work/runtime
  # It ends at once where its locale is not installed.
  LANG=C.UTF-8 LC_ALL=C.UTF-8 speech-dispatcher -s -t 0 -C "$orca_work/speech" \
    >"$orca_work/speech.out" 2>&1 &
  speech=$!
  # Orca writes its debug file through a buffer: a few lines of Python have it flush each
  # line, so that what it speaks can be read while it runs.
  cat >"$orca_work/orca_flushed.py" <<'PY'
import sys
import orca.debug as debug
_println = debug.println
def println(level, text="", timestamp=False):
    _println(level, text, timestamp)
    if debug.debugFile:
        debug.debugFile.flush()
debug.println = println
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
with open("/usr/bin/orca") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), {"__name__": "__main__"})
PY
  : >"$orca_work/orca.debug"
  HOME=$orca_work/home XDG_CONFIG_HOME=$orca_work/config XDG_DATA_HOME=$orca_work/data \
    XDG_CACHE_HOME=$orca_work/cache /usr/bin/python3 "$orca_work/orca_flushed.py" \
    --debug-file="$orca_work/orca.debug" >"$orca_work/orca.out" 2>&1 &
  orca=$!
  said_from=0
  await_said 60 'Screen reader on'
}

# What Orca has handed to speech-dispatcher, each utterance a line, its markup taken out.
all_said() {
  grep -a "SPEECH DISPATCHER: Speaking '" "$orca_work/orca.debug" 2>/dev/null \
    | sed -e "s/^.*SPEECH DISPATCHER: Speaking '//" -e "s/' *$//" -e 's/<[^>]*>//g' -e 's/  */ /g'
}

mark_said() {
  said_from=$(all_said | wc -l)
}

said_since() {
  all_said | tail -n +"$((said_from + 1))"
}

await_said() {
  local seconds=$1 pattern=$2
  await "$seconds" eval 'said_since | grep -qE -- "$pattern"'
}

end_orca() {
  kill "${orca:-}" "${speech:-}" "${atspi_bus:-}" 2>/dev/null || true
}

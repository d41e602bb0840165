#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The curve's real sound on Linux: a PulseAudio server of the test's own with a null sink,
# the system's sound output (sound_probe, the window's ticks) playing into it, parec
# recording the sink's monitor. The pitch of each 50 ms of the recording follows F's
# height within a semitone, and the balance of left and right follows F across the
# picture. Prints ten windows side by side. Usage: sound_test.sh SOUND_PROBE
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
recorder=
# shellcheck source=sound_server.sh
. "$here/sound_server.sh"
cleanup() {
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
  stop_sound_server
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work
start_sound_server "$work" || fail "PulseAudio did not start"

parec -d curve.monitor --format=float32le --rate=44100 --channels=2 --latency-msec=10 >"$work/recording.raw" &
recorder=$!
sleep 0.5
"$probe" 70 4 50 400 "$work/asked.txt" || fail "the sound output did not start"
sleep 0.5
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=

/usr/bin/python3 - "$work/recording.raw" "$work/asked.txt" <<'PY'
import array, math, sys

rate = 44100
with open(sys.argv[1], 'rb') as raw:
    data = raw.read()
samples = array.array('f')
samples.frombytes(data[: len(data) // 8 * 8])
left, right = samples[0::2], samples[1::2]
asked = [tuple(float(x) for x in line.split()) for line in open(sys.argv[2])]
if not asked:
    sys.exit('FAIL: nothing asked')
# Where the recording's sound starts; the sink's monitor may start late, and the output
# runs a few blocks behind: the two are lined up by the lag that fits best.
start = next((i for i in range(len(left)) if abs(left[i]) + abs(right[i]) > 0.01), None)
if start is None:
    sys.exit('FAIL: the recording is silent')
window = rate // 20
step = rate // 100

def measured(at):
    """The pitch by upward zero crossings, and the pan from the channels' levels."""
    mono = [left[i] + right[i] for i in range(at, at + window)]
    ups = [i for i in range(1, window) if mono[i - 1] < 0 <= mono[i]]
    pitch = (len(ups) - 1) * rate / (ups[-1] - ups[0]) if len(ups) > 2 else 0
    l = math.sqrt(sum(left[i] ** 2 for i in range(at, at + window)) / window)
    r = math.sqrt(sum(right[i] ** 2 for i in range(at, at + window)) / window)
    return pitch, math.atan2(r, l) * 4 / math.pi - 1

# Every 10 ms of the recording, heard over the 50 ms from there.
heard = [measured(at) for at in range(start, len(left) - window, step)]

def expected(ms):
    """What was asked over 50 ms from ms on: the mean of its ticks' pitch and pan."""
    inside = [a for a in asked if ms <= a[0] - asked[0][0] < ms + 50]
    # A tick as the polygon tips is a burst of its own pitch: those windows say nothing of F.
    if len(inside) < 4 or any(a[4] for a in asked if ms - 30 <= a[0] - asked[0][0] < ms + 50):
        return None
    return (math.exp(sum(math.log(a[1]) for a in inside) / len(inside)), sum(a[2] for a in inside) / len(inside))

wanted = [(ms, expected(ms)) for ms in range(0, int(asked[-1][0] - asked[0][0]), 50)]
wanted = [(ms, want) for ms, want in wanted if want]

def compare(lag):
    """The windows with the recording lag steps of 10 ms behind the asking."""
    rows = []
    for ms, want in wanted:
        index = ms // 10 - lag
        if 0 <= index < len(heard) and heard[index][0] > 0:
            pitch, pan = heard[index]
            rows.append((ms, want[0], pitch, abs(12 * math.log2(pitch / want[0])), want[1], pan))
    return rows

def misfit(rows):
    if len(rows) < len(wanted) // 2:
        return float('inf')
    return sum(row[3] + 10 * abs(row[5] - row[4]) for row in rows) / len(rows)

lag = min(range(-150, 151), key=lambda lag: misfit(compare(lag)))
# The sound's edges, where a window holds part silence, are not F's.
rows = compare(lag)[1:-1]
if len(rows) < 30:
    sys.exit(f'FAIL: only {len(rows)} windows heard')
worst_pitch = max(row[3] for row in rows)
worst_pan = max(abs(row[5] - row[4]) for row in rows)
print(f"the recording lined up {lag * 10} ms into the run (the sink's monitor starts late); {len(rows)} windows of 50 ms")
print('   ms   asked Hz   heard Hz   off (semitones)   asked pan   heard pan')
for row in rows[:: max(1, len(rows) // 10)][:10]:
    print('%5d %10.1f %10.1f %17.2f %11.3f %11.3f' % row)
if worst_pitch > 1:
    sys.exit(f"FAIL: a window is {worst_pitch:.2f} semitones off F's height")
if worst_pan > 0.1:
    sys.exit(f"FAIL: a window's balance is {worst_pan:.3f} off F's place")
print(f'every window within {worst_pitch:.2f} semitones and {worst_pan:.3f} of pan')
PY

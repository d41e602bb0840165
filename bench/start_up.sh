#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start against a bare Qt window's: the time from starting each to its
# first frame shown (the mark both write when KANTENROLLER_MARK_FIRST_FRAME is set), in
# alternating pairs, on a private Xvfb with openbox; with --wine, the Windows builds under
# Wine on the same, its server kept running so that neither pays for starting it.
# Usage: bench/start_up.sh [--wine] PROGRAM BARE [PAIRS]
#   X11:  bench/start_up.sh build/release/app/kantenroller build/release/bench/bare_start 21
#   Wine: bench/start_up.sh --wine build/windows/kantenroller.exe build/windows/bench/bare_start.exe 21
#         (after cmake --preset windows -DKANTENROLLER_BENCH=ON && cmake --build --preset windows)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=()
if [ "${1:-}" = --wine ]; then
  runner=(bash "$here/../scripts/windows/wine.sh")
  shift
fi
program=$1
bare=$2
pairs=${3:-21}
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$here/../scripts/xserver.sh"
trap 'if [ ${#runner[@]} -gt 0 ]; then /usr/lib/wine/wineserver -k 2>/dev/null || true; fi; end_session "$work"' EXIT
start_xserver "$work" || { echo "Xvfb did not start" >&2; exit 1; }
start_window_manager || { echo "openbox did not start" >&2; exit 1; }
if [ ${#runner[@]} -gt 0 ]; then
  export WINEPREFIX=${WINEPREFIX:-$here/../build/windows/wine}
  # As scripts/windows.sh starts it: its services up first, then one server for all.
  "${runner[@]}" cmd /c exit >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  /usr/lib/wine/wineserver -p
  "${runner[@]}" cmd /c exit >/dev/null 2>&1
fi

# Milliseconds from starting the command to its mark; the command is ended then.
first_frame() {
  local started line
  started=$EPOCHREALTIME
  coproc STARTING { KANTENROLLER_MARK_FIRST_FRAME=1 exec "${runner[@]}" "$@" 2>&1 >/dev/null; }
  while IFS= read -r -t 60 line <&"${STARTING[0]}"; do
    if [[ $line == *"first frame shown"* ]]; then
      local ended=$EPOCHREALTIME
      kill "$STARTING_PID" 2>/dev/null || true
      wait "$STARTING_PID" 2>/dev/null || true
      awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'
      return 0
    fi
  done
  echo "$1 showed no first frame within 60 s" >&2
  kill "$STARTING_PID" 2>/dev/null || true
  return 1
}

# Once each first, unmeasured: the files are then in the page cache for both alike.
first_frame "$program" >/dev/null
first_frame "$bare" >/dev/null
programs=() bares=() ratios=()
for pair in $(seq "$pairs"); do
  p=$(first_frame "$program")
  b=$(first_frame "$bare")
  programs+=("$p") bares+=("$b")
  ratios+=("$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f\n", p / b }')")
  echo "pair $pair: program $p ms, bare window $b ms, ratio ${ratios[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
quartiles() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s, %s", v[int(NR / 4 + 1)], v[int(3 * NR / 4 + 0.5)] }'
}
echo "median first frame: program $(median "${programs[@]}") ms, bare window $(median "${bares[@]}") ms"
echo "median ratio program / bare window: $(median "${ratios[@]}") (quartiles $(quartiles "${ratios[@]}"))"

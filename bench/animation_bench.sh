#!/usr/bin/env bash
# Runs animation_bench on a private Xvfb. Usage: animation_bench.sh PROGRAM [SECONDS]
set -euo pipefail
program=$1
seconds=${2:-10}
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$program" "$seconds"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_bench on a private Xvfb with a window manager (openbox), which minimises
# the window for real. Usage: animation_bench.sh PROGRAM [SECONDS [PAIRS]]
set -euo pipefail
program=$1
seconds=${2:-10}
pairs=${3:-3}
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
trap 'kill "${wm:-}" 2>/dev/null || true; end_session "$work"' EXIT
start_xserver "$work" || { echo "Xvfb did not start" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
sleep 1
QT_QPA_PLATFORM=xcb "$program" "$seconds" "$pairs"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_bench on a private Xvfb with a window manager (openbox), which minimises
# the window for real. Usage: animation_bench.sh PROGRAM [SECONDS [PAIRS]]
set -euo pipefail
program=$1
seconds=${2:-1}
pairs=${3:-31}
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
trap 'end_session "$work"' EXIT
start_xserver "$work" || { echo "Xvfb did not start" >&2; exit 1; }
start_window_manager || { echo "openbox did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$program" "$seconds" "$pairs"

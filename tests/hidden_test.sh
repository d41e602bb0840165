#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window minimised for real, by a window manager (openbox) on a real X server: the
# hidden-window test run on Qt's X11 platform.
# Usage: hidden_test.sh APP_TESTS
set -euo pipefail
tests=$1
work=$(mktemp -d)
# shellcheck source=../scripts/xserver.sh
. "$(dirname "$0")/../scripts/xserver.sh"
trap 'kill "${wm:-}" 2>/dev/null || true; end_session "$work"' EXIT

start_xserver "$work" 1280x1024 || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
# openbox says it runs before it manages new windows.
sleep 1
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='HiddenWindow.*'

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window minimised for real, by a window manager (openbox) on a real X server: the
# hidden-window test run on Qt's X11 platform.
# Usage: hidden_test.sh APP_TESTS
set -euo pipefail
tests=$1
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
trap 'end_session "$work"' EXIT

start_xserver "$work" 1280x1024 || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
start_window_manager || { echo "openbox did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='HiddenWindow.*'

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's texts under qt6ct's dark colour scheme, on a real X server: the contrast
# test run with the palette that the qt6ct platform theme gives the program.
# Usage: qt6ct_test.sh APP_TESTS
set -euo pipefail
tests=$1
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$(dirname "$0")/../../scripts/xserver.sh"
trap 'end_session "$work"' EXIT

start_xserver "$work" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
mkdir -p "$work/config/qt6ct"
cat >"$work/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=qt6ct \
  "$tests" --gtest_filter='Palettes/Contrast.EveryTextIsReadable/Desktop:Palettes/Contrast.EveryControlsEdgeStandsOutFromThePanel/Desktop'

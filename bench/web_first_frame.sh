#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's first frame against a bare Qt window's, and its second visit against its
# first, in headless Chromium, in Firefox or in WebKitGTK (web/first_frame.mjs). Run after
# scripts/web.sh, whose builds and node modules it uses.
# Usage: bench/web_first_frame.sh [PAIRS [chromium|firefox|webkit [fast4g]]]   (fast4g: Chromium
# only, every visit through an emulated phone's network)
set -euo pipefail
cd "$(dirname "$0")/.."
bare=$(bash bench/web/bare_site.sh)
trap 'rm -rf "$bare"' EXIT
node bench/web/first_frame.mjs build/web "$bare" "$@"

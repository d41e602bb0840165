#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's main-thread time against a bare Qt window's in headless Chromium (web/cpu.mjs).
# Run after scripts/web.sh, whose builds and node modules it uses.
# Usage: bench/web_cpu.sh [PAIRS [SECONDS [phone]]]   ("phone": at a phone's viewport, fitted)
set -euo pipefail
cd "$(dirname "$0")/.."
bare=$(bash bench/web/bare_site.sh)
trap 'rm -rf "$bare"' EXIT
node bench/web/cpu.mjs build/web "$bare" "$@"

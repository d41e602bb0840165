#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts gzip and brotli copies beside the named files of a site folder, made once at the
# highest levels, for a server that sends them as they are (README, "Putting the page on
# a server").
# Usage: scripts/web/compress.sh SITE_FOLDER FILE...
set -euo pipefail
site=$1
shift
for file in "$@"; do
  gzip -9 -k -n -f "$site/$file"
  brotli -q 11 -k -f "$site/$file"
done

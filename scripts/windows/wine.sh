#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine in the build's own prefix, made on first use, with
# the settings the tests expect: Windows' fonts mapped to installed ones, and a font
# folder for Qt's offscreen platform. The prefix is WINEPREFIX, or build/windows/wine.
# Usage: scripts/windows/wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/../../build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Qt's offscreen platform, which the tests draw on, reads fonts from one folder on
# Windows: the DejaVu faces that fontconfig picks for the same tests on Linux.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/.kantenroller-ready" ]; then
  mkdir -p "$WINEPREFIX"
  # One prefix is made at a time, even when tests start side by side.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.kantenroller-ready" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    # Without Windows' own fonts Wine would draw the faces the program asks for with a
    # serif one: a sans face that is installed stands in for them.
    for face in "MS Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Verdana" "Tahoma" \
                "Segoe UI" "Arial"; do
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
        /d "DejaVu Sans" /f >/dev/null 2>&1
    done
    /usr/lib/wine/wineserver -w
    touch "$WINEPREFIX/.kantenroller-ready"
  fi
  exec 9>&-
fi
# Now and then Wine fails to start a program at all: it ends at once, with nothing on
# its output. Where KANTENROLLER_WINE_RETRY is set (the tests), such a run is tried once
# more; a program that ran and failed, whatever it printed, is never run again.
if [ -z "${KANTENROLLER_WINE_RETRY:-}" ]; then
  exec "$wine" "$@"
fi
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
"$wine" "$@" >"$output" 2>"$errors" || status=$?
if [ "$status" != 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ]; then
  echo "wine.sh: $1 ended with status $status and no output: Wine did not start it; once more" >&2
  status=0
  "$wine" "$@" >"$output" 2>"$errors" || status=$?
fi
cat "$output"
cat "$errors" >&2
exit "$status"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a staging folder and checks what a desktop reads from it,
# then builds the Debian package, installs it, starts the installed program and removes
# the package again. Usage: install_test.sh BUILD_DIR APP_ID "ICON_SIZES"
set -euo pipefail
build=$1
id=$2
icon_sizes=${3//;/ }
work=$(mktemp -d)
installed_here=""
cleanup() {
  [ -n "$installed_here" ] && dpkg -r kantenroller >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
stage=$work/stage/usr
for file in bin/kantenroller "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -f "$stage/$file" ] || fail "not installed: $file"
done
for size in $icon_sizes; do
  png="$stage/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $png is not ${size}x${size}"
done
desktop-file-validate "$stage/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q '^Name=Kantenroller$' "$stage/share/applications/$id.desktop" || fail "name"
echo "staged install: files, desktop entry and metainfo valid"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/kantenroller_*.deb)
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/kantenroller$' <<<"$contents" || fail "package lacks the program"
grep -q "./usr/share/applications/$id.desktop$" <<<"$contents" || fail "package lacks the desktop entry"
grep -q './usr/share/doc/kantenroller/copyright$' <<<"$contents" || fail "package lacks its licence"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "package does not depend on Qt"
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n || fail "package does not bring Qt's translations"
echo "package $(basename "$deb") built"

if [ "$(id -u)" != 0 ] || dpkg-query -W -f='${Status}' kantenroller 2>/dev/null | grep -q installed; then
  echo "not root, or a kantenroller package is installed already: install round trip skipped"
  exit 77
fi
installed_here=yes
dpkg -i "$deb" >/dev/null || fail "dpkg -i"
[ -x /usr/bin/kantenroller ] || fail "no /usr/bin/kantenroller after dpkg -i"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/kantenroller >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the installed program did not keep running (status $status)"
dpkg -r kantenroller >/dev/null || fail "dpkg -r"
installed_here=""
[ ! -e /usr/bin/kantenroller ] || fail "/usr/bin/kantenroller left after dpkg -r"
[ ! -e "/usr/share/applications/$id.desktop" ] || fail "desktop entry left after dpkg -r"
echo "package installed, started and removed cleanly"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build as a Windows user meets it, under Wine on a private X server: the
# portable exe starts and draws the same first frame as the Linux build (the letters
# "M" and "F" aside: Wine draws them with its own font rasteriser), animates, grows
# with the screen's scale, and ends with status 0 when closed; the installer installs
# silently for the user, with a Start menu entry and an uninstall key, the installed
# program starts, and the silent uninstall removes files, entry and key.
# Usage: windows_test.sh BUILD_DIR VERSION LINUX_PROGRAM X11_CLOSE
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
linux_program=$3
close=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$here/../../scripts/xserver.sh"
# shellcheck source=pictures.sh
. "$here/pictures.sh"
export WINEPREFIX=$work/wine
wine() { "$here/../../scripts/windows/wine.sh" "$@"; }
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; end_session "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/out" ] && tail -20 "$work/out" >&2; exit 1; }

start_xserver "$work" || fail "Xvfb did not start"
# The prefix is made before the clock of any wait below starts.
wine cmd /c exit >/dev/null 2>&1

shot() { import -window "$win" "$work/$1.png"; }
# The drawing area of a picture, the letters' boxes painted over: where the default
# start pose puts "F" and "M".
area_of() {
  convert "$work/$1.png" -crop 1006x497+0+0 +repage -fill magenta \
    -draw 'rectangle 92,349 111,370' -draw 'rectangle 142,349 163,370' "$work/$1-area.png"
}
# Starts PROGRAM (under Wine if it ends in .exe) and waits for its first frame.
start() {
  local program=$1 name=$2
  if [[ $program == *.exe ]]; then wine "$program" >"$work/out" 2>&1 &
  else "$program" >"$work/out" 2>&1 &
  fi
  app=$!
  await_window || fail "no window named Kantenroller from $program"
  await 60 eval 'shot "$name" && [ "$(ground_width "$work/$name.png")" -ge 1006 ]' \
    || fail "no frame drawn by $program"
}
finish() {
  "$close" "$win"
  await_exit 60 || fail "the program did not exit after close"
  local status=0
  wait "$app" || status=$?
  app=""
  [ "$status" = 0 ] || fail "exit status $status"
}

# The Linux build's first frame, the reference.
start "$linux_program" linux
finish

# The portable exe: only Windows' own DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$build/kantenroller.exe" | sed -n 's/.*DLL Name: //p' | sort)
echo "kantenroller.exe imports:" $imports
if grep -viE '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|winmm|ws2_32|imm32|dwmapi|uxtheme|shlwapi|version|uuid|setupapi|winspool|netapi32|userenv|wtsapi32|d3d9|d3d11|dxgi|dwrite|authz|mpr|msvcrt|api-ms-win-[a-z0-9-]*|shcore|comctl32|crypt32|bcrypt|rpcrt4|secur32|ntdll)\.dll$' \
  <<<"$imports"; then
  fail "the exe imports a DLL that is not Windows' own"
fi

start "$build/kantenroller.exe" windows
info=$(xwininfo -id "$win")
grep -q 'Width: 1006$' <<<"$info" && grep -q 'Height: 560$' <<<"$info" \
  || fail "the window is not 1006 x 560: $info"
area_of linux
area_of windows
changed=$(differing_pixels "$work/linux-area.png" "$work/windows-area.png")
[ "$changed" = 0 ] || fail "the first frame differs from the Linux build's in $changed pixels"
echo "first frame: the Linux build's, pixel for pixel, letters aside"

xdotool mousemove --window "$win" 776 529 click 1  # Simulation
await 30 eval 'shot moving &&
  [ "$(fill_left "$work/moving.png")" -gt "$(fill_left "$work/windows.png")" ]' \
  || fail "the polygon does not roll"
echo "rolling: the polygon's left edge $(fill_left "$work/windows.png") -> $(fill_left "$work/moving.png")"
finish
echo "closed with status 0"

# Windows at 150 %: the window and its picture grow by half.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
start "$build/kantenroller.exe" scaled
info=$(xwininfo -id "$win")
grep -q 'Width: 1509$' <<<"$info" && grep -q 'Height: 840$' <<<"$info" \
  || fail "at 150 % the window is not 1509 x 840: $info"
finish
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
echo "at 150 %: 1509 x 840"

# The installer, silently, for the current user.
drive=$WINEPREFIX/drive_c/users/$(id -un)
installed=$drive/AppData/Local/Programs/Kantenroller
shortcut=$drive/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Kantenroller.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kantenroller'
wine "$build/Kantenroller-$version-win64.exe" /S >"$work/out" 2>&1 || fail "the installer failed"
await 60 test -f "$installed/Uninstall.exe" || fail "nothing installed in $installed"
for file in kantenroller.exe LICENSE.txt README.txt; do
  [ -f "$installed/$file" ] || fail "$file not installed"
done
[ -f "$shortcut" ] || fail "no Start menu entry"
wine reg query "$key" /v UninstallString >"$work/key" 2>&1 || fail "no uninstall key"
grep -q 'Uninstall.exe' "$work/key" || fail "the uninstall key names no uninstaller"
echo "installed for the user, with a Start menu entry and an uninstall key"
start "$installed/kantenroller.exe" installed
finish
echo "the installed program runs"

wine "$installed/Uninstall.exe" /S >"$work/out" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself: wait for what it removes.
await 60 eval '[ ! -e "$installed" ] && [ ! -e "$shortcut" ]' \
  || fail "the uninstaller left $(ls -A "$installed" "$shortcut" 2>&1 | tr '\n' ' ')"
await 30 eval '! wine reg query "$key" >/dev/null 2>&1' || fail "the uninstall key is still there"
echo "uninstalled: files, Start menu entry and key gone"
echo "windows test passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets apt fetch Debian's source packages: a deb-src twin of the system's own entries,
# and their source lists fetched. Does nothing where both are there. Both Qt builds run
# it, side by side in CI: one sets up while the other waits, and finds it done.
set -euo pipefail
shopt -s nullglob
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=apt-lock.sh
. "$here/apt-lock.sh"
apt_lock

# Every source list apt is set to read is on the disk (apt keeps them compressed, under the
# name with a suffix); false where apt has no source entry at all.
sources_fetched() {
  local lists file
  lists=$(apt-get indextargets --no-release-info --format '$(FILENAME)' 'Created-By: Sources' 2>/dev/null) || return 1
  [ -n "$lists" ] || return 1
  while IFS= read -r file; do
    [ -n "$file" ] || continue
    set -- "$file"*
    [ $# -gt 0 ] || return 1
  done <<<"$lists"
}
sources_fetched && exit 0

out=/etc/apt/sources.list.d/kantenroller-src
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
  # Written beside the entry and moved into place, so that apt never reads half of one.
  tmp=$(mktemp "$out.XXXXXX.tmp")
  trap 'rm -f "$tmp"' EXIT
  for f in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done >"$tmp"
  chmod 644 "$tmp"
  mv "$tmp" "$out.sources"
  # The older one-line format, where a system still uses it.
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$tmp"
    chmod 644 "$tmp"
    mv "$tmp" "$out.list"
  fi
fi
# -qq keeps apt's errors and warnings; a fetch it could not make is one of them.
apt-get update -qq
sources_fetched || { echo "deb-src.sh: apt could not fetch every source list (apt's own words above)" >&2; exit 1; }

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets apt fetch Debian's source packages: a deb-src twin of the system's own entries.
set -euo pipefail
shopt -s nullglob
out=/etc/apt/sources.list.d/kantenroller-src.sources
for f in /etc/apt/sources.list.d/*.sources; do
  [ "$f" = "$out" ] || sed 's/^Types:.*/Types: deb-src/' "$f"
  echo
done >"$out.tmp"
# The older one-line format, where a system still uses it.
[ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
  >/etc/apt/sources.list.d/kantenroller-src.list
mv "$out.tmp" "$out"
apt-get update -qq

# SPDX-License-Identifier: GPL-3.0-or-later
# What the two Qt builds share, sourced by scripts/windows/qt.sh and scripts/web/qt.sh:
# the host's Qt version (a cross build needs the same), the cache outside the clone and
# its lock, Debian's source in a temporary folder, and the finished build moved into
# place. A cache is only ever a finished build.
qt_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_upstream=${qt_version%%+*}
qt_cache=${KANTENROLLER_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kantenroller}
# shellcheck source=apt-lock.sh
. "$qt_scripts/apt-lock.sh"

# One build of a kind at a time: a second caller (CI starts the builds early) waits for
# the first. Prints the prefix and ends the script where a finished build is there.
qt_use_cache() {
  local prefix=$1 kind=$2
  mkdir -p "$qt_cache"
  exec 9>"$qt_cache/.qt-$kind.lock"
  flock 9
  if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefix"
    exit 0
  fi
}

# A temporary folder in the cache, removed when the script ends, holding Debian's source
# of the host's Qt: sets qt_work and qt_source. Qt is configured into $qt_work/build and
# installed into $qt_work/install.
qt_fetch_source() {
  qt_work=$(mktemp -d "$qt_cache/.qt-build.XXXXXX")
  trap 'rm -rf "$qt_work"' EXIT
  trap 'exit 1' INT TERM
  bash "$qt_scripts/deb-src.sh"
  # Under apt's lock (scripts/apt-lock.sh): another script's apt-get update would change
  # the lists it reads. Its errors are apt's own, said again without -qq.
  (cd "$qt_work" && flock "$apt_lock_file" apt-get source --only-source -qq "qt6-base=$qt_version" >/dev/null 2>&1 \
    || flock "$apt_lock_file" apt-get source --only-source "qt6-base=$qt_version")
  qt_source=$(find "$qt_work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
  [ -n "$qt_source" ] || { echo "apt-get source left no qt6-base-* folder in $qt_work" >&2; exit 1; }
}

# Builds what is configured in $qt_work/build, installs it and moves it to the prefix.
qt_build_install() {
  local prefix=$1
  cmake --build "$qt_work/build" -j "$(nproc)" >"$qt_work/build.log" 2>&1 \
    || { tail -80 "$qt_work/build.log"; exit 1; }
  cmake --install "$qt_work/build" >/dev/null
  rm -rf "$prefix"
  mv "$qt_work/install" "$prefix"
}

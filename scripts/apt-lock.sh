# SPDX-License-Identifier: GPL-3.0-or-later
# One apt at a time among this project's scripts, sourced by each that asks apt for
# anything: CI starts the two Qt builds beside each other, and each may have to set up
# Debian's source packages or install what is missing. apt's own locks make a second
# caller fail, not wait.
apt_lock_file=/run/lock/kantenroller-apt.lock
[ -d /run/lock ] && [ -w /run/lock ] || apt_lock_file=${TMPDIR:-/tmp}/kantenroller-apt.lock

# Takes the lock for the rest of the script (on descriptor 8), waiting for any holder.
apt_lock() {
  # Read-only where another user made it: flock needs no more.
  if [ ! -e "$apt_lock_file" ] || [ -w "$apt_lock_file" ]; then
    exec 8>>"$apt_lock_file"
  else
    exec 8<"$apt_lock_file"
  fi
  flock 8
}

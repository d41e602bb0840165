#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page as a blind user hears it with Orca in Firefox ESR, keys only (xdotool), on a
# private X server: the first Tab reaches the first control; Tab walks every control with
# its name, role word and value, then the picture with its description; Tab leaves the
# page and Shift+Tab comes back to its last stop, and says it; a value stepped with Up and
# the picture told after it; a check box's state; "Abbruch" once it runs and "Simulation"
# once it stops, nothing said meanwhile; a number typed out of range, and what is drawn.
# Prints what Orca said, step by step. Usage: orca_page_test.sh SITE_FOLDER
set -euo pipefail
site=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KANTENROLLER_ORCA_SESSION:-}" ]; then
  export KANTENROLLER_ORCA_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
# shellcheck source=../../scripts/xserver.sh
. "$here/../../scripts/xserver.sh"
# shellcheck source=../program/orca_session.sh
. "$here/../program/orca_session.sh"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
server=""
browser=""
trap 'kill ${browser:-} ${server:-} 2>/dev/null || true; end_orca; end_session "$work"' EXIT

# The site as any static server serves it, on a free port.
/usr/bin/python3 -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$work/server.out" 2>&1 &
server=$!
await 30 grep -q 'Serving HTTP' "$work/server.out" || { echo "FAIL: the site's server did not start" >&2; exit 1; }
port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.out" | head -1)

start_xserver "$work" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
start_orca "$work" || { echo "FAIL: Orca did not start: $(tail -5 "$work/orca.out")" >&2; exit 1; }
# A fresh profile that opens nothing but the page, and a Firefox that speaks to Orca.
mkdir -p "$work/profile"
cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("app.update.auto", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.aboutwelcome.enabled", false);
PREFS
mark_said
GNOME_ACCESSIBILITY=1 MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --profile "$work/profile" --new-instance \
  --no-remote "http://127.0.0.1:$port/" >"$work/firefox.out" 2>&1 &
browser=$!
await_said 90 'Finished loading Kantenroller' || { echo "FAIL: Orca never heard the page load" >&2; exit 1; }
window=$(xdotool search --onlyvisible --class firefox | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Orca reads the page through once it has loaded; the keys come once it is done.
await 60 eval '[ "$(said_since | tail -1)" = "$(sleep 2; said_since | tail -1)" ]'

step() {
  local name=$1 key=$2 pattern=$3
  mark_said
  [ -z "$key" ] || xdotool key --clearmodifiers "$key"
  await_said 15 "$pattern" || fail "$name: Orca did not say /$pattern/"
  sleep 0.5
  echo "--- $name"
  said_since | sed 's/^/    /'
}

# Presses the key until Orca names the control sought, a stop at a time.
seek() {
  local pattern=$1 key=$2
  for _ in $(seq 12); do
    mark_said
    xdotool key --clearmodifiers "$key"
    await_said 5 'button|box|image|bar|\.' || true
    sleep 0.3
    said_since | grep -qE -- "$pattern" && return 0
  done
  fail "$key never reached /$pattern/"
}

step "the first Tab" Tab 'Größe 70 spin button'
said_since | grep -q 'Eckenzahl' && fail "the first Tab went past Größe"
step "Tab" Tab 'Eckenzahl 4 spin button'
step "Tab" Tab 'Verschiebung 50 spin button'
step "Tab" Tab 'Kurve zeichnen check box checked'
step "Tab" Tab 'Polygon zeichnen check box checked'
step "Tab" Tab 'Simulation push button'
step "Tab" Tab 'Zurücksetzen push button'
step "Tab" Tab 'Zeichenfläche image'
said_since | grep -qE 'Ein regelmäßiges Vieleck mit 4 Ecken und der Größe 70' \
  || fail "the picture's stop: its description not said"
said_since | grep -qE 'F zeichnet 4 Bögen, einen um jede Ecke' || fail "the picture's stop: the curve's arches not said"
said_since | grep -q 'clickable' && fail "the picture is said to be clickable"
# Out of the page, into the browser's own controls, and back to the page's last stop.
step "Tab out of the page" Tab '.'
step "Shift+Tab back into the page" shift+Tab 'Zeichenfläche image'

# The field stepped with Up: its value, then the picture it draws.
seek 'Eckenzahl 4 spin button' shift+Tab
step "Up" Up '^5$'
mark_said
await_said 15 'Vieleck mit 5 Ecken' || fail "Up: the picture not told after the value"
echo "--- the picture told"
said_since | sed 's/^/    /'

# A number typed out of range: what is drawn instead, once it stands.
seek 'Größe 70 spin button' shift+Tab
mark_said
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 150 500
await_said 15 '500 liegt über 160; gezeichnet wird 160' || fail "500 typed: out of range not said"
echo "--- 500 typed"
said_since | sed 's/^/    /'

# A check box's state, and the run started and stopped.
seek 'Kurve zeichnen check box checked' Tab
step "Space" space 'not checked'
mark_said
await_said 15 'das Vieleck ist ausgeblendet|die Kurve ist ausgeblendet' || fail "Space: the picture not told after the box's state"
echo "--- the picture told"
said_since | sed 's/^/    /'
seek 'Simulation push button' Tab
step "Space starts" space 'Abbruch'
mark_said
sleep 3
echo "--- three seconds rolling"
said_since | sed 's/^/    /'
[ -z "$(said_since)" ] || fail "while rolling Orca said: $(said_since | tr '\n' ' ')"
step "Space stops" space 'Simulation'

if [ "$failed" != 0 ]; then
  echo "--- Orca's own messages, last lines:" >&2
  tail -20 "$work/orca.out" >&2
  exit 1
fi
echo "Orca page test passed"

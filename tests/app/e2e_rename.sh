#!/usr/bin/env bash
# Starts the real window under a virtual X server on a folder of three files, types a
# prefix into "Prefix", selects every entry, renames with Alt+R, answers both prompts
# by keyboard and checks the disk. Every step waits a bounded time; a step that does
# not happen fails the test.
#   e2e_rename.sh MOXTANE_EXECUTABLE
set -euo pipefail
exe=$(realpath "$1")

if [ -z "${E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export E2E_INNER=1 E2E_WORK="$work"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$exe"
fi

work=$E2E_WORK
folder="$work/photos"
mkdir -p "$folder" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
for name in a.txt b.txt c.txt; do echo "$name" >"$folder/$name"; done
# A settings folder and a single-instance socket of its own: a copy of the program
# running elsewhere for this user must not take over the start.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

# No tip of the day over the window.
mkdir -p "$work/config/Halvorn"
printf '[Tip]\nStartUp=0\n' >"$work/config/Halvorn/Moxtane.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The id of the window whose title is exactly $1, waiting up to $2 seconds.
wait_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

"$exe" "$folder" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT

main=$(wait_window '<Moxtane>' 20) || true
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 1 # the first scan of three files

# The focus starts in "Match"; "Prefix" is the nineteenth tab stop after it.
xdotool key --delay 30 $(printf 'Tab %.0s' $(seq 19))
xdotool type --delay 30 'e2e-'
xdotool key ctrl+a
sleep 0.5
xdotool key alt+r

warning=$(wait_window 'Moxtane' 10) || true
[ -n "$warning" ] || fail "no warning before the rename"
xdotool windowfocus --sync "$warning"
xdotool key Return

done_box=""
for _ in $(seq 50); do
  id=$(xdotool search --onlyvisible --name '^Moxtane$' 2>/dev/null | head -n 1 || true)
  if [ -n "$id" ] && [ "$id" != "$warning" ]; then done_box=$id; break; fi
  sleep 0.2
done
[ -n "$done_box" ] || fail "no completion message after the rename"
xdotool windowfocus --sync "$done_box"
xdotool key Return

for name in a.txt b.txt c.txt; do
  [ -f "$folder/e2e-$name" ] || fail "e2e-$name was not made (folder holds: $(ls "$folder" | tr '\n' ' '))"
  [ ! -e "$folder/$name" ] || fail "$name is still there"
  [ "$(cat "$folder/e2e-$name")" = "$name" ] || fail "e2e-$name lost its contents"
done
kill -0 $app 2>/dev/null || fail "the window ended during the run"
echo "PASS"

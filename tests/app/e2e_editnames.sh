#!/usr/bin/env bash
# Starts the real window under a virtual X server on three files of a folder of four,
# given as a file manager gives its selection (relative to the working folder), so that
# the list holds those three alone; selects them, opens Edit New Names with Ctrl+E, types a duplicate (OK then does nothing), then
# three new names including a swap, accepts with Ctrl+Return, answers the warning and
# the completion dialog, and checks the disk. Every step waits a bounded time.
#   e2e_editnames.sh MOXTANE_EXECUTABLE
set -euo pipefail
exe=$(realpath "$1")

if [ -z "${E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export E2E_INNER=1 E2E_WORK="$work"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$exe" || status=$?
  exit "$status"
fi

work=$E2E_WORK
folder="$work/photos"
mkdir -p "$folder" "$work/config/Halvorn" "$work/runtime"
chmod 700 "$work/runtime"
for name in a.txt b.txt c.txt d.txt; do echo "$name" >"$folder/$name"; done
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
printf '[Tip]\nStartUp=0\n' >"$work/config/Halvorn/Moxtane.ini"

fail() {
  echo "FAIL: $*" >&2
  [ -z "${E2E_SHOT:-}" ] || import -window root "$E2E_SHOT" 2>/dev/null || true
  exit 1
}
wait_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
gone() {
  for _ in $(seq $(($2 * 5))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# Each argument a line; Return between them.
type_lines() {
  local first=1
  for line in "$@"; do
    [ $first = 1 ] || xdotool key Return
    first=0
    xdotool type --delay 20 "$line"
  done
}

(cd "$folder" && exec "$exe" a.txt b.txt c.txt) &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT

main=$(wait_window '<Moxtane>' 30) || true
[ -n "$main" ] || fail "the main window did not appear"
# Until the rows are in, Ctrl+A selects nothing and the editor opens on no rows: the
# keys are sent again until it opens on all three.
editor=
for _ in $(seq 10); do
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+a ctrl+e
  editor=$(wait_window 'Edit New Names' 3) || true
  [ -n "$editor" ] || continue
  break
done
[ -n "$editor" ] || fail "Ctrl+E showed no editor"

xdotool windowfocus --sync "$editor"
# A duplicate: OK refuses, the editor stays.
xdotool key ctrl+a
type_lines same.txt same.txt c.txt
xdotool key ctrl+Return
# Then a swap of a and b and a new name for c.
xdotool key ctrl+a
type_lines b.txt a.txt three.txt
xdotool key ctrl+Return

warning=$(wait_window 'Warning! Files will be renamed!' 20) || true
[ -n "$warning" ] || fail "no warning before the rename"
xdotool windowfocus --sync "$warning"
xdotool key Return
done_box=$(wait_window 'Rename Operation Complete!' 20) || true
[ -n "$done_box" ] || fail "no completion message after the rename"
xdotool windowfocus --sync "$done_box"
xdotool key Return
gone 'Rename Operation Complete!' 10 || fail "the completion dialog stayed open"

[ "$(cat "$folder/a.txt")" = "b.txt" ] || fail "a.txt does not hold b's contents"
[ "$(cat "$folder/b.txt")" = "a.txt" ] || fail "b.txt does not hold a's contents"
[ "$(cat "$folder/three.txt")" = "c.txt" ] || fail "three.txt does not hold c's contents"
[ ! -e "$folder/c.txt" ] || fail "c.txt is still there"
[ ! -e "$folder/same.txt" ] || fail "the refused duplicate was renamed"
[ "$(cat "$folder/d.txt")" = "d.txt" ] || fail "d.txt, not given, was changed"
[ "$(ls "$folder" | wc -l)" = 4 ] || fail "the folder holds: $(ls "$folder" | tr '\n' ' ')"
echo "PASS"

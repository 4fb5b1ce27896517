#!/usr/bin/env bash
# Starts the real window under a virtual X server on a folder of three files, opens
# and closes the context help (Escape, a click), switches Always On Top on, off and on
# again, opens a favourites file with Ctrl+O, selects every entry, renames with
# Alt+R, answers the warning (its box unticked) and the completion dialog by
# keyboard, checks the disk, undoes with Ctrl+Z, checks the disk again, hands a
# favourite over from a second start, closes the window and checks the settings file.
# Every step waits a bounded time; a step that does not happen fails the test.
#   e2e_rename.sh MOXTANE_EXECUTABLE [WINDOW_MANAGER]
# With a window manager (openbox) the window is closed with Alt+F4 and its "above"
# state is read back; without one, the close button's request is sent by hand.
set -euo pipefail
exe=$(realpath "$1")
wm=${2:-}
here=$(dirname "$(realpath "$0")")

if [ -z "${E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export E2E_INNER=1 E2E_WORK="$work"
  # Not exec: this shell must outlive the run for its trap to remove the folder.
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$exe" "$wm" || status=$?
  exit "$status"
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
wmpid=
if [ -n "$wm" ]; then
  command -v "$wm" >/dev/null || fail "no $wm (scripts/install-deps installs it)"
  "$wm" >"$work/wm.log" 2>&1 &
  wmpid=$!
  # Up once it names itself on the root window; a loaded machine may take a while.
  wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  deadline=$((SECONDS + 90))
  until wm_up || [ $SECONDS -ge $deadline ]; do
    kill -0 $wmpid 2>/dev/null || fail "$wm ended: $(cat "$work/wm.log")"
    sleep 0.2
  done
  wm_up || fail "$wm did not start within 90 seconds: $(cat "$work/wm.log")"
fi
# The id of the window whose title is exactly $1, waiting up to $2 seconds.
wait_window() {
  timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# gone() waits up to $2 seconds for no visible window titled exactly $1.
gone() {
  for _ in $(seq $(($2 * 5))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

fav="$work/favourites/Holiday Prefix.qev"
mkdir -p "$work/favourites"
printf '[General]\nPath="%s"\n[Additions]\nPrefix="e2e-"\n' "$folder" >"$fav"
ini="$work/config/Halvorn/Moxtane.ini"

"$exe" "$folder" &
app=$!
trap 'kill $app 2>/dev/null || true; [ -z "$wmpid" ] || kill $wmpid 2>/dev/null || true' EXIT

main=$(wait_window '<Moxtane>' 30) || true
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main"

# The context help goes with Escape, and with a click on it (it shows at the pointer),
# and leaves the window working: the keys after it reach the window.
xdotool mousemove --window "$main" 300 300
for close in "key Escape" "click 1"; do
  xdotool windowfocus --sync "$main"
  xdotool key shift+F1
  [ -n "$(wait_window 'Context Help' 30)" ] || fail "Shift+F1 showed no context help"
  xdotool $close
  gone 'Context Help' 30 || fail "the context help stayed after: $close"
done
kill -0 $app 2>/dev/null || fail "the window ended after the context help"

# Always On Top keeps the window up; a window manager shows it above the others.
above() { xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
for want in on off on; do
  xdotool windowfocus --sync "$main"
  xdotool key alt+o t
  if [ -n "$wm" ]; then
    for _ in $(seq 150); do
      if [ $want = on ]; then above && break; else above || break; fi
      sleep 0.2
    done
    if [ $want = on ]; then above || fail "Always On Top did not put the window above"
    else above && fail "Always On Top stayed on"; fi
  fi
  kill -0 $app 2>/dev/null || fail "switching Always On Top $want ended the program"
  [ -n "$(wait_window '<Moxtane>' 30)" ] || fail "switching Always On Top $want hid the window"
done

xdotool key ctrl+o
open=$(wait_window 'Open' 20) || true
[ -n "$open" ] || fail "Ctrl+O showed no file dialog"
xdotool windowfocus --sync "$open"
xdotool type --delay 20 "$fav"
sleep 0.5
xdotool key Return
gone 'Open' 10 || fail "the file dialog stayed open"
# Opening the favourite lists the folder again on the scan thread: until its rows are
# in, Ctrl+A selects nothing and Alt+R (Rename disabled) does nothing. Both keys do
# no harm then, so they are sent again until the warning shows.
warning=
for _ in $(seq 10); do
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+a alt+r
  warning=$(wait_window 'Warning! Files will be renamed!' 2) || true
  [ -n "$warning" ] && break
done
[ -n "$warning" ] || fail "no warning before the rename"
xdotool windowfocus --sync "$warning"
# OK has the focus; two tabs on, the show-again box is unticked, then Return is OK.
xdotool key --delay 100 Tab Tab space Return

done_box=$(wait_window 'Rename Operation Complete!' 20) || true
[ -n "$done_box" ] || fail "no completion message after the rename"
xdotool windowfocus --sync "$done_box"
xdotool key Return
gone 'Rename Operation Complete!' 10 || fail "the completion dialog stayed open"

for name in a.txt b.txt c.txt; do
  [ -f "$folder/e2e-$name" ] || fail "e2e-$name was not made (folder holds: $(ls "$folder" | tr '\n' ' '))"
  [ ! -e "$folder/$name" ] || fail "$name is still there"
  [ "$(cat "$folder/e2e-$name")" = "$name" ] || fail "e2e-$name lost its contents"
done
kill -0 $app 2>/dev/null || fail "the window ended during the run"

sleep 0.5
xdotool windowfocus --sync "$main"
xdotool key ctrl+z
for _ in $(seq 50); do
  [ -f "$folder/a.txt" ] && [ -f "$folder/b.txt" ] && [ -f "$folder/c.txt" ] && break
  sleep 0.2
done
for name in a.txt b.txt c.txt; do
  [ -f "$folder/$name" ] || fail "Ctrl+Z did not bring $name back (folder holds: $(ls "$folder" | tr '\n' ' '))"
  [ ! -e "$folder/e2e-$name" ] || fail "e2e-$name is still there after Ctrl+Z"
done

# A second start hands its favourite (named relative to its own folder) to this copy.
other="$work/favourites/Other.qev"
printf '[Additions]\nSuffix="-o"\n' >"$other"
(cd "$work/favourites" && timeout 10 "$exe" Other.qev) || fail "the second start did not end at once"
kill -0 $app 2>/dev/null || fail "the first copy ended"
# Once the handed-over favourite is the current one, Ctrl+S writes it (with the
# folder it was made for); until then Ctrl+S writes the one before, which is harmless.
saved=
for _ in $(seq 10); do
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+s
  for _ in $(seq 10); do
    grep -q '^\[General\]' "$other" && { saved=1; break; }
    sleep 0.2
  done
  [ -n "$saved" ] && break
done
[ -n "$saved" ] || fail "the handed-over favourite did not become the current one"

# The close button's request: the options go to the settings file.
if [ -n "$wm" ]; then
  xdotool windowfocus --sync "$main"
  xdotool key alt+F4
else
  python3 "$here/wmclose.py" "$main"
fi
# Under the leak checker the exit itself takes a while.
for _ in $(seq 150); do
  kill -0 $app 2>/dev/null || break
  sleep 0.2
done
kill -0 $app 2>/dev/null && fail "the window did not close"
[ -f "$ini" ] || fail "no settings file"
grep -qxF "Favourite%20Path=$other" "$ini" || fail "the handed-over favourite is not stored: $(cat "$ini")"
grep -qxF "Display%20Warning%20Message=0" "$ini" || fail "the unticked warning is not stored: $(cat "$ini")"
grep -qxF "File1=$other" "$ini" || fail "the handed-over favourite is not first in the recent files: $(cat "$ini")"
grep -qxF "File2=$fav" "$ini" || fail "the opened favourite is not second in the recent files: $(cat "$ini")"
grep -qxF "AlwaysOnTop=1" "$ini" || fail "Always On Top is not stored: $(cat "$ini")"
grep -qE "^WindowPlacement=\"?-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+,1,0\"?$" "$ini" ||
  fail "no window placement: $(cat "$ini")"
echo "PASS"

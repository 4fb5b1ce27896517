#!/usr/bin/env bash
# The window as a screen reader and a keyboard-only user meet it: under a virtual X
# server with its own session and accessibility buses, atspi_keyboard.py walks the
# accessibility tree, tabs round the window and renames two files by keyboard alone;
# the disk is checked afterwards.
#   e2e_accessibility.sh MOXTANE_EXECUTABLE
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [ -z "${E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  status=0
  E2E_INNER=1 E2E_WORK="$work" dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$exe" || status=$?
  exit "$status"
fi

work=$E2E_WORK
folder=$work/files
mkdir -p "$folder" "$work/config/Halvorn" "$work/runtime"
chmod 700 "$work/runtime"
echo a >"$folder/a.txt"
echo b >"$folder/b.txt"
printf '[Tip]\nStartUp=0\n' >"$work/config/Halvorn/Moxtane.ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fail() { echo "FAIL: $*" >&2; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
"$exe" "$folder" &
app=$!
trap 'kill $app $bus 2>/dev/null || true' EXIT
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^<Moxtane>$' | head -n 1) || true
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main"

/usr/bin/python3 "$here/atspi_keyboard.py" "$folder" || fail "the accessibility walk failed"
for name in a b; do
  [ "$(cat "$folder/kb-$name.txt" 2>/dev/null)" = "$name" ] || fail "kb-$name.txt was not made: $(ls "$folder")"
done
echo "PASS"

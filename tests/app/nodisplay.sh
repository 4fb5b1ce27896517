#!/usr/bin/env bash
# Without a display the window says so in one line and ends with status 1 (not a
# platform plugin's abort).
#   nodisplay.sh MOXTANE_EXECUTABLE
set -uo pipefail
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" /tmp 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status (expected 1): $err" >&2; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $err" >&2; exit 1; }
case $err in
  "moxtane: no display"*) echo PASS ;;
  *) echo "FAIL: unexpected message: $err" >&2; exit 1 ;;
esac

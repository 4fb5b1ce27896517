#!/usr/bin/env bash
# Runs the real window natively under a headless Wayland compositor: it must start,
# map its toplevel (read from the client's own protocol log), list a folder and show
# it in the status bar (read through the accessibility bus), and take a second
# start's folder. A picture is taken through the compositor's screenshooter, and the
# keyboard is driven where the compositor offers a virtual keyboard. Exits 77
# (skipped) only when the compositor cannot start.
#   e2e_wayland.sh MOXTANE_EXECUTABLE [SCREENSHOT.png]
set -euo pipefail
exe=$(realpath "$1")
shot_out=${2:-}
here=$(dirname "$(realpath "$0")")

if [ -z "${E2E_INNER:-}" ]; then
  command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  status=0
  # A session bus of its own, for the accessibility bus the checks read.
  E2E_INNER=1 E2E_WORK="$work" dbus-run-session -- "$0" "$@" || status=$?
  exit "$status"
fi

work=$E2E_WORK
runtime=$work/runtime
mkdir -p "$runtime" "$work/config/Halvorn" "$work/one" "$work/two"
chmod 700 "$runtime"
printf '[Tip]\nStartUp=0\n' >"$work/config/Halvorn/Moxtane.ini"
touch "$work/one/alpha.txt" "$work/one/beta.txt" "$work/two/gamma.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# The pixman renderer needs no GPU; --debug lets the screenshooter client in.
socket=moxtane-e2e
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket=$socket \
  --width=1280 --height=900 --idle-time=0 --debug --log="$work/weston.log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "SKIP: weston could not start a headless compositor:"
  tail -n 5 "$work/weston.log" 2>/dev/null || true
  exit 77
fi

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export XDG_CONFIG_HOME=$work/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The headless compositor has no seat. Qt 6.4's Wayland text-input context then
# dereferences the missing input device as soon as a line edit draws its cursor;
# the plain compose input method keeps it out of the way.
export QT_IM_MODULE=compose
unset DISPLAY
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)

# libwayland's own protocol log of the client shows what the window asks for.
WAYLAND_DEBUG=client "$exe" "$work/one" 2>"$work/client.log" &
app=$!
pids+=($app)
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$@"; }

mapped=
for _ in $(seq 300); do
  kill -0 $app 2>/dev/null || fail "the window ended at start: $(grep -v '^\[' "$work/client.log" | tail -n 5)"
  if grep -q 'xdg_toplevel@[0-9]*\.set_title("<Moxtane>")' "$work/client.log" &&
    grep -q 'xdg_surface@[0-9]*\.ack_configure' "$work/client.log" &&
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/client.log"; then
    mapped=1
    break
  fi
  sleep 0.1
done
[ -n "$mapped" ] || fail "the window mapped no toplevel titled <Moxtane> with a buffer"
grep -q 'set_app_id("io.github.moxtane.Moxtane")' "$work/client.log" ||
  fail "the toplevel's app id is not the desktop entry's"
echo "toplevel mapped, app id io.github.moxtane.Moxtane"

probe wait-row alpha.txt 60 || fail "the list does not show the folder's files"
probe wait-status "Folder: $work/one" 30 || fail "the status bar does not name the folder"

if command -v weston-screenshooter >/dev/null; then
  (cd "$work" && timeout 20 weston-screenshooter) || echo "NOTE: the screenshooter failed"
  png=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  if [ -n "$png" ]; then
    # The PNG header holds width and height as big-endian numbers at bytes 16 to 23.
    dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "1280 900" ] || fail "the compositor's picture is $dims"
    [ -n "$shot_out" ] && cp "$png" "$shot_out"
    echo "screenshot through the compositor: $dims"
  fi
fi

# The keyboard, where the compositor takes a virtual one: Ctrl+A selects every row.
if command -v wtype >/dev/null && wtype -M ctrl a -m ctrl 2>"$work/wtype.log"; then
  probe wait-status "2 Objects (2 Selected)" 20 || fail "Ctrl+A by the virtual keyboard selected nothing"
else
  echo "NOTE: no keyboard to drive: $(cat "$work/wtype.log" 2>/dev/null)"
fi

# A second start hands its folder over and ends; the first lists it and says so.
timeout 60 "$exe" "$work/two" >/dev/null 2>&1 || fail "the second start did not end at once"
kill -0 $app 2>/dev/null || fail "the first copy ended"
probe wait-row gamma.txt 30 || fail "the handed-over folder is not listed"
probe wait-status "opened by a second start" 30 || fail "the status bar does not say the folder came from a second start"
if grep -q 'xdg_activation_v1' "$work/client.log"; then
  echo "the compositor offers xdg_activation_v1"
else
  echo "NOTE: the compositor offers no xdg_activation_v1: the running window is not raised"
fi

kill $app
wait $app 2>/dev/null || true
echo "PASS"

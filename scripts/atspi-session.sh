#!/usr/bin/env bash
# Runs COMMAND in a desktop session that walkthroughs can drive through the
# accessibility bus: Xvfb, a session bus, the AT-SPI bus and openbox as window
# manager. Qt programs started inside expose their widgets to AT-SPI.
#   [KORDAVO_SCREEN=1280x800] scripts/atspi-session.sh COMMAND [ARGS...]
# The screen is 1280x1024 unless KORDAVO_SCREEN names another size. Xvfb
# picks a free display itself (-displayfd), so sessions may run side by side
# (ctest -j2). Used by the walkthroughs (with scripts/atspi_driver.py).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
if [ -z "${KORDAVO_IN_ATSPI_SESSION:-}" ]; then
  export KORDAVO_IN_ATSPI_SESSION=1
  screen="${KORDAVO_SCREEN:-1280x1024}"
  fifo_dir="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo_dir/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 1 300); do [ -s "$fifo_dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$fifo_dir/display" ]; then
    echo "Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$fifo_dir"
    exit 1
  fi
  export DISPLAY=":$(cat "$fifo_dir/display")"
  rm -rf "$fifo_dir"
  status=0
  dbus-run-session -- "$0" "$@" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$status"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0 GTK_MODULES=
own_runtime=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  own_runtime="$(mktemp -d)"
  chmod 700 "$own_runtime"
  export XDG_RUNTIME_DIR="$own_runtime"
fi
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it answers for the desktop.
for _ in $(seq 1 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
status=0
"$@" || status=$?
kill "$wm" "$bus" 2>/dev/null || true
[ -n "$own_runtime" ] && rm -rf "$own_runtime"
exit "$status"

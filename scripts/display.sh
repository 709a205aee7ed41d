#!/usr/bin/env bash
# Runs COMMAND on a display of its own: Xvfb with openbox as window manager,
# so windows get frames and title bars as on a desktop.
#   [KORDAVO_SCREEN=1280x800] scripts/display.sh [--atspi] COMMAND [ARGS...]
# The screen is 1280x1024 unless KORDAVO_SCREEN names another size. Xvfb
# picks a free display itself (-displayfd), so displays may run side by side
# (ctest -j2). With --atspi the command also gets a session bus and the
# accessibility bus, and Qt programs started inside expose their widgets to
# AT-SPI (for the walkthroughs and scripts/atspi_driver.py).
# Every script and test that needs a display starts it here.
set -euo pipefail
atspi=0
if [ "${1:-}" = "--atspi" ]; then
  atspi=1
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--atspi] COMMAND [ARGS...]" >&2; exit 2; }

if [ -z "${KORDAVO_DISPLAY_STAGE:-}" ]; then
  screen="${KORDAVO_SCREEN:-1280x1024}"
  fd_dir="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fd_dir/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 1 300); do [ -s "$fd_dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$fd_dir/display" ]; then
    echo "Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$fd_dir"
    exit 1
  fi
  export DISPLAY=":$(cat "$fd_dir/display")"
  rm -rf "$fd_dir"
  export KORDAVO_DISPLAY_STAGE=inner
  status=0
  if [ "$atspi" = 1 ]; then
    dbus-run-session -- "$0" --atspi "$@" || status=$?
  else
    "$0" "$@" || status=$?
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$status"
fi
unset KORDAVO_DISPLAY_STAGE

own_runtime=""
bus=""
if [ "$atspi" = 1 ]; then
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
  export NO_AT_BRIDGE=0 GTK_MODULES=
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    own_runtime="$(mktemp -d)"
    chmod 700 "$own_runtime"
    export XDG_RUNTIME_DIR="$own_runtime"
  fi
  launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  bus=$!
fi
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it answers for the desktop.
for _ in $(seq 1 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
status=0
"$@" || status=$?
kill "$wm" $bus 2>/dev/null || true
[ -n "$own_runtime" ] && rm -rf "$own_runtime"
exit "$status"

#!/usr/bin/env bash
# Runs COMMAND in a desktop session that walkthroughs can drive through the
# accessibility bus: Xvfb, a session bus, the AT-SPI bus and openbox as window
# manager. Qt programs started inside expose their widgets to AT-SPI.
#   [KORDAVO_SCREEN=1280x800] scripts/atspi-session.sh COMMAND [ARGS...]
# The screen is 1280x1024 unless KORDAVO_SCREEN names another size. Each
# session takes a display that nothing answers on, so sessions may run side
# by side (ctest -j2, other worktrees). Used by the walkthroughs (with
# scripts/atspi_driver.py).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
if [ -z "${KORDAVO_IN_ATSPI_SESSION:-}" ]; then
  export KORDAVO_IN_ATSPI_SESSION=1
  screen="${KORDAVO_SCREEN:-1280x1024}"
  # Sessions of other runs come and go beside this one, some where this one
  # cannot see their lock files: Xvfb's own choice (-displayfd) may name a
  # display whose server is another's, or that it could not take. A display
  # is taken only when nothing answers there before, and this server does
  # after, with this screen.
  xvfb=""
  log="$(mktemp)"
  first=$(( 20 + RANDOM % 400 ))
  for n in $(seq "$first" $(( first + 40 ))); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    xdpyinfo -display ":$n" >/dev/null 2>&1 && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp 2>"$log" &
    candidate=$!
    for _ in $(seq 1 100); do
      kill -0 "$candidate" 2>/dev/null || break
      xdpyinfo -display ":$n" >/dev/null 2>&1 && break
      sleep 0.1
    done
    info="$(xdpyinfo -display ":$n" 2>/dev/null || true)"
    if kill -0 "$candidate" 2>/dev/null && [[ "$info" =~ dimensions:\ +${screen}\ pixels ]]; then
      xvfb=$candidate
      display=":$n"
      break
    fi
    kill "$candidate" 2>/dev/null || true
    wait "$candidate" 2>/dev/null || true
  done
  if [ -z "$xvfb" ]; then
    echo "Xvfb did not start: $(tail -3 "$log")" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  export DISPLAY="$display"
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
# The window manager is up once it names itself on the display; without it
# no window is maximised or decorated, so the session does not go on. Now
# and then it cannot open a display that answers everyone else: it is
# started again then.
wm_log="$(mktemp)"
wm_name() { wmctrl -m 2>/dev/null | head -1 || true; }
wm=""
for _ in 1 2 3; do
  openbox >"$wm_log" 2>&1 &
  wm=$!
  for _ in $(seq 1 100); do
    [ "$(wm_name)" = "Name: Openbox" ] && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  wm=""
done
if [ -z "$wm" ]; then
  echo "openbox did not start on $DISPLAY: $(tail -3 "$wm_log")" >&2
  kill "$bus" 2>/dev/null || true
  rm -f "$wm_log"
  [ -n "$own_runtime" ] && rm -rf "$own_runtime"
  exit 1
fi
sleep 0.5
status=0
"$@" || status=$?
kill "$wm" "$bus" 2>/dev/null || true
rm -f "$wm_log"
[ -n "$own_runtime" ] && rm -rf "$own_runtime"
exit "$status"

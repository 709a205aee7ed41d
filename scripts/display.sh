#!/usr/bin/env bash
# Runs COMMAND on a display of its own: Xvfb with openbox as window manager,
# so windows get frames and title bars as on a desktop.
#   [KORDAVO_SCREEN=1280x800] scripts/display.sh [--atspi] COMMAND [ARGS...]
# The screen is 1280x1024 unless KORDAVO_SCREEN names another size. Each
# run takes a display that nothing else answers on, so displays may run side
# by side (ctest -j2, other worktrees). With --atspi the command also gets a session bus and the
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
  # Displays of other runs come and go beside this one, some where this one
  # cannot see their lock files: Xvfb's own choice (-displayfd) may name a
  # display whose server is another's, or that it could not take. A display
  # is taken only when nothing answers there before, and this server does
  # after, with this screen.
  xvfb=""
  log="$(mktemp)"
  first=$(( 20 + RANDOM % 400 ))
  for n in $(seq "$first" $(( first + 40 ))); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp 2>"$log" &
    candidate=$!
    for _ in $(seq 1 100); do
      kill -0 "$candidate" 2>/dev/null || break
      DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break
      sleep 0.1
    done
    size="$(DISPLAY=":$n" xdotool getdisplaygeometry 2>/dev/null || true)"
    if kill -0 "$candidate" 2>/dev/null && [ "${size/ /x}" = "$screen" ]; then
      xvfb=$candidate
      export DISPLAY=":$n"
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
# The window manager is up once it answers for the desktop; without it
# no window is maximised or decorated, so the command does not run. Now and
# then it cannot open a display that answers everyone else: it is started
# again then.
wm_log="$(mktemp)"
wm=""
for _ in 1 2 3; do
  openbox >"$wm_log" 2>&1 &
  wm=$!
  for _ in $(seq 1 100); do
    xdotool get_desktop >/dev/null 2>&1 && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  wm=""
done
if [ -z "$wm" ]; then
  echo "openbox did not start on $DISPLAY: $(tail -3 "$wm_log")" >&2
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  rm -f "$wm_log"
  [ -n "$own_runtime" ] && rm -rf "$own_runtime"
  exit 1
fi
rm -f "$wm_log"
sleep 0.5
status=0
"$@" || status=$?
kill "$wm" $bus 2>/dev/null || true
[ -n "$own_runtime" ] && rm -rf "$own_runtime"
exit "$status"

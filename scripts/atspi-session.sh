#!/usr/bin/env bash
# Runs COMMAND in a desktop session that walkthroughs can drive through the
# accessibility bus: Xvfb, a session bus, the AT-SPI bus and openbox as window
# manager. Qt programs started inside expose their widgets to AT-SPI.
#   scripts/atspi-session.sh COMMAND [ARGS...]
# Used by the walkthrough scripts (with scripts/atspi_driver.py).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
if [ -z "${KORDAVO_IN_ATSPI_SESSION:-}" ]; then
  export KORDAVO_IN_ATSPI_SESSION=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
export NO_AT_BRIDGE=0 GTK_MODULES=
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
status=0
"$@" || status=$?
kill "$wm" "$bus" 2>/dev/null || true
exit "$status"

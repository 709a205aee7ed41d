#!/usr/bin/env bash
# Sets up and builds Kordavo, then starts it from the staged program folder
# (the program takes its current directory as its program folder).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --for run
cd "$here/build/stage"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "== No display found: starting Kordavo under Xvfb, with a window manager."
  exec "$here/scripts/display.sh" ./kordavo
fi
exec ./kordavo

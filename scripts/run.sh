#!/usr/bin/env bash
# Sets up and builds Kordavo, then starts it from the staged program folder
# (the program takes its current directory as its program folder).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
cd "$here/build/stage"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "== No display found: starting Kordavo under Xvfb (xvfb-run), with a window manager."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; exec ./kordavo' 
fi
exec ./kordavo

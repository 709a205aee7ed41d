#!/usr/bin/env bash
# Takes a screenshot of a program of the staged folder under Xvfb with a
# window manager: scripts/screenshot.sh OUT.png [SECONDS] [PROGRAM [ARGS...]]
# The settings store is the caller's ($XDG_CONFIG_HOME).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "$1")"; shift
wait="${1:-3}"; [ $# -gt 0 ] && shift
prog="${1:-./kordavo}"; [ $# -gt 0 ] && shift
cd "${KORDAVO_STAGE:-$here/build/stage}"
"$here/scripts/display.sh" bash -c '
  "$0" "$@" &
  app=$!
  sleep '"$wait"'
  import -window root "'"$out"'"
  kill $app 2>/dev/null || true
' "$prog" "$@"
echo "screenshot: $out"

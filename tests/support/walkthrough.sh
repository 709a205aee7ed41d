#!/usr/bin/env bash
# CTest's runner of one walkthrough script (a Python program over
# scripts/atspi_driver.py) in a desktop session of its own:
#   walkthrough.sh SCRIPT [ARGS...]
# A machine without the session's tools skips the walkthrough (exit 77);
# under KORDAVO_REQUIRE_TOOLS=1, as in CI, that is a failure instead.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
missing=()
for tool in Xvfb openbox xdotool dbus-run-session import; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1 || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "walkthrough needs: ${missing[*]}"
  [ "${KORDAVO_REQUIRE_TOOLS:-0}" = 1 ] && exit 1
  exit 77
fi
export PYTHONPATH="$here/scripts${PYTHONPATH:+:$PYTHONPATH}"
exec "$here/scripts/display.sh" --atspi /usr/bin/python3 "$@"

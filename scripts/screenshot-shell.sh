#!/usr/bin/env bash
# Screenshots of the settings dialog, the six big-button panels and the
# entry dialog in touch form with the keypad open, under Xvfb with openbox:
#   [KORDAVO_SCREEN=1920x1080] scripts/screenshot-shell.sh OUTDIR
# Runs in a copy of the staged program folder with settings of its own and
# touch mode forced, so nothing of the caller's is touched. Needs the build
# target kordavo_shell_screenshots.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-screenshots}")"
tool="${KORDAVO_SCREENSHOT_TOOL:-$here/build/tests/main/shell/kordavo_shell_screenshots}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "${KORDAVO_STAGE:-$here/build/stage}" "$work/prog"
mkdir -p "$work/cfg"
export XDG_CONFIG_HOME="$work/cfg" KORDAVO_TOUCH=1 QT_QPA_PLATFORM=xcb
cd "$work/prog"
"$here/scripts/display.sh" "$tool" "$out"

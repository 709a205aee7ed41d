#!/usr/bin/env bash
# Walks through a first start as a user would, under Xvfb with a window
# manager: the user name, three morning readings typed into the entry
# dialog, then "OK / Grafik zeigen". Leaves screenshots in OUTDIR:
#   scripts/walkthrough-entry.sh OUTDIR
# Runs the staged program in a copy of the program folder with settings of
# its own, so nothing of the caller's is touched.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-walkthrough}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "${KORDAVO_STAGE:-$here/build/stage}" "$work/prog"
mkdir -p "$work/cfg"
export XDG_CONFIG_HOME="$work/cfg"
cd "$work/prog"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  out="$1"
  openbox >/dev/null 2>&1 &
  sleep 1
  ./kordavo &
  app=$!
  sleep 4
  # First start: the user name dialog has the focus.
  xdotool type --delay 60 "Eva"
  xdotool key Return
  sleep 2
  win=$(xdotool search --sync --name "Eingabe der Kordavomesswerte" | head -1)
  click() { xdotool mousemove --window "$win" "$1" "$2" click --repeat "${3:-1}" --delay 120 1; sleep 0.3; }
  field() { click "$1" "$2" 2; xdotool type --delay 60 "$3"; sleep 0.2; }
  # Only the morning reading: M2 to M4 off.
  click 728 205; click 800 205; click 872 205
  for r in "3 132 84 68" "4 128 82 70" "5 141 88 72"; do
    set -- $r
    field 60 430 "$1"
    field 75 504 "$2"
    field 197 504 "$3"
    field 319 504 "$4"
    click 764 46
    sleep 1
  done
  import -window root "$out/1-entry-dialog.png"
  click 236 603
  sleep 2
  import -window root "$out/2-chart.png"
  kill $app 2>/dev/null || true
' _ "$out"
echo "screenshots in $out"
cp "$work"/prog/Kordavo-Daten-Galerie/*/*.tab "$out"/ 2>/dev/null || true

#!/usr/bin/env bash
# Whole-program timings of the staged kordavo-cli for a full month (four
# readings a day, weights on most days), side by side with the tool's own
# start (--help): the chart picture with its weight chart, the layered
# "Mittelwerte" picture, the browser page and the means. Every run is a
# fresh process, as a cron job starts it, so Qt's start-up and the font
# set-up are part of each figure. "html" and "mittelwerte" need no picture
# and should stay within 1.2 times "--help" (hyperfine's summary shows the
# ratios).
#
#   bash bench/cli.sh [more hyperfine options, e.g. --export-markdown cli.md]
#
# Needs a build (build/stage/, or KORDAVO_STAGE_DIR) and hyperfine;
# KORDAVO_CLI names another kordavo-cli to time (say, an older build). The month,
# its program folder and its settings store live in a temporary folder that
# is removed afterwards.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage="${KORDAVO_STAGE_DIR:-$here/build/stage}"
cli="${KORDAVO_CLI:-$stage/kordavo-cli}"
if [ ! -x "$cli" ]; then
  echo "kordavo-cli is not built: $cli (run scripts/setup.sh first)" >&2
  exit 1
fi
if ! command -v hyperfine >/dev/null 2>&1; then
  echo "hyperfine is not installed (apt-get install hyperfine)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prog="$work/prog/"
mkdir -p "$prog" "$work/cfg/Marvolt"

# The program folder as installed: templates and the chart library.
cp "$stage/Vorlage.bmp" "$stage/GewichtVorlage.bmp" "$stage/Header.bmp" "$prog"
mkdir -p "$prog/scripts"
cp "$stage/scripts/Chart.min.js" "$prog/scripts/"

# The settings of an installed program with the weight chart shown.
export XDG_CONFIG_HOME="$work/cfg"
{
  printf 'Windows Registry Editor Version 5.00\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]\n'
  printf '"%s"="%s"\n' InstallOrt "$prog" DatenSpeicherOrt "$prog" BenutzerName Eva \
    Header Header.bmp Grafik Vorlage.bmp GewichtGrafik GewichtVorlage.bmp \
    GalerieVerzeichnisName Kordavo-Daten-Galerie HtmlVerzeichnisName "Kordavo-Daten im Browser" \
    Browser standard
  printf '"%s"=dword:%08x\n' StiftBreite 2 FarbkurveGewichtAnzeigen 1 BemerkungenAnzeigen 1 \
    LinieBeiNullUnterbrechen 1 WerteOberhalbKurveAnzeigen 0
} > "$work/cfg/Marvolt/Kordavo.reg"

# January 2024, four readings every day, a weight morning and evening on
# most days; CR LF lines as the entry dialog writes them.
table="$prog/Kordavo-Daten-Galerie/2024/Eva_01_2024.tab"
mkdir -p "$(dirname "$table")"
awk 'BEGIN {
  ORS = "\r\n"
  print "[Personendaten]"; print "BenutzerName=Eva"; print "Datum=Januar 2024"
  print "1M=1"; print "2M=1"; print "3M=1"; print "4M=1"; print ""
  split("Morgens Messung2 Messung3 Abends", slot, " ")
  split("07:30 13:00 15:30 20:40", time, " ")
  for (day = 1; day <= 31; day++)
    for (s = 1; s <= 4; s++) {
      weight = ((s == 1 || s == 4) && day % 5 != 0) ? sprintf("%d,%d", 70 + day * 7 % 9, day % 10) : "0"
      printf "%s den %02d.01.2024 Z=%s s=%d, d=%d, p=%d, Gewicht=%s\r\n", slot[s], day, time[s],
             118 + (day * 7 + s * 5) % 30, 72 + (day * 3 + s * 4) % 20, 58 + (day * 5 + s * 3) % 25, weight
    }
}' > "$table"

cd "$prog"
# One run of each first, so a failure shows its message instead of a timing.
"$cli" grafik "$table" "$work/chart.png" --gewicht "$work/weight.png" >/dev/null
"$cli" html "$table" >/dev/null

# -N runs the commands without a shell; the paths must hold no blanks
# (mktemp's folders do not).
hyperfine -N --warmup 3 --min-runs 30 "$@" \
  -n "start (--help)" "$cli --help" \
  -n "html" "$cli html $table" \
  -n "mittelwerte" "$cli mittelwerte $table" \
  -n "grafik (chart + weight chart)" "$cli grafik $table $work/chart.png --gewicht $work/weight.png" \
  -n "grafik --mittelwerte" "$cli grafik $table $work/means.png --mittelwerte"

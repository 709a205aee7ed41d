#!/usr/bin/env bash
# Writes every output of kordavo-cli and a screenshot of the main window for
# two fixed months into OUTDIR, so a change that must leave the outputs
# alone can be checked byte for byte and pixel for pixel:
#   scripts/outputs.sh OUTDIR        (from the staged build/stage/)
#   scripts/outputs.sh before; ...change, build...; scripts/outputs.sh after
#   diff -r before after
# The months: March 2024 with four readings on every day and remarks, shown
# without the weight chart; and November 2025 with some days, weights and
# remarks, shown with the weight chart and the remarks. The PDF documents'
# creation dates are replaced by a fixed text. Runs in a temporary program
# folder with settings of its own; needs a display tool set (scripts/display.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:?usage: $0 OUTDIR}")"
stage="${KORDAVO_STAGE_DIR:-$here/build/stage}"
rm -rf "$out"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$stage" "$work/prog"
data="$work/prog/Kordavo-Daten-Galerie"
mkdir -p "$data/2024" "$data/2025" "$work/cfg/Marvolt"

/usr/bin/python3 - "$work" "$data" <<'PY'
import sys
work, data = sys.argv[1:3]
def write(path, text):
    open(path, "wb").write(text.replace("\n", "\r\n").encode("cp1252"))
slots = ["Morgens", "Messung2", "Messung3", "Abends"]
lines = ["[Personendaten]", "BenutzerName=Eva", "Datum=März 2024", "1M=1", "2M=1", "3M=1", "4M=1", ""]
for day in range(1, 32):
    for k, slot in enumerate(slots):
        i = day * 4 + k
        lines.append("%s den %02d.03.2024 Z=%02d:%02d s=%d, d=%d, p=%d, Gewicht=%s" % (
            slot, day, 7 + 4 * k, (i * 7) % 60, 115 + i % 40, 70 + i % 25, 55 + i % 30,
            "%d,%d" % (72 + i % 6, i % 10) if k == 0 else "0"))
write(data + "/2024/Eva_03_2024.tab", "\n".join(lines) + "\n")
write(data + "/2024/Eva_03_2024.txt", "Morgens vor dem Frühstück gemessen.\nAb dem 12. neue Tabletten (abends).\n")
lines = ["[Personendaten]", "BenutzerName=Eva", "Datum=November 2025", "1M=1", "2M=0", "3M=0", "4M=1", ""]
for day in (2, 3, 5, 8, 9, 10, 14, 20, 21, 27, 30):
    lines.append("Morgens den %02d.11.2025 Z=07:%02d s=%d, d=%d, p=%d, Gewicht=%d,%d" % (
        day, 10 + day, 128 + day % 9, 81 + day % 7, 62 + day % 11, 80 + day % 4, day % 10))
    if day % 3:
        lines.append("Abends den %02d.11.2025 Z=20:%02d s=%d, d=%d, p=%d, Gewicht=0" % (
            day, 30 + day, 135 + day % 13, 86 + day % 5, 70 + day % 6))
write(data + "/2025/Eva_11_2025.tab", "\n".join(lines) + "\n")
write(data + "/2025/Eva_11_2025.txt", "Neues Messgerät ab dem 8.\n")
write(work + "/Patientendaten.txt", "Patientin: Eva Müller\nGeb.: 01.02.1950\nÄrztin: Dr. Jäger, Tel. 0123 45678\n")
PY

settings() { # $1: weight chart on (1) or off (0), $2: table shown last
  cat > "$work/cfg/Marvolt/Kordavo.reg" <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]
"BemerkungenAnzeigen"=dword:00000001
"BenutzerName"="Eva"
"Browser"="standard"
"CloudGalerieVerzeichnisName"="Cloud-Kordavo-Daten-Galerie"
"DatenSpeicherOrt"="$work/prog/"
"DatenwerteOberhalbFarbe"="128"
"DiastolischKurvenFarbe"="32768"
"FarbkurveGewichtAnzeigen"=dword:0000000$1
"GalerieVerzeichnisName"="Kordavo-Daten-Galerie"
"Gewicht="=""
"GewichtGrafik"="GewichtVorlage.bmp"
"GewichtsKurvenFarbe"="16512"
"Grafik"="Vorlage.bmp"
"Grafikformat"="DINA4"
"Header"="Header.bmp"
"HtmlVerzeichnisName"="Kordavo-Daten im Browser"
"InstallOrt"="$work/prog/"
"LinieBeiNullUnterbrechen"=dword:00000001
"PulsKurvenFarbe"="8388863"
"PulsdruckFarbe"="33023"
"StiftBreite"=dword:00000002
"SystolischKurvenFarbe"="16711680"
"TabellenDateiName"="$2"
"UhrzeitAbends"="20:40"
"UhrzeitMessung2"="13:00"
"UhrzeitMessung3"="15:30"
"UhrzeitMorgens"="07:30"
"WerteOberhalbKurveAnzeigen"=dword:00000000
EOF
}

export XDG_CONFIG_HOME="$work/cfg"
cd "$work/prog"
for month in "0 2024/Eva_03_2024 maerz" "1 2025/Eva_11_2025 november"; do
  set -- $month
  weight=$1 table="$data/$2.tab" name=$3
  settings "$weight" "$table"
  o="$out/$name"
  mkdir -p "$o"
  cli() { ./kordavo-cli "$@"; }
  cli grafik "$table" "$o/grafik.png" --gewicht "$o/gewicht.png"
  cli grafik "$table" "$o/mittelwerte.png" --mittelwerte
  cli tabelle "$table" --bild "$o/tabelle.png" > "$o/tabelle.txt"
  cli mittelwerte "$table" > "$o/mittelwerte.txt"
  page="$(cli html "$table")"
  cp "$page" "$o/seite.html"
  cli bild "$table" "$o/bild.jpg"
  cli bild "$table" "$o/bild-tabelle.jpg" --mit-tabelle
  cli pdf "$table" "$o/grafik.pdf" --art grafik --patientendaten "$work/Patientendaten.txt" --ort unter-grafik
  cli pdf "$table" "$o/tabelle.pdf" --art tabelle --patientendaten "$work/Patientendaten.txt" --ort vor-tabelle
  cli pdf "$table" "$o/beides.pdf" --art beides --patientendaten "$work/Patientendaten.txt" --ort nach-tabelle
  cli csv-export "$o/messwerte.csv" --von "${2:9:2}.${2:12:4}" --bis "${2:9:2}.${2:12:4}" >/dev/null
  for pdf in "$o"/*.pdf; do
    sed -i -E 's|/CreationDate \(D:[0-9]+[^)]*\)|/CreationDate (D:fest)|' "$pdf"
  done
  # The main window as the program shows it at start, with the table shown last.
  "$here/scripts/display.sh" bash -c '
    ./kordavo >/dev/null 2>&1 &
    app=$!
    w=$(timeout 60 xdotool search --sync --onlyvisible --name "^Kordavomesswerte" | head -n 1)
    sleep 3
    import -window "$w" "$1"
    kill $app
    wait $app 2>/dev/null
    true
  ' _ "$o/hauptfenster.png"
done
echo "outputs in $out"

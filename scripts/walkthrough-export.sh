#!/usr/bin/env bash
# The exports' walkthrough: one run of the staged Kordavo under Xvfb with
# openbox, driven through the accessibility bus (scripts/atspi_driver.py):
# the month opened through the menus, the chart picture, the chart plus
# table picture and the three PDF documents exported with the real pauses,
# with patient data under the chart, before the table and after it. Leaves
# the pictures, the documents, screen grabs on the way and the documents'
# pages rendered by pdftoppm in OUTDIR:
#   scripts/walkthrough-export.sh OUTDIR
# Runs in a copy of the program folder with settings of its own; the PDF
# viewer is replaced by a recorder (OUTDIR/geoeffnet.txt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-walkthrough-export}")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "${KORDAVO_STAGE:-$here/build/stage}" "$work/prog"
mkdir -p "$work/cfg" "$work/bin"
export XDG_CONFIG_HOME="$work/cfg"

# The month in the data folder: four readings on every day of March 2024,
# with remarks, and a patient data file, all in Windows-1252.
month_folder="$work/prog/Kordavo-Daten-Galerie/2024"
mkdir -p "$month_folder"
/usr/bin/python3 - "$work" "$month_folder" <<'PY'
import sys
work, folder = sys.argv[1:3]
lines = ["[Personendaten]", "BenutzerName=Eva", "Datum=März 2024",
         "1M=1", "2M=1", "3M=1", "4M=1", ""]
slots = ["Morgens", "Messung2", "Messung3", "Abends"]
for day in range(1, 32):
    for k, slot in enumerate(slots):
        i = day * 4 + k
        lines.append("%s den %02d.03.2024 Z=%02d:%02d s=%d, d=%d, p=%d, Gewicht=%s" % (
            slot, day, 7 + 4 * k, (i * 7) % 60, 115 + i % 40, 70 + i % 25, 55 + i % 30,
            "%d,%d" % (72 + i % 6, i % 10) if k == 0 else "0"))
def write(path, text):
    open(path, "wb").write(text.replace("\n", "\r\n").encode("cp1252"))
write(folder + "/Eva_03_2024.tab", "\n".join(lines) + "\n")
write(folder + "/Eva_03_2024.txt", "Morgens vor dem Frühstück gemessen.\nAb dem 12. neue Tabletten (abends).\n")
write(work + "/Patientendaten.txt", "Patientin: Eva Müller\nGeb.: 01.02.1950\nÄrztin: Dr. Jäger, Tel. 0123 45678\n")
PY

# The desktop's "open" goes to a recorder instead of a PDF viewer.
cat > "$work/bin/xdg-open" <<'SH'
#!/bin/sh
echo "$1" >> "$KORDAVO_OPENED_LOG"
SH
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

rm -f "$out"/*.pdf "$out"/*.jpg "$out"/*.png "$out/geoeffnet.txt"
"$here/scripts/display.sh" --atspi /usr/bin/python3 "$here/scripts/walkthrough_export.py" \
  "$work/prog" "$month_folder/Eva_03_2024.tab" "$work/Patientendaten.txt" "$out"
# The results as real clients read them.
for jpg in "$out"/*.jpg; do
  djpeg "$jpg" >/dev/null
done
for pdf in "$out"/*.pdf; do
  qpdf --check "$pdf" >/dev/null
  pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}-seite"
done
[ "$(wc -l <"$out/geoeffnet.txt")" -eq 3 ] || { echo "not three documents opened" >&2; exit 1; }
echo "pictures, documents and grabs in $out"

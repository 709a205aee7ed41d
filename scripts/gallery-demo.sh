#!/usr/bin/env bash
# Makes a program folder for trying Bildoro and Nimbora by hand: a copy of
# the staged folder with a gallery of two years of month pictures (drawn by
# kordavo-cli from made-up readings) and its own settings store.
#   scripts/gallery-demo.sh FOLDER [USER]
# Then: cd FOLDER/prog && XDG_CONFIG_HOME=FOLDER/cfg ./bildoro
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage="${KORDAVO_STAGE:-$here/build/stage}"
out="$(realpath -m "$1")"
user="${2:-Max Mustermann}"
safe="$(printf '%s' "$user" | sed -e 's/  / /' -e 's/[^.0-9A-Za-z_]/_/g')"
prog="$out/prog"
mkdir -p "$prog" "$out/cfg/Marvolt" "$out/tables"
cp -r "$stage"/. "$prog"/
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Marvolt\\Kordavo]\n"BenutzerName"="%s"\n"DatenSpeicherOrt"="%s/"\n"InstallOrt"="%s/"\n' \
  "$user" "$prog" "$prog" > "$out/cfg/Marvolt/Kordavo.reg"
months=(Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
for year in 2013 2014; do
  mkdir -p "$prog/Kordavo-Daten-Galerie/$year"
  for m in 1 2 3 5 6 8 10 11; do
    [ "$year" = 2014 ] && [ "$m" -gt 6 ] && continue
    name="${months[$((m-1))]}"
    table="$out/tables/${m}_${year}.tab"
    {
      printf '[Personendaten]\r\nBenutzerName=%s\r\nDatum=%s %s\r\n1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n\r\n' "$user" "$name" "$year"
      for d in $(seq -w 1 28); do
        n=$((10#$d))
        printf 'Morgens den %s.%02d.%s Z=07:30 s=%d, d=%d, p=%d, Gewicht=0\r\n' "$d" "$m" "$year" \
          $((122 + (n * 7 + m) % 19)) $((78 + (n * 3 + m) % 11)) $((60 + (n * 5) % 13))
        printf 'Abends den %s.%02d.%s Z=20:40 s=%d, d=%d, p=%d, Gewicht=0\r\n' "$d" "$m" "$year" \
          $((130 + (n * 5 + m) % 17)) $((82 + (n * 7) % 9)) $((66 + (n * 3) % 11))
      done
    } | iconv -f UTF-8 -t WINDOWS-1252 > "$table"
    picture="$(printf '%s' "$name" | sed 's/ä/_/')_${year}_${safe}.jpg"
    (cd "$prog" && XDG_CONFIG_HOME="$out/cfg" ./kordavo-cli grafik "$table" "$out/tables/tmp.png" >/dev/null)
    convert "$out/tables/tmp.png" -quality 90 "$prog/Kordavo-Daten-Galerie/$year/$picture"
  done
  # Something that is no month picture, and a document.
  cp "$prog/Kordavo-Daten-Galerie/$year/Januar_${year}_${safe}.jpg" "$prog/Kordavo-Daten-Galerie/$year/Notiz.jpg"
  cp "$prog/Kordavo-Hilfe.pdf" "$prog/Kordavo-Daten-Galerie/$year/Januar $year $user.pdf"
done
rm -f "$out/tables/tmp.png"
echo "demo program folder: $prog (settings: XDG_CONFIG_HOME=$out/cfg)"

#!/usr/bin/env bash
# kordavo-cli runs in the user's folder like Kordavo, but file names on its
# command line mean what they mean where the caller is.
. "$(dirname "$0")/lib.sh"
[ -x "$KORDAVO_STAGE_DIR/kordavo-cli" ] || fail "kordavo-cli is not staged"
prefix=$KORDAVO_PREFIX
new_user eva
caller=$work/aufrufer
mkdir -p "$caller/-tabellen"
table() { # path
    printf '%s\r\n' '[Personendaten]' 'BenutzerName=Eva' 'Datum=März 2024' '1M=1' '2M=0' '3M=0' '4M=1' '' \
        'Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=70,5' \
        'Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=0' | iconv -f UTF-8 -t CP1252 >"$1"
}
table "$caller/Eva_03_2024.tab"
table "$caller/-tabellen/Eva_03_2024.tab"
cli() { (cd "$caller" && "${user_env[@]}" "$prefix/bin/kordavo-cli" "$@"); }

cli grafik Eva_03_2024.tab grafik.png --gewicht gewicht.png --mittelwerte || fail "grafik failed"
file -b "$caller/grafik.png" | grep -q '^PNG image data, 570 x 464' || fail "grafik.png: $(file -b "$caller/grafik.png")"
file -b "$caller/gewicht.png" | grep -q '^PNG image data' || fail "gewicht.png missing"
[ -z "$(find "$user_dir" -type f -name '*.png')" ] || fail "pictures landed in the user folder"

cli tabelle Eva_03_2024.tab --bild tabelle.png >"$work/tabelle.txt" || fail "tabelle failed"
[ -s "$work/tabelle.txt" ] && [ -f "$caller/tabelle.png" ] || fail "tabelle wrote nothing"

# The values of --art and --ort are words, not file names; that of
# --patientendaten is a file name.
printf 'Eva Muster\r\n' >"$caller/patient.txt"
cli pdf Eva_03_2024.tab dokument.pdf --art beides --patientendaten patient.txt --ort unter-grafik ||
    fail "pdf with --art and --patientendaten failed"
[ "$(head -c 5 "$caller/dokument.pdf")" = "%PDF-" ] || fail "dokument.pdf missing in the caller's folder"

# After "--" a name that looks like an option is a file name too.
cli mittelwerte -- -tabellen/Eva_03_2024.tab >/dev/null || fail "mittelwerte after -- failed"

# An absolute name stays as it is; a missing file is reported by its full name.
cli mittelwerte "$caller/Eva_03_2024.tab" >/dev/null || fail "absolute name failed"
if err=$(cli mittelwerte fehlt.tab 2>&1 >/dev/null); then fail "a missing table was accepted"; fi
grep -qF "$caller/fehlt.tab" <<<"$err" || fail "the message does not name $caller/fehlt.tab: $err"

# The page goes to the browser folder below the user's folder, with the chart library.
page=$(cli html Eva_03_2024.tab) || fail "html failed"
case $page in "$user_dir"/*) ;; *) fail "page outside the user folder: $page" ;; esac
[ -f "$page" ] || fail "page $page missing"
[ -f "$(dirname "$page")/Chart.min.js" ] || fail "no Chart.min.js beside the page"

# Wrong usage keeps its exit code.
if cli grafik >/dev/null 2>&1; then fail "grafik without files succeeded"; else rc=$?; fi
expect_eq "usage exit code" 2 "$rc"
note "ok"

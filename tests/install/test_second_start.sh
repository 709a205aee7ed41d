#!/usr/bin/env bash
# Later starts: the user's edit of the time presets stays, the links stay as
# they are, no question is asked; a newer installation (a file added, one
# dropped, one changed) is picked up without touching the user's files.
. "$(dirname "$0")/lib.sh"
cp -a "$KORDAVO_PREFIX" "$work/prefix"
prefix=$work/prefix
new_user eva
start_kordavo_until_ready "$prefix/bin/kordavo"

printf '06:15\r\n21:00\r\n' >"$user_dir/Uhrzeiten.txt"
mkdir -p "$user_dir/Kordavo-Daten-Galerie/2026"
printf 'mine' >"$user_dir/Kordavo-Daten-Galerie/2026/Eva_12_2026.tab"
links_before=$(cd "$user_dir" && find . -type l -printf '%p %l\n' | LC_ALL=C sort)
settings_before=$(cat "$user_settings")
rmdir "$user_dir/Kordavo-Daten im Browser"
start_kordavo_until_ready "$prefix/bin/kordavo"
printf '06:15\r\n21:00\r\n' >"$work/edited.txt"
cmp -s "$work/edited.txt" "$user_dir/Uhrzeiten.txt" || fail "the edited time presets changed"
expect_eq "readings" "mine" "$(cat "$user_dir/Kordavo-Daten-Galerie/2026/Eva_12_2026.tab")"
expect_eq "links" "$links_before" "$(cd "$user_dir" && find . -type l -printf '%p %l\n' | LC_ALL=C sort)"
expect_eq "settings" "$settings_before" "$(cat "$user_settings")"

note "a newer installation"
printf 'neu' >"$prefix/lib/kordavo/Neu.txt"
mkdir -p "$prefix/lib/kordavo/vorlagen"
printf 'neu' >"$prefix/lib/kordavo/vorlagen/Seite.txt"
rm "$prefix/lib/kordavo/Header.bmp"
printf 'anders' >"$prefix/lib/kordavo/Uhrzeiten.txt"
# A file of the user's own under the name of an installation file stays.
rm "$user_dir/Vorlage.bmp"
printf 'eigene' >"$user_dir/Vorlage.bmp"
# And a link of the user's own that points nowhere.
ln -s /nirgends/lib/andere/x "$user_dir/eigener-link"
rmdir "$user_dir/Kordavo-Daten im Browser"
start_kordavo_until_ready "$prefix/bin/kordavo"
expect_eq "new file" "$prefix/lib/kordavo/Neu.txt" "$(readlink "$user_dir/Neu.txt")"
expect_eq "new file in a new folder" "$prefix/lib/kordavo/vorlagen/Seite.txt" "$(readlink "$user_dir/vorlagen/Seite.txt")"
[ ! -e "$user_dir/Header.bmp" ] && [ ! -L "$user_dir/Header.bmp" ] || fail "the link to a dropped file stays"
cmp -s "$work/edited.txt" "$user_dir/Uhrzeiten.txt" || fail "the edited time presets changed in an update"
expect_eq "user's own Vorlage.bmp" "eigene" "$(cat "$user_dir/Vorlage.bmp")"
[ -L "$user_dir/eigener-link" ] || fail "a link of the user's own was removed"
expect_eq "readings after an update" "mine" "$(cat "$user_dir/Kordavo-Daten-Galerie/2026/Eva_12_2026.tab")"

note "the time presets are copied again only when the user's copy is gone"
rm "$user_dir/Uhrzeiten.txt"
rmdir "$user_dir/Kordavo-Daten im Browser"
start_kordavo_until_ready "$prefix/bin/kordavo"
expect_eq "time presets copied again" "anders" "$(cat "$user_dir/Uhrzeiten.txt")"
note "ok"

#!/usr/bin/env bash
# An installed tree moved to another prefix still starts, through a link to
# its launcher as well; the user's links follow it and Kordavo asks nothing.
. "$(dirname "$0")/lib.sh"
cp -a "$KORDAVO_PREFIX" "$work/erste"
new_user eva
start_kordavo_until_ready "$work/erste/bin/kordavo"
printf '05:45\r\n' >"$user_dir/Uhrzeiten.txt"
settings_before=$(cat "$user_settings")

mkdir -p "$work/anderswo"
mv "$work/erste" "$work/anderswo/zweite"
prefix=$work/anderswo/zweite
mkdir -p "$work/bin"
ln -s "$prefix/bin/kordavo" "$work/bin/kordavo"
rmdir "$user_dir/Kordavo-Daten im Browser"
start_kordavo_until_ready "$work/bin/kordavo"
check_user_folder_links "$prefix"
expect_eq "time presets" $'05:45' "$(cat "$user_dir/Uhrzeiten.txt" | tr -d '\r')"
expect_eq "settings" "$settings_before" "$(cat "$user_settings")"
[ -z "$(cd "$user_dir" && find . -xtype l)" ] || fail "links point into the old place"
note "ok"

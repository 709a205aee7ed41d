#!/usr/bin/env bash
# The launcher writes into the user's own Kordavo folder with the rights of
# whoever starts it, root with a user's environment (sudo -E) too. It uses
# only a folder of the caller's own that nobody else can write to, and its
# copy of the time presets goes to a name made afresh, never through a link
# planted under a name known beforehand.
. "$(dirname "$0")/lib.sh"
prefix=$KORDAVO_PREFIX
umask 022
[ "$(id -u)" = 0 ] || {
    note "skipped: needs root (to start the launcher with another user's folder)"
    exit 0
}

launch() { "${user_env[@]}" "$prefix/bin/kordavo-cli" --help; }

note "another user's folder, as with sudo -E"
new_user eva
mkdir -p "$user_dir"
chown -R nobody "$user_home"
if out=$(launch 2>&1); then fail "the launcher used another user's folder: $out"; fi
grep -q "gehört nicht dem Benutzer, der kordavo-cli startet" <<<"$out" || fail "no message: $out"
[ -z "$(find "$user_home" -user root -print -quit)" ] || fail "root wrote into another user's folder: $(find "$user_home" -user root)"

note "a folder others may write to"
new_user anna
mkdir -p "$user_dir"
for mode in 0777 0757; do
    chmod "$mode" "$user_dir"
    if out=$(launch 2>&1); then fail "the launcher used a folder of mode $mode: $out"; fi
    grep -q "können andere Benutzer schreiben" <<<"$out" || fail "no message for mode $mode: $out"
    [ -z "$(ls -A "$user_dir")" ] || fail "the launcher wrote into a folder of mode $mode"
done
# Its group may write when it is the user's own group, not another one.
chmod 0775 "$user_dir"
chgrp users "$user_dir"
if out=$(launch 2>&1); then fail "the launcher used a folder another group may write to: $out"; fi
chgrp "$(id -g)" "$user_dir"
launch >/dev/null || fail "the launcher refused a folder of the user's own group"
[ -f "$user_dir/Uhrzeiten.txt" ] || fail "no time presets in the user's folder"

note "the copy of the time presets goes to a fresh name"
new_user otto
mkdir -p "$user_dir"
printf 'nur fuer root\n' >"$work/nur-root.txt"
chmod 600 "$work/nur-root.txt"
# Links to it under every name the launcher's processes could have had
# before: in a PID namespace of its own they count from 1. (Hard links: the
# launcher runs a process for every symbolic link it looks at.)
for pid in $(seq 1 400); do
    ln "$work/nur-root.txt" "$user_dir/Uhrzeiten.txt.neu.$pid"
done
unshare --pid --fork --kill-child "${user_env[@]}" "$prefix/bin/kordavo-cli" --help >/dev/null ||
    fail "the launcher failed in a PID namespace"
expect_eq "root-only file" "nur fuer root" "$(cat "$work/nur-root.txt")"
[ -f "$user_dir/Uhrzeiten.txt" ] && [ ! -L "$user_dir/Uhrzeiten.txt" ] || fail "Uhrzeiten.txt is no file of its own"
cmp -s "$prefix/lib/kordavo/Uhrzeiten.txt" "$user_dir/Uhrzeiten.txt" || fail "Uhrzeiten.txt is no copy of the installation's"
expect_eq "mode of the copy" 644 "$(stat -c %a "$user_dir/Uhrzeiten.txt")"
# The planted names are as they were, and no temporary copy is left.
expect_eq "names Uhrzeiten.txt.neu.*" 400 "$(find "$user_dir" -maxdepth 1 -name 'Uhrzeiten.txt.neu.*' | wc -l)"
expect_eq "links to the root-only file" 401 "$(stat -c %h "$work/nur-root.txt")"
note "ok"

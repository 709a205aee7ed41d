#!/usr/bin/env bash
# The package's files, unpacked with dpkg-deb -x anywhere: the launchers
# find their programs, the first start makes the user's folder with links
# into the unpacked tree, and kordavo-cli answers --help.
. "$(dirname "$0")/lib.sh"
deb=$KORDAVO_DEB_DIR/kordavo_7.7-1_amd64.deb
dpkg-deb -x "$deb" "$work/root"
prefix=$work/root/usr
new_user eva
out=$("${user_env[@]}" "$prefix/bin/kordavo-cli" --help) || fail "kordavo-cli --help failed"
grep -q "kordavo-cli grafik" <<<"$out" || fail "kordavo-cli --help: $out"
start_kordavo_until_ready "$prefix/bin/kordavo"
check_user_folder_links "$prefix"
expect_eq "InstallOrt" "$user_dir/" "$(setting InstallOrt)"
for p in $(staged_launchers); do
    objdump -h "$prefix/lib/kordavo/$p" | grep -q '\.debug_info' && fail "$p is not stripped"
done
note "ok"

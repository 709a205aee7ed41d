#!/usr/bin/env bash
# The installation gives its folders and files their modes itself: neither
# the umask of the one who installs nor the modes a build tree happens to
# have (a folder the build left writable for all) reach the installed tree,
# where every user's page loads Chart.min.js from the program folder.
. "$(dirname "$0")/lib.sh"
prefix=$work/opt/kordavo
scripts=$KORDAVO_STAGE_DIR/scripts
[ -d "$scripts" ] || fail "the stage has no scripts/ folder"
old_mode=$(stat -c %a "$scripts")
restore() { chmod "$old_mode" "$scripts"; }
trap 'restore; cleanup' EXIT
chmod 0777 "$scripts"
(umask 000 && cmake --install "$KORDAVO_BUILD_DIR" --prefix "$prefix" >/dev/null) || fail "install failed"
restore

note "folders"
while IFS= read -r d; do
    expect_eq "mode of folder ${d#"$work"/}" 755 "$(stat -c %a "$d")"
done < <(find "$prefix" -type d)

note "files"
while IFS= read -r f; do
    rel=${f#"$prefix"/}
    if head -c 4 "$f" | grep -q $'^\x7fELF' || [ "$(head -c 2 "$f")" = '#!' ]; then
        expect_eq "mode of program $rel" 755 "$(stat -c %a "$f")"
    else
        expect_eq "mode of $rel" 644 "$(stat -c %a "$f")"
    fi
done < <(find "$prefix" -type f)
expect_eq "the uninstaller's list" 644 "$(stat -c %a "$prefix/share/kordavo/install_manifest.txt")"
expect_eq "the uninstaller's folder list" 644 "$(stat -c %a "$prefix/share/kordavo/install_dirs.txt")"

note "the mark of the program folder, the installer's like the folder"
mark=$prefix/lib/kordavo/.kordavo-programmordner
[ -f "$mark" ] && [ ! -L "$mark" ] || fail "the program folder has no mark"
expect_eq "owner of the mark" "$(stat -c %u "$prefix/lib/kordavo")" "$(stat -c %u "$mark")"
note "ok"

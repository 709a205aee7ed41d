#!/usr/bin/env bash
# kordavo-deinstallieren removes exactly the files of the install and the
# folders the install made, then has Abrako delete the program folder.
# Files of others, in folders the install made or found, and the users'
# own Kordavo folders stay.
. "$(dirname "$0")/lib.sh"

# Abrako as built, run as root like the script runs for an install of
# root's. Without it, or for another user (Abrako would ask for root through
# pkexec, which nobody answers here), a stand-in that notes how it was
# started and deletes the folder it was given.
abrako_log=$work/abrako.log
standin=1
[ ! -x "$KORDAVO_STAGE_DIR/abrako" ] || [ "$(id -u)" != 0 ] || standin=0
install_with_abrako() { # prefix
    cmake --install "$KORDAVO_BUILD_DIR" --prefix "$1" >/dev/null
    if [ "$standin" = 1 ]; then
        cat >"$1/lib/kordavo/abrako" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >"$abrako_log"
[ -d "\$1" ] && [ ! -L "\$1" ] && rm -rf -- "\$1"
STANDIN
        chmod +x "$1/lib/kordavo/abrako"
    fi
}

note "a prefix of its own, as /opt/kordavo"
prefix=$work/opt/kordavo
install_with_abrako "$prefix"
mapfile -t listed <"$prefix/share/kordavo/install_manifest.txt"
new_user eva
start_kordavo_until_ready "$prefix/bin/kordavo"
user_before=$(cd "$user_home" && find . -printf '%p %s %l\n' | LC_ALL=C sort)
# Files of others: one in a folder the install made, one in the program folder.
printf 'fremd' >"$prefix/share/applications/fremd.desktop"
printf 'rest' >"$prefix/lib/kordavo/rest.txt"

out=$("${user_env[@]}" "$prefix/bin/kordavo-deinstallieren" 2>&1) || fail "kordavo-deinstallieren failed: $out"
note "$out"
for f in "${listed[@]}"; do
    [ ! -e "$prefix/$f" ] && [ ! -L "$prefix/$f" ] || fail "$f was not removed"
done
[ ! -e "$prefix/lib/kordavo" ] || fail "the program folder is left"
[ "$standin" = 0 ] || expect_eq "Abrako's arguments" "$prefix/lib/kordavo" "$(cat "$abrako_log")"
expect_eq "foreign file" "fremd" "$(cat "$prefix/share/applications/fremd.desktop")"
expect_eq "what is left of the prefix" "$(printf '%s\n' . ./share ./share/applications ./share/applications/fremd.desktop)" \
    "$(cd "$prefix" && find . | LC_ALL=C sort)"
expect_eq "the user's folder" "$user_before" "$(cd "$user_home" && find . -printf '%p %s %l\n' | LC_ALL=C sort)"

note "a prefix shared with others, as /usr/local"
prefix=$work/usr/local
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/lib"
printf 'x' >"$prefix/bin/anderes"
install_with_abrako "$prefix"
# An older version had a file this one has not; installing over it keeps it
# listed.
printf 'alt' >"$prefix/share/man/man1/kordavo-alt.1.gz"
printf 'share/man/man1/kordavo-alt.1.gz\n' >>"$prefix/share/kordavo/install_manifest.txt"
install_with_abrako "$prefix"
"$prefix/bin/kordavo-deinstallieren" >/dev/null 2>&1 || fail "kordavo-deinstallieren failed in a shared prefix"
expect_eq "what is left of the shared prefix" "$(printf '%s\n' . ./bin ./bin/anderes ./lib ./share ./share/applications)" \
    "$(cd "$prefix" && find . | LC_ALL=C sort)"

note "a list that points outside the prefix is refused before anything is deleted"
prefix=$work/dritte
install_with_abrako "$prefix"
printf 'draussen' >"$work/draussen.txt"
printf '../draussen.txt\n' >>"$prefix/share/kordavo/install_manifest.txt"
if out=$("$prefix/bin/kordavo-deinstallieren" 2>&1); then fail "a list with ../ was accepted"; fi
grep -q "Unzulässiger Eintrag" <<<"$out" || fail "no message for ../: $out"
[ -f "$work/draussen.txt" ] && [ -x "$prefix/bin/kordavo" ] || fail "files were deleted despite the bad list"
note "an entry whose folder is reached through a link is left alone"
prefix=$work/vierte
install_with_abrako "$prefix"
mkdir -p "$work/fremder-ordner"
for f in "$prefix"/share/applications/*; do printf 'fremd' >"$work/fremder-ordner/$(basename "$f")"; done
rm -r "$prefix/share/applications"
ln -s "$work/fremder-ordner" "$prefix/share/applications"
before=$(cd "$work/fremder-ordner" && find . -printf '%p %s\n' | LC_ALL=C sort)
if out=$("$prefix/bin/kordavo-deinstallieren" 2>&1); then fail "a linked folder was passed over silently: $out"; fi
grep -q "über eine symbolische Verknüpfung" <<<"$out" || fail "no message for the linked folder: $out"
expect_eq "files behind the link" "$before" "$(cd "$work/fremder-ordner" && find . -printf '%p %s\n' | LC_ALL=C sort)"
[ ! -e "$prefix/lib/kordavo" ] || fail "the program folder is left"

if [ "$standin" = 0 ]; then
    note "Abrako runs in place, also where the temporary folder forbids running programs"
    prefix=$work/fuenfte
    install_with_abrako "$prefix"
    mkdir -p "$work/noexec-tmp"
    if mount -t tmpfs -o noexec,size=16m tmpfs "$work/noexec-tmp" 2>/dev/null; then
        out=$(TMPDIR=$work/noexec-tmp "$prefix/bin/kordavo-deinstallieren" 2>&1) ||
            { umount "$work/noexec-tmp"; fail "kordavo-deinstallieren with a noexec TMPDIR: $out"; }
        umount "$work/noexec-tmp"
        [ ! -e "$prefix" ] || fail "the prefix is left: $(cd "$prefix" && find .)"
    else
        note "(no tmpfs to mount; skipped)"
    fi
fi

note "without root's rights: the caller's own rights first, pkexec only for what is left"
mkdir -p "$work/fakebin" "$work/log"
chmod 755 "$work"
chmod 777 "$work/log"
# The stand-in notes that it was asked; a run that must not ask fails when
# the note is there.
cat >"$work/fakebin/pkexec" <<FAKE
#!/bin/sh
printf '%s\n' "\$@" >"$work/log/pkexec"
FAKE
chmod 755 "$work/fakebin/pkexec"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/fakebin:/usr/bin:/bin")
# Another user than the one who installed: as root, nobody; else the files
# are made read-only.
as_other() { # prefix command...
    local prefix=$1
    shift
    if [ "$(id -u)" = 0 ]; then
        runuser -u nobody -- "$@"
    else
        chmod -R a-w "$prefix"
        "$@"
    fi
}

note "  an installation of root's, by another user: pkexec for the whole of it"
prefix=$work/as_other
install_with_abrako "$prefix"
rm -f "$work/log/pkexec"
out=$(as_other "$prefix" "${no_display[@]}" "$prefix/bin/kordavo-deinstallieren" 2>&1) || fail "as_other: kordavo-deinstallieren: $out"
expect_eq "pkexec's arguments" "$prefix/bin/kordavo-deinstallieren" "$(cat "$work/log/pkexec" 2>/dev/null)"
[ -x "$prefix/bin/kordavo" ] && [ -d "$prefix/lib/kordavo" ] || fail "as_other: files were deleted before root was asked for"
chmod -R u+w "$prefix"

if [ "$(id -u)" = 0 ]; then
    note "  an installation of the user's own, without a display: no pkexec at all"
    mkdir -p "$work/nutzer"
    prefix=$work/nutzer/eigene
    install_with_abrako "$prefix"
    chown -R nobody "$work/nutzer"
    rm -f "$work/log/pkexec"
    out=$(runuser -u nobody -- "${no_display[@]}" "$prefix/bin/kordavo-deinstallieren" 2>&1) ||
        fail "a user's own installation: kordavo-deinstallieren: $out"
    [ ! -e "$work/log/pkexec" ] || fail "pkexec was asked for a user's own installation: $(cat "$work/log/pkexec")"
    [ ! -e "$prefix" ] || fail "a user's own installation is left: $(cd "$prefix" && find .)"

    note "  the same with something of root's inside: no pkexec for files the user can change"
    prefix=$work/nutzer/gemischt
    install_with_abrako "$prefix"
    chown -R nobody "$work/nutzer"
    mkdir -p "$prefix/lib/kordavo/von-root" "$prefix/share/von-root"
    printf 'root' >"$prefix/lib/kordavo/von-root/datei"
    printf 'root' >"$prefix/share/von-root/datei"
    printf 'share/von-root/datei\n' >>"$prefix/share/kordavo/install_manifest.txt"
    rm -f "$work/log/pkexec"
    if out=$(runuser -u nobody -- "${no_display[@]}" "$prefix/bin/kordavo-deinstallieren" 2>&1); then
        fail "a mixed installation was reported as removed: $out"
    fi
    [ ! -e "$work/log/pkexec" ] || fail "pkexec was asked to run a script the user can change: $(cat "$work/log/pkexec")"
    grep -q "kann auch ein anderer Benutzer als der Administrator (root) verändern" <<<"$out" ||
        fail "no word on how to go on: $out"
    [ -f "$prefix/share/von-root/datei" ] || fail "root's file went"
    [ ! -e "$prefix/bin/kordavo" ] || fail "the user's own files were not removed first"
fi

note "ok (Abrako $([ "$standin" = 1 ] && echo "stand-in" || echo "as built"))"

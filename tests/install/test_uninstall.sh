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
note "without root's rights the script asks for them through pkexec first"
mkdir -p "$work/fakebin" "$work/log"
chmod 755 "$work"
chmod 777 "$work/log"
cat >"$work/fakebin/pkexec" <<FAKE
#!/bin/sh
printf '%s\n' "\$@" >"$work/log/pkexec"
FAKE
chmod 755 "$work/fakebin/pkexec"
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
# The installing user, but no display for Abrako to ask on.
as_owner() { # prefix command...
    local prefix=$1
    shift
    if [ "$(id -u)" = 0 ]; then
        chown -R nobody "$prefix"
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}
for who in as_other as_owner; do
    prefix=$work/$who
    install_with_abrako "$prefix"
    rm -f "$work/log/pkexec"
    out=$("$who" "$prefix" env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/fakebin:/usr/bin:/bin" \
        "$prefix/bin/kordavo-deinstallieren" 2>&1) || fail "$who: kordavo-deinstallieren: $out"
    expect_eq "$who: pkexec's arguments" "$prefix/bin/kordavo-deinstallieren" "$(cat "$work/log/pkexec" 2>/dev/null)"
    [ -x "$prefix/bin/kordavo" ] && [ -d "$prefix/lib/kordavo" ] || fail "$who: files were deleted before root was asked for"
    chmod -R u+w "$prefix"
done

note "ok (Abrako $([ "$standin" = 1 ] && echo "stand-in" || echo "as built"))"

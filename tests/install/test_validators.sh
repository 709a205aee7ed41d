#!/usr/bin/env bash
# The menu entries and the AppStream metadata pass their validators, and
# what they name is installed.
. "$(dirname "$0")/lib.sh"
prefix=$KORDAVO_PREFIX

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (appstream)"

for entry in "$prefix"/share/applications/*.desktop; do
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
    # Hints count as well: an entry in two menus or with a loose category.
    [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
    for key in Exec TryExec; do
        program=$(sed -n "s/^$key=\([^ ]*\).*/\1/p" "$entry")
        [ -x "$prefix/bin/$program" ] || fail "$entry: $key=$program is not installed"
    done
    grep -q '^Comment=.*[äöüß ]' "$entry" || fail "$entry: no German comment"
done

for meta in "$prefix"/share/metainfo/*.xml; do
    appstreamcli validate --no-net "$meta" || fail "appstreamcli validate $meta"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$meta")
    [ -f "$prefix/share/applications/$launchable" ] || fail "$meta: launchable $launchable is not installed"
done
note "ok"

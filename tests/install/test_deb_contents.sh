#!/usr/bin/env bash
# The Debian package: its name, control fields and layout.
. "$(dirname "$0")/lib.sh"
deb=$KORDAVO_DEB_DIR/kordavo_7.7-1_amd64.deb
[ -f "$deb" ] || fail "no $deb (found: $(ls "$KORDAVO_DEB_DIR"))"

field() { dpkg-deb -f "$deb" "$1"; }
expect_eq Package kordavo "$(field Package)"
expect_eq Version 7.7-1 "$(field Version)"
expect_eq Architecture amd64 "$(field Architecture)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-liberation2; do
    grep -q "\(^\|, \)$lib\( \|,\|$\)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
description=$(field Description)
grep -q "Blutdruck-Tagebuch" <<<"$description" && grep -q "täglich" <<<"$description" ||
    fail "no German description: $description"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$' | LC_ALL=C sort)
expected=$({
    # Abrako belongs to the uninstaller of a plain install: the package
    # manager removes a package.
    staged_files | grep -vx abrako | sed 's|^|/usr/lib/kordavo/|'
    for p in $(staged_launchers); do
        echo "/usr/bin/$p"
        echo "/usr/share/man/man1/$p.1.gz"
    done
    for p in $(staged_menu_programs); do
        id=$(app_id "$p")
        echo "/usr/share/applications/$id.desktop"
        for size in 16 22 24 32 48 64 128; do echo "/usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done
    done
    echo /usr/share/metainfo/de.marvolt.Kordavo.metainfo.xml
    echo /usr/share/doc/kordavo/copyright
    echo /usr/share/doc/kordavo/changelog.Debian.gz
} | LC_ALL=C sort)
expect_eq "package contents" "$expected" "$contents"
note "ok"

#!/usr/bin/env bash
# The installed tree: the program folder holds exactly what the build staged,
# every staged program that users start has its launcher, menu entry, icons
# and manual page, and the uninstaller's list names every installed file.
. "$(dirname "$0")/lib.sh"
prefix=$KORDAVO_PREFIX

note "program folder"
expect_eq "program folder" "$(staged_files)" \
    "$(cd "$prefix/lib/kordavo" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
while IFS= read -r rel; do
    cmp -s "$KORDAVO_STAGE_DIR/$rel" "$prefix/lib/kordavo/$rel" || fail "$rel differs from the staged file"
    if head -c 4 "$prefix/lib/kordavo/$rel" | grep -q $'^\x7fELF'; then
        [ -x "$prefix/lib/kordavo/$rel" ] || fail "program $rel is not executable"
    else
        [ ! -x "$prefix/lib/kordavo/$rel" ] || fail "$rel is executable"
    fi
done < <(staged_files)
[ "$(staged_launchers | head -1)" = kordavo ] || fail "nothing staged: kordavo is missing in $KORDAVO_STAGE_DIR"

note "launchers"
expect_eq "launchers" "$(printf '%s\n' $(staged_launchers) kordavo-deinstallieren | LC_ALL=C sort)" \
    "$(ls "$prefix/bin" | LC_ALL=C sort)"
for p in $(staged_launchers) kordavo-deinstallieren; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p is not executable"
    [ -f "$prefix/share/man/man1/$p.1.gz" ] || fail "no manual page for $p"
    gzip -t "$prefix/share/man/man1/$p.1.gz" || fail "manual page of $p is no gzip file"
done

note "menu entries, icons, metadata"
expect_eq "menu entries" "$(for p in $(staged_menu_programs); do echo "$(app_id "$p").desktop"; done | LC_ALL=C sort)" \
    "$(ls "$prefix/share/applications" | LC_ALL=C sort)"
for p in $(staged_menu_programs); do
    id=$(app_id "$p")
    entry=$prefix/share/applications/$id.desktop
    grep -qx "Exec=$p" "$entry" || fail "$id.desktop does not start $p"
    grep -qx "Icon=$id" "$entry" || fail "$id.desktop names another icon"
    for size in 16 22 24 32 48 64 128; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
        [ -f "$icon" ] || fail "no $size px icon for $p"
        file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
            fail "$icon: $(file -b "$icon")"
        # Drawn, not empty: a good part of the square is covered.
        cover=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
        awk -v c="$cover" 'BEGIN { exit !(c > 0.3) }' || fail "$icon covers only $cover of its square"
    done
done
expect_eq "metadata" "de.marvolt.Kordavo.metainfo.xml" "$(ls "$prefix/share/metainfo")"

note "uninstaller's list"
expect_eq "install_manifest.txt" \
    "$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)" \
    "$(LC_ALL=C sort "$prefix/share/kordavo/install_manifest.txt")"
grep -qx . "$prefix/share/kordavo/install_dirs.txt" || fail "the prefix itself is not recorded as created"
note "ok"

#!/usr/bin/env bash
# First start through the launcher: the user's own folder is made with its
# links and its copy of the time presets, Kordavo takes it as its program
# folder without a question, and its data folder lies below it. The
# installation itself is left as it was.
. "$(dirname "$0")/lib.sh"
cp -a "$KORDAVO_PREFIX" "$work/prefix"
prefix=$work/prefix
before=$(cd "$prefix" && find . -printf '%p %s %T@ %l\n' | LC_ALL=C sort)

new_user eva
[ ! -e "$user_dir" ] || fail "user folder exists before the first start"
start_kordavo_until_ready "$prefix/bin/kordavo"

check_user_folder_links "$prefix"
cmp -s "$prefix/lib/kordavo/Uhrzeiten.txt" "$user_dir/Uhrzeiten.txt" || fail "the time presets were not copied"
expect_eq "InstallOrt" "$user_dir/" "$(setting InstallOrt)"
expect_eq "DatenSpeicherOrt" "$user_dir/" "$(setting DatenSpeicherOrt)"
[ -d "$user_dir/Kordavo-Daten-Galerie" ] || fail "no data folder below the user folder"
[ -d "$user_dir/Kordavo-Daten im Browser" ] || fail "no browser folder below the user folder"
expect_eq "installation after the start" "$before" \
    "$(cd "$prefix" && find . -printf '%p %s %T@ %l\n' | LC_ALL=C sort)"

note "XDG_DATA_HOME names the folder; a relative one is ignored"
new_user otto
mkdir -p "$work/daten"
user_env+=(XDG_DATA_HOME="$work/daten")
user_dir=$work/daten/Kordavo
start_kordavo_until_ready "$prefix/bin/kordavo"
expect_eq "InstallOrt with XDG_DATA_HOME" "$user_dir/" "$(setting InstallOrt)"
new_user ida
user_env+=(XDG_DATA_HOME="relativ")
start_kordavo_until_ready "$prefix/bin/kordavo"
expect_eq "InstallOrt with a relative XDG_DATA_HOME" "$user_home/.local/share/Kordavo/" "$(setting InstallOrt)"
[ ! -e "$work/relativ" ] || fail "a relative XDG_DATA_HOME was used"

note "every staged program starts through its launcher in the user folder"
for p in $(staged_launchers); do
    [ "$p" = kordavo ] && continue
    new_user "user-$p"
    case $p in
        kordavo-cli) out=$("${user_env[@]}" "$prefix/bin/$p" --help) || fail "$p --help failed"
                     grep -q "kordavo-cli grafik" <<<"$out" || fail "$p --help: $out" ;;
        *) (cd "$work" && exec "${user_env[@]}" "$prefix/bin/$p") >/dev/null 2>&1 &
           pid=$!; started_pids+=("$pid")
           # Wait until the launcher has handed over to the program.
           for _ in $(seq 1 600); do
               [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$prefix/lib/kordavo/$p" ] && break
               kill -0 "$pid" 2>/dev/null || break
               sleep 0.1
           done
           if kill -0 "$pid" 2>/dev/null; then
               expect_eq "$p's folder" "$user_dir" "$(readlink "/proc/$pid/cwd")"
               kill "$pid"
           else
               # Ended on its own, with a message; never crashed.
               wait "$pid" && rc=0 || rc=$?
               [ "$rc" -lt 128 ] || fail "$p died with status $rc"
           fi ;;
    esac
    check_user_folder_links "$prefix"
done
note "ok"

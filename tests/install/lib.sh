# Shared by the installation tests (sourced). CTest sets:
#   KORDAVO_BUILD_DIR   the build folder
#   KORDAVO_STAGE_DIR   build/stage, what an installed program folder holds
#   KORDAVO_PREFIX      the install every test may read (fixture install.prefix)
#   KORDAVO_DEB_DIR     where the fixture install.deb put the package
# Every test works in a temporary folder of its own, with its own HOME and
# XDG folders, and never touches the machine's.
set -euo pipefail

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

note() { printf '%s\n' "$*"; }

expect_eq() { # what expected actual
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kordavo-install-test.XXXXXX")
started_pids=()
cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT

# A user of our own: HOME, XDG folders, no display.
new_user() { # name
    local home=$work/$1
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    user_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME
              HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime"
              QT_QPA_PLATFORM=offscreen)
    user_home=$home
    user_dir=$home/.local/share/Kordavo
    user_settings=$home/.config/Marvolt/Kordavo.reg
}

# The programs that get a launcher, and of them the ones with a menu entry,
# as far as the build has staged them.
staged_launchers() {
    local p
    for p in kordavo kordavo-cli bildoro nimbora; do
        [ -x "$KORDAVO_STAGE_DIR/$p" ] && printf '%s\n' "$p"
    done
    return 0
}
staged_menu_programs() {
    staged_launchers | grep -vx kordavo-cli || true
}
app_id() { # program
    printf 'de.marvolt.%s' "$(printf '%s' "${1:0:1}" | tr a-z A-Z)${1:1}"
}

# The files a program folder comes with: everything staged except what a
# program running in build/stage/ leaves there.
staged_files() {
    (cd "$KORDAVO_STAGE_DIR" && find . \( -name 'Kordavo-Daten-Galerie' -o -name 'Kordavo-Daten im Browser' \
        -o -name 'Cloud-Kordavo-Daten-Galerie' \) -prune -o ! -type d ! -name 'tmp2.*' ! -name '*.tab' -print |
        sed 's|^\./||' | LC_ALL=C sort)
}

# Starts a launcher as the current user in the background and waits until
# Kordavo has made its start-up decision: the browser folder is made right
# after it, so a question (a modal box) would keep it from appearing. Then
# the program is ended.
start_kordavo_until_ready() { # launcher [folder to wait for]
    local launcher=$1
    local ready=${2:-$user_dir/Kordavo-Daten im Browser}
    local log=$work/kordavo-start.log
    (cd "$work" && exec "${user_env[@]}" "$launcher") >"$log" 2>&1 &
    local pid=$!
    started_pids+=("$pid")
    local i
    for i in $(seq 1 600); do
        if [ -d "$ready" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$log" >&2
            fail "$launcher ended before $ready appeared"
        fi
        sleep 0.1
    done
    cat "$log" >&2
    fail "$launcher: $ready did not appear within 60 s (a question at start-up?)"
}

# "name" -> value of a string value in the settings store.
setting() { # name
    sed -n "s/^\"$1\"=\"\\(.*\\)\"\r\?$/\\1/p" "$user_settings" | sed 's/\\\\/\\/g'
}

# Every installation file of PREFIX must be in the user's folder: a link
# into PREFIX, or the user's copy of an edited file.
check_user_folder_links() { # prefix
    local prefix=$1 rel target
    while IFS= read -r rel; do
        target=$user_dir/$rel
        case $rel in
            kordavo | kordavo-cli | bildoro | nimbora | abrako) [ ! -e "$target" ] || fail "program $rel linked into the user folder"; continue ;;
            .kordavo-programmordner) [ ! -e "$target" ] && [ ! -L "$target" ] || fail "the mark of the program folder is in the user folder"; continue ;;
        esac
        [ -x "$prefix/lib/kordavo/$rel" ] && continue
        if [ "$rel" = Uhrzeiten.txt ]; then
            [ -f "$target" ] && [ ! -L "$target" ] || fail "$rel is no copy of the user's own"
        else
            [ -L "$target" ] || fail "$rel is not linked into the user folder"
            expect_eq "link $rel" "$prefix/lib/kordavo/$rel" "$(readlink "$target")"
        fi
    done < <(cd "$prefix/lib/kordavo" && find . ! -type d | sed 's|^\./||')
}

#!/usr/bin/env bash
# A desktop launcher listing the installed programs with their menu icons:
#   scripts/screenshot-menu.sh OUT.png [FILTER]
# Installs build/ into a temporary prefix and takes a screenshot of rofi's
# application launcher (drun) under Xvfb with openbox, fed from the menu
# entries of that prefix and of the system; FILTER is typed into its search
# field. Needs rofi (apt-get install rofi). Nothing outside a temporary
# folder is touched.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "$1")"
filter="${2:-}"
command -v rofi >/dev/null || { echo "rofi is missing: apt-get install rofi" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$here/build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/home/.local/share" "$work/runtime"
chmod 700 "$work/runtime"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_DATA_DIRS="$work/prefix/share:/usr/share" PATH="$work/prefix/bin:$PATH" \
    KORDAVO_SCREEN=1024x640 "$here/scripts/display.sh" bash -c '
  rofi -show drun -show-icons -icon-theme hicolor \
       -theme-str "window { width: 640px; } listview { lines: 10; } element-icon { size: 48px; }" \
       -filter "$1" >/dev/null 2>&1 &
  sleep 3
  import -window root "$0"
  kill %1 2>/dev/null || true
' "$out" "$filter"
echo "screenshot: $out"

#!/usr/bin/env bash
# Installs what is missing (Debian and npm packages), configures and builds
# Kordavo, and stages the program folder build/stage/.
# Needs root for the package installation; otherwise it uses sudo.
# --packages-only stops after the packages (for the sanitizer and fuzz builds).
set -euo pipefail
packages_only=0
[ "${1:-}" = "--packages-only" ] && packages_only=1

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  zlib1g-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox x11-apps x11-utils imagemagick xdotool wmctrl
  qpdf poppler-utils libjpeg-turbo-progs chromium
  fonts-dejavu-core fonts-liberation2
  hyperfine
  clang libclang-rt-dev strace
  desktop-file-utils appstream lintian dpkg-dev file python3-gi gir1.2-glib-2.0
  python3-pyatspi at-spi2-core dbus dbus-x11
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Node.js may come from elsewhere than Debian (its npm then conflicts with
# Debian's); only a missing command is installed.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "== Installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The chart library of the browser page, pinned by package-lock.json.
if [ -f package-lock.json ]; then
  if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.kordavo-lock; then
    echo "== Installing npm packages (npm ci)"
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.kordavo-lock
  fi
fi

[ "$packages_only" = 1 ] && exit 0

build_type="${KORDAVO_BUILD_TYPE:-RelWithDebInfo}"
echo "== Configuring and building (build/, $build_type)"
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type" > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build build -j2
echo "== Program folder staged in build/stage/"

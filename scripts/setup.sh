#!/usr/bin/env bash
# Installs what is missing (Debian and npm packages), configures and builds
# Kordavo, and stages the program folder build/stage/.
# Needs root for the package installation; otherwise it uses sudo.
#   --for run    what building and running the programs need; builds the
#                programs only (scripts/run.sh)
#   --for test   (the default) also the test tools; builds the tests and
#                benchmarks too (scripts/test.sh)
#   --for ci     also the sanitizer and fuzz builds' compiler (clang and its
#                runtime; scripts/sanitize.sh and scripts/fuzz.sh)
#   --packages-only stops after the packages.
set -euo pipefail
packages_only=0
level=test
while [ $# -gt 0 ]; do
  case "$1" in
    --packages-only) packages_only=1 ;;
    --for) shift; level="${1:-}" ;;
    *) echo "usage: $0 [--for run|test|ci] [--packages-only]" >&2; exit 2 ;;
  esac
  shift
done
case "$level" in run|test|ci) ;; *) echo "unknown level: $level (run, test or ci)" >&2; exit 2 ;; esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# Building and running: the compiler, Qt, zlib, libjpeg, the fonts the
# forms fall back to, and a display with a window manager for a machine
# without one.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  zlib1g-dev libjpeg62-turbo-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth openbox xdotool
)
# The tests: their frameworks, the clients that judge the outputs (PDF,
# JPEG, browser), the display and accessibility tools of the window tests
# and walkthroughs, strace for the fault sweeps, clang-format for the
# layout check, and the package checkers.
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  x11-apps x11-utils imagemagick wmctrl
  qpdf poppler-utils libjpeg-turbo-progs chromium
  strace clang-format-14
  desktop-file-utils appstream lintian dpkg-dev file python3-gi gir1.2-glib-2.0
  python3-pyatspi at-spi2-core dbus dbus-x11
)
# The sanitizer and fuzz builds (clang with libFuzzer and its runtime).
ci_packages=(clang libclang-rt-dev)
[ "$level" = run ] || packages+=("${test_packages[@]}")
[ "$level" = ci ] && packages+=("${ci_packages[@]}")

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
# The run command builds the programs only; the others build the tests and
# benchmarks as well (in the same build/, which keeps what was built).
with_tests=ON
[ "$level" = run ] && with_tests=OFF
echo "== Configuring and building (build/, $build_type, tests $with_tests)"
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type" \
  -DKORDAVO_BUILD_TESTS="$with_tests" -DKORDAVO_BUILD_BENCH="$with_tests" \
  > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
cmake --build build -j2
echo "== Program folder staged in build/stage/"

#!/usr/bin/env bash
# Builds Kordavo with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the CTest suite there. Any report fails the test that
# caused it. Arguments go to ctest, for example
#   bash scripts/sanitize.sh -R EntryDialog
#   bash scripts/sanitize.sh --ci    the run CI makes: every test but those
#                                    that start a browser (label chromium), a
#                                    window manager under Xvfb (xvfb) or the
#                                    strace sweeps (strace), which the normal
#                                    suite runs
# KORDAVO_SANITIZE_BUILD_ONLY=1 only builds.
set -euo pipefail
ci_args=()
if [ "${1:-}" = "--ci" ]; then
  shift
  ci_args=(-LE 'chromium|xvfb|strace')
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
"$here/scripts/setup.sh" --packages-only --for ci

supp="$here/scripts/sanitize"
# Leaks are reported when a program ends; the suppressions cover only the
# system's Qt and font libraries (one reason per line in the files).
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_init_order=1:detect_stack_use_after_return=1:check_initialization_order=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1:exitcode=23"

echo "== Configuring and building build-asan/ (address,undefined)"
# -O1 with line tables only: the sanitizers' usual level, which keeps the
# stack traces exact and the build about half as long as -O2 with full
# debug information.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DKORDAVO_SANITIZE=address,undefined -DKORDAVO_BUILD_BENCH=OFF > build-asan-configure.log 2>&1 \
  || { cat build-asan-configure.log; exit 1; }
rm -f build-asan-configure.log
nice -n 10 cmake --build build-asan -j2
[ "${KORDAVO_SANITIZE_BUILD_ONLY:-0}" = 1 ] && exit 0

cd build-asan
nice -n 10 ctest --output-on-failure -j2 "${ci_args[@]}" "$@"

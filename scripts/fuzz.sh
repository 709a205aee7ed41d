#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer (clang, ASan, UBSan).
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#   bash scripts/fuzz.sh --ci [TARGET...]
#
# Each target runs SECONDS (default 60) starting from its committed seeds
# (fuzz/corpus/<target>) and its regression cases (fuzz/regressions/<target>);
# what it learns on the way is kept in build-fuzz/work/<target>, outside the
# sources. KORDAVO_FUZZ_RUNS=N also ends a target after N executions.
# An input that fails a check or crashes is copied into
# fuzz/regressions/<target>/ (named by its SHA-1), where CTest replays it
# from then on; the script then exits non-zero. Runs one target at a time at
# the lowest priority.
#
# --ci: the check of a continuous-integration run. Builds the targets, then
# replays each target's committed seeds and regression cases, every input
# once, within 30 seconds per target. It makes no new inputs: a run of CI
# must give the same result for the same commit, and new findings come from
# the longer runs above. A failing input fails the run.
# KORDAVO_FUZZ_BUILD names the build folder (default build-fuzz).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

ci=0
if [ "${1:-}" = "--ci" ]; then
  ci=1
  seconds=30
else
  seconds="${1:-60}"
fi
shift || true
all=(month_table remarks time_presets settings win1252 desktop_entry folder_argument gallery_template patient_data picture_user csv_readings)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

bash scripts/setup.sh --packages-only --for ci >/dev/null || exit 1

build="${KORDAVO_FUZZ_BUILD:-build-fuzz}"
# Configured each time, so targets added since the last run are known.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORDAVO_FUZZ=ON -DKORDAVO_SANITIZE=address,undefined \
  -DKORDAVO_BUILD_TESTS=OFF -DKORDAVO_BUILD_BENCH=OFF > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
programs=()
for t in "${targets[@]}"; do programs+=("fuzz_$t"); done
nice -n 10 cmake --build "$build" -j2 --target "${programs[@]}" || exit 1

# The readers allocate many small strings per input. ASan's default 256 MB
# quarantine of freed blocks makes every allocation touch fresh pages (the
# programs grew to 500 MB and spent a third of their time in page faults).
# A smaller quarantine still catches a use after free within the same input.
# Only the allocating function is recorded: a deeper malloc stack walks into
# Qt's frames, which have no frame pointers, and every garbage trace is kept
# for good (the month table program grew by 3 KB an execution, toward the
# RSS limit). A report still names the faulty access with its whole stack;
# the replay of the kept input under scripts/sanitize.sh gives the rest.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:allocator_may_return_null=1:quarantine_size_mb=32:malloc_context_size=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"

failed=0
summary=()
scratch=""
if [ $ci -eq 1 ]; then
  scratch="$(mktemp -d /tmp/kordavo-fuzz-ci.XXXXXX)" || exit 1
  trap 'rm -rf "$scratch"' EXIT
fi
for t in "${targets[@]}"; do
  work="$build/work/$t"
  [ $ci -eq 1 ] && work="$scratch/$t"
  findings="$build/findings/$t"
  log="$build/logs/$t.log"
  mkdir -p "$work" "$findings" "$build/logs" "fuzz/regressions/$t"
  extra=()
  [ -n "${KORDAVO_FUZZ_RUNS:-}" ] && extra+=("-runs=$KORDAVO_FUZZ_RUNS")
  [ $ci -eq 1 ] && extra=("-runs=0")
  echo "== fuzz_$t: ${seconds}s"
  started=$SECONDS
  # Inputs grow up to the size of a full month's table and more (8 KiB);
  # the very long lines are in the hostile-files tests.
  nice -n 19 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len="${KORDAVO_FUZZ_MAX_LEN:-8192}" -rss_limit_mb=4096 -timeout=25 -artifact_prefix="$findings/" \
    "${extra[@]}" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" > "$log" 2>&1
  rc=$?
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  last=$(grep -E '#[0-9]+.*(cov|ft):' "$log" | tail -n 1)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$last")
  line="fuzz_$t: ${runs:-?} executions in $((SECONDS - started))s, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}"
  if [ $rc -ne 0 ]; then
    failed=1
    line="$line, FAILED (log: $log)"
    for f in "$findings"/*; do
      [ -f "$f" ] || continue
      # A slow unit is a note (on a busy machine, mostly the machine's), not a failure.
      case "$(basename "$f")" in slow-unit-*) continue ;; esac
      sum=$(sha1sum "$f" | cut -c1-40)
      cp "$f" "fuzz/regressions/$t/$sum"
      echo "   kept as fuzz/regressions/$t/$sum"
      rm -f "$f"
    done
    tail -n 40 "$log"
  fi
  echo "$line"
  summary+=("$line")
done
echo "== Summary"
printf '%s\n' "${summary[@]}"
exit $failed

#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs with clang (into BUILD_DIR, default build-fuzz) and
# runs each for FUZZ_SECONDS (default 5) from its seed corpus. New inputs found go to
# BUILD_DIR/corpus/<target>, a crash to BUILD_DIR/crashes/<target>/ with the run stopping there.
# Arguments name the targets to run (default: all). A longer run:
#   FUZZ_SECONDS=600 scripts/fuzz.sh scenario_script
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-5}"
bash "$root/scripts/bootstrap.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DQV_FUZZ=ON -DQV_TESTS=OFF -DQV_BENCH=OFF -DQV_SDL=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  echo "== fuzz $t for ${seconds}s =="
  # The first folder takes what the run finds; the seeds in the source tree stay as they are.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "$root/fuzz/corpus/$t" 2>&1 |
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact|Test unit written)' || true
  if compgen -G "$build/crashes/$t/*" >/dev/null; then
    echo "fuzz $t: crashing input kept in $build/crashes/$t/" >&2
    exit 1
  fi
done

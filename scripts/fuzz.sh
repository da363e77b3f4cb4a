#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from the seed corpus
# under tests/fuzz/corpus/<target>. New inputs the fuzzer finds go to a
# scratch folder, not into the repository; add one to the corpus when it is
# worth keeping (a save or key configuration as values in
# tests/fixture_files/fixture_files.cpp, then scripts/fixture_files.sh). A crash leaves its input in the scratch folder
# and fails the run.
#
#   scripts/fuzz.sh [SANITIZED_BUILD_DIR] [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$(realpath "${1:-build-asan}")"
seconds="${2:-60}"
corpus="$(pwd)/tests/fuzz/corpus"
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

scratch="${FUZZ_WORK_DIR:-$(mktemp -d)}"
status=0
for target in terrain saves keyconfig input_script; do
  binary="$dir/tests/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "no fuzz target at $binary (run scripts/sanitized_build.sh first)"; exit 2; }
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: ${seconds}s"
  if ! (cd "$scratch/$target" && "$binary" -max_total_time="$seconds" -max_len=8192 \
          -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
          "$scratch/$target" "$corpus/$target" >log.txt 2>&1); then
    echo "fuzz_$target FAILED; the input that broke it is in $scratch/$target:"
    tail -n 60 "$scratch/$target/log.txt"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$scratch/$target/log.txt" | tr '\n' ' '
    echo
  fi
done
[ -n "${FUZZ_WORK_DIR:-}" ] || [ "$status" -ne 0 ] || rm -rf "$scratch"
exit "$status"

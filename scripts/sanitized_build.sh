#!/usr/bin/env bash
# Builds the game's soak driver and fuzz targets with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (and the fuzzer's coverage
# hooks) into a separate tree, build-asan by default. Incremental: a second
# call rebuilds only what changed.
#
#   scripts/sanitized_build.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVANE_SANITIZED=ON "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
fi
cmake --build "$dir" -j"${MORVANE_JOBS:-$(nproc)}" --target morvane_soak fuzz_terrain fuzz_saves fuzz_keyconfig fuzz_input_script

#!/bin/bash
# Writes the binary files the tests bring into tests/: the fuzzers' seed
# saves (tests/fuzz/corpus/saves) and key configurations
# (tests/fuzz/corpus/keyconfig), and the saves a replay starts from
# (tests/replay/NAME.saves), by the game's own save writer. Run it after a
# change of the save format and commit what changes; the test
# fixtures.committed_files_are_written_by_the_script checks that they match.
#   scripts/fixture_files.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ -f "$dir/CMakeCache.txt" ] || { echo "no build in $dir (run scripts/setup.sh or scripts/test.sh first)"; exit 2; }
cmake --build "$dir" --target fixture_files -j"${MORVANE_JOBS:-3}"
"$dir/tests/fixture_files" tests
echo "written into tests/ (git status shows what changed)"

#!/usr/bin/env bash
# Rewrites the recorded state digests of the golden replays after a change
# in game behaviour that is meant. Review the diff of tests/replay before
# committing: every replay that changed shows there.
#
#   scripts/update_replays.sh [BUILD_DIR] [CASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
shift || true
game="$build/game/morvane"
[ -x "$game" ] || { echo "no game at $game (build first)"; exit 2; }
cases=("$@")
if ((${#cases[@]} == 0)); then
  for script in tests/replay/*.txt tests/replay/*.input; do
    [ -e "$script" ] || continue
    name="$(basename "$script")"
    cases+=("${name%.*}")
  done
fi
for name in "${cases[@]}"; do
  cmake -DGAME="$game" -DCASE="$name" -DREPLAY_DIR="$(pwd)/tests/replay" \
        -DOUT="$build/tests/replay/$name" -DUPDATE=1 -P tests/replay/check_replay.cmake
done
git --no-pager diff --stat -- tests/replay || true

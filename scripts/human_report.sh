#!/usr/bin/env bash
# The human model's table and curve: every room of the recorded routes
# played from its entry by a first-time player with human reactions, RUNS
# times a room and difficulty, into docs/playtest (human.md, human.csv,
# human.png). Takes a while (each difficulty in a process of its own, JOBS
# at once, 3 unless set): run it under nice on a shared machine.
#   [JOBS=N] scripts/human_report.sh [BUILD_DIR] [RUNS] [playtest flags ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-50}
shift 2 || shift $# || true
"$build/tools/playtest/playtest" --game-dir "$build/game" --human docs/playtest --runs "$runs" --jobs "${JOBS:-3}" \
  --route 0=tests/replay/full_game_very_easy.input \
  --route 1=tests/replay/full_game_easy.input \
  --route 2=tests/replay/full_game.input \
  --route 3=docs/playtest/hard.input \
  --route 4=tests/replay/full_game_very_hard.input "$@"

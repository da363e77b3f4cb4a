#!/usr/bin/env bash
# The difficulty report from the recorded routes: the full-game replays and
# the HARD route, replayed by the playtest tool into docs/playtest.
#   scripts/playtest_report.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
"$build/tools/playtest/playtest" --game-dir "$build/game" --report docs/playtest \
  --route 0=tests/replay/full_game_very_easy.input \
  --route 1=tests/replay/full_game_easy.input \
  --route 2=tests/replay/full_game.input \
  --route 3=docs/playtest/hard.input \
  --route 4=tests/replay/full_game_very_hard.input

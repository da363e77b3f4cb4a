#!/usr/bin/env bash
# The assist's GAME SPEED in a real window: steps a second at each speed
# from 50 % to 100 %, beside the 200 * speed / 100 they should be, in one room
# under busy play (MORVANE_PACING_FRAMES steps each, 2000 unless set).
#   scripts/bench_speed.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export MORVANE_PACING_FRAMES=${MORVANE_PACING_FRAMES:-2000}
export MORVANE_PACING_ROOM=${MORVANE_PACING_ROOM:-17}
printf '%-6s %12s %12s\n' speed 'steps/s' expected
for speed in 50 60 70 80 90 100; do
  row=$(MORVANE_PACING_SPEED=$speed scripts/bench_pacing.sh "$build" | awk '/^row / {print $2}')
  printf '%-5s%% %12s %12s\n' "$speed" "$row" "$((2 * speed)).0"
done

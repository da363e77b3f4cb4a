#!/usr/bin/env bash
# CPU use and steps a second in a real window at scale 2 under a virtual X
# server (1920 x 1080, no GPU: the window shows what the processor draws):
# the title, then busy scripted play in every room. Given a second build,
# each line runs both, one after the other, for a table side by side.
#
#   scripts/bench_window.sh [BUILD_DIR] [OTHER_BUILD_DIR] [-- ROOMS...]
#
# MORVANE_PACING_FRAMES: frames measured per run (default 1000, 5 s).
# Columns per build: steps a second, process CPU in % of one core, CPU ms
# per step, the 99th percentile of the frame interval (ms). The CPU figures
# count only this process, so they hold on a busy machine better than the
# wall clock; the last column is the machine's load average, for judging
# the steps a second.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do builds+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#builds[@]} -gt 0 ] || builds=(build)
rooms=("$@")
[ ${#rooms[@]} -gt 0 ] || rooms=(title $(seq 1 51))
export MORVANE_PACING_FRAMES=${MORVANE_PACING_FRAMES:-1000}
for b in "${builds[@]}"; do
  [ -x "$b/bench/morvane_pacing" ] || { echo "no $b/bench/morvane_pacing (build first)"; exit 2; }
done

. scripts/virtual_display.sh
start_virtual_display
trap 'kill $xvfb 2>/dev/null || true' EXIT

printf '%-6s' what
for b in "${builds[@]}"; do printf ' | %-33s' "$b: steps/s  CPU%  ms/step  p99"; done
printf ' | load\n'
for what in "${rooms[@]}"; do
  room=0
  [ "$what" = title ] || room=$what
  printf '%-6s' "$what"
  for b in "${builds[@]}"; do
    row=$(DISPLAY=":$display" SDL_AUDIODRIVER=dummy MORVANE_PACING_ROOM=$room \
          "$b/bench/morvane_pacing" --window --scale 2 2>/dev/null | awk '/^row / {print $2, $3, $4, $5}') || true
    read -r steps cpu perstep p99 <<<"${row:-- - - -}"
    printf ' | %7s %6s %8s %8s' "$steps" "$cpu" "$perstep" "$p99"
  done
  printf ' | %s\n' "$(cut -d' ' -f1 /proc/loadavg)"
done

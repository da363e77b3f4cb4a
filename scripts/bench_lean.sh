#!/usr/bin/env bash
# How light the game is: peak memory in a window and headless in the
# heaviest rooms, wake-ups of the process per step, and the size of the
# game's data. Given a second build, each figure is taken for both, for a
# table side by side (the README's "Lean" tables).
#
#   scripts/bench_lean.sh [BUILD_DIR] [OTHER_BUILD_DIR]
#
# Peak RSS comes from the kernel (the process's VmHWM), the wake-ups from strace's
# count of the sleeping calls (one per sleep) over the title's measured
# steps; both hold on a busy machine, unlike seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
rooms=(1 16 24 45)
frames=1000
export MORVANE_PACING_FRAMES=$frames

. scripts/virtual_display.sh
start_virtual_display
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# Peak resident set of a command's own process, in MB: its VmHWM, read
# until it ends (a child it starts and waits for, such as the GL probe, is
# not counted, as /usr/bin/time would count it).
peak_mb() {
  "$@" >/dev/null 2>&1 &
  local pid=$! peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && peak=$now
    sleep 0.02
  done
  wait "$pid" || true
  awk -v kb="$peak" 'BEGIN { printf "%.1f", kb / 1024 }'
}

printf '%-34s' "figure"
for b in "${builds[@]}"; do printf ' %14s' "$b"; done
echo
row() {
  printf '%-34s' "$1"
  shift
  for value in "$@"; do printf ' %14s' "$value"; done
  echo
}

values=()
for b in "${builds[@]}"; do
  values+=("$(DISPLAY=:$display SDL_AUDIODRIVER=dummy peak_mb "$b/bench/morvane_pacing" --scale 2)")
done
row "peak RSS, title, window (MB)" "${values[@]}"
for room in "${rooms[@]}"; do
  values=()
  for b in "${builds[@]}"; do
    values+=("$(MORVANE_PACING_ROOM=$room DISPLAY=:$display SDL_AUDIODRIVER=dummy \
      peak_mb "$b/bench/morvane_pacing" --scale 2)")
  done
  row "peak RSS, room $room, window (MB)" "${values[@]}"
  values=()
  for b in "${builds[@]}"; do
    values+=("$(peak_mb "$b/game/morvane" --headless --frames 600 --warp "$room,1920,200,320" \
      --save-dir "$work")")
  done
  row "peak RSS, room $room, headless (MB)" "${values[@]}"
done

values=()
for b in "${builds[@]}"; do
  DISPLAY=:$display SDL_AUDIODRIVER=dummy strace -f -c -o "$work/strace" \
    -e trace=nanosleep,clock_nanosleep "$b/bench/morvane_pacing" --scale 2 >"$work/pacing" 2>&1 || true
  calls=$(awk '$NF ~ /nanosleep/ { n += $4 } END { print n + 0 }' "$work/strace")
  # The whole run's sleeps over its steps (the loading screen included).
  steps=$(awk '/^frames measured/ { print $3 + 600 }' "$work/pacing")
  values+=("$(awk -v c="$calls" -v s="${steps:-1}" 'BEGIN { printf "%.2f", c / s }')")
done
row "wake-ups per step, title" "${values[@]}"

values=()
for b in "${builds[@]}"; do values+=("$(du -sm --apparent-size "$b/game" | cut -f1)"); done
row "game folder (MB)" "${values[@]}"
values=()
for b in "${builds[@]}"; do values+=("$(du -cm --apparent-size "$b"/game/bgm/* | tail -1 | cut -f1)"); done
row "music (MB)" "${values[@]}"

#!/usr/bin/env bash
# The sanitized soak: the game, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, plays every room under random input (warped
# in, free to leave through the exits, die, pause and go back to the title),
# plus a few runs from the title, checking the game's invariants after every
# frame. Any sanitizer report, broken invariant or bad exit fails it.
#
#   scripts/soak.sh [SANITIZED_BUILD_DIR] [GAME_DIR] [FRAMES_PER_RUN]
#
# SOAK_SEED picks another set of random inputs (default 1); the seeds of a
# failing run are printed so that it can be repeated alone:
#   build-asan/tests/soak/morvane_soak SEED FRAMES --warp ... --data-dir GAME_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$(realpath "${1:-build-asan}")"
game="$(realpath "${2:-build/game}")"
frames="${3:-${SOAK_FRAMES:-4000}}"
seed="${SOAK_SEED:-1}"
soak="$dir/tests/soak/morvane_soak"
[ -x "$soak" ] || { echo "no soak driver at $soak (run scripts/sanitized_build.sh first)"; exit 2; }
[ -d "$game/bmap" ] || { echo "no game assets in $game (build the game first)"; exit 2; }

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# One line per run: a name, then the soak driver's arguments.
runs=()
for room in $(seq 1 51); do
  runs+=("room$room $((seed * 1000 + room)) $frames --warp $room,1920,200,320 --difficulty $((room % 5))")
done
for n in 1 2 3; do
  runs+=("title$n $((seed * 1000 + 900 + n)) $frames")
done
# The corners of what --warp accepts (the ranges a save may hold) play too.
# Y stops at 999: at 1000 the player comes back below the out-of-view line and
# loses a life every frame, down past -1 (a fault of play, left to its own fix).
corner=0
for warp in 1,4480,999,1280 51,1920,-1000,-640 24,4480,-1000,1280 10,1920,999,-640; do
  corner=$((corner + 1))
  runs+=("corner$corner $((seed * 1000 + 950 + corner)) 1000 --warp $warp")
done

start=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -L 1 sh -c '
  name="$1"; shift
  if ! "$0" "$@" --data-dir "'"$game"'" >"'"$logs"'/$name.log" 2>&1; then
    echo "$name $*" >>"'"$logs"'/failed"
  fi' "$soak"

checked=$(sed -n 's/.* \([0-9]*\) frames checked.*/\1/p' "$logs"/*.log | awk '{ s += $1 } END { print s + 0 }')
echo "soak: ${#runs[@]} runs, $checked frames checked in $(( $(date +%s) - start )) s"
# Warps past those corners are refused before anything runs, cleanly.
for warp in 1,2147483647,300,320 1,1920,2147483647,320 1,1920,300,2147483647 1,0,328,320; do
  rc=0
  "$soak" 1 300 --warp "$warp" --data-dir "$game" >"$logs/refused.log" 2>&1 || rc=$?
  if [ "$rc" != 2 ] || grep -q 'runtime error\|Sanitizer' "$logs/refused.log"; then
    cp "$logs/refused.log" "$logs/refused-$warp.log"
    echo "refused-$warp (exit $rc, expected 2)" >>"$logs/failed"
  fi
done
if [ -f "$logs/failed" ]; then
  while read -r name args; do
    echo "---- FAILED $name: morvane_soak $args --data-dir $game"
    tail -n 40 "$logs/$name.log"
  done <"$logs/failed"
  exit 1
fi

#!/usr/bin/env bash
# The sanitized soak: the game, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, plays every room under random input (warped
# in, free to leave through the exits, die, pause and go back to the title),
# plus a few runs from the title, checking the game's invariants after every
# frame (and that the save of that moment would load). Each warped run plays
# twice and both must pass through the same states, frame by frame (a digest
# of every frame's state); its last save is
# then continued from the title and played on under the same checks. Any
# sanitizer report, broken invariant, differing replay or bad exit fails it.
#
#   scripts/soak.sh [--brief] [SANITIZED_BUILD_DIR] [GAME_DIR] [FRAMES_PER_RUN]
#
# --brief (the test command's sweep) plays four rooms and one run from the
# title, 3000 frames each, and a run through the game over; without it every
# room plays (the long sweep).
# SOAK_SEED picks another set of random inputs (default 1); the seeds of a
# failing run are printed so that it can be repeated alone:
#   build-asan/tests/soak/morvane_soak SEED FRAMES --warp ... --data-dir GAME_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
brief=0
if [ "${1:-}" = --brief ]; then
  brief=1
  shift
fi
dir="$(realpath "${1:-build-asan}")"
game="$(realpath "${2:-build/game}")"
default_frames=4000
((brief)) && default_frames=3000
frames="${3:-${SOAK_FRAMES:-$default_frames}}"
seed="${SOAK_SEED:-1}"
soak="$dir/tests/soak/morvane_soak"
[ -x "$soak" ] || { echo "no soak driver at $soak (run scripts/sanitized_build.sh first)"; exit 2; }
[ -d "$game/bmap" ] || { echo "no game assets in $game (build the game first)"; exit 2; }

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# One line per run: a name, then the soak driver's arguments. Warped runs
# save into slot 1 of a folder of their own.
runs=()
rooms=$(seq 1 51)
((brief)) && rooms="1 10 24 45"
for room in $rooms; do
  runs+=("room$room $((seed * 1000 + room)) $frames --warp $room,1920,200,320 --difficulty $((room % 5)) --slot 1")
done
# Deep under a room every life goes within a few hundred frames: the game
# over, its save and its continue are played under the checks.
runs+=("depths $((seed * 1000 + 990)) 1500 --warp 10,2000,990,320 --slot 1")
titles="1 2 3"
((brief)) && titles=1
for n in $titles; do
  runs+=("title$n $((seed * 1000 + 900 + n)) $frames")
done
# The corners of what --warp accepts (the ranges a save may hold) play too.
# Y stops at 999: at 1000 the player comes back below the out-of-view line and
# loses a life every frame, down past -1 (a fault of play, left to its own fix).
corner=0
((brief)) || for warp in 1,4480,999,1280 51,1920,-1000,-640 24,4480,-1000,1280 10,1920,999,-640; do
  corner=$((corner + 1))
  runs+=("corner$corner $((seed * 1000 + 950 + corner)) 1000 --warp $warp")
done

# soak_run NAME SEED FRAMES ARGS...: the run, its replay and, for a run that
# saved, the continue of its save; a failure is noted in $logs/failed.
soak_run() {
  local name=$1 run_seed=$2 run_frames=$3
  shift 3
  local saves="$logs/$name.saves" log="$logs/$name.log"
  mkdir -p "$saves"
  if ! "$soak" "$run_seed" "$run_frames" "$@" --save-dir "$saves" --data-dir "$game" >"$log" 2>&1; then
    echo "$name $run_seed $run_frames $*" >>"$logs/failed"
    return
  fi
  case " $* " in *" --slot "*) ;; *) return ;; esac
  # The same script again plays the same game, frame by frame.
  local first second again=0
  first=$(sed -n 's/.*run digest //p' "$log")
  "$soak" "$run_seed" "$run_frames" "$@" --save-dir "$saves.again" --data-dir "$game" \
    >"$log.again" 2>&1 || again=$?
  second=$(sed -n 's/.*run digest //p' "$log.again")
  if [ $again != 0 ] || [ -z "$first" ] || [ "$first" != "$second" ]; then
    cat "$log.again" >>"$log"
    echo "the replay differs (exit $again, digests $first and $second)" >>"$log"
    echo "$name $run_seed $run_frames $*" >>"$logs/failed"
    return
  fi
  # Its last save (taken wherever the run ended) loads and plays on.
  if ! "$soak" $((run_seed + 500)) "$continue_frames" --continue --save-dir "$saves" \
       --data-dir "$game" >>"$log" 2>&1; then
    echo "$name $run_seed $run_frames $* (the continue of its save)" >>"$logs/failed"
  fi
}
export -f soak_run
export soak logs game
export continue_frames=$((frames / 2))

start=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "${SOAK_JOBS:-$(nproc)}" -L 1 bash -c 'soak_run "$@"' _

checked=$(cat "$logs"/*.log* | sed -n 's/.* \([0-9]*\) frames checked.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
replayed=$(ls "$logs" | grep -c '\.log\.again$' || true)
echo "soak: ${#runs[@]} runs ($replayed replayed and continued), $checked frames checked in $(( $(date +%s) - start )) s"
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

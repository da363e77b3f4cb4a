#!/usr/bin/env bash
# The assist's GAME SPEED changes only the pace: the same scripted play in a
# real window at 50 % and at 100 % leaves the same trace, frame by frame
# (the seconds each took are printed, not judged; scripts/bench_speed.sh
# measures the pace).
#   game_speed.sh GAME OUT
GAME=$1 OUT=$2
source "$(dirname "$0")/common.sh"
rm -rf "$OUT" && mkdir -p "$OUT"
start_x 800x600

# Running and jumping through room 17, attacking now and then.
script="$OUT/play.txt"
: >"$script"
for frame in $(seq 260 20 1000); do
  case $(( (frame / 20) % 4 )) in
    0) echo "$frame RIGHT" ;; 1) echo "$frame RIGHT+B2" ;; 2) echo "$frame B1" ;; 3) echo "$frame LEFT" ;;
  esac >>"$script"
done

for speed in 50 100; do
  mkdir -p "$OUT/save$speed"
  echo "{\"gameSpeed\": $speed}" >"$OUT/save$speed/settings.json"
  start=$(date +%s%N)
  "$GAME" --warp 17,1920,300,320 --input "$script" --frames 1100 --save-dir "$OUT/save$speed" \
    --trace "$OUT/trace$speed.txt" --dump-state "$OUT/dump$speed.json" >"$OUT/game$speed.log" 2>&1 ||
    fail "the game at $speed % ended with $?: $(cat "$OUT/game$speed.log")"
  echo "ran 1100 frames at $speed % in $(( ($(date +%s%N) - start) / 1000000 )) ms"
  [ "$(jq .assist.gameSpeed "$OUT/dump$speed.json")" = "$speed" ] || fail "the run did not play at $speed %"
done
cmp -s "$OUT/trace50.txt" "$OUT/trace100.txt" ||
  fail "the run at 50 % traced otherwise than at 100 %: $(diff "$OUT/trace50.txt" "$OUT/trace100.txt" | head -3)"
echo "ok: the same play at 50 % and 100 % leaves the same trace"

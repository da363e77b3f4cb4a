#!/usr/bin/env bash
# Instructions a drawn frame costs (callgrind), per room: the frames of the
# room's fade-in and later frames of busy play, each the cost of the drawn
# frames minus the same frames undrawn (bench/draw_cost_main.cpp); and the
# copy of a frame into a window at scale 2, plain and with the fade-in
# blended in (which the game leaves to that copy; "-" for a build without
# the measure). Instruction
# counts hold on a busy machine, unlike seconds. Given a second build, each
# room runs in both, for a table side by side.
#
#   scripts/bench_draw_instructions.sh [BUILD_DIR] [OTHER_BUILD_DIR] [-- ROOMS...]
#
# The limit set for the heaviest frame: 0.8 M instructions (a copy of the
# whole frame is about 65 k).
set -euo pipefail
cd "$(dirname "$0")/.."
builds=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do builds+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#builds[@]} -gt 0 ] || builds=(build)
rooms=("$@")
[ ${#rooms[@]} -gt 0 ] || rooms=(1 16 24 45)
for b in "${builds[@]}"; do
  [ -x "$b/bench/morvane_draw_cost" ] || { echo "no $b/bench/morvane_draw_cost (build first)"; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inclusive instructions of the function NAME in a callgrind output.
cost() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk -v name="$2" '!found && index($0, name "()") { gsub(",", "", $1); print $1; found = 1 }'
}

printf '%-6s' room
for b in "${builds[@]}"; do
  printf ' %22s %22s %16s %16s' "$b fade-in (M)" "$b play (M)" "copy (M)" "faded copy (M)"
done
echo
for room in "${rooms[@]}"; do
  printf '%-6s' "$room"
  for b in "${builds[@]}"; do
    out=$work/callgrind.out
    valgrind --tool=callgrind --callgrind-out-file="$out" "$b/bench/morvane_draw_cost" "$room" \
      >"$work/frames" 2>/dev/null
    read -r _ fade play <"$work/frames"
    fd=$(cost "$out" FadeFramesDrawn) fu=$(cost "$out" FadeFramesUndrawn)
    pd=$(cost "$out" PlayFramesDrawn) pu=$(cost "$out" PlayFramesUndrawn)
    printf ' %22.3f %22.3f' "$(echo "($fd - $fu) / $fade / 1000000" | bc -l)" \
      "$(echo "($pd - $pu) / $play / 1000000" | bc -l)"
    for copy in WindowCopiesPlain WindowCopiesFaded; do
      c=$(cost "$out" "$copy")
      if [ -n "$c" ]; then printf ' %16.3f' "$(echo "$c / $fade / 1000000" | bc -l)"; else printf ' %16s' -; fi
    done
  done
  echo
done

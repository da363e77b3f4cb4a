#!/usr/bin/env bash
# Records the screenshots that the drawing must keep pixel for pixel
# (tests/pixels/*.png, checked by PixelsUnchanged.* in the tests). Run it only
# after a change that is meant to change what is drawn, and review the pictures.
#
#   scripts/record_pixels.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
game="$dir/game/morvane"
[ -x "$game" ] || { echo "no game at $game (build first)"; exit 2; }
while read -r name room frames; do
  case "$name" in ''|\#*) continue ;; esac
  args=(--headless --frames "$frames" --screenshot "tests/pixels/$name.png")
  if [ "$room" != 0 ]; then
    args+=(--warp "$room,1920,200,320" --input tests/pixels/busy.txt)
  fi
  "$game" "${args[@]}"
  echo "recorded tests/pixels/$name.png"
done <tests/pixels/cases.txt

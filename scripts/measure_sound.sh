#!/usr/bin/env bash
# How the generated sounds will be heard: soundcheck's line for every effect
# and track of the build (loudness, the share below 150 Hz and between 1 and
# 4 kHz, a track's width and length), then the four loops' size as Ogg
# Vorbis at about 96 kbit/s (the goal: at most 6 MB together).
#
#   scripts/measure_sound.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
check="$dir/tools/soundgen/soundcheck"
[ -x "$check" ] || { echo "no soundcheck at $check (build first)"; exit 2; }
"$check" "$dir/game"

command -v oggenc >/dev/null || { echo "oggenc (vorbis-tools) is missing: no Ogg sizes"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
total=0
echo
for stem in mst0 mst1 mst5 mboss1; do
  oggenc --quiet --bitrate=96 -o "$work/$stem.ogg" "$dir/game/bgm/$stem.wav"
  bytes=$(stat -c %s "$work/$stem.ogg")
  total=$((total + bytes))
  printf '%-8s %8.2f MB as Ogg Vorbis at 96 kbit/s\n' "$stem" "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')"
done
printf '%-8s %8.2f MB (goal: at most 6 MB)\n' "together" "$(awk -v b="$total" 'BEGIN { print b / 1e6 }')"

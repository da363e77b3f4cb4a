#!/usr/bin/env bash
# Chooses the music's Vorbis quality without listening: each track rendered
# by soundgen (build/sounds/bgm) is encoded at each quality, decoded again,
# and measured against its render by bench/music_quality (the loudness, and
# the long-term spectrum in third-octave bands from 40 Hz to 16 kHz). The
# lowest quality whose every track stands within 1 dB on both is the one to
# ship (MORVANE_MUSIC_QUALITY in tools/soundgen/CMakeLists.txt).
#
#   scripts/music_quality.sh [BUILD_DIR] [QUALITIES...]   (default: 0 1 2 3 4)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
qualities=("$@")
[ ${#qualities[@]} -gt 0 ] || qualities=(0 1 2 3 4)
measure=$build/bench/music_quality
[ -x "$measure" ] || { echo "no $measure (build first)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-8s %-4s %10s  %s\n' track q "size (KB)" "against the render"
for wav in "$build"/sounds/bgm/*.wav; do
  track=$(basename "$wav" .wav)
  for q in "${qualities[@]}"; do
    oggenc --quiet --quality="$q" --serial=1 -o "$work/$track.ogg" "$wav"
    oggdec --quiet -o "$work/$track.wav" "$work/$track.ogg"
    printf '%-8s %-4s %10d  %s\n' "$track" "$q" $(($(stat -c %s "$work/$track.ogg") / 1024)) \
      "$("$measure" "$wav" "$work/$track.wav")"
  done
done

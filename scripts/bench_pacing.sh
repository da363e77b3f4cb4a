#!/usr/bin/env bash
# Frame pacing in a real window: the title screen for 20 s under a virtual X
# server, then the frame intervals and the process's CPU use.
#   scripts/bench_pacing.sh [BUILD_DIR] [GAME FLAGS...]
# SDL_RENDER_DRIVER=opengl (or software) picks the renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
. scripts/virtual_display.sh
start_virtual_display 1280x1024x24
trap 'kill $xvfb 2>/dev/null || true' EXIT
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$build/bench/morvane_pacing" "$@"

#!/usr/bin/env bash
# Frame pacing in a real window: the title screen for 20 s under a virtual X
# server, then the frame intervals and the process's CPU use.
#   scripts/bench_pacing.sh [BUILD_DIR] [GAME FLAGS...]
# SDL_RENDER_DRIVER=opengl (or software) picks the renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
display=$((200 + RANDOM % 300))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$build/bench/morvane_pacing" "$@"

#!/usr/bin/env bash
# Key press to presented frame in a real window (scale 2 under a virtual X
# server): xdotool presses A on the title (a button the title ignores) about
# every 100 ms, and the pacing benchmark (bench/pacing_main.cpp,
# MORVANE_PACING_KEYS) logs each frame's start, whether its input had A
# down, whether it was shown, and when each frame was presented. Per press:
# the time to the first frame that reads the key, and to the end of the
# first shown frame that holds it. Given a second build, both run, one after
# the other.
#
#   scripts/bench_latency.sh [BUILD_DIR] [OTHER_BUILD_DIR]
#
# The goal: at most 10 ms mean and 18 ms at the 95th percentile.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
. scripts/virtual_display.sh
start_virtual_display
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=:$display SDL_AUDIODRIVER=dummy

printf '%-28s %14s %14s %14s %14s %8s\n' build "read mean" "read p95" "shown mean" "shown p95" presses
for b in "${builds[@]}"; do
  MORVANE_PACING_FRAMES=4000 MORVANE_PACING_KEYS="$work/frames" "$b/bench/morvane_pacing" --scale 2 \
    >/dev/null 2>&1 &
  game=$!
  python3 - "$work/presses" "$game" <<'PY'
import os, random, subprocess, sys, time
out, game = sys.argv[1], int(sys.argv[2])
# The window, focused, then the presses until the game ends (after the
# loading screen and the title's first frames).
subprocess.run(["xdotool", "search", "--sync", "--name", "morvane", "windowfocus"],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
keys = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)
random.seed(1)
time.sleep(4.0)
with open(out, "w") as log:
    while os.path.exists(f"/proc/{game}"):
        keys.stdin.write("keydown a\n")
        keys.stdin.flush()
        log.write(f"{time.monotonic_ns() // 1000}\n")
        time.sleep(0.04)
        keys.stdin.write("keyup a\n")
        keys.stdin.flush()
        time.sleep(0.04 + random.random() * 0.04)
keys.stdin.close()
keys.wait()
PY
  wait "$game" || true
  python3 - "$work/presses" "$work/frames" "$b" <<'PY'
import sys
presses = [int(l) for l in open(sys.argv[1]) if l.strip()]
frames, pumps = [], []
for line in open(sys.argv[2]):
    f = line.split()
    if f[0] == "F": frames.append((int(f[1]), f[2] == "1", f[3] == "1"))
    elif f[0] == "P": pumps.append(int(f[1]))
read, shown = [], []
import bisect
starts = [f[0] for f in frames]
for t in presses:
    i = bisect.bisect_right(starts, t)
    while i < len(frames) and not frames[i][1] and frames[i][0] - t < 40000: i += 1
    if i >= len(frames) or not frames[i][1]: continue
    read.append(frames[i][0] - t)
    j = i
    while j < len(frames) and frames[j][1] and not frames[j][2]: j += 1
    if j >= len(frames) or not frames[j][1]: continue
    k = bisect.bisect_right(pumps, frames[j][0])
    if k < len(pumps): shown.append(pumps[k] - t)
def mean(v): return sum(v) / len(v) / 1000 if v else float("nan")
def p95(v): return sorted(v)[int(0.95 * (len(v) - 1))] / 1000 if v else float("nan")
print(f"{sys.argv[3]:<28} {mean(read):11.2f} ms {p95(read):11.2f} ms {mean(shown):11.2f} ms {p95(shown):11.2f} ms {len(shown):8d}")
# Judder: the steps between two shown frames (a steady walk moves the camera
# by this many steps' worth per shown frame; 200 steps over 60 Hz is 3 or 4).
shownAt = [i for i, f in enumerate(frames) if f[2]]
gaps = {}
for a, b in zip(shownAt, shownAt[1:]):
    gaps[b - a] = gaps.get(b - a, 0) + 1
total = sum(gaps.values()) or 1
print(f"{'':<28} steps per shown frame: " + ", ".join(f"{g}: {100 * n / total:.1f} %" for g, n in sorted(gaps.items())))
PY
done

#!/usr/bin/env bash
# The whole frame of busy play in every room, on the headless software
# renderer: one line per room, then the five worst rooms and the median
# against the goal (a fifth of the 5 ms frame). Takes about 3 minutes on an
# idle machine. Run it on an otherwise idle machine: the figures are wall time.
#
#   scripts/bench_rooms.sh [BUILD_DIR] [ROOM_FILTER]
#
# ROOM_FILTER is a regular expression over the room numbers (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
rooms="${2:-[0-9]+}"
bench="$dir/bench/morvane_bench"
[ -x "$bench" ] || { echo "no benchmark at $bench (build first)"; exit 2; }

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
"$bench" --benchmark_filter="BM_Room/($rooms)/" --benchmark_format=csv >"$csv"

awk -F, '
  /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
  /^"BM_Room\// {
    split($1, parts, "/"); room = parts[2]
    n += 1
    r[n] = room; f[n] = $col["frame_us"]; d[n] = $col["draw_us"]; u[n] = $col["update_us"]
    c[n] = $col["frame_cpu_us"]
  }
  END {
    if (n == 0) { print "no rooms measured"; exit 1 }
    printf "%-6s %12s %10s %12s %12s %14s\n", "room", "frame (ms)", "of 5 ms", "drawing (ms)", "update (ms)", "frame cpu (ms)"
    for (i = 1; i <= n; ++i)
      printf "%-6s %12.3f %9.1f%% %12.3f %12.3f %14.3f\n", r[i], f[i] / 1000, f[i] / 50, d[i] / 1000, u[i] / 1000, c[i] / 1000
    # Sort by the whole frame, worst first.
    for (i = 1; i <= n; ++i) order[i] = i
    for (i = 1; i <= n; ++i)
      for (j = i + 1; j <= n; ++j)
        if (f[order[j]] > f[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    print ""
    print "worst five rooms (goal: at most 1.000 ms = 20 % of the frame):"
    for (i = 1; i <= 5 && i <= n; ++i) {
      k = order[i]
      printf "  room %-3s %.3f ms = %.1f %%  (drawing %.3f ms)\n", r[k], f[k] / 1000, f[k] / 50, d[k] / 1000
    }
    m = order[int((n + 1) / 2)]
    printf "median: room %s %.3f ms = %.1f %%\n", r[m], f[m] / 1000, f[m] / 50
    over = 0
    for (i = 1; i <= n; ++i) if (f[i] > 1000) over += 1
    printf "rooms over the goal: %d of %d\n", over, n
  }' "$csv"

# Shared by the desktop tests: a virtual X server of its own, the game in a
# real window on it, keys sent with xdotool and screenshots of the screen.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display of a random range: SIZE like 800x600.
start_x() {
  local size=$1
  display=$((300 + RANDOM % 600))
  while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${size}x24" -br -nolisten tcp -noreset >"$OUT/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Up to 30 s: a machine busy with other tests can take seconds to start it.
  for _ in $(seq 600); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  export SDL_AUDIODRIVER=dummy
  trap stop_all EXIT
}

stop_all() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# Starts the game with the given flags; waits for its window and the title.
start_game() {
  "$GAME" --save-dir "$OUT/save" --dump-state "$OUT/dump.json" "$@" >"$OUT/game.log" 2>&1 &
  game_pid=$!
  xdotool search --sync --onlyvisible --name '^morvane$' >/dev/null
  # The loading screen is white and grey; the title and the rooms are not.
  # (A GL renderer makes its window anew meanwhile: look it up each time.)
  local saturation=0
  for _ in $(seq 80); do
    window=$(xdotool search --onlyvisible --name '^morvane$' | tail -n 1)
    read -r cw ch cx cy < <(client_geometry)
    import -window root "$OUT/start.png"
    saturation=$(convert "$OUT/start.png" -crop "${cw}x${ch}+${cx}+${cy}" -colorspace HSL \
                 -format '%[fx:round(100*mean.g)]' info:)
    [ "$saturation" -gt 10 ] && break
    sleep 0.25
  done
  [ "$saturation" -gt 10 ] || fail "the game showed no picture after the loading screen"
  sleep 0.2
  focus
}

focus() { xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"; sleep 0.1; }

# Holds keys a moment, so that the game sees them at a frame, then lets go.
press() {
  focus
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep 0.3
}

# Escape on the title quits; the game writes its dump and ends.
quit_game() {
  focus
  xdotool keydown Escape
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  xdotool keyup Escape
  wait "$game_pid" || fail "the game ended with $?: $(cat "$OUT/game.log")"
  game_pid=
}

dump() { jq -r "$1" "$OUT/dump.json"; }

# The window's inside as X shows it: WIDTH HEIGHT X Y on the screen.
client_geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print w, h, x, y}'
}

# Checks that the screen shows the whole frame, W x H at X, Y inside the
# window, with black around it: the lit part of the window is exactly there.
expect_frame() {
  local what=$1 want=$2
  sleep 0.4
  read -r cw ch cx cy < <(client_geometry)
  import -window root "$OUT/$what.png"
  local lit
  lit=$(convert "$OUT/$what.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -bordercolor black \
        -border 1 -fuzz 3% -format '%@' info:)
  # The black border of one pixel moves the box one to the right and down.
  local w h x y
  IFS='x+' read -r w h x y <<<"$lit"
  local got="${w}x${h}+$((x - 1))+$((y - 1))"
  [ "$got" = "$want" ] || fail "$what: the window ${cw}x${ch} shows the frame at $got, expected $want"
  echo "ok: $what (window ${cw}x${ch}, frame $got)"
}

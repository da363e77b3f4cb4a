#!/usr/bin/env bash
# Losing the window's focus in play opens the pause menu once the window is
# back; with AUTO PAUSE off in settings.json the game plays on. An X screen
# with no window manager, another window (xmessage) taking the focus.
#   focus_pause.sh GAME OUT
GAME=$1 OUT=$2
source "$(dirname "$0")/common.sh"
rm -rf "$OUT" && mkdir -p "$OUT/save"
start_x 800x600

# The focus goes to another window a while, then back to the game.
look_away() {
  xmessage -geometry 200x50+600+500 "elsewhere" &
  local other_pid=$!
  local other
  other=$(xdotool search --sync --onlyvisible --name '^xmessage$' | tail -n 1)
  xdotool windowfocus --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
  sleep 0.6
  focus
  sleep 0.4
  kill "$other_pid" 2>/dev/null || true
  wait "$other_pid" 2>/dev/null || true
}

# Play in room 1; the run ends by itself at its frame limit.
start_game --warp 1,1920,355,320 --frames 1200
look_away
import -window root "$OUT/back.png"
wait "$game_pid" || fail "the game ended with $?"
game_pid=
[ "$(dump .gameState)" = 1 ] || fail "the focus came back, yet the game is not paused (gameState $(dump .gameState))"
echo "ok: the focus lost in play opens the pause menu"

echo '{"pauseWhenUnfocused": false}' > "$OUT/save/settings.json"
start_game --warp 1,1920,355,320 --frames 1200
look_away
wait "$game_pid" || fail "the game ended with $?"
game_pid=
[ "$(dump .gameState)" = 0 ] || fail "AUTO PAUSE off, yet the game paused (gameState $(dump .gameState))"
echo "ok: with AUTO PAUSE off the game plays on"

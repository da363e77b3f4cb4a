#!/usr/bin/env bash
# The game in a real window on an 800 x 600 X screen with no window manager:
# full screen shows the whole frame centred, Alt+Enter and F11 reach the game
# as nothing, the choice of full screen is remembered, and SDL's software
# renderer stands in for software GL.
#   without_manager.sh GAME OUT
GAME=$1 OUT=$2
source "$(dirname "$0")/common.sh"
rm -rf "$OUT" && mkdir -p "$OUT/save"
start_x 800x600

# The title: Alt+Enter, F11, Alt+Enter, with the keys held a while.
start_game
expect_frame title_window "640x480+0+0"
press alt+Return
expect_frame title_full "640x480+80+60"
press F11
expect_frame title_window_again "640x480+0+0"
press alt+KP_Enter
expect_frame title_full_again "640x480+80+60"
quit_game
[ "$(dump .titleState)" = 255 ] || fail "Alt+Enter reached the title as a key"
[ "$(dump .display.renderer)" = software ] || fail "renderer $(dump .display.renderer) on software GL"
[ "$(jq .fullScreen "$OUT/save/settings.json")" = true ] || fail "full screen was not remembered"
echo "ok: the chord is no key, the software renderer is chosen, full screen is remembered"

# Play, started in full screen by the settings: Alt+Enter goes back to the
# window and does not pause.
start_game --warp 1,1920,355,320 --frames 1400
expect_frame play_full "640x480+80+60"
press alt+Return
expect_frame play_window "640x480+0+0"
wait "$game_pid" || fail "the game ended with $?"
game_pid=
[ "$(dump .gameState)" = 0 ] || fail "Alt+Enter paused the game (gameState $(dump .gameState))"
[ "$(jq .fullScreen "$OUT/save/settings.json")" = false ] || fail "the window was not remembered"
echo "ok: play is not paused by the chord"

# The pointer hides in play: resting over the window, then moved (it shows
# again) and left to rest at the end.
start_game --warp 1,1920,355,320 --frames 1600
xdotool mousemove --window "$window" 100 100
sleep 0.5
xdotool mousemove --window "$window" 200 150
wait "$game_pid" || fail "the game ended with $?"
game_pid=
[ "$(dump .display.pointerShown)" = false ] || fail "the pointer still shows in play at rest"
# The mouse kept moving over the window until the end: the pointer shows.
start_game --warp 1,1920,355,320 --frames 1600
x=100
while kill -0 "$game_pid" 2>/dev/null; do
  x=$((x % 500 + 7))
  xdotool mousemove --window "$window" "$x" 200 2>/dev/null || true
  sleep 0.2
done
wait "$game_pid" || fail "the game ended with $?"
game_pid=
[ "$(dump .display.pointerShown)" = true ] || fail "the pointer stays hidden when the mouse moves"
echo "ok: the pointer hides in play and shows when the mouse moves"

#!/usr/bin/env bash
# The game in a real window on a 1400 x 1100 X screen under the openbox
# window manager: the window opens at the largest whole scale that fits, a
# resized window shows the whole frame centred (scaled down when smaller than
# it), full screen likewise, the window's scale is remembered, and Enter
# leaves the title's wait.
#   with_openbox.sh GAME OUT
GAME=$1 OUT=$2
source "$(dirname "$0")/common.sh"
rm -rf "$OUT" && mkdir -p "$OUT/save"
start_x 1400x1100
openbox >"$OUT/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

resize() {
  xdotool windowsize --sync "$window" "$1" "$2" 2>/dev/null || xdotool windowsize "$window" "$1" "$2"
}

start_game
expect_frame opened_at_scale_2 "1280x960+0+0"
resize 700 500
expect_frame resized_larger_than_the_frame "640x480+30+10"
resize 500 400
expect_frame resized_smaller_than_the_frame "500x375+0+12"
press F11
expect_frame full_screen "1280x960+60+70"
press F11
expect_frame back_in_the_window "500x375+0+12"
quit_game
[ "$(jq .windowScale "$OUT/save/settings.json")" = 1 ] || fail "the resized window's scale was not remembered"
[ "$(jq .fullScreen "$OUT/save/settings.json")" = false ] || fail "full screen is remembered wrongly"
echo "ok: the window's scale is remembered"

# Enter is the first key a new player tries on the title; a renderer the
# player names is kept even when it draws in software.
SDL_RENDER_DRIVER=opengl start_game
expect_frame opened_at_the_remembered_scale "640x480+0+0"
press Return
quit_game
[ "$(dump .titleState)" = 0 ] || fail "Enter left the title at state $(dump .titleState)"
[ "$(dump .display.renderer)" = opengl ] || fail "SDL_RENDER_DRIVER=opengl gave $(dump .display.renderer)"
echo "ok: Enter opens the title menu, the renderer asked for is kept"

start_game --fullscreen
expect_frame full_screen_by_flag "1280x960+60+70"
quit_game
[ "$(jq .fullScreen "$OUT/save/settings.json")" = false ] || fail "--fullscreen was kept beyond its run"
echo "ok: --fullscreen holds for one run"

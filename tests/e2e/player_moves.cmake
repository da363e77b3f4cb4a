# The player on a flat test terrain: walking scrolls the camera, jumps of two
# heights, gliding, crouching, dropping through a platform, attacking and
# pausing (the pause menu already reads the presses of the frame that paused).
# Play begins at frame 256; each case is name|warp|frames|input|checks, the
# input lines and the checks each joined by '/'.
set(PLAYER_RUN_CASES
  "walk_scrolls|1,1920,355,100|660|260 RIGHT|cameraX GT 2150/player.screenX EQ 320/player.airborne EQ 0/player.facingLeft EQ 0"
  "walk_left_on_screen|1,1920,355,200|360|260 LEFT|cameraX EQ 1920/player.screenX LT 90/player.facingLeft EQ 1"
  "full_jump_top|1,1920,355,200|330|260 B2|player.y LT 248/player.y GT 245/player.airborne EQ 1"
  "short_jump_top|1,1920,355,200|330|260 B2/263 -|player.y GT 262/player.airborne EQ 1"
  "glide|1,1920,355,200|410|260 B2|player.airborne EQ 1/player.vy LT 2"
  "no_glide_lands|1,1920,355,200|440|260 B2/262 -|player.airborne EQ 0/player.y GT 354"
  "crouch|1,1920,355,200|280|260 DOWN|player.crouching EQ 1/player.airborne EQ 0"
  "stand_on_platform|1,1920,259,320|420|270 DOWN|player.y LT 261/player.airborne EQ 0"
  "drop_through|1,1920,259,320|420|270 DOWN+B2/300 -|player.y GT 354/player.airborne EQ 0"
  "attack_releases|1,1920,355,200|270|260 B1|playerShots EQ 1/player.attacking EQ 1"
  "attack_up_releases|1,1920,355,200|270|260 UP+B1|playerShots EQ 1/player.attackState EQ 4"
  "pause|1,1920,355,200|270|260 B9|gameState EQ 1"
  "pause_and_jump_together_resume|1,1920,355,200|270|260 B9+B2|gameState EQ 0/player.airborne EQ 0")
foreach(case ${PLAYER_RUN_CASES})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 warp)
  list(GET fields 2 frames)
  list(GET fields 3 input)
  list(GET fields 4 checks)
  add_test(NAME player.${name}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/player_${name}
            -DWARP=${warp} -DFRAMES=${frames} "-DINPUT=${input}" "-DCHECKS=${checks}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/player/check_player_run.cmake)
endforeach()

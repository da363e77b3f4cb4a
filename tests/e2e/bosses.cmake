# Both boss fights from a warp: the boss wakes in its room and is into its
# opening when the run ends (play begins at frame 256, so the boss has run
# 744 frames: its second period).
set(BOSS_FIGHT_CASES "24|boss1|2" "45|bkallf|1")
foreach(case ${BOSS_FIGHT_CASES})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 room)
  list(GET fields 1 kind)
  list(GET fields 2 mode)
  add_test(NAME bosses.fight_room_${room}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DROOM=${room} -DKIND=${kind}
            -DMODE=${mode} -DDUMP=${CMAKE_CURRENT_BINARY_DIR}/boss_fight_${room}.json
            -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/bosses/check_fight.cmake)
endforeach()

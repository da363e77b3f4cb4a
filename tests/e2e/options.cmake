# The title's OPTIONS screen driven by input scripts: each value changed, the
# settings file written by BACK, the mixer's volumes, the flags of one run.
add_test(NAME options_screen
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/options_screen
    -P ${CMAKE_CURRENT_LIST_DIR}/options/options_screen.cmake)

# Enter (the pause button) chooses on the pause menu; the press that pauses
# does not also resume.
add_test(NAME options_pause_with_enter
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/options_pause_with_enter
    -P ${CMAKE_CURRENT_LIST_DIR}/options/pause_with_enter.cmake)

# Assist: where a game over continues goes with a run (a script's line,
# written by --record), never from the settings file into a script's run;
# the game's speed is no state.
add_test(NAME options_assist
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/options_assist
    -DROUTE=${CMAKE_CURRENT_SOURCE_DIR}/replay/full_game.input
    -P ${CMAKE_CURRENT_LIST_DIR}/options/assist.cmake)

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

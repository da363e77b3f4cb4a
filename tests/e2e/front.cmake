# A new game started from the title on file 2 at HARD, played a little and
# closed, then continued from the title in a second run.
add_test(NAME front_new_game_then_continue
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/front_new_game_then_continue
    -P ${CMAKE_CURRENT_LIST_DIR}/front/new_game_then_continue.cmake)

# Pause, SAVE AND EXIT, and the title again.
add_test(NAME front_pause_save_and_exit
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/front_pause_save_and_exit
    -P ${CMAKE_CURRENT_LIST_DIR}/front/pause_save_and_exit.cmake)

# The game in a real window: each script starts its own Xvfb on a free
# display, drives the window with xdotool and reads screenshots and the
# state dump (tests/e2e/desktop).
set(MORVANE_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktop)
add_test(NAME desktop.command_line
  COMMAND bash ${MORVANE_DESKTOP_DIR}/command_line.sh $<TARGET_FILE:morvane>
          ${CMAKE_CURRENT_BINARY_DIR}/desktop_command_line ${PROJECT_VERSION})
foreach(case without_manager with_openbox focus_pause game_speed)
  add_test(NAME desktop.${case}
    COMMAND bash ${MORVANE_DESKTOP_DIR}/${case}.sh $<TARGET_FILE:morvane>
            ${CMAKE_CURRENT_BINARY_DIR}/desktop_${case})
  set_tests_properties(desktop.${case} PROPERTIES TIMEOUT 300)
endforeach()

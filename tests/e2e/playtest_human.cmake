# The human model's smoke run: one room, a few attempts (the whole table is
# scripts/human_report.sh).
if(TARGET playtest)
  add_test(NAME playtest.human_model_smoke
    COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest> -DGAME_DIR=${MORVANE_GAME_DIR}
            -DROUTE=${CMAKE_SOURCE_DIR}/tests/replay/full_game.input -DWORK=${CMAKE_CURRENT_BINARY_DIR}/human_smoke
            -P ${CMAKE_SOURCE_DIR}/tests/e2e/scripts/human_smoke.cmake)
  set_tests_properties(playtest.human_model_smoke PROPERTIES TIMEOUT 300)
endif()

# The level content: counts, arguments, unique items and reachability of every
# room, proved by the level checker with the game's own movement code; and the
# checker itself fails on broken terrain.
if(TARGET levelcheck)
  add_test(NAME levelcheck
    COMMAND levelcheck --data ${MORVANE_GAME_DIR}/data --content ${CMAKE_SOURCE_DIR}/content)
  set_tests_properties(levelcheck PROPERTIES TIMEOUT 1200)
  add_test(NAME levelcheck_fails_on_buried_walkers
    COMMAND ${CMAKE_COMMAND} -DLEVELCHECK=$<TARGET_FILE:levelcheck> -DDATA=${MORVANE_GAME_DIR}/data
            -DCONTENT=${CMAKE_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelcheck_broken
            -P ${CMAKE_SOURCE_DIR}/tests/fixtures/levelcheck/run_broken.cmake)
endif()
if(TARGET levelcheck)
  add_test(NAME levelcheck_fails_on_a_spike_trap
    COMMAND ${CMAKE_COMMAND} -DLEVELCHECK=$<TARGET_FILE:levelcheck> -DDATA=${MORVANE_GAME_DIR}/data
            -DCONTENT=${CMAKE_SOURCE_DIR}/content -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levelcheck_spike_trap
            -P ${CMAKE_SOURCE_DIR}/tests/fixtures/levelcheck/run_spike_trap.cmake)
  set_tests_properties(levelcheck_fails_on_a_spike_trap PROPERTIES TIMEOUT 1200)
endif()

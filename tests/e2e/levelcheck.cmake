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
# The checker's static checks name the fault in damaged copies of the rooms'
# placement lists.
if(TARGET levelcheck_checks)
  add_executable(levelcheck_damaged_rooms_test ${CMAKE_SOURCE_DIR}/tests/levelcheck/damaged_rooms_test.cpp)
  target_link_libraries(levelcheck_damaged_rooms_test PRIVATE levelcheck_checks GTest::gtest GTest::gtest_main)
  target_compile_definitions(levelcheck_damaged_rooms_test PRIVATE LEVELCHECK_DATA_DIR="${MORVANE_GAME_DIR}/data")
  add_dependencies(levelcheck_damaged_rooms_test terrain_files)
  add_test(NAME levelcheck_names_damaged_rooms COMMAND levelcheck_damaged_rooms_test)
endif()

# The level content: counts, arguments, unique items and reachability of every
# room, proved by the level checker with the game's own movement code.
if(TARGET levelcheck)
  add_test(NAME levelcheck
    COMMAND levelcheck --data ${MORVANE_GAME_DIR}/data --content ${CMAKE_SOURCE_DIR}/content)
  set_tests_properties(levelcheck PROPERTIES TIMEOUT 1200)
endif()

# Plays one golden input script headless and compares the per-frame state
# digests with the recorded ones; the first frame that differs is named.
#   -DGAME=morvane -DCASE=name -DREPLAY_DIR=tests/replay -DOUT=scratch folder
#   -DUPDATE=1 writes the digests instead of comparing them.
include(${CMAKE_CURRENT_LIST_DIR}/replay_run.cmake)
ReplayRun(${GAME} ${CASE} ${REPLAY_DIR} ${OUT} trace dump)
set(golden ${REPLAY_DIR}/${CASE}.digests)
if(UPDATE)
  file(COPY_FILE ${trace} ${golden})
  message(STATUS "${CASE}: digests rewritten")
  return()
endif()
if(NOT EXISTS ${golden})
  message(FATAL_ERROR "${CASE}: no recorded digests; run scripts/update_replays.sh")
endif()
file(READ ${golden} expected)
file(READ ${trace} actual)
if(NOT expected STREQUAL actual)
  # Find the first frame that differs.
  file(STRINGS ${golden} expectedLines)
  file(STRINGS ${trace} actualLines)
  list(LENGTH expectedLines expectedCount)
  list(LENGTH actualLines actualCount)
  set(index 0)
  foreach(line other IN ZIP_LISTS expectedLines actualLines)
    if(NOT line STREQUAL other)
      if(index GREATER_EQUAL actualCount)
        message(FATAL_ERROR "${CASE}: the run ended after ${actualCount} frames, "
                            "the recording has ${expectedCount}")
      endif()
      if(index GREATER_EQUAL expectedCount)
        message(FATAL_ERROR "${CASE}: the run went on for ${actualCount} frames, "
                            "the recording has ${expectedCount}")
      endif()
      message(FATAL_ERROR "${CASE}: the game state first differs after frame ${index}\n"
                          "  recorded ${line}\n  now      ${other}\n"
                          "State at the end of this run: ${dump}\n"
                          "If the change is meant, rewrite the digests with scripts/update_replays.sh")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endif()

# NAME.expect: lines "KEY... = VALUE" that the state dump at the end must hold
# (a JSON path of member names and indices, as string(JSON) takes it).
if(EXISTS ${REPLAY_DIR}/${CASE}.expect)
  file(READ ${dump} state)
  file(STRINGS ${REPLAY_DIR}/${CASE}.expect expectations REGEX "^[^#]")
  foreach(expectation IN LISTS expectations)
    string(REGEX MATCH "^(.*) = (.*)$" matched "${expectation}")
    separate_arguments(path UNIX_COMMAND "${CMAKE_MATCH_1}")
    set(wanted "${CMAKE_MATCH_2}")
    string(JSON value GET "${state}" ${path})
    if(NOT value STREQUAL wanted)
      message(FATAL_ERROR "${CASE}: at the end ${CMAKE_MATCH_1} is ${value}, expected ${wanted}")
    endif()
  endforeach()
endif()

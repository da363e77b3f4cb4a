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
if(expected STREQUAL actual)
  return()
endif()
# Find the first frame that differs.
file(STRINGS ${golden} expectedLines)
file(STRINGS ${trace} actualLines)
list(LENGTH expectedLines expectedCount)
list(LENGTH actualLines actualCount)
set(index 0)
foreach(line IN LISTS expectedLines)
  if(index GREATER_EQUAL actualCount)
    message(FATAL_ERROR "${CASE}: the run ended after ${actualCount} frames, "
                        "the recording has ${expectedCount}")
  endif()
  list(GET actualLines ${index} other)
  if(NOT line STREQUAL other)
    message(FATAL_ERROR "${CASE}: the game state first differs after frame ${index}\n"
                        "  recorded ${line}\n  now      ${other}\n"
                        "State at the end of this run: ${dump}\n"
                        "If the change is meant, rewrite the digests with scripts/update_replays.sh")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
message(FATAL_ERROR "${CASE}: the run went on for ${actualCount} frames, the recording has ${expectedCount}")

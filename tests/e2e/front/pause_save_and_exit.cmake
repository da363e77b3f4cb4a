# Run with -DGAME=<morvane> -DWORK=<scratch folder>.
# A new game on file 1 is paused, SAVE AND EXIT chosen, and the title is
# back in time to take a key press before the run ends.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/saves)
file(WRITE ${WORK}/pause.txt
  "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n312 B2\n313 -\n"  # new game, NORMAL
  "900 B9\n901 -\n"     # pause once play has run a while
  "904 DOWN\n905 -\n"   # SAVE AND EXIT
  "908 B2\n909 -\n"     # decide: back to the title, saving
  "950 B2\n951 -\n")    # the title's wait for a key
run(pause.txt 1000 pause.json)
file(READ ${WORK}/pause.json dump)
string(JSON state GET "${dump}" titleState)
if(NOT state EQUAL 0)
  message(FATAL_ERROR "the title did not come back after SAVE AND EXIT (title state ${state})")
endif()
if(NOT EXISTS ${WORK}/saves/file1.dat)
  message(FATAL_ERROR "SAVE AND EXIT did not save file 1")
endif()
file(READ ${WORK}/saves/file1.dat save HEX)
expect_byte("${save}" 0 1)
expect_byte("${save}" 207 0)

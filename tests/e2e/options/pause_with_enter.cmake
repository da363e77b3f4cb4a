# Run with -DGAME=<morvane> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/../front/common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/saves)
set(new_game "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n312 B2\n313 -\n")  # file 1, NORMAL

# Enter pauses, and that press does not choose RETURN as well.
file(WRITE ${WORK}/pause.txt "${new_game}900 B9\n901 -\n")
run(pause.txt 950 pause.json)
file(READ ${WORK}/pause.json dump)
string(JSON state GET "${dump}" gameState)
if(NOT state EQUAL 1)
  message(FATAL_ERROR "Enter did not pause (game state ${state})")
endif()

# Enter again chooses RETURN.
file(WRITE ${WORK}/resume.txt "${new_game}900 B9\n901 -\n910 B9\n911 -\n")
run(resume.txt 950 resume.json)
file(READ ${WORK}/resume.json dump)
string(JSON state GET "${dump}" gameState)
if(NOT state EQUAL 0)
  message(FATAL_ERROR "Enter on RETURN did not resume (game state ${state})")
endif()

# On SAVE AND EXIT it saves and goes back to the title.
file(WRITE ${WORK}/exit.txt "${new_game}900 B9\n901 -\n904 DOWN\n905 -\n910 B9\n911 -\n")
run(exit.txt 950 exit.json)
file(READ ${WORK}/exit.json dump)
string(JSON state GET "${dump}" titleState)
if(NOT state EQUAL 255 OR NOT EXISTS ${WORK}/saves/file1.dat)
  message(FATAL_ERROR "Enter on SAVE AND EXIT did not save and leave (title state ${state})")
endif()

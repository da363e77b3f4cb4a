# Room 2 at NORMAL, three attempts, twice with the same seed: the table has
# the room's row, the curve is drawn, and the same seed gives the same table.
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${PLAYTEST} --game-dir ${GAME_DIR} --human ${WORK}/${run} --route 2=${ROUTE}
                          --rooms 2 --runs 3 --seed 7
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "playtest --human returned '${rc}'\n${out}${err}")
  endif()
endforeach()
file(READ ${WORK}/a/human.csv a)
file(READ ${WORK}/b/human.csv b)
if(NOT a MATCHES "\n2,1,2,3,")
  message(FATAL_ERROR "no row of three attempts in room 2:\n${a}")
endif()
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the same seed gave two tables:\n${a}\n${b}")
endif()
if(NOT EXISTS ${WORK}/a/human.png OR NOT EXISTS ${WORK}/a/human.md)
  message(FATAL_ERROR "no human.png or human.md in ${WORK}/a")
endif()

# Run with -DGAME=<morvane> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mine ${WORK}/theirs)

# A new game on file 1 (the title's first frame follows the 256 frames of
# the loading screen), NORMAL or HARD, played a little and closed: it saves.
file(WRITE ${WORK}/normal.txt "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n312 B2\n313 -\n")
file(WRITE ${WORK}/hard.txt
  "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n310 DOWN\n311 -\n312 B2\n313 -\n")
function(play folder script)
  execute_process(COMMAND ${GAME} --headless --input ${WORK}/${script} --frames 800 --save-dir ${folder}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game in ${folder}: exit code ${rc}")
  endif()
endfunction()

function(game expected)
  execute_process(COMMAND ${GAME} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit code ${rc}, expected ${expected}: ${out}${err}")
  endif()
endfunction()

function(expect_same a b)
  file(READ ${a} left HEX)
  file(READ ${b} right HEX)
  if(NOT left STREQUAL right)
    message(FATAL_ERROR "${b} is not ${a}")
  endif()
endfunction()

play(${WORK}/mine normal.txt)
file(WRITE ${WORK}/mine/settings.json "{\"musicVolume\": 40}\n")
game(0 --save-dir ${WORK}/mine --export-saves ${WORK}/saves.dat)

# Into a folder whose file 1 holds another game: it becomes the backup.
play(${WORK}/theirs hard.txt)
file(READ ${WORK}/mine/file1.dat mine HEX)
file(READ ${WORK}/theirs/file1.dat theirs HEX)
if(mine STREQUAL theirs)
  message(FATAL_ERROR "the two games saved the same file")
endif()
file(COPY ${WORK}/theirs/file1.dat DESTINATION ${WORK}/before)
game(0 --save-dir ${WORK}/theirs --import-saves ${WORK}/saves.dat)
foreach(name file1.dat start1.dat settings.json)
  expect_same(${WORK}/mine/${name} ${WORK}/theirs/${name})
endforeach()
expect_same(${WORK}/before/file1.dat ${WORK}/theirs/file1.dat.bak)

# A saves file whose save holds values the game never saves (its room 'z',
# 122): refused, and the folder is as it was.
string(REPEAT "z" 208 bad)
file(WRITE ${WORK}/damaged.dat "morvane saves 1\nfile1.dat 208\n${bad}\nend\n")
file(COPY ${WORK}/theirs/ DESTINATION ${WORK}/kept)
game(1 --save-dir ${WORK}/theirs --import-saves ${WORK}/damaged.dat)
file(GLOB names RELATIVE ${WORK}/kept ${WORK}/kept/*)
foreach(name ${names})
  expect_same(${WORK}/kept/${name} ${WORK}/theirs/${name})
endforeach()

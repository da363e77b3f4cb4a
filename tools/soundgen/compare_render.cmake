# Renders every sound a second time into WORK_DIR and compares each file
# byte for byte with the ones the build rendered into GAME_DIR.
# cmake -DSOUNDGEN=... -DGAME_DIR=... -DSCORE_DIR=... -DWORK_DIR=... -P compare_render.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${SOUNDGEN} ${WORK_DIR} ${SCORE_DIR} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "soundgen failed: ${result}")
endif()
file(GLOB rendered RELATIVE ${WORK_DIR} ${WORK_DIR}/se/*.wav ${WORK_DIR}/bgm/*.wav)
list(LENGTH rendered count)
if(count LESS 26)
  message(FATAL_ERROR "only ${count} files rendered")
endif()
foreach(name ${rendered})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${GAME_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from the build's copy")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "${count} files identical")

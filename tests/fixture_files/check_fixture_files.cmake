# Runs the fixture writer into WORK and compares every file it writes with
# the one committed under TESTS; every committed binary fixture must be one
# it writes. Run with -DWRITER=<fixture_files> -DTESTS=<tests/> -DWORK=<folder>.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${WRITER} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fixture_files failed (exit code ${rc})")
endif()
file(GLOB_RECURSE written RELATIVE ${WORK} ${WORK}/*)
foreach(name ${written})
  if(NOT EXISTS ${TESTS}/${name})
    message(FATAL_ERROR "${name} is written but not committed: run scripts/fixture_files.sh")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${TESTS}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "tests/${name} differs from what scripts/fixture_files.sh writes")
  endif()
endforeach()
file(GLOB committed RELATIVE ${TESTS} ${TESTS}/fuzz/corpus/saves/* ${TESTS}/fuzz/corpus/keyconfig/*
     ${TESTS}/replay/*.saves/*)
foreach(name ${committed})
  list(FIND written ${name} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "tests/${name} has no writer: describe it in tests/fixture_files/fixture_files.cpp")
  endif()
endforeach()

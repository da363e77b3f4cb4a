# levelgen on small content fixtures: the generated placement table, the
# assembled terrain files, and malformed content stopping the build.
set(LEVELGEN_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levelgen)
set(LEVELGEN_OUT ${CMAKE_CURRENT_BINARY_DIR}/levelgen_out)

add_test(NAME levelgen.placements
  COMMAND ${CMAKE_COMMAND} -DLEVELGEN=$<TARGET_FILE:levelgen> -DMODE=placements
          -DINPUT=${LEVELGEN_FIXTURES}/rooms_good -DOUTPUT=${LEVELGEN_OUT}/placements.cpp
          "-DCOMPARE=${LEVELGEN_OUT}/placements.cpp;${LEVELGEN_FIXTURES}/expected_placements.cpp"
          -P ${LEVELGEN_FIXTURES}/run_levelgen.cmake)

add_test(NAME levelgen.placements_malformed
  COMMAND ${CMAKE_COMMAND} -DLEVELGEN=$<TARGET_FILE:levelgen> -DMODE=placements
          -DINPUT=${LEVELGEN_FIXTURES}/rooms_bad -DOUTPUT=${LEVELGEN_OUT}/bad_placements.cpp
          "-DERROR_REGEX=room02\\.txt:2: error: an enemy line.*room02\\.txt:3: error: unknown pickup kind 'Gem'.*room07\\.txt:1: error: bad variant"
          -P ${LEVELGEN_FIXTURES}/run_levelgen.cmake)

add_test(NAME levelgen.terrain
  COMMAND ${CMAKE_COMMAND} -DLEVELGEN=$<TARGET_FILE:levelgen> -DMODE=terrain
          -DINPUT=${LEVELGEN_FIXTURES}/panels_good -DOUTPUT=${LEVELGEN_OUT}/data
          "-DCOMPARE=${LEVELGEN_OUT}/data/1.col;${LEVELGEN_FIXTURES}/expected_1.col;${LEVELGEN_OUT}/data/2.col;${LEVELGEN_FIXTURES}/expected_2.col;${LEVELGEN_OUT}/data/14.col;${LEVELGEN_FIXTURES}/expected_14.col"
          -P ${LEVELGEN_FIXTURES}/run_levelgen.cmake)

add_test(NAME levelgen.terrain_malformed
  COMMAND ${CMAKE_COMMAND} -DLEVELGEN=$<TARGET_FILE:levelgen> -DMODE=terrain
          -DINPUT=${LEVELGEN_FIXTURES}/panels_bad -DOUTPUT=${LEVELGEN_OUT}/bad_data
          "-DERROR_REGEX=stage1002\\.txt:4: error: a terrain row is 20 characters"
          -P ${LEVELGEN_FIXTURES}/run_levelgen.cmake)

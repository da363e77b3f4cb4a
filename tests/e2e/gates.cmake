# The quality gates beyond the unit tests: a sanitized soak of the real game
# and brief runs of every fuzz target, both from a separate clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
option(MORVANE_SANITIZED "this tree is the sanitized one: build the soak driver and fuzz targets" OFF)
if(MORVANE_SANITIZED)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/soak ${CMAKE_CURRENT_BINARY_DIR}/soak)
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/fuzz ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
else()
  # Beside the build tree (build -> build-asan), kept between runs so that
  # only what changed is rebuilt.
  set(MORVANE_SANITIZED_DIR ${CMAKE_BINARY_DIR}-asan)
  add_test(NAME gates.sanitized_build
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/sanitized_build.sh ${MORVANE_SANITIZED_DIR})
  set_tests_properties(gates.sanitized_build PROPERTIES
    FIXTURES_SETUP sanitized TIMEOUT 2400 RUN_SERIAL TRUE)
  # A short seeded sweep (a few rooms, a few thousand frames each, each
  # replayed and its save continued); scripts/soak.sh without --brief plays
  # every room.
  add_test(NAME gates.sanitizer_soak
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak.sh --brief ${MORVANE_SANITIZED_DIR} ${MORVANE_GAME_DIR})
  set_tests_properties(gates.sanitizer_soak PROPERTIES
    FIXTURES_REQUIRED sanitized TIMEOUT 1800)
  add_test(NAME gates.fuzz_brief
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh ${MORVANE_SANITIZED_DIR} 15)
  set_tests_properties(gates.fuzz_brief PROPERTIES FIXTURES_REQUIRED sanitized TIMEOUT 600)
endif()

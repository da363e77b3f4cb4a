# The binary files the tests bring (the fuzzers' seed saves and key
# configurations, a replay's saves) are written by tests/fixture_files:
# scripts/fixture_files.sh writes them into tests/, and this test checks that
# the committed ones are byte for byte what it writes.
add_executable(fixture_files ${CMAKE_CURRENT_SOURCE_DIR}/fixture_files/fixture_files.cpp)
target_link_libraries(fixture_files PRIVATE morvane_core)
add_test(NAME fixtures.committed_files_are_written_by_the_script
  COMMAND ${CMAKE_COMMAND} -DWRITER=$<TARGET_FILE:fixture_files> -DTESTS=${CMAKE_CURRENT_SOURCE_DIR}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/fixture_files_written
          -P ${CMAKE_CURRENT_SOURCE_DIR}/fixture_files/check_fixture_files.cmake)

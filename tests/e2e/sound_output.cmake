# The real mixer's output: the game in a real window under a private Xvfb,
# SDL's disk audio driver recording what would reach the speakers, read
# against the game's own sound log (tests/sound_output).
add_executable(sound_output_tests
  ${CMAKE_SOURCE_DIR}/tests/sound_output/sound_output_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/sound_output/mix_analysis.cpp)
target_link_libraries(sound_output_tests PRIVATE morvane_core GTest::gtest GTest::gtest_main)
target_compile_definitions(sound_output_tests PRIVATE
  MORVANE_GAME_DIR="${MORVANE_GAME_DIR}"
  MORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  MORVANE_SOUND_RENDER_DIR="${CMAKE_BINARY_DIR}/sounds"
  MORVANE_OUTPUT_WORK_DIR="${CMAKE_CURRENT_BINARY_DIR}/sound_output")
add_dependencies(sound_output_tests morvane sounds)
# One process: the games run once, every check reads their recordings.
add_test(NAME sound.real_output COMMAND sound_output_tests)
set_tests_properties(sound.real_output PROPERTIES TIMEOUT 300)

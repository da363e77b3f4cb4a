# The sound generator: two renders give the same bytes, and a mistake in a
# score stops it with the file, the line and what is wrong.
add_test(NAME sound_render_is_deterministic
  COMMAND ${CMAKE_COMMAND} -DSOUNDGEN=$<TARGET_FILE:soundgen> -DGAME_DIR=${CMAKE_BINARY_DIR}/sounds
          -DSCORE_DIR=${CMAKE_SOURCE_DIR}/content/music -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/sound_again
          -P ${CMAKE_SOURCE_DIR}/tools/soundgen/compare_render.cmake)

add_test(NAME sound_scores_read_cleanly
  COMMAND soundgen --check ${CMAKE_SOURCE_DIR}/content/music/mst0.txt ${CMAKE_SOURCE_DIR}/content/music/mst1.txt
          ${CMAKE_SOURCE_DIR}/content/music/mst5.txt ${CMAKE_SOURCE_DIR}/content/music/mboss1.txt
          ${CMAKE_SOURCE_DIR}/content/music/gameover.txt)

# Each case: a name, the score's pattern lines (after a fixed head), and the
# message expected. The head puts the pattern on line 4.
set(sound_score_head "tempo 120\ninstrument lead wave=pulse\ninstrument drums wave=drums\npattern a 16\n")
set(sound_bad_scores
  "not_a_note@lead C4:8 H9 -:7\nsong a\n@:5: not a note: 'H9'"
  "short_line@lead C4:8 -:7\nsong a\n@:4: pattern 'a', line 'lead' has 15 steps, not 16"
  "bar_line@lead C4:6 | E4:10\nsong a\n@:5: bar line after 6 steps"
  "bad_length@lead C4:0 -:16\nsong a\n@:5: bad length in 'C4:0'"
  "drum_letter@drums K:8 Z:8\nsong a\n@:5: not a drum letter: 'Z'"
  "unknown_pattern@lead C4:16\nsong a b\n@:6: unknown pattern 'b'"
  "unknown_instrument@bass C2:16\nsong a\n@:5: unknown instrument 'bass'"
  "no_song@lead C4:16\n@:0: no song line")
foreach(case ${sound_bad_scores})
  string(REPLACE "@" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 body)
  list(GET parts 2 message)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/sound_bad_${name}.txt)
  file(WRITE ${file} "${sound_score_head}${body}")
  add_test(NAME sound_score_mistake_${name} COMMAND soundgen --check ${file})
  set_tests_properties(sound_score_mistake_${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "sound_bad_${name}.txt${message}")
endforeach()

# The unit tests of the score reader and the renderer (tests/sound_*_test.cpp)
# drive the synthesiser library directly.
target_link_libraries(morvane_tests PRIVATE soundgen_synth)

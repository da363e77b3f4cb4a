# Two runs of the picture generator draw every character sheet byte for byte
# the same.
add_test(NAME assetgen_characters_repeatable
  COMMAND ${CMAKE_COMMAND}
    -DASSETGEN=$<TARGET_FILE:assetgen>
    -DCONTENT_DIR=${CMAKE_SOURCE_DIR}/content
    -DWORK_DIR=${CMAKE_BINARY_DIR}/assetgen_characters_runs
    -P ${CMAKE_CURRENT_LIST_DIR}/scripts/assetgen_characters_repeat.cmake)

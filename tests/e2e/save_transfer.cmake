# --export-saves and --import-saves: a game's saves into one file and into
# another save folder; a damaged file is refused and changes nothing.
add_test(NAME save_transfer_export_then_import
  COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:morvane>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/save_transfer
    -P ${CMAKE_CURRENT_LIST_DIR}/saves/export_then_import.cmake)

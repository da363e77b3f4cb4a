# End-to-end runs of the real binary without a window.
add_test(NAME app.usage_errors_exit_2
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/app_usage
          -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/app/check_usage.cmake)
add_test(NAME app.record_replays_to_the_same_state
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/app_record
          -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/app
          -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/app/check_record.cmake)

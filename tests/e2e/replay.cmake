# Golden replays: each input script under tests/replay plays headless and
# every frame's state digest must match the recorded one.
# Scripts are NAME.txt (written by hand) or NAME.input (written by tools/playtest).
file(GLOB MORVANE_REPLAY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replay/*.txt
     ${CMAKE_CURRENT_SOURCE_DIR}/replay/*.input)
foreach(script ${MORVANE_REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME replay.${name}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DCASE=${name}
            -DREPLAY_DIR=${CMAKE_CURRENT_SOURCE_DIR}/replay
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/replay/${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/replay/check_replay.cmake)
  set_tests_properties(replay.${name} PROPERTIES TIMEOUT 300)
endforeach()

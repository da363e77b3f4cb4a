# Warping into rooms of every area: the room loads with its area set and the
# exits of the catalogue.
set(WORLD_WARP_CASES
  "1|0|-|2:1920:3|-|-"
  "3|0|2:1920:637|-|4:1920:544|-"
  "24|0|23:2560:637|25:1920:3|-|-"
  "37|1|-|38:1920:3|-|-"
  "45|1|46:1920:637|44:1920:3|-|-"
  "48|5|51:2560:637|49:1920:3|47:1920:320|-"
  "51|5|52:1920:637|48:1920:3|-|-")
foreach(case ${WORLD_WARP_CASES})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 room)
  list(GET fields 1 area)
  list(SUBLIST fields 2 4 exits)
  string(REPLACE ";" " " exits "${exits}")
  add_test(NAME world.warp_room_${room}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:morvane> -DROOM=${room} -DAREA=${area}
            "-DEXITS=${exits}" -DDUMP=${CMAKE_CURRENT_BINARY_DIR}/world_warp_${room}.json
            -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/world/check_warp.cmake)
endforeach()

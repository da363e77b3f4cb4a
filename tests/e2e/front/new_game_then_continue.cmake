# Run with -DGAME=<morvane> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/saves)

# The title's first frame follows the 256 frames of the loading screen.
file(WRITE ${WORK}/new.txt
  "300 B2\n301 -\n"     # leave the wait
  "304 B2\n305 -\n"     # GAME MODE
  "306 DOWN\n307 -\n"   # file 2
  "308 B2\n309 -\n"     # empty: the difficulty list
  "310 DOWN\n311 -\n"   # HARD
  "312 B2\n313 -\n")    # start; the opening runs 381 frames
file(WRITE ${WORK}/continue.txt
  "300 B2\n301 -\n304 B2\n305 -\n306 DOWN\n307 -\n308 B2\n309 -\n")

include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

run(new.txt 800 new.json)
set(save ${WORK}/saves/file2.dat)
if(NOT EXISTS ${save} OR NOT EXISTS ${WORK}/saves/start2.dat)
  message(FATAL_ERROR "closing the window during play did not save file 2")
endif()
file(SIZE ${save} size)
if(NOT size EQUAL 208)
  message(FATAL_ERROR "file2.dat holds ${size} bytes")
endif()
file(READ ${save} first HEX)
# No file was loaded in this run: the reserved values are the game's own.
set(offset 2)
foreach(value 620 620 210 210 1 1 1 1 1 1 1)
  expect_int("${first}" ${offset} ${value})
  math(EXPR offset "${offset} + 4")
endforeach()
expect_int("${first}" 46 0)
expect_int("${first}" 50 0)
expect_int("${first}" 186 10)
foreach(offset 190 194 198 202)
  expect_int("${first}" ${offset} 0)
endforeach()
expect_byte("${first}" 0 1)      # room 1
expect_int("${first}" 142 20)    # maximum life
expect_int("${first}" 154 3)     # lives
expect_byte("${first}" 206 3)    # HARD
expect_byte("${first}" 207 1)    # file 2

run(continue.txt 400 continue.json)
file(READ ${WORK}/continue.json dump)
string(JSON room GET "${dump}" currentRoom)
string(JSON slot GET "${dump}" selectedSlot)
string(JSON level GET "${dump}" difficulty)
string(JSON banner GET "${dump}" areaBanner active)
if(NOT room EQUAL 1 OR NOT slot EQUAL 1 OR NOT level EQUAL 3 OR NOT banner EQUAL 0)
  message(FATAL_ERROR "continued game: room ${room}, slot ${slot}, difficulty ${level}, banner ${banner}")
endif()
# The continued game was saved again with the same progress, the first save
# kept as the backup.
file(READ ${save} second HEX)
file(READ ${save}.bak backup HEX)
if(NOT backup STREQUAL first)
  message(FATAL_ERROR "the backup is not the previous save")
endif()
expect_byte("${second}" 206 3)
expect_byte("${second}" 207 1)

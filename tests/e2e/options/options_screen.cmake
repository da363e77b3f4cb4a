# Run with -DGAME=<morvane> -DWORK=<scratch folder>.
include(${CMAKE_CURRENT_LIST_DIR}/../front/common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/saves)

function(expect_json dump expected)
  string(JSON value GET "${dump}" ${ARGN})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN}: ${value}, expected ${expected}")
  endif()
endfunction()

function(run_with script frames dump)
  execute_process(
    COMMAND ${GAME} --headless --input ${WORK}/${script} --frames ${frames}
            --save-dir ${WORK}/saves --dump-state ${WORK}/${dump} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit code ${rc}")
  endif()
endfunction()

# To OPTIONS (the third row), then every value changed, the CONTROLS page
# opened and left, and BACK.
set(to_options "300 B2\n301 -\n304 DOWN\n305 -\n308 DOWN\n309 -\n312 B2\n313 -\n")
file(WRITE ${WORK}/options.txt "${to_options}"
  "316 LEFT\n317 -\n320 LEFT\n321 -\n"                  # MUSIC 80
  "324 DOWN\n325 -\n"
  "328 LEFT\n329 -\n332 LEFT\n333 -\n336 LEFT\n337 -\n" # SOUND 70
  "340 DOWN\n341 -\n344 RIGHT\n345 -\n"                 # FULL SCREEN ON
  "348 DOWN\n349 -\n352 RIGHT\n353 -\n356 RIGHT\n357 -\n" # WINDOW SCALE 2
  "358 DOWN\n359 -\n"                                   # past TOUCH CONTROLS
  "360 DOWN\n361 -\n364 B9\n365 -\n"                    # CONTROLS, opened by Enter
  "368 B2\n369 -\n"                                     # and left
  "372 DOWN\n373 -\n376 B9\n377 -\n")                   # BACK

# Still on the screen at frame 362: the music plays, the mixer has the new
# volumes, and nothing is written yet.
run_with(options.txt 362 open.json)
file(READ ${WORK}/open.json dump)
expect_json("${dump}" 40 titleState)
expect_json("${dump}" 80 display mixer music)
expect_json("${dump}" 70 display mixer sound)
expect_json("${dump}" 0 music 0)
if(EXISTS ${WORK}/saves/settings.json)
  message(FATAL_ERROR "the settings were written before BACK")
endif()

# Through BACK: the main menu again, the music stopped, the file written.
run_with(options.txt 400 back.json)
file(READ ${WORK}/back.json dump)
expect_json("${dump}" 0 titleState)
string(JSON playing LENGTH "${dump}" music)
if(NOT playing EQUAL 0)
  message(FATAL_ERROR "the music of OPTIONS still plays on the main menu")
endif()
expect_json("${dump}" 80 display mixer music)
file(READ ${WORK}/saves/settings.json settings)
expect_json("${settings}" ON fullScreen)
expect_json("${settings}" 2 windowScale)
expect_json("${settings}" 80 musicVolume)
expect_json("${settings}" 70 soundVolume)
expect_json("${settings}" OFF mute)

# A flag holds for its run: MUSIC stays 5 in the mixer, and the file keeps
# its own music volume when only SOUND is changed.
file(WRITE ${WORK}/sound.txt "${to_options}"
  "316 DOWN\n317 -\n320 RIGHT\n321 -\n"                 # SOUND 80
  "324 B1\n325 -\n")                                    # attack: back, written too
run_with(sound.txt 400 flag.json --music-volume 5)
file(READ ${WORK}/flag.json dump)
expect_json("${dump}" 0 titleState)
expect_json("${dump}" 5 display mixer music)
expect_json("${dump}" 80 display mixer sound)
file(READ ${WORK}/saves/settings.json settings)
expect_json("${settings}" 80 musicVolume)
expect_json("${settings}" 80 soundVolume)
expect_json("${settings}" 2 windowScale)

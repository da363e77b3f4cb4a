# Run with -DGAME=<morvane> -DWORK=<scratch folder> -DROUTE=<full_game.input>.
# Where a game over continues is part of a run: a script's CONTINUE-FROM line
# sets it (every room entry then moves the checkpoint), --record writes the
# player's choice there, and the settings file never reaches a script's run.
# A headless run never waits: with 50 % in its settings it traces as at 100 %
# (desktop.game_speed compares the two in a real window).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name frames)  # ARGN: the flags
  file(MAKE_DIRECTORY ${WORK}/${name}.saves)
  execute_process(
    COMMAND ${GAME} --headless --frames ${frames} --save-dir ${WORK}/${name}.saves
            --dump-state ${WORK}/${name}.json ${ARGN}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit code ${rc}")
  endif()
  file(READ ${WORK}/${name}.json dump)
  set(dump "${dump}" PARENT_SCOPE)
endfunction()

function(expect_json what expected)
  string(JSON value GET "${dump}" ${ARGN})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: ${ARGN} is ${value}, expected ${expected}")
  endif()
endfunction()

# The route through the first rooms, as it stands and with the line on top:
# by frame 6000 it has entered room 3.
file(READ ${ROUTE} route)
file(WRITE ${WORK}/this_room.txt "CONTINUE-FROM THIS-ROOM\n${route}")
play(area_entry 6000 --input ${ROUTE})
expect_json("the route as recorded" 3 currentRoom)
expect_json("the route as recorded" 1 checkpoint room)
expect_json("the route as recorded" OFF assist continueFromThisRoom)
play(this_room 6000 --input ${WORK}/this_room.txt)
expect_json("the route from THIS ROOM" 3 currentRoom)
expect_json("the route from THIS ROOM" 3 checkpoint room)
expect_json("the route from THIS ROOM" ON assist continueFromThisRoom)

# The player's choice: --record writes it, and its replay takes it from the
# script, not from a settings file.
set(choice "{\"continueFrom\": \"thisRoom\", \"gameSpeed\": 50}\n")
file(MAKE_DIRECTORY ${WORK}/recorded.saves)
file(WRITE ${WORK}/recorded.saves/settings.json "${choice}")
play(recorded 400 --warp 1,1920,355,320 --record ${WORK}/recorded.txt)
expect_json("the recorded run" ON assist continueFromThisRoom)
file(STRINGS ${WORK}/recorded.txt first LIMIT_COUNT 1)
if(NOT "${first}" STREQUAL "CONTINUE-FROM THIS-ROOM")
  message(FATAL_ERROR "--record did not write the continue choice first: '${first}'")
endif()
play(replayed 400 --warp 1,1920,355,320 --input ${WORK}/recorded.txt)
expect_json("the replay of the recorded run" ON assist continueFromThisRoom)
file(MAKE_DIRECTORY ${WORK}/scripted.saves)
file(WRITE ${WORK}/scripted.saves/settings.json "${choice}")
play(scripted 6000 --input ${ROUTE} --trace ${WORK}/slow.trace)
expect_json("a script's run beside a settings file" OFF assist continueFromThisRoom)
expect_json("a script's run beside a settings file" 1 checkpoint room)

# The same run at 50 % (the settings file above) and at 100 %.
play(full_speed 6000 --input ${ROUTE} --trace ${WORK}/full.trace)
file(SHA256 ${WORK}/slow.trace slow)
file(SHA256 ${WORK}/full.trace full)
if(NOT slow STREQUAL full)
  message(FATAL_ERROR "the run at 50 % traced otherwise than at 100 %")
endif()

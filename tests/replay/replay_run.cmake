# Runs one replay case: NAME.txt (or NAME.input) is the input script, NAME.args the game's
# flags (one per line), and a folder NAME.saves, when present, is copied to
# a fresh save folder first. Sets TRACE_VAR and DUMP_VAR to the files written.
function(ReplayRun game name dir out traceVar dumpVar)
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out}/saves)
  if(IS_DIRECTORY ${dir}/${name}.saves)
    file(GLOB saves ${dir}/${name}.saves/*)
    file(COPY ${saves} DESTINATION ${out}/saves)
  endif()
  file(STRINGS ${dir}/${name}.args args REGEX "^[^#]")
  set(script ${dir}/${name}.txt)
  if(NOT EXISTS ${script})
    set(script ${dir}/${name}.input)
  endif()
  execute_process(COMMAND ${game} --headless ${args} --input ${script}
                          --save-dir ${out}/saves --trace ${out}/trace.txt
                          --dump-state ${out}/dump.json
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited ${rc}: ${err}")
  endif()
  set(${traceVar} ${out}/trace.txt PARENT_SCOPE)
  set(${dumpVar} ${out}/dump.json PARENT_SCOPE)
endfunction()

# Helpers of the front end's end-to-end runs; WORK and GAME are set by the caller.

function(run script frames dump)
  execute_process(
    COMMAND ${GAME} --headless --input ${WORK}/${script} --frames ${frames}
            --save-dir ${WORK}/saves --dump-state ${WORK}/${dump}
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit code ${rc}")
  endif()
endfunction()

# Little-endian 32-bit integer at a byte offset of a hex dump.
function(int_at hex offset out)
  math(EXPR at "${offset} * 2")
  set(value 0)
  foreach(i 3 2 1 0)
    math(EXPR pos "${at} + 2 * ${i}")
    string(SUBSTRING "${hex}" ${pos} 2 byte)
    math(EXPR value "(${value} << 8) + 0x${byte}")
  endforeach()
  if(value GREATER 2147483647)
    math(EXPR value "${value} - 4294967296")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(expect_int hex offset expected)
  int_at("${hex}" ${offset} value)
  if(NOT value EQUAL expected)
    message(FATAL_ERROR "offset ${offset}: ${value}, expected ${expected}")
  endif()
endfunction()

function(expect_byte hex offset expected)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${hex}" ${at} 2 byte)
  math(EXPR value "0x${byte}")
  if(NOT value EQUAL expected)
    message(FATAL_ERROR "byte ${offset}: ${value}, expected ${expected}")
  endif()
endfunction()

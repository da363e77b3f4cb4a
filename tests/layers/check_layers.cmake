# Every layer compiles against its own include root, and an include of any
# higher layer does not: for each layer, one of its own headers must compile,
# and one header of every layer above must be refused. No game source may
# step out of its folder with a relative include either.
#
# cmake -DCOMPILER=c++ -DROOTS=<build>/layers -DSOURCE=<source> -DLAYERS=a;b;c -DWORK=<dir> -P check_layers.cmake

file(MAKE_DIRECTORY ${WORK})
set(failures "")

# The first header of a folder, alphabetically.
function(first_header folder out)
  file(GLOB headers ${SOURCE}/${folder}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  file(RELATIVE_PATH relative ${SOURCE} ${header})
  set(${out} ${relative} PARENT_SCOPE)
endfunction()

function(try_include layer header out)
  string(REPLACE "/" "_" stem "${layer}_${header}")
  set(file ${WORK}/${stem}.cpp)
  file(WRITE ${file} "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${ROOTS}/${layer} ${file}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

list(LENGTH LAYERS count)
math(EXPR last "${count} - 1")
foreach(rank RANGE ${last})
  list(GET LAYERS ${rank} layer)
  first_header(${layer} own)
  try_include(${layer} ${own} compiled)
  if(NOT compiled)
    list(APPEND failures "${layer} cannot include its own ${own}")
  endif()
  math(EXPR above "${rank} + 1")
  if(above LESS count)
    foreach(higher RANGE ${above} ${last})
      list(GET LAYERS ${higher} upper)
      first_header(${upper} header)
      try_include(${layer} ${header} compiled)
      if(compiled)
        list(APPEND failures "${layer} can include ${header} of the higher layer ${upper}")
      endif()
    endforeach()
  endif()

  file(GLOB sources ${SOURCE}/${layer}/*.cpp ${SOURCE}/${layer}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} escapes REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.")
    if(escapes)
      list(APPEND failures "${source} includes by a relative path: ${escapes}")
    endif()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n  " shown "${failures}")
  message(FATAL_ERROR "layering broken:\n  ${shown}")
endif()
message(STATUS "${count} layers: each sees only itself and the layers below")

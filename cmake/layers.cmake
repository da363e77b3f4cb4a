# The game's folders are layers, each a static library that links only the
# layers below it:
#
#   app -> front -> ui -> enemies -> player -> world -> core -> platform
#
# A layer's sources find headers through an include root of its own in the
# build tree, which holds links to its folder and the folders below it and to
# nothing else, so an include of a higher layer does not compile.
set(MORVANE_LAYERS platform core world player enemies ui front app)
set(MORVANE_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# morvane_layer(NAME) makes the library layer_NAME from NAME/*.cpp over the
# layers listed before NAME in MORVANE_LAYERS.
function(morvane_layer name)
  list(FIND MORVANE_LAYERS ${name} rank)
  set(root ${MORVANE_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  set(below "")
  foreach(index RANGE ${rank})
    list(GET MORVANE_LAYERS ${index} folder)
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    if(NOT folder STREQUAL name)
      list(APPEND below layer_${folder})
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
  foreach(other ${MORVANE_OTHER_SYSTEM_FILES})  # another system's platform files
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${other})
  endforeach()
  add_library(layer_${name} STATIC ${sources})
  target_include_directories(layer_${name} PUBLIC ${root})
  # Only the layer right below is named; it brings its own lower layers.
  list(LENGTH below count)
  if(count GREATER 0)
    list(GET below -1 next)
    target_link_libraries(layer_${name} PUBLIC ${next})
  endif()
endfunction()

foreach(layer ${MORVANE_LAYERS})
  morvane_layer(${layer})
endforeach()

# The game's trigonometry must round alike everywhere: no fused multiply-add,
# whatever the target's flags allow.
set_source_files_properties(${CMAKE_SOURCE_DIR}/core/trig.cpp PROPERTIES COMPILE_OPTIONS
                            -ffp-contract=off)

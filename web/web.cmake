# The web build (scripts/build_web.sh, with emcmake): SDL and its satellite
# libraries come as static libraries from MORVANE_WEB_PREFIX, linked by
# path (emscripten would take -lSDL2 for its own port, which it can only
# fetch from the network); the room placement lists are compiled by the
# levelgen of a native build; the page's data are packed from
# MORVANE_WEB_DATA.
set(MORVANE_WEB_PREFIX "" CACHE PATH "the libraries built for the web")
set(MORVANE_WEB_DATA "" CACHE PATH "the folder of the data the page loads")
set(MORVANE_HOST_BUILD "" CACHE PATH "a native build of the game: its tools and generated data")
foreach(library SDL2_mixer SDL2_ttf SDL2_image freetype SDL2)
  if(NOT EXISTS ${MORVANE_WEB_PREFIX}/lib/lib${library}.a)
    message(FATAL_ERROR "MORVANE_WEB_PREFIX must hold lib${library}.a ('${MORVANE_WEB_PREFIX}')")
  endif()
  list(APPEND MORVANE_WEB_LIBRARIES ${MORVANE_WEB_PREFIX}/lib/lib${library}.a)
endforeach()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_WEB_PREFIX}/include/SDL2;${MORVANE_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${MORVANE_WEB_LIBRARIES}")

# The header-only libraries, copied from Debian's into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${MORVANE_WEB_PREFIX}/include)
set(MORVANE_SYSTEM_LIBRARIES "")
set(MORVANE_OTHER_SYSTEM_FILES platform/os_windows.cpp platform/window_windows.cpp
    platform/save_folder_windows.cpp platform/save_folder_posix.cpp platform/window_x11.cpp)

# The blitter's SSE2 lanes become WebAssembly's 128-bit SIMD.
add_compile_options(-msimd128 -msse2)
# CLI11 and the JSON library report errors by exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

if(NOT EXISTS ${MORVANE_HOST_BUILD}/tools/levelgen/levelgen)
  message(FATAL_ERROR "MORVANE_HOST_BUILD must name a native build (no levelgen in '${MORVANE_HOST_BUILD}')")
endif()
add_executable(levelgen IMPORTED)
set_target_properties(levelgen PROPERTIES IMPORTED_LOCATION ${MORVANE_HOST_BUILD}/tools/levelgen/levelgen)

# The page: morvane.html (our own page, web/page.html), morvane.js,
# morvane.wasm and morvane.data (the game folder's files at the root of the
# page's file system).
function(morvane_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.html)
  target_link_options(${target} PRIVATE
    # The browser calls the game's frame function (platform/web.cpp).
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
    # SDL's audio resumes on the player's first key or click.
    # (the names begin with $, which CMake's make files would double)
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
    -sMINIFY_HTML=0 "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/page.html"
    "SHELL:--preload-file ${MORVANE_WEB_DATA}@/")
endfunction()

# The Windows build (cross-built by scripts/build_windows.sh): the room
# placement lists are compiled by the levelgen of a native build, and the
# executable carries the game's icon, its version and a manifest.
set(MORVANE_HOST_BUILD "" CACHE PATH "a native build of the game: its tools and generated data")
if(NOT EXISTS ${MORVANE_HOST_BUILD}/tools/levelgen/levelgen)
  message(FATAL_ERROR "MORVANE_HOST_BUILD must name a native build (no levelgen in '${MORVANE_HOST_BUILD}')")
endif()
add_executable(levelgen IMPORTED)
set_target_properties(levelgen PROPERTIES IMPORTED_LOCATION ${MORVANE_HOST_BUILD}/tools/levelgen/levelgen)

# The .ico made from the pictures assetgen draws (scripts/build_windows.sh).
set(MORVANE_ICON "" CACHE FILEPATH "the game's icon as an .ico file")
if(NOT EXISTS "${MORVANE_ICON}")
  message(FATAL_ERROR "MORVANE_ICON must name the game's icon (.ico)")
endif()
enable_language(RC)
set(MORVANE_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/morvane.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvane.rc.in ${CMAKE_BINARY_DIR}/generated/morvane.rc @ONLY)
target_sources(morvane PRIVATE ${CMAKE_BINARY_DIR}/generated/morvane.rc)
# A GUI program: no console window when started from Explorer.
target_link_options(morvane PRIVATE -mwindows)

# The game has its own main (platform/os_windows.cpp makes its arguments
# UTF-8), so SDL's WinMain wrapper and its renaming of main are left out.
get_target_property(MORVANE_SDL_LIBRARIES PkgConfig::SDL2 INTERFACE_LINK_LIBRARIES)
list(FILTER MORVANE_SDL_LIBRARIES EXCLUDE REGEX "SDL2main")
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${MORVANE_SDL_LIBRARIES}")
get_target_property(MORVANE_SDL_OPTIONS PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
list(FILTER MORVANE_SDL_OPTIONS EXCLUDE REGEX "^-Dmain=")
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "${MORVANE_SDL_OPTIONS}")

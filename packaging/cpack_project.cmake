# Read by cpack while it makes the package: the library dependencies come
# from dpkg-shlibdeps, run on the game's one executable. (CPack's own pass
# first runs `file` on each of the few hundred data files, which takes far
# longer than making the package.)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
  file(MAKE_DIRECTORY ${work}/debian)
  file(TOUCH ${work}/debian/control)  # dpkg-shlibdeps wants one, even empty
  execute_process(COMMAND dpkg-shlibdeps -O -e${CPACK_MORVANE_EXECUTABLE}
                  WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${CPACK_MORVANE_EXECUTABLE}: ${err}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
endif()

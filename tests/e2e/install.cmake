# The installed game: `cmake --install` into a temporary prefix, and the
# Debian packages that scripts/package.sh builds, unpacked with dpkg-deb,
# checked by lintian and made twice to compare their bytes.
# Both install from the same build tree, so they take turns.
set(INSTALL_CHECK_ARGS -DBUILD=${CMAKE_BINARY_DIR} -DGAME=$<TARGET_FILE:morvane>
    -DVERSION=${PROJECT_VERSION} -DAPP_ID=${MORVANE_APP_ID})
add_test(NAME install.prefix_runs_and_validates
  COMMAND ${CMAKE_COMMAND} ${INSTALL_CHECK_ARGS} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install_prefix
          -P ${CMAKE_SOURCE_DIR}/tests/fixtures/install/check_prefix.cmake)
find_program(LINTIAN lintian REQUIRED)
add_test(NAME install.debian_packages
  COMMAND ${CMAKE_COMMAND} ${INSTALL_CHECK_ARGS} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install_debian
          -DSOURCE=${CMAKE_SOURCE_DIR} -DLINTIAN=${LINTIAN} -DAGAIN=1
          -P ${CMAKE_SOURCE_DIR}/tests/fixtures/install/check_debian.cmake)
set_tests_properties(install.prefix_runs_and_validates install.debian_packages PROPERTIES
  RESOURCE_LOCK build_tree_install TIMEOUT 900)
# The window shows the same icon as the desktop entry (a private Xvfb).
add_test(NAME install.window_shows_the_icon
  COMMAND ${CMAKE_SOURCE_DIR}/tests/fixtures/install/check_window_icon.sh $<TARGET_FILE:morvane>
          ${CMAKE_CURRENT_BINARY_DIR}/install_window_icon)
set_tests_properties(install.window_shows_the_icon PROPERTIES TIMEOUT 60)

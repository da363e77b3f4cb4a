#!/usr/bin/env bash
# Builds the Debian package build/morvane_VERSION_amd64.deb (installing into
# /usr, dependencies computed by dpkg-shlibdeps) after the same set-up as
# scripts/setup.sh, and takes the screenshots that the AppStream data link
# to into build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --build build --target screenshots
(cd build && cpack --config CPackConfig.cmake)
ls build/morvane_*.deb

#!/usr/bin/env bash
# Builds the Debian packages build/morvane_VERSION_amd64.deb (the game) and
# build/morvane-data_VERSION_all.deb (its data) after the same set-up as
# scripts/setup.sh, and takes the screenshots that the AppStream data link
# to into build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --build build --target screenshots
packaging/make_debs.sh build build

#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to play (from Debian's
# packages), then builds the game and its asset tools in Release into build/
# (the game folder is build/game).
#
#   scripts/setup.sh            only what playing needs
#   scripts/setup.sh --tests    also the test tooling, the tests, benchmarks and tools
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev libx11-dev fonts-vlgothic nlohmann-json3-dev libcli11-dev vorbis-tools)
if [ "$tests" = ON ]; then
  packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev llvm
    desktop-file-utils appstream dpkg-dev lintian xvfb xdotool x11-utils imagemagick openbox jq)
fi
source scripts/packages.sh
install_missing "${packages[@]}"

# A build folder made with the tests keeps them when only playing is set up.
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "$tests" = ON ] || [ ! -f build/CMakeCache.txt ]; then
  options+=(-DMORVANE_TESTS=$tests)
fi
cmake -S . -B build "${options[@]}"
cmake --build build -j"$(nproc)"

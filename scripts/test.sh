#!/usr/bin/env bash
# Sets everything up, then runs every test: the Linux build's in ctest, then
# the Windows package's under Wine, then the web build's in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/build_windows.sh
tests/windows/wine_tests.sh
scripts/build_web.sh
tests/web/web_tests.sh

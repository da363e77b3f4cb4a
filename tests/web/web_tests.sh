#!/usr/bin/env bash
# The web build (scripts/build_web.sh) in Debian's headless Chromium, driven
# through the DevTools protocol (tests/web/web_tests.py says what is tested).
# Needs the native build in build/ for the runs to compare with.
#
#   tests/web/web_tests.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
install_missing chromium python3
[ -e build-web/index.html ] || { echo "no build-web/index.html: run scripts/build_web.sh first" >&2; exit 1; }
exec python3 tests/web/web_tests.py build-web build/game/morvane

#!/usr/bin/env bash
# The web build (scripts/build_web.sh) in three engines from Debian's
# packages: headless Chromium over the DevTools protocol, Firefox ESR over
# WebDriver BiDi and WebKitGTK's MiniBrowser (under Xvfb) over WebDriver
# (tests/web/web_tests.py says what is tested).
# Needs the native build in build/ for the runs to compare with.
#
#   tests/web/web_tests.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
install_missing chromium firefox-esr webkit2gtk-driver xvfb python3 python3-websocket
[ -e build-web/index.html ] || { echo "no build-web/index.html: run scripts/build_web.sh first" >&2; exit 1; }
# Debian's own Python, which has Debian's python3-websocket.
exec /usr/bin/python3 tests/web/web_tests.py build-web build/game/morvane

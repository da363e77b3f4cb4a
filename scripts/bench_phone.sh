#!/usr/bin/env bash
# The web build's speed on a phone: steps a second in Chromium's phone
# emulation at CPU throttling 1x, 4x and 6x, in room 1 and the first boss's
# room (a Markdown table). Builds the page first when build-web/ has none.
#
#   scripts/bench_phone.sh [SECONDS]     (10 s of play a case by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing chromium python3
[ -e build-web/index.html ] || scripts/build_web.sh
exec python3 tests/web/bench_phone.py build-web "${1:-10}"

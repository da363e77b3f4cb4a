#!/usr/bin/env bash
# Serves the web build (scripts/build_web.sh writes it into build-web/) on
# this machine only and prints its address; each file goes out gzipped to a
# browser that takes it, as a web server would send it.
#
#   scripts/serve_web.sh [PORT]     (8000 when not given; 0 picks a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -e build-web/index.html ] || { echo "no build-web/index.html: run scripts/build_web.sh first" >&2; exit 1; }
exec python3 web/serve.py build-web "${1:-8000}"

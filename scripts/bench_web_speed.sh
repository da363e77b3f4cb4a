#!/usr/bin/env bash
# Steps a second of the web page (build-web, scripts/build_web.sh) in
# Debian's headless Chromium with its processor slowed by DevTools' CPU
# throttling, as a phone would run it: room 1 and the two boss rooms, 10 s
# each after 2 s to settle, and the page's WebAssembly memory after it (it
# grows and never shrinks). The goal is 200 steps a second at 4x.
#
#   scripts/bench_web_speed.sh [RATE...]     (default: 1 4)
#   MORVANE_WEB=FOLDER scripts/bench_web_speed.sh ...   another build's page (build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing chromium python3
web=${MORVANE_WEB:-build-web}
[ -e "$web/index.html" ] || { echo "no $web/index.html: run scripts/build_web.sh first" >&2; exit 1; }
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(1 4)
exec python3 - "$web" "${rates[@]}" <<'PY'
import os, subprocess, sys, time
sys.path.insert(0, os.path.join(os.getcwd(), "tests", "web"))
from web_tests import CHROMIUM_KEYS, Browser, page_url  # noqa: E402


def start_game(browser):
    browser.wait_for("Module.morvaneRunning === true", 60, "the game to start")
    browser.press(*CHROMIUM_KEYS["Shift"])  # the page's first key starts it


WARPS = {"room 1": "1,1920,355,200", "boss 24": "24,1920,300,320", "boss 45": "45,1920,300,320"}
web, rates = sys.argv[1], sys.argv[2:]
server = subprocess.Popen([sys.executable, "web/serve.py", web, "0"], stdout=subprocess.PIPE, text=True)
base = server.stdout.readline().split()[-1]
browser = Browser()
try:
    browser.open_page()
    print(f"{'room':<10}" + "".join(f"{'x' + r:>10}" for r in rates))
    for name, warp in WARPS.items():
        row = f"{name:<10}"
        for rate in rates:
            browser.call("Emulation.setCPUThrottlingRate", {"rate": float(rate)})
            browser.navigate(page_url(base, ["--warp", warp, "--frames", "100000", "--trace", "/tmp/speed.txt"]))
            start_game(browser)
            count = "Module.FS.readFile('/tmp/speed.txt', {encoding: 'utf8'}).split('\\n').length"
            time.sleep(2.0)
            first, started = browser.evaluate(count), time.monotonic()
            time.sleep(10.0)
            last, ended = browser.evaluate(count), time.monotonic()
            row += f"{(last - first) / (ended - started):>10.1f}"
            memory = browser.evaluate("Module.HEAP8.length")
        print(row + f"   WebAssembly memory {memory / 1048576:.0f} MB", flush=True)
    browser.call("Emulation.setCPUThrottlingRate", {"rate": 1.0})
finally:
    browser.close()
    server.terminate()
PY

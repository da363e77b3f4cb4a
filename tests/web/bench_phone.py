"""Steps a second of the web build in Chromium's phone emulation (844 x 390,
touch, the touch controls up) at CPU throttling 1x, 4x, 6x (and 20x), in the first
room and the first boss's room; prints a Markdown table.

    bench_phone.py WEB_FOLDER [SECONDS]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
import phone_tests  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ROOMS = (("room 1", "1,1920,355,200"), ("room 24, the first boss", "24,1920,300,320"))
THROTTLING = (1, 4, 6, 20)  # 20x: where the headroom ends
SETTLE_SECONDS = 2.0
FULL_SPEED = 200  # the game's steps a second


def steps_per_second(browser, base, warp, rate, seconds):
    browser.call("Emulation.setCPUThrottlingRate", {"rate": 1})
    browser.navigate(base + "?arg=--warp&arg=" + warp + "&arg=--frames&arg=1000000"
                     "&arg=--trace&arg=/tmp/speed.txt")
    browser.wait_for("Module.morvaneRunning === true && !!Module._MorvaneTouchArea", 60, "the game")
    phone_tests.Fingers(browser).tap(10, 200)  # the controls come up
    browser.call("Emulation.setCPUThrottlingRate", {"rate": rate})
    count = "Module.FS.readFile('/tmp/speed.txt', {encoding: 'utf8'}).split('\\n').length"
    time.sleep(SETTLE_SECONDS)
    first, started = browser.evaluate(count), time.monotonic()
    time.sleep(seconds)
    last, ended = browser.evaluate(count), time.monotonic()
    browser.call("Emulation.setCPUThrottlingRate", {"rate": 1})
    return (last - first) / (ended - started)


def main():
    web = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), web, "0"],
                              stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().split()[-1]
    browser = Browser()
    try:
        browser.open_page()
        phone_tests.emulate_phone(browser, phone_tests.LANDSCAPE)
        results = {(room, rate): steps_per_second(browser, base, warp, rate, seconds)
                   for room, warp in ROOMS for rate in THROTTLING}
    finally:
        browser.close()
        server.terminate()
    print(f"Steps a second (of {FULL_SPEED}) over {seconds:.0f} s, phone emulation 844 x 390, touch controls up:")
    print()
    print("| room | " + " | ".join(f"CPU {rate}x" for rate in THROTTLING) + " |")
    print("|---|" + "---|" * len(THROTTLING))
    for room, _ in ROOMS:
        print(f"| {room} | " + " | ".join(f"{results[(room, rate)]:.0f}" for rate in THROTTLING) + " |")


if __name__ == "__main__":
    main()

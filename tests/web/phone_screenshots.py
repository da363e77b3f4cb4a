"""Screenshots of the page on a phone in play, with the touch controls up,
held sideways and upright (Chromium's phone emulation):

    phone_screenshots.py WEB_FOLDER OUT_FOLDER
"""
import base64
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
import phone_tests  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WARP = "1,1920,355,200"


def main():
    web, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), web, "0"],
                              stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().split()[-1]
    browser = Browser()
    try:
        browser.open_page()
        for name, size in (("landscape", phone_tests.LANDSCAPE), ("portrait", phone_tests.UPRIGHT)):
            phone_tests.emulate_phone(browser, size)
            browser.navigate(base + "?arg=--warp&arg=" + WARP + "&arg=--frames&arg=4000")
            browser.wait_for("Module.morvaneRunning === true && !!Module._MorvaneTouchArea", 60, "the game")
            time.sleep(2.0)
            fingers = phone_tests.Fingers(browser)
            fingers.down(1, *fingers.pad_point((1, 0)))  # walking right, the pad's arm lit
            time.sleep(0.6)
            jx, jy = fingers.place(phone_tests.ATTACK)
            fingers.down(2, jx, jy)
            time.sleep(0.15)
            shot = browser.call("Page.captureScreenshot", {"format": "png"})
            fingers.up(2)
            fingers.up(1)
            path = os.path.join(out, f"touch-{name}.png")
            with open(path, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            print(path)
    finally:
        browser.close()
        server.terminate()


if __name__ == "__main__":
    main()

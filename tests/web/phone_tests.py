"""The page on a phone, in Chromium's phone emulation (touch only): the
canvas fills the screen held either way, the turn-the-phone line shows
upright, the hint line gives way; from the cover through the title, NEW
GAME on file 1 and into play by touch alone, the player walks right and
jumps, pauses and saves and exits by touch; the run's record replays on
Linux to the same state; a game controller alone takes the cover away and
starts the sound."""
import json
import os
import subprocess
import tempfile
import time

from browser import BrowserError

LANDSCAPE = (844, 390)
UPRIGHT = (390, 844)
DENSITY = 3
# The touch controls, as the game numbers them (platform/touch.h).
PAD, ATTACK, JUMP, WEAPON, BACK, PAUSE = range(6)
TITLE_READY = 300           # the title takes a key from about this frame
OPENING_FRAMES = 381 + 40   # a new game's opening, and the room's fade-in


def emulate_phone(browser, size, density=DENSITY):
    width, height = size
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": density, "mobile": True,
                  "screenOrientation": {"type": "landscapePrimary" if width > height else "portraitPrimary",
                                        "angle": 90 if width > height else 0}})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def stop_emulating(browser):
    browser.call("Emulation.clearDeviceMetricsOverride")
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": False})


class Fingers:
    """Touches on the page, by the game's controls (asked of the game)."""

    def __init__(self, browser):
        self.browser = browser
        self.held = {}  # finger id -> (x, y)

    def place(self, control):
        ratio = self.browser.evaluate("Math.min(window.devicePixelRatio || 1, 2)")
        box = self.browser.evaluate("(() => { const r = document.getElementById('game')"
                                    ".getBoundingClientRect(); return [r.left, r.top]; })()")
        x = self.browser.evaluate(f"Module._MorvaneTouchPlace({control}, 0)") / ratio
        y = self.browser.evaluate(f"Module._MorvaneTouchPlace({control}, 1)") / ratio
        return box[0] + x, box[1] + y

    def _send(self, kind):
        # The points still down: the browser tells the page which changed.
        points = [{"x": x, "y": y, "id": i, "radiusX": 8, "radiusY": 8, "force": 1}
                  for i, (x, y) in self.held.items()]
        self.browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def down(self, finger, x, y):
        self.held[finger] = (x, y)
        self._send("touchStart")

    def move(self, finger, x, y):
        self.held[finger] = (x, y)
        self._send("touchMove")

    def up(self, finger):
        del self.held[finger]
        self._send("touchEnd")

    def tap(self, x, y, hold=0.12):
        self.down(9, x, y)
        time.sleep(hold)
        self.up(9)
        time.sleep(hold)

    def tap_control(self, control, hold=0.12):
        self.tap(*self.place(control), hold)

    def pad_point(self, direction):
        """A point on the d-pad's arm of direction (dx, dy)."""
        x, y = self.place(PAD)
        ratio = self.browser.evaluate("Math.min(window.devicePixelRatio || 1, 2)")
        reach = self.browser.evaluate(f"Module._MorvaneTouchPlace({PAD}, 2)") / ratio * 0.65
        return x + direction[0] * reach, y + direction[1] * reach

    def press_pad(self, direction, hold=0.12):
        self.tap(*self.pad_point(direction), hold)


def canvas_size(browser):
    return browser.evaluate("(() => { const r = document.getElementById('canvas')"
                            ".getBoundingClientRect(); return [r.width, r.height]; })()")


def shown(browser, element):
    return browser.evaluate(f"getComputedStyle(document.getElementById('{element}')).display") != "none"


def test_phone_layout(check, browser, base):
    for size in (LANDSCAPE, UPRIGHT):
        emulate_phone(browser, size)
        browser.navigate(base)
        browser.wait_for("Module.morvaneRunning === true", 60, "the game")
        width, height = canvas_size(browser)
        fills = (abs(height - size[1]) < 1) if size[0] > size[1] else (abs(width - size[0]) < 1)
        check(fills and abs(width / height - 4 / 3) < 0.01,
              f"{size[0]}x{size[1]}: the picture fills the screen's {'height' if size[0] > size[1] else 'width'}"
              f" ({width:.1f}x{height:.1f})")
        upright = size[1] > size[0]
        check(shown(browser, "turn") == upright,
              f"{size[0]}x{size[1]}: the turn-the-phone line {'shows' if upright else 'is hidden'}")
        check(not shown(browser, "bar"), f"{size[0]}x{size[1]}: the hint line gives way to the touch controls")
    stop_emulating(browser)


def test_touch_play(check, browser, base, game):
    # File 1 empty, as in the Linux replay's fresh save folder.
    origin = "/".join(base.split("/")[:3])
    browser.navigate("about:blank")
    browser.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
    emulate_phone(browser, LANDSCAPE)
    args = ["--frames", "60000", "--record", "/tmp/touch.rec", "--dump-state", "/tmp/touch.json",
            "--trace", "/tmp/touch.trace"]
    browser.navigate(base + "?cover=1&" + "&".join("arg=" + a for a in args))
    browser.wait_for("Module.morvaneRunning === true && !!Module._MorvaneTouchArea", 60, "the game")
    fingers = Fingers(browser)
    cover = "getComputedStyle(document.getElementById('cover')).display"
    fingers.tap(200, 200)  # the cover
    check(browser.evaluate(cover) == "none", "a tap takes the cover away")
    check(browser.evaluate("Module._MorvaneTouchPlace(-1, 0)") == 1, "and brings up the touch controls")
    frames = "Module.FS.readFile('/tmp/touch.trace', {encoding: 'utf8'}).split('\\n').length"
    browser.wait_for(f"{frames} > {TITLE_READY}", 60, "the title")
    fingers.tap_control(JUMP)   # leaves PRESS ENTER
    fingers.tap_control(JUMP)   # GAME MODE
    fingers.tap_control(JUMP)   # file 1: NEW GAME
    fingers.tap_control(JUMP)   # NORMAL
    opening = browser.evaluate(frames) + OPENING_FRAMES
    browser.wait_for(f"{frames} > {opening}", 60, "the opening")
    fingers.down(1, *fingers.pad_point((1, 0)))  # hold right...
    time.sleep(1.0)
    jx, jy = fingers.place(JUMP)
    fingers.down(2, jx, jy)        # ...and jump while walking
    time.sleep(0.3)
    fingers.up(2)
    time.sleep(0.8)
    fingers.up(1)
    time.sleep(0.8)
    fingers.tap_control(PAUSE)
    fingers.press_pad((0, 1))      # SAVE AND EXIT
    fingers.tap_control(JUMP)
    time.sleep(0.5)
    for _ in range(3):
        fingers.press_pad((0, 1))  # down to EXIT
    fingers.tap_control(JUMP)
    try:
        browser.wait_for("Module.morvaneExitStatus !== undefined", 30, "the game to end")
    except BrowserError:
        check(False, "EXIT on the title, by touch, ends the game")
        stop_emulating(browser)
        return
    check(browser.evaluate("Module.morvaneExitStatus") == 0, "EXIT on the title, by touch, ends the game")
    state = json.loads(browser.read_file("/tmp/touch.json"))
    record = browser.read_file("/tmp/touch.rec").decode()
    saved = browser.evaluate("(() => { try { return Module.FS.stat('/savedata/file1.dat').size; }"
                             " catch (e) { return 0; } })()")
    check(saved > 0, f"SAVE AND EXIT by touch saved file 1 ({saved} bytes)")
    words = [(int(frame), int(word, 16)) for frame, word in
             (line.split()[:2] for line in record.splitlines() if line and not line.startswith("#"))]
    held = 0
    for _, word in words:
        held |= word
    check(held & 0x4 and held & 0x20 and held & 0x1000,
          f"the record holds the touches as the pad's words (RIGHT, B2, B9: 0x{held:x})")
    # The record replays on Linux to the same end, and shows the walk and the jump.
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "touch.rec")
        with open(script, "w") as f:
            f.write(record)
        dump, trace = os.path.join(folder, "state.json"), os.path.join(folder, "trace.txt")
        subprocess.run([game, "--headless", "--input", script, "--frames", str(state["frame"] - 1),
                        "--dump-state", dump, "--trace", trace], check=True, stdout=subprocess.DEVNULL)
        with open(dump) as f:
            replayed = json.load(f)
        with open(trace) as f:
            replayed_trace = f.read().splitlines()
        page_trace = browser.read_file("/tmp/touch.trace").decode().splitlines()
        parted = next((i for i, (a, b) in enumerate(zip(page_trace, replayed_trace)) if a != b), None)
        if parted is not None:
            print(f"     the runs part at trace line {parted}: {page_trace[parted]} / {replayed_trace[parted]}")
            with open("/tmp/phone-touch.rec", "w") as f:
                f.write(record)
        # (what the window showed is no part of the game, and the globals beside
        # the digest hold the clock, which a live page reads in real time)
        differ = sorted(k for k in set(state) | set(replayed)
                        if k not in ("display", "globals") and state.get(k) != replayed.get(k))
        check(not differ, f"the touch game's record replays on Linux to the same state {differ}")
        right = [frame for frame, word in words if word & 0x4]
        jumps = [frame for frame, word in words if word & 0x20]
        walked = [f for f in jumps if right and f > right[0]]
        if right and walked:
            def state_at(frame):
                out = os.path.join(folder, f"at{frame}.json")
                subprocess.run([game, "--headless", "--input", script, "--frames", str(frame),
                                "--dump-state", out], check=True, stdout=subprocess.DEVNULL)
                with open(out) as f:
                    return json.load(f)
            before, jumping, after = state_at(right[0]), state_at(walked[0] + 30), state_at(walked[0] + 150)
            moved = after["player"]["worldX"] - before["player"]["worldX"]
            check(moved > 50, f"by touch the player walks right ({moved:.0f} pixels)")
            check(jumping["player"]["airborne"] != 0, "and jumps while walking")
        else:
            check(False, "the record has a walk to the right with a jump in it")
    stop_emulating(browser)


def becomes(browser, expression, timeout):
    try:
        return bool(browser.wait_for(expression, timeout, expression))
    except BrowserError:
        return False


def test_pad_alone(check, browser, base):
    # A stand-in for the browser's game controllers, in place before the page;
    # the sound starts held, as a browser holds it until the player's gesture
    # (headless Chromium would let it play at once).
    stand_in = """
      window.morvanePads = [];
      navigator.getGamepads = function () { return window.morvanePads; };
      window.morvaneResumed = 0;
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...options) { super(...options); this.suspend(); }
        resume() { window.morvaneResumed += 1; return super.resume(); }
      };
    """
    added = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": stand_in})
    browser.navigate(base)
    browser.wait_for("Module.morvaneRunning === true", 60, "the game")
    time.sleep(0.3)
    cover = "getComputedStyle(document.getElementById('cover')).display"
    still = browser.evaluate(cover) != "none"
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    held = browser.evaluate(audio)
    browser.evaluate("window.morvanePads = [{index: 0, id: 'stand-in', connected: true, mapping: 'standard',"
                     " axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, (_, i) =>"
                     " ({pressed: i === 0, touched: i === 0, value: i === 0 ? 1 : 0}))}]")
    gone = bool(browser.wait_for(f"{cover} === 'none'", 5, "the cover to go") if still else False)
    check(still and gone, "a game controller's button alone takes the cover away")
    running = becomes(browser, f"({audio}) === 'running'", 5)
    resumed = browser.evaluate("window.morvaneResumed")
    check(held == "suspended" and running and resumed > 0,
          f"and starts the sound (the page's audio {held}, then {browser.evaluate(audio)}; resumed {resumed} times)")
    browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})

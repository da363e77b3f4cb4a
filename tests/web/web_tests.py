"""The web build in headless Chromium: the page draws the title and goes to
full screen and back, a run from the address gives the Linux build's state,
keys move the player and the music plays, a save survives a reload and
CONTINUE, a write the browser refuses is a failed save, the focus lost in
play opens the pause menu, a second tab keeps off the saves; the page on a
phone, by touch (phone_tests.py); and the steps a second over ten seconds of
play are printed.

    web_tests.py WEB_FOLDER LINUX_GAME
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError  # noqa: E402
import phone_tests  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIRST_FRAME_LIMIT_SECONDS = 5.0
# Play in the first room, on the ground (room, camera, y, place on screen).
WARP = "1,1920,355,200"
WARP_WORLD_X = 1920 + 200
PLAY_STARTS = 256          # the first frame of play after a warp
TITLE_CHOICES = (300, 330, 360)  # wake the title's menu, GAME MODE, file 1

# Keys as the browser sends them: key, code, key code.
RIGHT = ("ArrowRight", "ArrowRight", 39)
JUMP = ("x", "KeyX", 88)
SHIFT = ("Shift", "ShiftLeft", 16)   # wakes the page; the game has no use for it
F11 = ("F11", "F11", 122)

# How many pixels of the canvas are not black (the page's own measure).
CANVAS_PICTURE = """(() => {
  const c = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  const g = copy.getContext('2d');
  g.drawImage(c, 0, 0);
  const d = g.getImageData(0, 0, c.width, c.height).data;
  let lit = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) lit++;
  return lit;
})()"""

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def page_url(base, args=()):
    if not args:
        return base
    return base + "?" + urllib.parse.urlencode([("arg", a) for a in args])


def becomes(browser, expression, timeout):
    try:
        browser.wait_for(expression, timeout, expression)
        return True
    except BrowserError:
        return False


def wait_for_exit(browser, timeout):
    browser.wait_for("Module.morvaneExitStatus !== undefined", timeout, "the game to end")
    return browser.evaluate("Module.morvaneExitStatus")


def wait_for_frame(browser, frame):
    """Waits until the run has reached frame (its trace is in /tmp/trace.txt)."""
    lines = "Module.FS.readFile('/tmp/trace.txt', {encoding: 'utf8'}).split('\\n').length"
    browser.wait_for(f"{lines} > {frame}", 60, f"frame {frame}")


def start_game(browser):
    """Waits for the running game and gives the page its first key."""
    browser.wait_for("Module.morvaneRunning === true", 60, "the game to start")
    browser.press(*SHIFT)


def linux_run(game, args):
    with tempfile.TemporaryDirectory() as folder:
        dump, trace = os.path.join(folder, "state.json"), os.path.join(folder, "trace.txt")
        subprocess.run([game, *args, "--dump-state", dump, "--trace", trace], check=True,
                       stdout=subprocess.DEVNULL)
        with open(dump) as d, open(trace) as t:
            return json.load(d), t.read()


def test_title(browser, base):
    started = time.monotonic()
    browser.navigate(base)
    browser.wait_for("window.Module && Module.morvaneRunning === true && %s > 20000" % CANVAS_PICTURE,
                     60, "the title's first frame")
    seconds = time.monotonic() - started
    print(f"time to the title's first frame: {seconds:.2f} s", flush=True)
    check(seconds <= FIRST_FRAME_LIMIT_SECONDS,
          f"the title's first frame within {FIRST_FRAME_LIMIT_SECONDS:.0f} s of opening the page")
    cover = browser.evaluate("getComputedStyle(document.getElementById('cover')).display")
    text = browser.evaluate("document.getElementById('cover').textContent")
    check(cover == "flex" and "Press a key" in text, "the page asks for a key before the sound")
    browser.press(*SHIFT)
    cover = browser.evaluate("getComputedStyle(document.getElementById('cover')).display")
    check(cover == "none", "the first key starts the game")
    size = browser.evaluate("[document.getElementById('canvas').style.width,"
                            " document.getElementById('canvas').style.height]")
    check(size == ["1280px", "960px"], f"the canvas at the largest whole scale ({size})")
    browser.press(*F11)
    entered = becomes(browser, "document.fullscreenElement !== null", 5)
    browser.press(*F11)
    left = becomes(browser, "document.fullscreenElement === null", 5)
    check(entered and left, "F11 puts the game in full screen and back")


def test_same_state(browser, base, game):
    args = ["--headless", "--frames", "900", "--warp", "24,1920,300,320", "--difficulty", "2"]
    expected, expected_trace = linux_run(game, args)
    browser.navigate(page_url(base, args + ["--dump-state", "/tmp/state.json",
                                            "--trace", "/tmp/trace.txt"]))
    status = wait_for_exit(browser, 120)
    check(status == 0, f"the address's run ends well (exit {status})")
    state = json.loads(browser.read_file("/tmp/state.json"))
    trace = browser.read_file("/tmp/trace.txt").decode()
    check(state == expected, "900 frames in the page give the Linux build's state dump")
    check(trace == expected_trace, "and the same digest at every frame")


def test_keys_move(browser, base):
    args = ["--warp", WARP, "--frames", "900", "--dump-state", "/tmp/state.json",
            "--trace", "/tmp/trace.txt"]
    browser.navigate(page_url(base, args))
    start_game(browser)
    wait_for_frame(browser, PLAY_STARTS + 20)
    browser.key(*RIGHT, "keyDown")
    time.sleep(1.5)
    browser.key(*RIGHT, "keyUp")
    wait_for_exit(browser, 60)
    state = json.loads(browser.read_file("/tmp/state.json"))
    moved = state["player"]["worldX"] - WARP_WORLD_X
    check(moved > 100, f"holding the right arrow moves the player right ({moved:.0f} pixels)")
    errors = "\n".join(browser.evaluate("Module.errors"))
    check(state["music"] and "no audio device" not in errors and "not loaded" not in errors,
          f"the sound opens and the area music (Ogg Vorbis) plays: tracks {state['music']}")


def test_save_reload_continue(browser, base):
    # A game in slot 1, ended in play: it saves as it closes.
    args = ["--warp", WARP, "--slot", "1", "--frames", "500",
            "--dump-state", "/tmp/saved.json"]
    browser.navigate(page_url(base, args))
    start_game(browser)
    status = wait_for_exit(browser, 60)
    saved = json.loads(browser.read_file("/tmp/saved.json"))
    check(status == 0, f"the saving run ends well (exit {status})")
    saved_file = browser.read_file("/savedata/file1.dat")
    # A new page: the saves come back from the browser's storage; CONTINUE
    # (wake the menu, GAME MODE, file 1) takes the game up again.
    browser.navigate(page_url(base, ["--frames", "1400", "--dump-state", "/tmp/continued.json",
                                     "--trace", "/tmp/trace.txt"]))
    start_game(browser)
    check(browser.read_file("/savedata/file1.dat") == saved_file,
          "the save is back after a reload")
    for frame in TITLE_CHOICES:
        wait_for_frame(browser, frame)
        browser.press(*JUMP)
    wait_for_exit(browser, 60)
    continued = json.loads(browser.read_file("/tmp/continued.json"))
    same = ["currentRoom", "currentArea", "difficulty", "selectedSlot", "checkpoint", "progressFlags"]
    kept = all(continued[key] == saved[key] for key in same) and all(
        continued["player"][key] == saved["player"][key]
        for key in ("maxLife", "lives", "coins", "weaponLevels", "wingLevel"))
    check(continued["gameState"] == saved["gameState"] and kept,
          f"CONTINUE gives the saved game (room {continued['currentRoom']} of {saved['currentRoom']})")


def test_failed_write_through(browser, base):
    # The browser's storage refuses the write: the save is reported failed,
    # and the slot keeps the save of the run before.
    before = browser.read_file("/savedata/file1.dat")
    browser.navigate(page_url(base, ["--warp", WARP, "--slot", "1", "--frames", "700"]))
    start_game(browser)
    browser.evaluate("Module.FS.syncfs = (populate, done) => done(new Error('quota exceeded'))")
    wait_for_exit(browser, 60)
    errors = "\n".join(browser.evaluate("Module.errors"))
    check("cannot save the game" in errors and "browser's storage: quota exceeded" in errors,
          "a write the browser's storage refuses is a failed save, and said")
    browser.navigate(base)
    browser.wait_for("Module.morvaneRunning === true", 60, "the game to start")
    check(browser.read_file("/savedata/file1.dat") == before,
          "and the storage keeps the save before it")


def test_focus_pause(browser, base):
    # The page loses the focus in play and gets it back: the pause menu is open.
    args = ["--warp", WARP, "--frames", "900", "--dump-state", "/tmp/state.json",
            "--trace", "/tmp/trace.txt"]
    browser.navigate(page_url(base, args))
    start_game(browser)
    wait_for_frame(browser, PLAY_STARTS + 40)
    browser.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    time.sleep(0.3)
    browser.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
    time.sleep(0.5)
    browser.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    wait_for_exit(browser, 60)
    state = json.loads(browser.read_file("/tmp/state.json"))
    check(state["gameState"] == 1, f"the page's focus lost in play opens the pause menu "
                                   f"(gameState {state['gameState']})")


def test_second_tab(browser, base):
    browser.navigate(base)
    browser.wait_for("Module.morvaneRunning === true", 60, "the first tab's game")
    first = (browser.target, browser.session)
    browser.open_page()
    browser.navigate(base)
    status = wait_for_exit(browser, 60)
    text = browser.evaluate("document.getElementById('cover').textContent")
    check(status == 1 and "another tab" in text, "a second tab says the game is open elsewhere")
    browser.call("Target.closeTarget", {"targetId": browser.target}, session=False)
    browser.use_page(*first)


def measure_speed(browser, base):
    browser.navigate(page_url(base, ["--warp", WARP, "--frames", "3000",
                                     "--trace", "/tmp/speed.txt"]))
    start_game(browser)
    count = "Module.FS.readFile('/tmp/speed.txt', {encoding: 'utf8'}).split('\\n').length"
    time.sleep(2.0)
    first, started = browser.evaluate(count), time.monotonic()
    time.sleep(10.0)
    last, ended = browser.evaluate(count), time.monotonic()
    print(f"steps a second over 10 s of play: {(last - first) / (ended - started):.1f}", flush=True)


def main():
    web, game = sys.argv[1], sys.argv[2]
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), web, "0"],
                              stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().split()[-1]
    browser = Browser()
    try:
        browser.open_page()
        for test in (lambda: test_title(browser, base),
                     lambda: test_same_state(browser, base, game),
                     lambda: test_keys_move(browser, base),
                     lambda: test_save_reload_continue(browser, base),
                     lambda: test_failed_write_through(browser, base),
                     lambda: test_focus_pause(browser, base),
                     lambda: test_second_tab(browser, base),
                     lambda: phone_tests.test_phone_layout(check, browser, base),
                     lambda: phone_tests.test_touch_play(check, browser, base, game),
                     lambda: phone_tests.test_pad_alone(check, browser, base),
                     lambda: measure_speed(browser, base)):
            try:
                test()
            except BrowserError as error:
                check(False, str(error))
    finally:
        browser.close()
        server.terminate()
    print(f"{len(failures)} failed" if failures else "all passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

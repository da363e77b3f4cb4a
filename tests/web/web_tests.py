"""The web build in three browser engines.

In each of headless Chromium (DevTools), Firefox ESR (WebDriver BiDi) and
WebKitGTK's MiniBrowser (WebDriver): the title within 5 s, keys move the
player, a new game started by keys is saved when the page is hidden and the
save survives a reload.

In Chromium also: the cover, the whole scale and full screen; a run from the
address gives the Linux build's state; the music plays; CONTINUE gives the
saved game; a write the browser refuses is a failed save; a tab closed during
play keeps the play up to the moment it was hidden; EXIT on the title begins
it again; a second tab keeps off the saves; links that name files or slots
leave the stored saves byte for byte as they were; EXPORT SAVES then IMPORT
SAVES in a fresh profile gives the same saves, and a damaged file is refused
and changes nothing; after one visit the page
loads offline, is installable and is revalidated with 304s. Printed: the
transfer on a first and a second visit, the time to the title on a 9 Mbit/s
line, the steps a second over ten seconds of play. The focus lost in play
opens the pause menu. The page on a phone, by touch (phone_tests.py).

    web_tests.py WEB_FOLDER LINUX_GAME
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, wait_for  # noqa: E402
import phone_tests  # noqa: E402
from engines import Firefox, WebKit  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIRST_FRAME_LIMIT_SECONDS = 5.0
# Play in the first room, on the ground (room, camera, y, place on screen).
WARP = "1,1920,355,200"
WARP_WORLD_X = 1920 + 200
PLAY_STARTS = 256          # the first frame of play after a warp
# The title's menus by the jump key: wake the menu, GAME MODE, file 1 (and,
# for a new game, the difficulty); a new game's opening (381 frames) takes
# no keys. The key goes again until play shows (a key the title was not yet
# ready for is lost on a busy machine).
TITLE_READY_SECONDS = 2.5  # the maker's logo, then the title waits for a key
MENU_KEY_GAP_SECONDS = 0.4
INTO_PLAY_SECONDS = 30
SAVE_SECONDS = 15
SLOW_LINE_BYTES_PER_SECOND = 9e6 / 8   # 9 Mbit/s
SLOW_LINE_LATENCY_MS = 20

# Keys as Chromium's DevTools send them: key, code, key code.
CHROMIUM_KEYS = {"ArrowRight": ("ArrowRight", "ArrowRight", 39), "x": ("x", "KeyX", 88),
                 "Shift": ("Shift", "ShiftLeft", 16), "F11": ("F11", "F11", 122),
                 "Escape": ("Escape", "Escape", 27)}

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
# Whether play shows: the life bar's red in the heads-up display (the title
# and the opening have none there).
IN_PLAY = """(() => {
  const c = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  const g = copy.getContext('2d');
  g.drawImage(c, 0, 0);
  const d = g.getImageData(30, 14, 130, 8).data;
  let red = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] > 150 && d[i + 1] < 90 && d[i + 2] < 110) red++;
  return red > d.length / 8;
})()"""
# The page looks hidden (as when the player switches apps); shown again after.
HIDE_PAGE = ("(Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true}),"
             " document.dispatchEvent(new Event('visibilitychange')), true)")
SHOW_PAGE = ("(delete document.visibilityState,"
             " document.dispatchEvent(new Event('visibilitychange')), true)")
# Every file in the stored saves' folder, as base64.
STORED_FILES = """(() => {
  const folder = '/savedata', files = {};
  for (const name of Module.FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    const b = Module.FS.readFile(folder + '/' + name);
    let s = '';
    for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
    files[name] = btoa(s);
  }
  return files;
})()"""
SAVE_FILE = "/savedata/file1.dat"
# When the slot's save was last written (0: there is none).
SAVED_TIME = ("(Module.FS.analyzePath('%s').exists ? Module.FS.stat('%s').mtime.getTime() : 0)"
              % (SAVE_FILE, SAVE_FILE))

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class ChromiumPage:
    """Chromium's driver with the moves the other engines' have."""
    name = "Chromium"

    def __init__(self):
        self.browser = Browser()
        self.browser.open_page()

    def navigate(self, url):
        self.browser.navigate(url)

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def key(self, name, down):
        self.browser.key(*CHROMIUM_KEYS[name], "keyDown" if down else "keyUp")

    def close(self):
        self.browser.close()


# ---- The moves every engine's checks share ----

def page_url(base, args=()):
    if not args:
        return base
    return base + "?" + urllib.parse.urlencode([("arg", a) for a in args])


def becomes(page, expression, timeout):
    try:
        wait_for(page, expression, timeout, expression)
        return True
    except BrowserError:
        return False


def press(page, name, hold=0.1):
    """Down, up, and a rest as long (the game sees the keys between the
    browser's frames: a release and the next press in one frame would be
    lost)."""
    page.key(name, True)
    time.sleep(hold)
    page.key(name, False)
    time.sleep(hold)


def read_file(page, path):
    """A file of the page's file system, as bytes."""
    text = page.evaluate(
        "(() => { const b = Module.FS.readFile(%s); let s = '';"
        " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
        " return btoa(s); })()" % json.dumps(path))
    return base64.b64decode(text)


def saved_time(page):
    """When the slot's save was last written (0: there is none)."""
    return page.evaluate(SAVED_TIME)


def wait_for_exit(page, timeout):
    wait_for(page, "Module.morvaneExitStatus !== undefined", timeout, "the game to end")
    return page.evaluate("Module.morvaneExitStatus")


def wait_for_frame(page, frame):
    """Waits until the run has reached frame (its trace is in /tmp/trace.txt)."""
    lines = "Module.FS.readFile('/tmp/trace.txt', {encoding: 'utf8'}).split('\\n').length"
    wait_for(page, f"{lines} > {frame}", 60, f"frame {frame}")


def open_title(page, base):
    """Opens the plain page, waits for the title and gives the page its first key."""
    page.navigate(base)
    wait_for(page, "window.Module && Module.morvaneRunning === true && %s > 20000" % CANVAS_PICTURE,
             60, "the title")
    press(page, "Shift")


def enter_play(page):
    """From the title into play on file 1 (a new game or CONTINUE) by jump
    presses; whether play shows."""
    time.sleep(TITLE_READY_SECONDS)
    end = time.monotonic() + INTO_PLAY_SECONDS
    while time.monotonic() < end:
        if page.evaluate(IN_PLAY):
            return True
        press(page, "x")
        time.sleep(MENU_KEY_GAP_SECONDS)
    return False


def hide_and_wait_for_save(page, before):
    """Hides the page and waits until the slot's save is newer than before."""
    page.evaluate(HIDE_PAGE)
    saved = becomes(page, f"{SAVED_TIME} > {before}", SAVE_SECONDS)
    page.evaluate(SHOW_PAGE)
    return saved


def linux_run(game, args):
    with tempfile.TemporaryDirectory() as folder:
        dump, trace = os.path.join(folder, "state.json"), os.path.join(folder, "trace.txt")
        subprocess.run([game, *args, "--dump-state", dump, "--trace", trace], check=True,
                       stdout=subprocess.DEVNULL)
        with open(dump) as d, open(trace) as t:
            return json.load(d), t.read()


# ---- Every engine ----

def test_title_in_time(page, base):
    started = time.monotonic()
    page.navigate(base)
    wait_for(page, "window.Module && Module.morvaneRunning === true && %s > 20000" % CANVAS_PICTURE,
             60, "the title's first frame")
    seconds = time.monotonic() - started
    print(f"{page.name}: time to the title's first frame: {seconds:.2f} s", flush=True)
    check(seconds <= FIRST_FRAME_LIMIT_SECONDS,
          f"{page.name}: the title's first frame within {FIRST_FRAME_LIMIT_SECONDS:.0f} s of opening the page")


def test_keys_move(page, base):
    args = ["--warp", WARP, "--frames", "900", "--dump-state", "/tmp/state.json",
            "--trace", "/tmp/trace.txt"]
    page.navigate(page_url(base, args))
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    press(page, "Shift")
    wait_for_frame(page, PLAY_STARTS + 20)
    page.key("ArrowRight", True)
    time.sleep(1.5)
    page.key("ArrowRight", False)
    wait_for_exit(page, 60)
    state = json.loads(read_file(page, "/tmp/state.json"))
    moved = state["player"]["worldX"] - WARP_WORLD_X
    check(moved > 100, f"{page.name}: holding the right arrow moves the player right ({moved:.0f} pixels)")
    return state


def test_new_game_saved_on_hide(page, base):
    """A new game by keys, saved as the page is hidden; back after a reload."""
    open_title(page, base)
    playing = enter_play(page)
    page.key("ArrowRight", True)
    time.sleep(0.5)
    page.key("ArrowRight", False)
    check(playing and hide_and_wait_for_save(page, 0),
          f"{page.name}: a new game started by keys is saved when the page is hidden")
    saved = read_file(page, SAVE_FILE)
    page.navigate(base)
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    check(read_file(page, SAVE_FILE) == saved, f"{page.name}: the save is back after a reload")
    return saved


# ---- Chromium's own ----

def test_title(page, base):
    test_title_in_time(page, base)
    cover = page.evaluate("getComputedStyle(document.getElementById('cover')).display")
    text = page.evaluate("document.getElementById('cover').textContent")
    check(cover == "flex" and "Press a key" in text, "the page asks for a key before the sound")
    press(page, "Shift")
    cover = page.evaluate("getComputedStyle(document.getElementById('cover')).display")
    check(cover == "none", "the first key starts the game")
    size = page.evaluate("[document.getElementById('canvas').style.width,"
                         " document.getElementById('canvas').style.height]")
    check(size == ["1280px", "960px"], f"the canvas at the largest whole scale ({size})")
    press(page, "F11")
    entered = becomes(page, "document.fullscreenElement !== null", 5)
    press(page, "F11")
    left = becomes(page, "document.fullscreenElement === null", 5)
    check(entered and left, "F11 puts the game in full screen and back")


def test_same_state(page, base, game):
    args = ["--headless", "--frames", "900", "--warp", "24,1920,300,320", "--difficulty", "2"]
    expected, expected_trace = linux_run(game, args)
    page.navigate(page_url(base, args + ["--dump-state", "/tmp/state.json",
                                         "--trace", "/tmp/trace.txt"]))
    check("Test run" in page.evaluate("(document.getElementById('testrun') || {}).textContent || ''"),
          "the page says that a run from the address is a test run")
    status = wait_for_exit(page, 120)
    check(status == 0, f"the address's run ends well (exit {status})")
    state = json.loads(read_file(page, "/tmp/state.json"))
    trace = read_file(page, "/tmp/trace.txt").decode()
    check(state == expected, "900 frames in the page give the Linux build's state dump")
    check(trace == expected_trace, "and the same digest at every frame")


def test_music(page, base):
    state = test_keys_move(page, base)
    errors = "\n".join(page.evaluate("Module.errors"))
    check(state["music"] and "no audio device" not in errors and "not loaded" not in errors,
          f"the sound opens and the area music (Ogg Vorbis) plays: tracks {state['music']}")


def test_continue_and_failed_write(page, base, saved):
    # CONTINUE (wake the menu, GAME MODE, file 1) takes the saved game up
    # again: saved at once, it writes the same file.
    open_title(page, base)
    before = saved_time(page)
    check(enter_play(page) and hide_and_wait_for_save(page, before) and read_file(page, SAVE_FILE) == saved,
          "CONTINUE gives the saved game (saved again, the same file)")
    # The browser's storage refuses the write: the save is reported failed,
    # and the slot keeps the save before.
    page.evaluate("(Module.FS.syncfs = (populate, done) => done(new Error('quota exceeded')), true)")
    page.evaluate(HIDE_PAGE)
    said = becomes(page, "Module.errors.join('\\n').includes('cannot save the game') &&"
                         " Module.errors.join('\\n').includes(\"browser's storage: quota exceeded\")", 10)
    check(said, "a write the browser's storage refuses is a failed save, and said")
    page.navigate(base)
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    check(read_file(page, SAVE_FILE) == saved, "and the storage keeps the save before it")


def test_focus_pause(page, base):
    # The page loses the focus in play and gets it back: the pause menu is open.
    args = ["--warp", WARP, "--frames", "900", "--dump-state", "/tmp/state.json",
            "--trace", "/tmp/trace.txt"]
    page.navigate(page_url(base, args))
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    press(page, "Shift")
    wait_for_frame(page, PLAY_STARTS + 40)
    page.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    time.sleep(0.3)
    page.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
    time.sleep(0.5)
    page.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    wait_for_exit(page, 60)
    state = json.loads(read_file(page, "/tmp/state.json"))
    check(state["gameState"] == 1, f"the page's focus lost in play opens the pause menu "
                                   f"(gameState {state['gameState']})")


def test_tab_closed_in_play(chromium, base):
    """Play, the page is hidden (as the browser hides a tab it closes, or
    one left for another app), then the tab closes: the next load has the
    play up to the moment it was hidden."""
    browser = chromium.browser
    chromium.navigate("about:blank")  # lets go of the saves
    first = (browser.target, browser.session)
    browser.open_page()
    try:
        open_title(chromium, base)
        before = saved_time(chromium)
        playing = enter_play(chromium)
        chromium.key("ArrowRight", True)
        time.sleep(1.0)
        chromium.key("ArrowRight", False)
        hidden = hide_and_wait_for_save(chromium, before)
        hidden_time, hidden_save = saved_time(chromium), read_file(chromium, SAVE_FILE)
    finally:
        browser.call("Target.closeTarget", {"targetId": browser.target}, session=False)
        browser.use_page(*first)
    # The closed tab lets go of the saves a moment later (a page of the same
    # origin, without the game, sees when).
    chromium.navigate(base + "licences/morvane.txt")
    wait_for(chromium, "navigator.locks.query().then(locks => locks.held.length === 0)", 10,
             "the closed tab to let go of the saves")
    chromium.navigate(base)
    wait_for(chromium, "Module.morvaneRunning === true", 60, "the game to start")
    check(playing and hidden and saved_time(chromium) >= hidden_time and
          read_file(chromium, SAVE_FILE) == hidden_save,
          "a tab closed during play keeps the play up to the moment it was hidden")


def test_exit_on_title(page, base):
    open_title(page, base)
    time.sleep(TITLE_READY_SECONDS)
    press(page, "Escape", hold=0.3)
    time.sleep(1.0)
    running = page.evaluate("Module.morvaneRunning === true && Module.morvaneExitStatus === undefined")
    lit = page.evaluate(CANVAS_PICTURE)
    check(running and lit > 20000, "Escape on the page's title begins the title again")


def test_second_tab(chromium, base):
    browser = chromium.browser
    chromium.navigate(base)
    wait_for(chromium, "Module.morvaneRunning === true", 60, "the first tab's game")
    first = (browser.target, browser.session)
    browser.open_page()
    try:
        chromium.navigate(base)
        status = wait_for_exit(chromium, 60)
        text = chromium.evaluate("document.getElementById('cover').textContent")
        check(status == 1 and "another tab" in text, "a second tab says the game is open elsewhere")
    finally:
        browser.call("Target.closeTarget", {"targetId": browser.target}, session=False)
        browser.use_page(*first)


# Links that name a slot or a file: none may change what the browser stores.
STRANGERS_LINKS = [
    ["--warp", "5,1920,200,320", "--slot", "1", "--frames", "400"],
    ["--warp", "5,1920,200,320", "--slot", "2", "--frames", "400", "--save-dir", "/savedata"],
    ["--headless", "--frames", "300", "--dump-state", "/savedata/file1.dat"],
    ["--headless", "--frames", "300", "--trace", "/savedata/start1.dat"],
    ["--headless", "--frames", "300", "--record=/savedata/config.dat"],
    ["--headless", "--frames", "300", "--screenshot", "/tmp/../savedata/file1.dat.bak"],
]


def test_strangers_links(page, base):
    page.navigate(base)
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    stored = page.evaluate(STORED_FILES)
    for args in STRANGERS_LINKS:
        page.navigate(page_url(base, args))
        wait_for(page, "Module.morvaneExitStatus !== undefined ||"
                       " document.getElementById('cover').textContent.includes('does not start')",
                 60, f"the run of {' '.join(args)}")
    page.navigate(base)
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    check(page.evaluate(STORED_FILES) == stored and SAVE_FILE.split("/")[-1] in stored,
          f"{len(STRANGERS_LINKS)} links naming slots and files leave the stored saves as they were")


def wait_for_new_page(page, timeout, what):
    wait_for(page, "!window.morvaneLeft && window.Module && Module.morvaneRunning === true",
             timeout, what)


def import_file(page, path):
    """IMPORT SAVES with the file at path (as the file picker would give it)."""
    browser = page.browser
    picker = browser.call("Runtime.evaluate", {"expression": "document.getElementById('importfile')"})
    browser.call("DOM.setFileInputFiles", {"files": [path], "objectId": picker["result"]["objectId"]})


def test_export_import(chromium, base):
    """EXPORT SAVES, then IMPORT SAVES in a fresh profile gives the same
    saves; a damaged file is refused and changes nothing."""
    downloads = tempfile.mkdtemp(prefix="morvane-downloads-")
    chromium.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                          session=False)
    chromium.navigate(base)
    wait_for(chromium, "Module.morvaneRunning === true", 60, "the game to start")
    stored = chromium.evaluate(STORED_FILES)
    chromium.evaluate("(document.getElementById('exportsaves').click(), true)")
    exported = os.path.join(downloads, "morvane-saves.dat")
    end = time.monotonic() + 20
    while not os.path.exists(exported) and time.monotonic() < end:
        time.sleep(0.1)
    check(os.path.exists(exported), "EXPORT SAVES downloads one file")
    if not os.path.exists(exported):
        return
    fresh = ChromiumPage()
    try:
        fresh.navigate(base)
        wait_for(fresh, "Module.morvaneRunning === true", 60, "the game in a fresh profile")
        fresh.evaluate("window.morvaneLeft = true")
        import_file(fresh, exported)
        wait_for_new_page(fresh, 30, "the page after the import")
        imported = fresh.evaluate(STORED_FILES)
        check(imported == stored and "file1.dat" in stored,
              f"IMPORT SAVES in a fresh profile gives the same saves ({sorted(imported)})")
        with open(exported, "rb") as whole:
            damaged = whole.read()
        save = damaged.index(b"file1.dat 208\n") + len(b"file1.dat 208\n")
        damaged = damaged[:save] + bytes([250]) + damaged[save + 1:]
        damaged_path = os.path.join(downloads, "damaged.dat")
        with open(damaged_path, "wb") as out:
            out.write(damaged)
        import_file(fresh, damaged_path)
        said = becomes(fresh, "document.getElementById('savesnote').textContent.includes('NOT IMPORTED')", 10)
        fresh.navigate(base)
        wait_for(fresh, "Module.morvaneRunning === true", 60, "the game to start")
        check(said and fresh.evaluate(STORED_FILES) == stored,
              "a damaged saves file is refused, said, and changes nothing")
    finally:
        fresh.close()
        shutil.rmtree(downloads, ignore_errors=True)


def transfer(page):
    """Bytes the last load took from the network (the page and its files)."""
    return page.evaluate("performance.getEntries().reduce((sum, e) => sum + (e.transferSize || 0), 0)")


def fetch(url, headers=None):
    request = urllib.request.Request(url, headers=headers or {})
    try:
        with urllib.request.urlopen(request) as answer:
            return answer.status, dict(answer.headers), answer.read()
    except urllib.error.HTTPError as error:
        return error.code, dict(error.headers), b""


def test_offline_and_installable(chromium, folder):
    """On a server of its own (an origin the browser has not seen): the
    transfer on a first and a second visit, installability, revalidation,
    the page offline once its server has stopped, and a new build at the
    next load once it is back."""
    server, base = start_server(folder)
    try:
        open_title(chromium, base)
        first = transfer(chromium)
        kept = becomes(chromium, "navigator.serviceWorker.ready.then(r => !!r.active) &&"
                                 " caches.has('morvane-' + morvaneApp.version)", 30)
        check(kept, "the page's files are kept for offline play after one visit")
        open_title(chromium, base)
        second = transfer(chromium)
        print(f"transfer on a first visit: {first} bytes; on a second: {second} bytes", flush=True)
        errors = chromium.browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
        check(errors == [], f"the page is installable ({errors})")
        status, headers, _ = fetch(base, {"Accept-Encoding": "gzip"})
        again, _, body = fetch(base, {"Accept-Encoding": "gzip", "If-None-Match": headers.get("ETag", "")})
        check(status == 200 and again == 304 and body == b"", f"a revalidation gets 304 ({status}, {again})")
        version = chromium.evaluate("morvaneApp.version")
        other, _, _ = fetch(base + "morvane.wasm?v=" + ("1" if version[0] == "0" else "0") + version[1:])
        check(other == 404, "a file asked for under another build's version is not served")
    finally:
        server.terminate()
        server.wait()
    open_title(chromium, base)
    check(chromium.evaluate("Module.errors.length") == 0, "with its server gone the page starts offline")
    with tempfile.TemporaryDirectory() as newer:
        newer_version = another_build(folder, newer)
        server, _ = start_server(newer, urllib.parse.urlsplit(base).port)
        try:
            open_title(chromium, base)
            shown = chromium.evaluate("morvaneApp.version")
            check(shown == newer_version, f"a new build replaces the kept one at the next load ({shown})")
        finally:
            server.terminate()
            server.wait()


def another_build(folder, into):
    """The page's files as a new build would give them: another version (the
    files served as they are, not gzipped)."""
    with open(os.path.join(folder, "version.txt")) as text:
        version = text.read().strip()
    newer = version[::-1] if version[::-1] != version else "f" * len(version)
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if not os.path.isfile(path) or name.endswith(".gz"):
            continue
        if name in ("index.html", "app.js", "sw.js", "version.txt"):
            with open(path) as old, open(os.path.join(into, name), "w") as new:
                new.write(old.read().replace(version, newer))
        else:
            shutil.copy(path, into)
    return newer


def measure_slow_line(chromium, folder):
    """Time to the title on a 9 Mbit/s line, a first visit."""
    server, base = start_server(folder)
    browser = chromium.browser
    try:
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": SLOW_LINE_LATENCY_MS,
            "downloadThroughput": SLOW_LINE_BYTES_PER_SECOND,
            "uploadThroughput": SLOW_LINE_BYTES_PER_SECOND})
        started = time.monotonic()
        chromium.navigate(base)
        wait_for(chromium, "window.Module && Module.morvaneRunning === true && %s > 20000"
                 % CANVAS_PICTURE, 120, "the title on a slow line")
        print(f"time to the title on a 9 Mbit/s line (first visit): {time.monotonic() - started:.1f} s",
              flush=True)
    finally:
        browser.call("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        browser.call("Network.disable")
        server.terminate()
        server.wait()


def measure_speed(page, base):
    page.navigate(page_url(base, ["--warp", WARP, "--frames", "3000", "--trace", "/tmp/speed.txt"]))
    wait_for(page, "Module.morvaneRunning === true", 60, "the game to start")
    press(page, "Shift")
    count = "Module.FS.readFile('/tmp/speed.txt', {encoding: 'utf8'}).split('\\n').length"
    time.sleep(2.0)
    first, started = page.evaluate(count), time.monotonic()
    time.sleep(10.0)
    last, ended = page.evaluate(count), time.monotonic()
    print(f"steps a second over 10 s of play: {(last - first) / (ended - started):.1f}", flush=True)


def start_server(folder, port=0):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), folder, str(port)],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().split()[-1]


def run(tests):
    for test in tests:
        try:
            test()
        except BrowserError as error:
            check(False, str(error))


def main():
    web, game = sys.argv[1], sys.argv[2]
    server, base = start_server(web)
    try:
        chromium = ChromiumPage()
        try:
            saved = []
            run([lambda: test_title(chromium, base),
                 lambda: test_same_state(chromium, base, game),
                 lambda: test_music(chromium, base),
                 lambda: saved.append(test_new_game_saved_on_hide(chromium, base)),
                 lambda: test_continue_and_failed_write(chromium, base, saved[0]),
                 lambda: test_tab_closed_in_play(chromium, base),
                 lambda: test_exit_on_title(chromium, base),
                 lambda: test_second_tab(chromium, base),
                 lambda: test_strangers_links(chromium, base),
                 lambda: test_export_import(chromium, base),
                 lambda: test_offline_and_installable(chromium, web),
                 lambda: measure_slow_line(chromium, web),
                 lambda: test_focus_pause(chromium, base),
                 lambda: phone_tests.test_phone_layout(check, chromium.browser, base),
                 lambda: phone_tests.test_touch_play(check, chromium.browser, base, game),
                 lambda: phone_tests.test_pad_alone(check, chromium.browser, base),
                 lambda: measure_speed(chromium, base)])
        finally:
            chromium.close()
        for engine in (Firefox, WebKit):
            try:
                page = engine()
            except BrowserError as error:
                check(False, f"{engine.name}: {error}")
                continue
            try:
                run([lambda: test_title_in_time(page, base),
                     lambda: test_keys_move(page, base),
                     lambda: test_new_game_saved_on_hide(page, base)])
            finally:
                page.close()
    finally:
        server.terminate()
    print(f"{len(failures)} failed" if failures else "all passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""Headless Chromium driven through the DevTools protocol over a pipe (the
browser's --remote-debugging-pipe: one JSON message per NUL-ended line on
file descriptors 3 and 4), with nothing but Python's own library."""
import base64
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="morvane-chromium-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        # Quiet on a closed network: nothing of the browser's own calls home.
        flags = ["--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-gpu",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--mute-audio",
                 "--autoplay-policy=user-gesture-required",
                 "--window-size=1400,1100", f"--user-data-dir={self.profile}", "about:blank"]

        def pass_pipes():
            # Out of the way first: either pipe may already sit on 3 or 4.
            reading = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            writing = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen([chromium()] + flags, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=pass_pipes,
                                        pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        wait_or_kill(self.process)
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser closed its pipe")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(line)

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def open_page(self):
        """A fresh tab, attached; later calls go to it."""
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.target = target
        self.call("Page.enable")
        self.call("Runtime.enable")
        return target

    def use_page(self, target, session):
        self.target, self.session = target, session

    def navigate(self, url):
        """Opens url and waits for its page (not the one before it)."""
        self.evaluate("window.morvaneLeft = true")
        self.call("Page.navigate", {"url": url})
        wait_for(self, "!window.morvaneLeft && document.readyState === 'complete'", 60,
                 f"the page {url}")

    def evaluate(self, expression, wait=True):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": wait})
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, key, code, key_code, kind):
        self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code,
                                             "nativeVirtualKeyCode": key_code})

    def press(self, key, code, key_code, hold=0.1):
        """Down, up, and a rest as long (the game sees the keys between
        the browser's frames: a release and the next press in one frame
        would be lost)."""
        self.key(key, code, key_code, "keyDown")
        time.sleep(hold)
        self.key(key, code, key_code, "keyUp")
        time.sleep(hold)

    def wait_for(self, expression, timeout, what):
        return wait_for(self, expression, timeout, what)

    def read_file(self, path):
        """A file of the page's file system, as bytes."""
        text = self.evaluate(
            "(() => { const b = Module.FS.readFile(%s); let s = '';"
            " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
            " return btoa(s); })()" % json.dumps(path))
        return base64.b64decode(text)


def wait_or_kill(process):
    """Gives a process asked to end a few seconds, then kills it."""
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_for(page, expression, timeout, what):
    """Waits until expression is true in the page (any engine's driver with
    evaluate) and gives its value."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = page.evaluate(expression)
        except BrowserError:
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise BrowserError(f"timed out after {timeout} s waiting for {what}")


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise BrowserError("no chromium on the PATH")

"""Firefox ESR over WebDriver BiDi (a WebSocket, Debian's python3-websocket)
and WebKitGTK's MiniBrowser over WebDriver's HTTP protocol (Python's own
library), with the few moves the page's tests need: open an address, evaluate
an expression (its value comes back through JSON), press and let go of keys.
Chromium's driver (browser.py) has the same moves."""
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

from browser import BrowserError, wait_or_kill

# WebDriver's codes for the keys the tests press (the rest are their letters).
KEY_CODES = {"ArrowRight": "\ue014", "ArrowLeft": "\ue012", "Shift": "\ue008",
             "Escape": "\ue00c", "Enter": "\ue007", "F11": "\ue03b"}
STARTUP_SECONDS = 60
# webkit2gtk-driver's browser, in the machine's own library folder.
MINIBROWSER_PATTERN = "/usr/lib/*/webkit2gtk-4.1/MiniBrowser"

# The expression's value as JSON text, promises awaited.
AS_JSON = "(async () => JSON.stringify(await (%s)))()"


class Firefox:
    name = "Firefox ESR"

    def __init__(self):
        import websocket  # Debian's python3-websocket
        self.profile = tempfile.mkdtemp(prefix="morvane-firefox-")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", "0"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        end = time.monotonic() + STARTUP_SECONDS
        while address is None and time.monotonic() < end:
            line = self.process.stderr.readline()
            if not line:
                break
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
        if address is None:
            self.process.kill()
            raise BrowserError("Firefox did not open WebDriver BiDi")
        # Its later messages are read and dropped: a full pipe would stop it.
        threading.Thread(target=lambda: self.process.stderr.read(), daemon=True).start()
        try:
            # With no Origin: Firefox refuses connections that name one it was not told of.
            self.socket = websocket.create_connection(address.rstrip("/") + "/session",
                                                      suppress_origin=True)
            self.next_id = 0
            self.call("session.new", {"capabilities": {}})
            self.context = self.call("browsingContext.getTree", {})["contexts"][0]["context"]
        except Exception as error:
            self.process.kill()
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise BrowserError(f"Firefox's WebDriver BiDi: {error}")

    def call(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") != self.next_id:
                continue  # an event
            if reply.get("type") == "error":
                raise BrowserError(f"{method}: {reply.get('error')}: {reply.get('message')}")
            return reply["result"]

    def navigate(self, url):
        self.call("browsingContext.navigate", {"context": self.context, "url": url,
                                               "wait": "complete"})

    def evaluate(self, expression):
        result = self.call("script.evaluate", {"expression": AS_JSON % expression,
                                               "target": {"context": self.context},
                                               "awaitPromise": True})
        if result["type"] != "success":
            raise BrowserError(f"{expression}: {result.get('exceptionDetails', {}).get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value["type"] == "string" else None

    def key(self, name, down):
        action = {"type": "keyDown" if down else "keyUp", "value": KEY_CODES.get(name, name)}
        self.call("input.performActions", {"context": self.context, "actions": [
            {"type": "key", "id": "keyboard", "actions": [action]}]})

    def close(self):
        try:
            self.call("browser.close", {})
        except Exception:
            pass
        wait_or_kill(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit:
    name = "WebKitGTK"

    def __init__(self):
        # MiniBrowser wants a display: a private X server of its own.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      "1400x1100x24", "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as displays:
            display = displays.readline().strip()
        if not display:
            raise BrowserError("Xvfb did not start")
        environment = dict(os.environ, DISPLAY=":" + display)
        self.port = free_port()
        self.driver = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        end = time.monotonic() + STARTUP_SECONDS
        while True:
            try:
                self.request("GET", "/status")
                break
            except (OSError, BrowserError):
                if time.monotonic() > end:
                    self.close()
                    raise BrowserError("WebKitWebDriver did not answer")
                time.sleep(0.1)
        found = glob.glob(MINIBROWSER_PATTERN)
        options = {"binary": found[0] if found else "MiniBrowser", "args": ["--automation"]}
        try:
            session = self.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": options}}})
        except BrowserError:
            self.close()
            raise
        self.session = f"/session/{session['sessionId']}"

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise BrowserError(f"{method} {path}: {error.read().decode(errors='replace')[:300]}")

    def navigate(self, url):
        self.request("POST", self.session + "/url", {"url": url})

    def evaluate(self, expression):
        script = ("const done = arguments[arguments.length - 1];"
                  f"({AS_JSON % expression}).then(done, e => done(JSON.stringify({{error: String(e)}})));")
        text = self.request("POST", self.session + "/execute/async", {"script": script, "args": []})
        value = json.loads(text) if isinstance(text, str) else None
        if isinstance(value, dict) and set(value) == {"error"}:
            raise BrowserError(f"{expression}: {value['error']}")
        return value

    def key(self, name, down):
        action = {"type": "keyDown" if down else "keyUp", "value": KEY_CODES.get(name, name)}
        self.request("POST", self.session + "/actions", {"actions": [
            {"type": "key", "id": "keyboard", "actions": [action]}]})

    def close(self):
        try:
            if hasattr(self, "session"):
                self.request("DELETE", self.session)
        except Exception:
            pass
        for process in (self.driver, self.xvfb):
            process.terminate()
            wait_or_kill(process)


def free_port():
    import socket
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]

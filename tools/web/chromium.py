# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Headless Chromium driven over the DevTools protocol, standard library only.

The browser is started with --remote-debugging-pipe: it reads commands from
its file descriptor 3 and writes answers and events to 4, each message JSON
ending in a NUL byte. One page is opened and attached in flat mode, so that
every page command carries its session id.

ChromiumSession is a base.Session (what the page's tests ask of every
engine) and the protocol itself (call, call_together, events,
wait_for_event) for what only Chromium can be asked.
"""

import base64
import json
import os
import select
import shutil
import subprocess
import time

import base

# The window's size before a page tells its own (see ChromiumSession.open).
FIRST_WIDTH = 800
FIRST_HEIGHT = 600


def find_browser():
    """The Chromium to run: $VELUNOR_CHROMIUM, else the first found on PATH."""
    named = os.environ.get("VELUNOR_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class ChromiumSession(base.Session):
    """One headless Chromium with one page in it.

    Without a width and height, the window takes the size of the page that
    open() loads, at factor `ratio`: the size its script sets on the page as
    data-width and data-height (the main window and the time bar below it),
    until set_viewport gives it one. `touch`: as on a touch screen (touch
    events, a coarse pointer, the page laid out as a phone's browser lays it
    out); `arguments`: more of Chromium's command line.
    """

    engine = "chromium"

    KEY_CODES = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "PageUp": 33,
                 "PageDown": 34, "Home": 36, "End": 35, "Escape": 27, "Tab": 9, "Enter": 13, "Shift": 16}

    def __init__(self, touch=False, ratio=1.0, width=None, height=None, arguments=()):
        self._fit = width is None or height is None
        self._fitted = None
        if self._fit:
            width, height = FIRST_WIDTH, FIRST_HEIGHT
        self._scale = ratio
        self.touch = touch
        executable = find_browser()
        if not executable:
            raise base.BrowserError("chromium is not installed")
        self._folder = base.scratch_folder("velunor-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # Out of the way of the descriptors the child is to have.
        to_browser_read = self._move_up(to_browser_read)
        from_browser_write = self._move_up(from_browser_write)

        def descriptors():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        arguments = [
            executable, "--headless", "--no-sandbox", "--remote-debugging-pipe",
            "--user-data-dir=" + os.path.join(self._folder, "profile"),
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--mute-audio", "--hide-scrollbars", "--disable-gpu",
            "--force-color-profile=srgb", "--font-render-hinting=none",
            "--window-size=%d,%d" % (width, height),
            *arguments, "about:blank",
        ]
        try:
            self._process = subprocess.Popen(
                arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, env=base.quiet_environment(self._folder), cwd=self._folder,
                pass_fds=(3, 4), preexec_fn=descriptors)
        except OSError as error:
            base.remove_folder(self._folder)
            raise base.BrowserError("cannot start %s: %s" % (executable, error.strerror))
        finally:
            os.close(to_browser_read)
            os.close(from_browser_write)
        self.pid = self._process.pid
        self._buffer = bytearray()  # what came from the browser and is not yet read
        self._scanned = 0           # how much of it is known to hold no NUL
        self._next_id = 0
        self.events = []
        self._session_id = None  # the page's, which page commands carry
        try:
            target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
            self._session_id = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                         session=False)["sessionId"]
            if touch:
                self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self._metrics(width, height, ratio)
            # Focus as in a window that has it, so that focus rings show.
            self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
            self.call("Page.enable")
            self.call("Runtime.enable")
        except base.BrowserError:
            self.close()
            raise

    @staticmethod
    def _move_up(descriptor):
        import fcntl
        moved = fcntl.fcntl(descriptor, fcntl.F_DUPFD, 10)
        os.close(descriptor)
        return moved

    # ---- the protocol ----

    def _receive(self, deadline=None):
        """The next message; BrowserError when none comes by `deadline`
        (time.monotonic(); WAIT_LIMIT from now when not given)."""
        if deadline is None:
            deadline = time.monotonic() + base.WAIT_LIMIT
        # Each byte is looked at once: a message of many megabytes comes in
        # pieces of a pipe's size, and scanning all of it for each piece
        # would take minutes.
        while True:
            end = self._buffer.find(b"\0", self._scanned)
            if end >= 0:
                break
            self._scanned = len(self._buffer)
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise base.BrowserError("the browser did not answer within %g s" % base.WAIT_LIMIT)
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise base.BrowserError("the browser went away")
            self._buffer += chunk
        message = json.loads(self._buffer[:end])
        del self._buffer[:end + 1]
        self._scanned = 0
        return message

    def _send(self, data):
        """Writes all of `data` to the browser, without copying what is left
        after each write."""
        view = memoryview(data)
        try:
            while view:
                view = view[os.write(self._to_browser, view):]
        except OSError:
            raise base.BrowserError("the browser went away")

    def call(self, method, params=None, session=True):
        """Sends one command and returns its result; events that come first are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self._session_id:
            message["sessionId"] = self._session_id
        self._send(json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + base.WAIT_LIMIT
        while True:
            answer = self._receive(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise base.BrowserError("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def call_together(self, commands):
        """Sends several commands (method, params) at once, none waiting for
        the answer to the one before, and returns their results in order: the
        browser may handle them all before the page's event loop turns."""
        first = self._next_id + 1
        data = b""
        for method, params in commands:
            self._next_id += 1
            message = {"id": self._next_id, "method": method, "params": params or {}}
            if self._session_id:
                message["sessionId"] = self._session_id
            data += json.dumps(message).encode() + b"\0"
        self._send(data)
        answers = {}
        deadline = time.monotonic() + base.WAIT_LIMIT
        while len(answers) < len(commands):
            answer = self._receive(deadline)
            if first <= answer.get("id", 0) <= self._next_id:
                answers[answer["id"]] = answer
            elif "method" in answer:
                self.events.append(answer)
        results = []
        for number, (method, _) in enumerate(commands, first):
            if "error" in answers[number]:
                raise base.BrowserError("%s: %s" % (method, answers[number]["error"].get("message")))
            results.append(answers[number].get("result", {}))
        return results

    def wait_for_event(self, method):
        """The first event `method` that came or comes, within WAIT_LIMIT."""
        deadline = time.monotonic() + base.WAIT_LIMIT
        while True:
            for index, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(index)
            try:
                self.events.append(self._receive(deadline))
            except base.BrowserError:
                if time.monotonic() >= deadline:
                    raise base.BrowserError("no %s within %g s" % (method, base.WAIT_LIMIT))
                raise

    # ---- the page ----

    def _metrics(self, width, height, scale):
        # As a phone or tablet lays a page out (its viewport tag counts)
        # when touch is asked for; as a desktop's window otherwise.
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": self.touch})

    def resize(self, width, height, scale=1.0):
        """The window's size in CSS pixels and its device pixel ratio, as a
        desktop's window (whether or not touch was asked for)."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

    def set_viewport(self, width, height, ratio=1):
        """The viewport from now on, also for the pages opened later."""
        self._fit = False
        self._metrics(width, height, ratio)

    def evaluate(self, expression, await_promise=False):
        """The value of a script expression in the page (JSON-like values only)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise base.BrowserError("script error: %s" % text)
        return result["result"].get("value")

    def _navigate(self, url):
        self.call("Page.navigate", {"url": url})

    _driven_script = None

    def _drive(self, on):
        if on:
            self._driven_script = self.call("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": base.DRIVEN_SCRIPT})["identifier"]
        elif self._driven_script is not None:
            self.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self._driven_script})
            self._driven_script = None

    def wait_until_ready(self, url):
        """Waits until the page shown has its program started (after it was
        opened, or after a move in the history); a browser made without a
        size then takes the page's."""
        base.wait_until(lambda: self._started(url), "the page did not start: %s" % url)
        size = self.page_size()
        if self._fit and size:
            self.fit(size)

    def fit(self, size):
        """Gives the window `size`, the page's at factor 1 (which the page's
        labels change), unless it has it, and lays the page out again."""
        size = tuple(size)
        if size == self._fitted:
            return
        self.resize(size[0], size[1], self._scale)
        self.evaluate("velunor.layout()")
        self._fitted = size

    def _started(self, url):
        """Whether the page's program has started; raises BrowserError at
        once when it cannot: the page at `url`, loaded, is none of Velunor's
        (it does not name itself so), or it said that it could not start.
        (While another document is still shown, it is waited for.)"""
        try:
            state = self.evaluate("""((url) => {
                const root = document.documentElement;
                if (window.velunorLeaving || !root)
                  return 'loading';
                if (root.dataset.ready === '1')
                  return 'started';
                if (document.URL !== url || document.readyState !== 'complete')
                  return 'loading';
                const note = document.getElementById('no-script');
                if (note)
                  return 'failed: ' + note.textContent;
                return document.querySelector('meta[name="application-name"][content="Velunor"]')
                  ? 'loading' : 'foreign';
              })(%s)""" % json.dumps(url))
        except base.BrowserError:
            return False  # between two documents
        if state == "foreign":
            raise base.BrowserError("not a Velunor page: %s" % url)
        if state.startswith("failed: "):
            raise base.BrowserError("the page could not start (%s): %s" % (state[len("failed: "):], url))
        return state == "started"

    def screenshot(self, x=None, y=None, width=None, height=None):
        """PNG bytes of that part of the page, one pixel a CSS pixel at
        factor 1 (a device pixel at another); of the viewport when no part
        is given."""
        if x is None:
            metrics = self.call("Page.getLayoutMetrics")["cssVisualViewport"]
            x, y, width, height = 0, 0, metrics["clientWidth"], metrics["clientHeight"]
        result = self.call("Page.captureScreenshot", {
            "format": "png", "fromSurface": True, "captureBeyondViewport": False,
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(result["data"])

    # ---- input ----

    def perform(self, sources):
        """Plays WebDriver's action sequences tick by tick, each as DevTools input events."""
        state = {}
        for tick in range(max(len(source["actions"]) for source in sources)):
            for source in sources:
                if tick < len(source["actions"]):
                    self._act(source, source["actions"][tick], state.setdefault(source["id"], {}))

    def _act(self, source, action, state):
        kind = action["type"]
        if source["type"] == "key":
            self._key(action, state)
        elif source["type"] == "wheel":
            self.call("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": action["x"], "y": action["y"], "deltaX": action["deltaX"],
                "deltaY": action["deltaY"], "button": "none", "buttons": 0})
        elif source["parameters"]["pointerType"] == "touch":
            if kind == "pointerMove":
                state["at"] = (action["x"], action["y"])
            if kind == "pointerDown" or (kind == "pointerMove" and state.get("down")):
                state["down"] = True
                x, y = state["at"]
                self.call("Input.dispatchTouchEvent", {
                    "type": "touchStart" if kind == "pointerDown" else "touchMove",
                    "touchPoints": [{"x": x, "y": y, "id": 1}]})
            elif kind == "pointerUp":
                state["down"] = False
                self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            if kind == "pointerMove":
                state["at"] = (action["x"], action["y"])
            x, y = state.get("at", (0, 0))
            down = kind == "pointerDown" or (kind == "pointerMove" and state.get("down"))
            state["down"] = down
            self.call("Input.dispatchMouseEvent", {
                "type": {"pointerMove": "mouseMoved", "pointerDown": "mousePressed",
                         "pointerUp": "mouseReleased"}[kind],
                "x": x, "y": y, "button": "none" if kind == "pointerMove" else "left",
                "buttons": 1 if down else 0, "clickCount": 1,
                "pointerType": source["parameters"]["pointerType"]})

    def _key(self, action, state):
        name = base.NAMES.get(action["value"], action["value"])
        if name == "Shift":
            state["shift"] = action["type"] == "keyDown"
            return
        text = name if len(name) == 1 else ("\r" if name == "Enter" else "")
        if len(name) == 1:
            code = ord(name.upper()) if name.isalpha() else {" ": 32, ".": 190}.get(name, ord(name))
            location = "Space" if name == " " else "Period" if name == "." else "Key" + name.upper()
        else:
            code, location = self.KEY_CODES[name], name
        params = {"key": name, "code": location, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code,
                  "modifiers": 8 if state.get("shift") else 0}
        if action["type"] == "keyDown":
            params.update(type="keyDown" if text else "rawKeyDown", text=text)
        else:
            params.update(type="keyUp")
        self.call("Input.dispatchKeyEvent", params)

    def close(self):
        try:
            if self._process.poll() is None:
                try:
                    self.call("Browser.close", session=False)
                except base.BrowserError:
                    pass
                base.end_process(self._process, terminate=False)
        finally:
            for descriptor in (self._to_browser, self._from_browser):
                try:
                    os.close(descriptor)
                except OSError:
                    pass
            base.remove_folder(self._folder)

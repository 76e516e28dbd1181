# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Headless Chromium driven over the DevTools protocol, standard library only.

The browser is started with --remote-debugging-pipe: it reads commands from
its file descriptor 3 and writes answers and events to 4, each message JSON
ending in a NUL byte. One page is opened and attached in flat mode, so that
every page command carries its session id.
"""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import urllib.parse

# The window's size before a page tells its own (see Browser.open).
FIRST_WIDTH = 800
FIRST_HEIGHT = 600

# How long any wait for the browser may last: for an answer, an event, a page
# to start. Generous, since the machine may be loaded by other builds; a
# limit, not a delay: every wait ends as soon as what it waits for is there.
# VELUNOR_WAIT_LIMIT (seconds) sets another.
WAIT_LIMIT = float(os.environ.get("VELUNOR_WAIT_LIMIT") or 120)


def wait_until(condition, what, limit=None):
    """Polls `condition` until it gives something true, and returns that;
    raises BrowserError("`what` ...") after `limit` (WAIT_LIMIT) seconds.
    Every wait of the page's tools and tests goes through it."""
    deadline = time.monotonic() + (WAIT_LIMIT if limit is None else limit)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise BrowserError("%s within %g s" % (what, WAIT_LIMIT if limit is None else limit))
        time.sleep(0.02)


def end_process(process, terminate=True):
    """Lets a browser (or its driver) end: asks it to (SIGTERM) unless it was
    asked already, waits up to 10 s, then kills it."""
    if process.poll() is not None:
        return
    if terminate:
        process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class BrowserError(Exception):
    """The browser could not be started, or went away, or a command failed."""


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


def page_url(path, query=""):
    url = "file://" + urllib.parse.quote(os.path.abspath(path))
    return url + ("?" + query if query else "")


class Browser:
    """One headless Chromium with one page in it.

    Without a width and height, the window takes the size of the page that
    open() loads, at factor 1: the size its script sets on the page as
    data-width and data-height (the main window and the time bar below it).
    """

    def __init__(self, width=None, height=None, scale=1.0, extra_arguments=()):
        self._fit = width is None or height is None
        self._fitted = None
        if self._fit:
            width, height = FIRST_WIDTH, FIRST_HEIGHT
        self._scale = scale
        executable = find_browser()
        if not executable:
            raise BrowserError("chromium is not installed")
        self._folder = tempfile.mkdtemp(prefix="velunor-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # Out of the way of the descriptors the child is to have.
        to_browser_read = self._move_up(to_browser_read)
        from_browser_write = self._move_up(from_browser_write)

        def descriptors():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        environment = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            environment[name] = self._folder
        arguments = [
            executable, "--headless", "--no-sandbox", "--remote-debugging-pipe",
            "--user-data-dir=" + os.path.join(self._folder, "profile"),
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--mute-audio", "--hide-scrollbars", "--disable-gpu",
            "--force-color-profile=srgb", "--font-render-hinting=none",
            "--window-size=%d,%d" % (width, height),
            *extra_arguments, "about:blank",
        ]
        try:
            self._process = subprocess.Popen(
                arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, env=environment, cwd=self._folder,
                pass_fds=(3, 4), preexec_fn=descriptors)
        except OSError as error:
            shutil.rmtree(self._folder, ignore_errors=True)
            raise BrowserError("cannot start %s: %s" % (executable, error.strerror))
        finally:
            os.close(to_browser_read)
            os.close(from_browser_write)
        self.pid = self._process.pid
        self._buffer = bytearray()  # what came from the browser and is not yet read
        self._scanned = 0           # how much of it is known to hold no NUL
        self._next_id = 0
        self.events = []
        self.session = None
        try:
            target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
            self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                     session=False)["sessionId"]
            self.resize(width, height, scale)
            # Focus as in a window that has it, so that focus rings show.
            self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
            self.call("Page.enable")
            self.call("Runtime.enable")
        except BrowserError:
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
            deadline = time.monotonic() + WAIT_LIMIT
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
                raise BrowserError("the browser did not answer within %g s" % WAIT_LIMIT)
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser went away")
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
            raise BrowserError("the browser went away")

    def call(self, method, params=None, session=True):
        """Sends one command and returns its result; events that come first are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self._send(json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            answer = self._receive(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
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
            if self.session:
                message["sessionId"] = self.session
            data += json.dumps(message).encode() + b"\0"
        self._send(data)
        answers = {}
        deadline = time.monotonic() + WAIT_LIMIT
        while len(answers) < len(commands):
            answer = self._receive(deadline)
            if first <= answer.get("id", 0) <= self._next_id:
                answers[answer["id"]] = answer
            elif "method" in answer:
                self.events.append(answer)
        results = []
        for number, (method, _) in enumerate(commands, first):
            if "error" in answers[number]:
                raise BrowserError("%s: %s" % (method, answers[number]["error"].get("message")))
            results.append(answers[number].get("result", {}))
        return results

    def wait_for_event(self, method):
        """The first event `method` that came or comes, within WAIT_LIMIT."""
        deadline = time.monotonic() + WAIT_LIMIT
        while True:
            for index, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(index)
            try:
                self.events.append(self._receive(deadline))
            except BrowserError:
                if time.monotonic() >= deadline:
                    raise BrowserError("no %s within %g s" % (method, WAIT_LIMIT))
                raise

    # ---- what the tools need ----

    def resize(self, width, height, scale=1.0):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

    def evaluate(self, expression, await_promise=False):
        """The value of a script expression in the page (JSON-like values only)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("script error: %s" % text)
        return result["result"].get("value")

    def open(self, url):
        """Loads the page and waits until its program has started; a browser
        made without a size then takes the page's."""
        self.call("Page.navigate", {"url": url})
        self.wait_until_ready(url)

    def wait_until_ready(self, url):
        """Waits until the page shown has its program started (after it was
        opened, or after a move in the history)."""
        wait_until(lambda: self._started(url), "the page did not start: %s" % url)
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

    def page_size(self):
        """The page's size at factor 1 as (width, height), as its script tells it; None if it tells none."""
        size = self.evaluate("(() => { const d = document.documentElement.dataset;"
                             " return d.width && d.height ? [+d.width, +d.height] : null; })()")
        return tuple(size) if size else None

    def _started(self, url):
        """Whether the page's program has started; raises BrowserError at
        once when it cannot: the page at `url`, loaded, is none of Velunor's
        (it does not name itself so), or it said that it could not start.
        (While another document is still shown, it is waited for.)"""
        try:
            state = self.evaluate("""((url) => {
                const root = document.documentElement;
                if (!root)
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
        except BrowserError:
            return False  # between two documents
        if state == "foreign":
            raise BrowserError("not a Velunor page: %s" % url)
        if state.startswith("failed: "):
            raise BrowserError("the page could not start (%s): %s" % (state[len("failed: "):], url))
        return state == "started"

    def screenshot(self, x, y, width, height):
        """PNG bytes of that part of the page, one pixel a CSS pixel."""
        result = self.call("Page.captureScreenshot", {
            "format": "png", "fromSurface": True, "captureBeyondViewport": False,
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(result["data"])

    def close(self):
        try:
            if self._process.poll() is None:
                try:
                    self.call("Browser.close", session=False)
                except BrowserError:
                    pass
                end_process(self._process, terminate=False)
        finally:
            for descriptor in (self._to_browser, self._from_browser):
                try:
                    os.close(descriptor)
                except OSError:
                    pass
            shutil.rmtree(self._folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

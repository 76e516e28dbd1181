# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Headless Firefox driven over WebDriver BiDi, its own remote agent: no
driver program in between; the WebSocket is websocket-client's (Debian:
python3-websocket).

Firefox starts with a fresh profile (--profile, its preferences in user.js)
and --remote-debugging-port 0; it writes the port it listens on to its
standard error ("WebDriver BiDi listening on ws://127.0.0.1:PORT"), and the
session is made over ws://127.0.0.1:PORT/session.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import time

import websocket

import base

# The profile's preferences: BiDi alone, nothing that phones home or asks
# anything on the first start.
PREFERENCES = {
    "remote.active-protocols": 1,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.tabs.warnOnClose": False,
    # A headless window has the focus as a user's would: without it, keys
    # reach the page but work no button.
    "focusmanager.testmode": True,
    "full-screen-api.transition-duration.enter": "0 0",
    "full-screen-api.transition-duration.leave": "0 0",
}
# As on a touch screen: a coarse pointer that cannot hover, touch points,
# and the page's viewport tag obeyed, as a phone's browser does.
TOUCH_PREFERENCES = {
    "ui.primaryPointerCapabilities": 1,
    "ui.allPointerCapabilities": 1,
    "dom.maxtouchpoints.testing.value": 5,
    "dom.w3c_touch_events.enabled": 1,
    "dom.meta-viewport.enabled": True,
}


def find_firefox():
    """The Firefox to run: $VELUNOR_FIREFOX, else firefox-esr or firefox on PATH."""
    named = os.environ.get("VELUNOR_FIREFOX")
    if named:
        return named
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    return None


def preference(name, value):
    """A line of user.js."""
    return "user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value))


class FirefoxSession(base.Session):
    engine = "firefox"
    # Firefox's input actions have no pen.
    pointer_kinds = ("mouse", "touch")

    def __init__(self, touch=False, preferences=None):
        executable = find_firefox()
        if not executable:
            raise base.Unavailable("firefox-esr")
        self.touch = touch
        self._folder = base.scratch_folder("velunor-firefox-")
        profile = os.path.join(self._folder, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w") as out:
            for name, value in {**PREFERENCES, **(TOUCH_PREFERENCES if touch else {}), **(preferences or {})}.items():
                out.write(preference(name, value))
        self._log = os.path.join(self._folder, "firefox.log")
        self._connection = None
        self._process = None
        self._next_id = 0
        self.events = []
        try:
            with open(self._log, "wb") as log:
                self._process = subprocess.Popen(
                    [executable, "--headless", "--no-remote", "--profile", profile,
                     "--remote-debugging-port", "0", "about:blank"],
                    stdin=subprocess.DEVNULL, stdout=log, stderr=log, cwd=self._folder,
                    env=base.quiet_environment(self._folder))
        except OSError as error:
            base.remove_folder(self._folder)
            raise base.BrowserError("cannot start %s: %s" % (executable, error.strerror))
        try:
            address = base.wait_until(self._address, "Firefox did not open its remote agent")
            # No Origin: the agent refuses a connection that names one.
            self._connection = websocket.create_connection(
                address + "/session", timeout=base.WAIT_LIMIT, suppress_origin=True, skip_utf8_validation=True)
            self.call("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": False}}})
            self.context = self.call("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]
            # A page with a viewport tag first: with the tag obeyed, a viewport
            # set on about:blank is never answered.
            self._navigate("data:text/html,<meta name=viewport content='width=device-width'>")
        except (base.BrowserError, websocket.WebSocketException, OSError) as error:
            self.close()
            raise base.BrowserError(str(error))

    def _address(self):
        if self._process.poll() is not None:
            raise base.BrowserError("Firefox ended at once (exit status %d)" % self._process.returncode)
        with open(self._log, "rb") as log:
            found = re.search(rb"WebDriver BiDi listening on (ws://[0-9.:\[\]]+)", log.read())
        return found.group(1).decode() if found else None

    def call(self, method, params):
        """Sends one command and returns its result; events that come first are kept."""
        self._next_id += 1
        try:
            self._connection.settimeout(base.WAIT_LIMIT)  # for the sending
            self._connection.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
            deadline = time.monotonic() + base.WAIT_LIMIT
            while True:
                answer = self._receive(deadline)
                if answer.get("id") == self._next_id:
                    if answer.get("type") == "error":
                        raise base.BrowserError("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
                    return answer.get("result", {})
                if answer.get("type") == "event":
                    self.events.append(answer)
        except websocket.WebSocketTimeoutException:
            raise base.BrowserError("%s: the browser did not answer within %g s" % (method, base.WAIT_LIMIT))
        except (websocket.WebSocketException, OSError) as error:
            raise base.BrowserError("%s: %s" % (method, str(error) or "the browser went away"))

    def _receive(self, deadline):
        """The next message as a value, by `deadline` (time.monotonic())."""
        left = deadline - time.monotonic()
        if left <= 0:
            raise websocket.WebSocketTimeoutException()
        self._connection.settimeout(left)
        opcode, data = self._connection.recv_data()
        if opcode == websocket.ABNF.OPCODE_CLOSE:
            raise websocket.WebSocketConnectionClosedException("the browser closed the connection")
        return json.loads(data)

    def _evaluate_json(self, script, await_promise):
        result = self.call("script.evaluate", {"expression": script, "target": {"context": self.context},
                                               "awaitPromise": await_promise, "resultOwnership": "none"})
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise base.BrowserError("script error: %s" % details.get("text"))
        value = result["result"]
        return value.get("value") if value.get("type") == "string" else None

    def _navigate(self, url):
        self.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    _driven_script = None

    def _drive(self, on):
        if on:
            self._driven_script = self.call("script.addPreloadScript", {
                "functionDeclaration": "() => { %s }" % base.DRIVEN_SCRIPT})["script"]
        elif self._driven_script is not None:
            self.call("script.removePreloadScript", {"script": self._driven_script})
            self._driven_script = None

    def set_viewport(self, width, height, ratio=1):
        self.call("browsingContext.setViewport", {"context": self.context,
                                                  "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": ratio})

    def screenshot(self, x=None, y=None, width=None, height=None):
        """PNG bytes of the viewport, or of that part of it (CSS pixels)."""
        params = {"context": self.context, "origin": "viewport"}
        if x is not None:
            params["clip"] = {"type": "box", "x": x, "y": y, "width": width, "height": height}
        data = self.call("browsingContext.captureScreenshot", params)
        return base64.b64decode(data["data"])

    def perform(self, sources):
        self.call("input.performActions", {"context": self.context, "actions": sources})
        self.call("input.releaseActions", {"context": self.context})

    def close(self):
        try:
            if self._connection is not None:
                try:
                    self.call("session.end", {})
                except base.BrowserError:
                    pass
                self._connection.close()
                self._connection = None
            if self._process is not None:
                base.end_process(self._process)
        finally:
            base.remove_folder(self._folder)

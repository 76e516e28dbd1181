# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""One browser session, whatever the engine: the page's tests drive Chromium
(DevTools protocol, cdp.py), Firefox (WebDriver BiDi, bidi.py) and WebKitGTK
(classic WebDriver, webdriver.py) through the same few calls.

    session = open_session("firefox", touch=True)
    session.set_viewport(390, 844, 3)
    session.open(page_url(PAGE, "driver"))
    session.evaluate("velunor.scene()")
    session.perform([press("touch", x, y)])
    session.screenshot()            # PNG bytes of the viewport, device pixels

Input is given as WebDriver action sequences (pointer of type mouse, touch
or pen, key, wheel), built by the helpers below: the two WebDriver back-ends
hand them to the browser as they are, the DevTools one turns them into its
own input events. Every wait goes through cdp.wait_until, bounded by
VELUNOR_WAIT_LIMIT.
"""

import json
import os
import shutil
import tempfile

import cdp

ENGINES = ("chromium", "firefox", "webkit")

wait_until = cdp.wait_until
page_url = cdp.page_url
BrowserError = cdp.BrowserError


class Unavailable(Exception):
    """The engine is not installed here; the message says what is missing."""


# What the page's script tells once it has started, or why it cannot start;
# `leaving` marks a document the session navigates away from, so that it is
# not taken for the new one.
READY = """(() => {
    const root = document.documentElement;
    if (window.velunorLeaving || !root)
        return 'loading';
    if (root.dataset.ready === '1')
        return 'started';
    const note = document.getElementById('no-script');
    if (note && document.readyState === 'complete')
        return 'failed: ' + note.textContent;
    return 'loading';
})()"""


class Session:
    """What every back-end has. Subclasses give _evaluate_json, _navigate,
    set_viewport, screenshot, perform and close."""

    engine = None
    # Whether the engine was asked for, and gives, a touch screen's coarse
    # pointer ((pointer: coarse)); see `coarse`.
    touch = False

    def evaluate(self, expression, await_promise=False):
        """The value of a script expression in the page (JSON values only)."""
        if await_promise:
            script = "Promise.resolve(%s).then((v) => v === undefined ? 'null' : JSON.stringify(v))" % expression
        else:
            script = "((v) => v === undefined ? 'null' : JSON.stringify(v))(%s)" % expression
        text = self._evaluate_json(script, await_promise)
        return json.loads(text) if text is not None else None

    def open(self, url):
        """Loads the page and waits until its program has started."""
        try:
            self.evaluate("window.velunorLeaving = true")
        except BrowserError:
            pass
        self._navigate(url)
        self.wait_until_ready(url)

    def wait_until_ready(self, url):
        def started():
            try:
                state = self.evaluate(READY)
            except BrowserError:
                return False  # between two documents
            if state.startswith("failed: "):
                raise BrowserError("the page could not start (%s): %s" % (state[len("failed: "):], url))
            return state == "started"
        wait_until(started, "the page did not start: %s" % url)

    def coarse(self):
        """Whether the page sees a coarse pointer, as on a touch screen."""
        return self.evaluate("matchMedia('(pointer: coarse)').matches")

    def key(self, name, shift=False):
        self.perform([keys([name], shift)])

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def open_session(engine, touch=False, ratio=1):
    """A started browser of that engine. `touch`: as on a touch screen (a
    coarse pointer), where the engine can be told so; `ratio`: the device
    pixel ratio the browser starts with (WebKitGTK takes it only at start)."""
    if engine == "chromium":
        return ChromiumSession(touch)
    if engine == "firefox":
        import bidi
        return bidi.FirefoxSession(touch)
    if engine == "webkit":
        import webdriver
        return webdriver.WebKitSession(touch, ratio)
    raise ValueError("no such engine: %s" % engine)


def find(engine):
    """None when the engine can be run here, else what is missing."""
    if engine == "chromium":
        return None if cdp.find_browser() else "chromium"
    if engine == "firefox":
        import bidi
        return None if bidi.find_firefox() else "firefox-esr"
    if engine == "webkit":
        import webdriver
        return webdriver.missing()
    return "an engine named %s" % engine


# ---- input as WebDriver action sequences ----

def pointer(kind, steps, name=None):
    """A pointer of `kind` (mouse, touch, pen) through `steps`: ("move", x, y)
    in CSS pixels of the viewport, ("down",), ("up",)."""
    actions = []
    for step in steps:
        if step[0] == "move":
            actions.append({"type": "pointerMove", "x": int(round(step[1])), "y": int(round(step[2])),
                            "origin": "viewport", "duration": 0})
        else:
            actions.append({"type": "pointer" + step[0].capitalize(), "button": 0})
    return {"type": "pointer", "id": name or kind, "parameters": {"pointerType": kind}, "actions": actions}


def press(kind, x, y):
    """A click, tap or pen press at a point."""
    return pointer(kind, [("move", x, y), ("down",), ("up",)])


def drag(kind, points):
    """Pressed at the first point, moved through the others, let go."""
    steps = [("move",) + tuple(points[0]), ("down",)]
    steps += [("move",) + tuple(point) for point in points[1:]]
    return pointer(kind, steps + [("up",)])


def wheel(x, y, delta_y):
    return {"type": "wheel", "id": "wheel", "actions": [
        {"type": "scroll", "x": int(round(x)), "y": int(round(y)), "deltaX": 0, "deltaY": delta_y,
         "origin": "viewport", "duration": 0}]}


# WebDriver's code points for the keys that have no character.
KEYS = {"ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
        "PageUp": "\ue00e", "PageDown": "\ue00f", "Home": "\ue011", "End": "\ue010", "Escape": "\ue00c",
        "Tab": "\ue004", "Enter": "\ue007", "Shift": "\ue008"}
NAMES = {value: name for name, value in KEYS.items()}


def keys(names, shift=False):
    """Each key pressed and let go in turn (with Shift held: `shift`)."""
    actions = [{"type": "keyDown", "value": KEYS["Shift"]}] if shift else []
    for name in names:
        value = KEYS.get(name, name)
        actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
    if shift:
        actions.append({"type": "keyUp", "value": KEYS["Shift"]})
    return {"type": "key", "id": "keyboard", "actions": actions}


# ---- Chromium ----

class ChromiumSession(Session):
    """Headless Chromium over the DevTools protocol (cdp.Browser)."""

    engine = "chromium"

    KEY_CODES = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "PageUp": 33,
                 "PageDown": 34, "Home": 36, "End": 35, "Escape": 27, "Tab": 9, "Enter": 13, "Shift": 16}

    def __init__(self, touch=False):
        self.browser = cdp.Browser(cdp.FIRST_WIDTH, cdp.FIRST_HEIGHT)
        self.touch = touch
        self._size = (cdp.FIRST_WIDTH, cdp.FIRST_HEIGHT, 1)
        try:
            if touch:
                self.browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.set_viewport(*self._size)
        except BrowserError:
            self.browser.close()
            raise

    def _evaluate_json(self, script, await_promise):
        return self.browser.evaluate(script, await_promise)

    def _navigate(self, url):
        self.browser.call("Page.navigate", {"url": url})

    def set_viewport(self, width, height, ratio=1):
        # As a phone or tablet lays a page out (its viewport tag counts)
        # when touch is asked for; as a desktop's window otherwise.
        self._size = (width, height, ratio)
        self.browser.call("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": self.touch})

    def screenshot(self):
        metrics = self.browser.call("Page.getLayoutMetrics")["cssVisualViewport"]
        return self.browser.screenshot(0, 0, metrics["clientWidth"], metrics["clientHeight"])

    def perform(self, sources):
        """Plays the sequences tick by tick, each as DevTools input events."""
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
            self.browser.call("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": action["x"], "y": action["y"], "deltaX": action["deltaX"],
                "deltaY": action["deltaY"], "button": "none", "buttons": 0})
        elif source["parameters"]["pointerType"] == "touch":
            if kind == "pointerMove":
                state["at"] = (action["x"], action["y"])
            if kind == "pointerDown" or (kind == "pointerMove" and state.get("down")):
                state["down"] = True
                x, y = state["at"]
                self.browser.call("Input.dispatchTouchEvent", {
                    "type": "touchStart" if kind == "pointerDown" else "touchMove",
                    "touchPoints": [{"x": x, "y": y, "id": 1}]})
            elif kind == "pointerUp":
                state["down"] = False
                self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            if kind == "pointerMove":
                state["at"] = (action["x"], action["y"])
            x, y = state.get("at", (0, 0))
            down = kind == "pointerDown" or (kind == "pointerMove" and state.get("down"))
            state["down"] = down
            self.browser.call("Input.dispatchMouseEvent", {
                "type": {"pointerMove": "mouseMoved", "pointerDown": "mousePressed",
                         "pointerUp": "mouseReleased"}[kind],
                "x": x, "y": y, "button": "none" if kind == "pointerMove" else "left",
                "buttons": 1 if down else 0, "clickCount": 1,
                "pointerType": source["parameters"]["pointerType"]})

    def _key(self, action, state):
        name = NAMES.get(action["value"], action["value"])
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
        self.browser.call("Input.dispatchKeyEvent", params)

    def close(self):
        self.browser.close()


def scratch_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def remove_folder(folder):
    shutil.rmtree(folder, ignore_errors=True)


def quiet_environment(folder):
    """The caller's environment with a home and caches of the browser's own."""
    environment = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        environment[name] = folder
    return environment

# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""What every browser session has, whatever its engine: the few calls the
page's tools and tests make (Session), the bounded wait they all go through,
the page's address, and input given as WebDriver action sequences.

This module imports none of the others in tools/web: each engine's module
(chromium.py, firefox.py, webkit.py) builds on it, and session.py, which
picks an engine, on them.

Input is given as WebDriver action sequences (pointer of type mouse, touch
or pen, key, wheel), built by the helpers below: the two WebDriver engines
hand them to the browser as they are, Chromium turns them into its own
input events.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.parse

# How long any wait for the browser may last: for an answer, an event, a page
# to start. Generous, since the machine may be loaded by other builds; a
# limit, not a delay: every wait ends as soon as what it waits for is there.
# VELUNOR_WAIT_LIMIT (seconds) sets another.
WAIT_LIMIT = float(os.environ.get("VELUNOR_WAIT_LIMIT") or 120)


class BrowserError(Exception):
    """The browser could not be started, or went away, or a command failed."""


class Unavailable(Exception):
    """The engine is not installed here; the message says what is missing."""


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


def cut_png(data, x, y, width, height):
    """PNG bytes of a part of a PNG picture (pixels; RGB)."""
    import io
    from PIL import Image
    box = tuple(int(round(value)) for value in (x, y, x + width, y + height))
    out = io.BytesIO()
    Image.open(io.BytesIO(data)).convert("RGB").crop(box).save(out, "PNG")
    return out.getvalue()


def page_url(path, query=""):
    url = "file://" + urllib.parse.quote(os.path.abspath(path))
    return url + ("?" + query if query else "")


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


# What the page's script tells once it has started, or why it cannot start;
# `leaving` marks a document the session navigates away from, so that it is
# not taken for the new one.
READY = """(() => {
    const root = document.documentElement;
    if (window.velunorLeaving || !root)
        return 'loading';
    if (root.dataset.ready === '1')
        return 'started';
    if (document.readyState !== 'complete')
        return 'loading';
    const note = document.getElementById('no-script');
    if (note)
        return 'failed: ' + note.textContent;
    return document.querySelector('meta[name="application-name"][content="Velunor"]') ? 'loading' : 'foreign';
})()"""


# What makes a page the scene driver's, run before its own script: a flag
# the page reads once as it starts, not listed among the window's
# properties, which no address can set.
DRIVEN_SCRIPT = ("Object.defineProperty(window, 'velunorDriver',"
                 " {value: true, enumerable: false, writable: false, configurable: false});")


class Session:
    """One browser with one page in it, whatever the engine.

        session.set_viewport(390, 844, 3)
        session.open(page_url(PAGE), driven=True)
        session.evaluate("velunor.scene()")
        session.perform([press("touch", x, y)])
        session.screenshot()            # PNG bytes of the viewport, device pixels

    Each engine gives _evaluate_json, _navigate, set_viewport, screenshot,
    perform and close."""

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

    def open(self, url, driven=False):
        """Loads the page and waits until its program has started. `driven`:
        as the scene driver's page, its clock held still and its language
        Czech until a script says otherwise. Only a script the session puts
        in the page before it loads makes it so (DRIVEN_SCRIPT): nothing in
        the address can. The choice holds for the pages (and frames) opened
        later, until another open() makes another."""
        try:
            self.evaluate("window.velunorLeaving = true")
        except BrowserError:
            pass
        if driven != self._driven:
            self._drive(driven)
            self._driven = driven
        target = self._driven_url(url) if driven else url
        self._navigate(target)
        self.wait_until_ready(target)

    # Whether the pages opened are the driver's (see open).
    _driven = False

    def _drive(self, on):
        """Puts DRIVEN_SCRIPT in every page and frame loaded from now on, or
        stops doing so."""
        raise NotImplementedError

    def _driven_url(self, url):
        """The address at which the page is opened as the driver's."""
        return url

    def wait_until_ready(self, url):
        def started():
            try:
                state = self.evaluate(READY)
            except BrowserError:
                return False  # between two documents
            if state.startswith("failed: "):
                raise BrowserError("the page could not start (%s): %s" % (state[len("failed: "):], url))
            if state == "foreign":
                raise BrowserError("not a Velunor page: %s" % url)
            return state == "started"
        wait_until(started, "the page did not start: %s" % url)

    def page_size(self):
        """The page's size at factor 1 as (width, height), as its script
        tells it (the main window, the labels' strip while they are on, the
        time bar); None if it tells none."""
        size = self.evaluate("(() => { const d = document.documentElement.dataset;"
                             " return d.width && d.height ? [+d.width, +d.height] : null; })()")
        return tuple(size) if size else None

    _fitted = None

    def fit(self, size):
        """Gives the viewport `size` (CSS pixels) at a pixel ratio of 1,
        unless it has it, and lays the page out again: the page at factor 1,
        as the driver's pictures are taken."""
        size = tuple(size)
        if size == self._fitted:
            return
        self.set_viewport(size[0], size[1], 1)
        self.evaluate("velunor.layout()")
        self._fitted = size

    def coarse(self):
        """Whether the page sees a coarse pointer, as on a touch screen."""
        return self.evaluate("matchMedia('(pointer: coarse)').matches")

    def key(self, name, shift=False):
        self.perform([keys([name], shift)])

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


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

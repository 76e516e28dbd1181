# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""WebKitGTK driven over classic WebDriver (HTTP, JSON): Debian's
WebKitWebDriver starts MiniBrowser in automation mode on an X display of
its own (Xvfb), standard library only.

MiniBrowser's window cannot be narrower than its tool bar (about 450 CSS
pixels): a narrower viewport is had by showing the page in a frame of
exactly that size at the window's top left, and running everything in the
frame. The device pixel ratio is GTK's scale (GDK_SCALE), fixed when the
browser starts.
"""

import base64
import http.client
import json
import os
import shutil
import socket
import subprocess
import urllib.parse

import base

BROWSER_FOLDERS = ("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1", "/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1",
                   "/usr/libexec/webkit2gtk-4.1")
# The screen, in device pixels: room for a tablet's window at ratio 3.
SCREEN = "3400x4400x24"


def find_driver():
    return os.environ.get("VELUNOR_WEBKIT_DRIVER") or shutil.which("WebKitWebDriver")


def find_minibrowser():
    named = os.environ.get("VELUNOR_MINIBROWSER")
    if named:
        return named
    for folder in BROWSER_FOLDERS:
        path = os.path.join(folder, "MiniBrowser")
        if os.access(path, os.X_OK):
            return path
    return None


def missing():
    """None when WebKitGTK can be run here, else the packages missing."""
    gone = [package for package, found in (("webkit2gtk-driver", find_driver() and find_minibrowser()),
                                           ("xvfb", shutil.which("Xvfb"))) if not found]
    return " and ".join(gone) or None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebKitSession(base.Session):
    engine = "webkit"
    # WebKitGTK's automation presses a touch pointer as a mouse (the page is
    # told pointerType "mouse"), and a pen down without ever letting it go
    # (no pointerup): the mouse is all it presses with as a user would.
    pointer_kinds = ("mouse",)

    def __init__(self, touch=False, ratio=1, environment=None):
        if missing():
            raise base.Unavailable(missing())
        self.touch = touch
        self.ratio = ratio
        self._folder = base.scratch_folder("velunor-webkit-")
        self._processes = []
        self._id = None
        self._frame = None      # (width, height) of the frame the page is shown in, if any
        self._url = None
        more = environment or {}
        environment = base.quiet_environment(self._folder)
        environment.update(GDK_SCALE=str(int(ratio)), GDK_BACKEND="x11", NO_AT_BRIDGE="1", **more)
        try:
            environment["DISPLAY"] = self._start_display()
            self._port = free_port()
            with open(os.path.join(self._folder, "driver.log"), "wb") as log:
                self._processes.append(subprocess.Popen(
                    [find_driver(), "--port=%d" % self._port], stdin=subprocess.DEVNULL, stdout=log,
                    stderr=log, cwd=self._folder, env=environment))
            base.wait_until(self._listening, "WebKitWebDriver did not start")
            answer = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": find_minibrowser(), "args": ["--automation"]}}}})
            self._id = answer["sessionId"]
            self._request("POST", self._path("/timeouts"), {"script": int(base.WAIT_LIMIT * 1000)})
        except (base.BrowserError, OSError) as error:
            self.close()
            raise base.BrowserError("cannot start WebKitGTK: %s" % error)

    def _start_display(self):
        """An Xvfb of this session's own; its display, once it is up."""
        number = os.path.join(self._folder, "display")
        with open(number, "wb") as out:
            self._processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten", "tcp"],
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL))

        def shown():
            if self._processes[0].poll() is not None:
                raise base.BrowserError("Xvfb ended at once")
            with open(number) as source:
                text = source.read()
            return text.endswith("\n") and ":" + text.strip()
        return base.wait_until(shown, "Xvfb did not start")

    def _listening(self):
        if self._processes[-1].poll() is not None:
            raise base.BrowserError("WebKitWebDriver ended at once")
        try:
            return self._request("GET", "/status").get("ready")
        except (OSError, base.BrowserError):
            return False

    def _path(self, tail):
        return "/session/%s%s" % (self._id, tail)

    def _request(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self._port, timeout=base.WAIT_LIMIT)
        try:
            connection.request(method, path, json.dumps(body) if body is not None else None,
                               {"Content-Type": "application/json; charset=utf-8"})
            response = connection.getresponse()
            answer = json.loads(response.read() or b"{}")
        except (OSError, http.client.HTTPException, ValueError) as error:
            raise base.BrowserError("%s %s: %s" % (method, path, error))
        finally:
            connection.close()
        value = answer.get("value") if isinstance(answer, dict) else None
        if response.status != 200:
            message = value.get("message") if isinstance(value, dict) else answer
            error = value.get("error") if isinstance(value, dict) else response.status
            raise base.BrowserError("%s %s: %s: %s" % (method, path.replace(self._path(""), ""), error, message))
        return value

    def _evaluate_json(self, script, await_promise):
        if await_promise:
            return self._request("POST", self._path("/execute/async"), {
                "script": "const done = arguments[0]; %s.then(done, (e) => done(JSON.stringify("
                          "{velunorError: String(e)})));" % script, "args": []})
        return self._request("POST", self._path("/execute/sync"), {"script": "return " + script, "args": []})

    def _navigate(self, url):
        self._url = url
        if self._frame:
            # The page in a frame of the viewport's size at the top left.
            holder = os.path.join(self._folder, "frame.html")
            with open(holder, "w") as out:
                out.write('<!doctype html><html><body style="margin:0;overflow:hidden">'
                          '<iframe src="%s" style="position:absolute;left:0;top:0;border:0;width:%dpx;'
                          'height:%dpx" allow="fullscreen"></iframe></body></html>'
                          % (url.replace('"', "%22"), *self._frame))
            self._request("POST", self._path("/frame"), {"id": None})
            self._request("POST", self._path("/url"), {"url": "file://" + urllib.parse.quote(holder)
                                                       + "?" + base64.b16encode(os.urandom(4)).decode()})
            self._request("POST", self._path("/frame"), {"id": 0})
        else:
            self._request("POST", self._path("/frame"), {"id": None})
            self._request("POST", self._path("/url"), {"url": url})

    # Classic WebDriver runs no script before a page's own: the driver's page
    # is a copy of the page with DRIVEN_SCRIPT first in its head, in the
    # session's folder.
    def _drive(self, on):
        pass

    def _driven_url(self, url):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "file":
            raise base.BrowserError("the driver's page is opened from a file, not %s" % url)
        source = urllib.parse.unquote(parts.path)
        copy = os.path.join(self._folder, "driven", os.path.basename(source))
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        try:
            with open(source, "rb") as page:
                text = page.read()
        except OSError as error:
            raise base.BrowserError("cannot read %s: %s" % (source, error.strerror))
        head = text.find(b"<head>")
        if head < 0:
            raise base.BrowserError("not a page with a head: %s" % source)
        head += len(b"<head>")
        with open(copy, "wb") as out:
            out.write(text[:head] + b"<script>" + base.DRIVEN_SCRIPT.encode() + b"</script>" + text[head:])
        return urllib.parse.urlunsplit(("file", "", urllib.parse.quote(copy), parts.query, parts.fragment))

    def set_viewport(self, width, height, ratio=None):
        """The viewport's size in CSS pixels: the window's, or a frame's where
        the window cannot be so narrow. The ratio is the one the browser
        started with (see WebKitSession)."""
        if ratio is not None and ratio != self.ratio:
            raise base.BrowserError("WebKitGTK takes its pixel ratio at start (%g, not %g)" % (self.ratio, ratio))
        self._request("POST", self._path("/frame"), {"id": None})
        rect = {"x": 0, "y": 0, "width": width, "height": height}
        inner = None
        for _ in range(3):
            self._request("POST", self._path("/window/rect"), rect)
            outer = self._request("GET", self._path("/window/rect"))
            inner = self._request("POST", self._path("/execute/sync"),
                                  {"script": "return [innerWidth, innerHeight]", "args": []})
            if inner == [width, height]:
                break
            rect = {"x": 0, "y": 0, "width": outer["width"] + width - inner[0],
                    "height": outer["height"] + height - inner[1]}
        before, self._frame = self._frame, None if inner == [width, height] else (width, height)
        if self._frame and (inner[0] < width or inner[1] < height):
            raise base.BrowserError("no room for a viewport of %dx%d (%s)" % (width, height, inner))
        if self._url and (before or self._frame):
            # The page shown again, in its frame or without one.
            self._navigate(self._url)
            self.wait_until_ready(self._url)

    def screenshot(self, x=None, y=None, width=None, height=None):
        """The viewport (or the frame standing for it), in device pixels,
        once the browser has drawn the page as it now stands: WebKitGTK's
        screenshot may otherwise show the frame before. A part of it (CSS
        pixels) is cut from the whole (with PIL: python3-pil)."""
        whole = self._screenshot()
        if x is None:
            return whole
        return base.cut_png(whole, x * self.ratio, y * self.ratio, width * self.ratio, height * self.ratio)

    def _screenshot(self):
        self.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))", await_promise=True)
        if self._frame:
            self._request("POST", self._path("/frame"), {"id": None})
            try:
                frame = self._request("POST", self._path("/element"),
                                      {"using": "css selector", "value": "iframe"})
                element = list(frame.values())[0]
                return base64.b64decode(self._request("GET", self._path("/element/%s/screenshot" % element)))
            finally:
                self._request("POST", self._path("/frame"), {"id": 0})
        return base64.b64decode(self._request("GET", self._path("/screenshot")))

    def perform(self, sources):
        self._request("POST", self._path("/actions"), {"actions": sources})
        self._request("DELETE", self._path("/actions"))

    def close(self):
        try:
            if self._id:
                try:
                    self._request("DELETE", self._path(""))
                except base.BrowserError:
                    pass
                self._id = None
        finally:
            for process in reversed(self._processes):
                base.end_process(process)
            self._processes = []
            base.remove_folder(self._folder)

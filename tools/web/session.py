# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""One browser session, whatever the engine: the way the page's tests reach
a browser. Chromium (DevTools protocol, chromium.py), Firefox (WebDriver
BiDi, firefox.py) and WebKitGTK (classic WebDriver, webkit.py) answer the
same few calls of base.Session.

    session = open_session("firefox", touch=True)
    session.set_viewport(390, 844, 3)
    session.open(page_url(PAGE), driven=True)  # the driver's page
    session.evaluate("velunor.scene()")
    session.perform([press("touch", x, y)])
    session.screenshot()            # PNG bytes of the viewport, device pixels

The layers: base.py below, one module for each engine on it, and this one
on top; none imports one that imports it back. What base.py gives the tests
(the wait, the page's address, the input actions) is named here too, so that
a test needs this module alone.
"""

import chromium
import webkit
# (firefox is imported where it is asked for: it needs websocket-client,
# which Chromium and WebKitGTK do without.)
# For the tests, from here.
from base import (BrowserError, Unavailable, drag, keys, page_url, pointer, press, remove_folder,  # noqa: F401
                  scratch_folder, wait_until, wheel)

ENGINES = ("chromium", "firefox", "webkit")


def open_session(engine, touch=False, ratio=1, **options):
    """A started browser of that engine. `touch`: as on a touch screen (a
    coarse pointer), where the engine can be told so; `ratio`: the device
    pixel ratio the browser starts with (WebKitGTK takes it only at start).
    `options`: the engine's own (Chromium's: width, height, arguments; see
    chromium.ChromiumSession; Firefox's: preferences, more of its profile's;
    WebKitGTK's: environment, more of the browser's environment)."""
    if engine == "chromium":
        return chromium.ChromiumSession(touch, ratio, **options)
    if engine == "firefox":
        import firefox
        return firefox.FirefoxSession(touch, **options)
    if engine == "webkit":
        return webkit.WebKitSession(touch, ratio, **options)
    raise ValueError("no such engine: %s" % engine)


def find(engine):
    """None when the engine can be run here, else what is missing."""
    if engine == "chromium":
        return None if chromium.find_browser() else "chromium"
    if engine == "firefox":
        try:
            import firefox
        except ImportError:
            return "python3-websocket"
        return None if firefox.find_firefox() else "firefox-esr"
    if engine == "webkit":
        return webkit.missing()
    return "an engine named %s" % engine


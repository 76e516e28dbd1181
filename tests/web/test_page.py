#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""What only the page has, tested in headless Chromium over the DevTools
protocol (the Chromium of tools/web/session.py, and its own commands):
input through real browser events (mouse, touch, pen, keys), the modal
close-up, scaling to the browser window, working offline from a file, what
screen readers are told, and the time controls.

    test_page.py PAGE SUITE     (SUITE: Input, Dialog, Scaling, Offline,
                                 Accessibility, TimeControls, Labels,
                                 Language, Devices, Print)

The scene's clock is held still (the page opened as the driver opens it),
except in TimeControls and Language, which run it on the browser's virtual
time: no test waits for real time. The browser asks for Czech, as in the
classroom, unless a test says otherwise. Exits 77 (skipped) when Chromium is missing.
"""

import base64
import http.server
import os
import re
import shutil
import subprocess
import sys
import threading
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
sys.path.insert(0, os.path.join(ROOT, "src", "core", "texts"))

import make_table  # noqa: E402
import session  # noqa: E402
import support  # noqa: E402
from support import RED_ARROW_SHOWN  # noqa: E402

PAGE = None

# The main window's controls, in its client area.
READOUT = (57, 390, 125, 19)
SELECTOR = (32, 417, 121, 17)
BUTTON = (56, 459, 75, 25)
LETTERS = ((32, 8, 40, 42), (768, 8, 40, 42))
SKY_BLUE = (166, 202, 240)


def contrast(a, b):
    def luminance(colour):
        def linear(value):
            v = value / 255
            return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
        r, g, b_ = (linear(c) for c in colour[:3])
        return 0.2126 * r + 0.7152 * g + 0.0722 * b_
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ask_for_languages(browser, accept_language):
    """Sets the languages the browser asks for (navigator.languages), as its
    user would, for the pages opened from now on."""
    agent = browser.call("Browser.getVersion", session=False)["userAgent"]
    browser.call("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": accept_language})


class PageTest(unittest.TestCase):
    """A fresh browser with the page loaded as the driver's, its clock held
    still (unless `driven` is off)."""

    query = ""
    driven = True
    size = (None, None, 1.0)  # the page's own size
    accept_language = "cs-CZ,cs"
    browser_arguments = ()

    def setUp(self):
        width, height, scale = self.size
        self.browser = session.open_session("chromium", ratio=scale, width=width, height=height,
                                            arguments=self.browser_arguments)
        self.addCleanup(self.browser.close)
        ask_for_languages(self.browser, self.accept_language)
        self.browser.open(session.page_url(PAGE, self.query), self.driven)

    def js(self, expression):
        return self.browser.evaluate(expression)

    def scene(self):
        return self.js("velunor.scene()")

    def run_line(self, line):
        answer = self.js("velunor.runLine(%r)" % base64.b64encode(line.encode()).decode())
        self.assertEqual(answer["result"], 0, line)
        return base64.b64decode(answer["text"]).decode()

    def box(self, selector):
        return self.js("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                       " return {x: r.left, y: r.top, width: r.width, height: r.height}; })()" % selector)

    def at(self, selector, fx, fy):
        """A point in the element, as fractions of its size."""
        box = self.box(selector)
        return box["x"] + box["width"] * fx, box["y"] + box["height"] * fy

    def selector_point(self, x):
        """The point x program pixels from the selector's left, in its middle row."""
        return self.at("#selector", (x + 0.5) / 121, 0.5)

    # ---- real input events ----

    # Each event as a command (method, params), to send at once or together
    # with others (Browser.call_together).

    @staticmethod
    def mouse_event(kind, x, y, buttons=1, pointer="mouse", **extra):
        params = {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                  "buttons": buttons, "clickCount": 1, "pointerType": pointer}
        params.update(extra)
        return "Input.dispatchMouseEvent", params

    def mouse(self, kind, x, y, buttons=1, pointer="mouse", **extra):
        self.browser.call(*self.mouse_event(kind, x, y, buttons, pointer, **extra))

    def click_events(self, x, y, pointer="mouse"):
        return [self.mouse_event("mouseMoved", x, y, buttons=0, pointer=pointer),
                self.mouse_event("mousePressed", x, y, pointer=pointer),
                self.mouse_event("mouseReleased", x, y, buttons=0, pointer=pointer)]

    def click(self, x, y, pointer="mouse"):
        for command in self.click_events(x, y, pointer):
            self.browser.call(*command)

    @staticmethod
    def touch_event(kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        return "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points}

    def touch(self, kind, x=None, y=None):
        self.browser.call(*self.touch_event(kind, x, y))

    def tap_events(self, x, y):
        return [self.touch_event("touchStart", x, y), self.touch_event("touchEnd")]

    def tap(self, x, y):
        for command in self.tap_events(x, y):
            self.browser.call(*command)

    KEY_CODES = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "PageUp": 33,
                 "PageDown": 34, "Home": 36, "End": 35, "Escape": 27, "Tab": 9, " ": 32, "Enter": 13,
                 "p": 80, "k": 75, "i": 73, "z": 90, ".": 190, ",": 188, "l": 76}

    def key_events(self, key):
        code = self.KEY_CODES[key]
        text = key if len(key) == 1 else ("\r" if key == "Enter" else "")
        common = {"key": key, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code,
                  "code": {" ": "Space", ".": "Period", ",": "Comma"}.get(
                      key, "Key" + key.upper() if len(key) == 1 else key)}
        return [("Input.dispatchKeyEvent", dict(common, type="keyDown" if text else "rawKeyDown", text=text)),
                ("Input.dispatchKeyEvent", dict(common, type="keyUp"))]

    def key(self, key, shift=False):
        """A key pressed and let go; with `shift`, as with Shift held (a
        capital letter without it is a capital typed with Caps Lock on)."""
        for method, params in self.key_events(key.lower() if len(key) == 1 else key):
            if len(key) == 1:
                params = dict(params, key=key, text=key if params.get("text") else "")
            self.browser.call(method, dict(params, modifiers=8) if shift else params)

    def focused(self):
        return self.js("document.activeElement && document.activeElement.id")

    # ---- pictures ----

    def screenshot(self, box=None):
        """Device pixels of the page (or of a CSS box) as a support.Picture."""
        if box is None:
            metrics = self.browser.call("Page.getLayoutMetrics")["cssVisualViewport"]
            box = {"x": 0, "y": 0, "width": metrics["clientWidth"], "height": metrics["clientHeight"]}
        return support.Picture(self.browser.screenshot(box["x"], box["y"], box["width"], box["height"]))


class Input(PageTest):
    def test_mouse_on_arrows_track_thumb_and_wheel(self):
        steps = [
            ("right arrow", lambda: self.click(*self.selector_point(112)), 1),
            ("track right of the thumb", lambda: self.click(*self.selector_point(95)), 2),
            ("left arrow", lambda: self.click(*self.selector_point(5)), 1),
            ("track left of the thumb", lambda: self.click(*self.selector_point(19)), 0),
            ("left arrow at 0", lambda: self.click(*self.selector_point(5)), 0),
            ("wheel down", lambda: self.mouse("mouseWheel", *self.selector_point(60), buttons=0, deltaX=0,
                                              deltaY=120), 1),
            ("wheel up", lambda: self.mouse("mouseWheel", *self.selector_point(60), buttons=0, deltaX=0,
                                            deltaY=-120), 0),
        ]
        for what, act, position in steps:
            act()
            self.assertEqual(self.scene()["position"], position, what)
        self.assertEqual(self.focused(), "selector")

    def test_dragging_the_thumb_sets_the_position_as_it_goes(self):
        # The thumb at 0 lies over x 17..33; it is grabbed 4 px into it.
        self.mouse("mouseMoved", *self.selector_point(21), buttons=0)
        self.mouse("mousePressed", *self.selector_point(21))
        seen = []
        for x in (33, 44, 56, 68, 80, 92, 140, 50, -20):
            self.mouse("mouseMoved", *self.selector_point(x))
            seen.append(self.scene()["position"])
        self.mouse("mouseReleased", *self.selector_point(-20), buttons=0)
        # Thumb places 0, 23, 47, 70 px into the groove; the nearest wins.
        self.assertEqual(seen, [1, 1, 2, 2, 3, 3, 3, 1, 0])

    def test_keys_on_the_selector(self):
        self.assertEqual(self.focused(), "selector", "the selector has the focus from the start")
        for key, position in [("End", 3), ("ArrowLeft", 2), ("ArrowUp", 1), ("Home", 0), ("ArrowRight", 1),
                              ("ArrowDown", 2), ("PageUp", 1), ("PageDown", 2), ("PageDown", 3),
                              ("ArrowRight", 3)]:
            self.key(key)
            self.assertEqual(self.scene()["position"], position, key)

    def test_touch_and_pen(self):
        self.tap(*self.selector_point(112))
        self.assertEqual(self.scene()["position"], 1, "tap on the right arrow")
        self.tap(*self.selector_point(95))
        self.assertEqual(self.scene()["position"], 2, "tap on the track")
        # Drag the thumb (at 2: x 64..80) back to the start with a finger.
        self.touch("touchStart", *self.selector_point(70))
        for x in (60, 40, 20, 0):
            self.touch("touchMove", *self.selector_point(x))
        self.touch("touchEnd")
        self.assertEqual(self.scene()["position"], 0, "thumb dragged by touch")
        self.click(*self.selector_point(112), pointer="pen")
        self.assertEqual(self.scene()["position"], 1, "pen on the right arrow")
        self.key("End")
        self.tap(*self.at("#detail", 0.5, 0.5))
        self.assertTrue(self.scene()["detailShown"], "tap on Detail")

    def test_a_sideways_swipe_stays_on_the_page(self):
        """A finger swiped 500 px sideways over the picture, either way, with
        the close-up open or not, takes the tab neither back nor forward in
        its history. On a plain page the same swipe goes back."""
        def place():
            """Where the tab is in its history, and the navigations begun since last asked."""
            history = self.browser.call("Page.getNavigationHistory")
            begun = [event["method"] for event in self.browser.events
                     if event["method"] in ("Page.frameRequestedNavigation", "Page.frameStartedNavigating")]
            self.browser.events.clear()
            return history["currentIndex"], history["entries"][history["currentIndex"]]["url"], begun

        def swipe(x, y, dx):
            self.touch("touchStart", x, y)
            for i in range(1, 11):
                self.touch("touchMove", x + dx * i / 10, y)
            self.touch("touchEnd")
            # The page has handled it and drawn twice; the browser has had
            # its say on the gesture.
            self.browser.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))",
                                  await_promise=True)
            return place()

        index, url, _ = place()
        # A plain page after this one, so that there is somewhere to go
        # either way; on it the swipe goes back here.
        self.browser.call("Page.navigate", {"url": "data:text/html,<title>after</title><p>after"})
        self.browser.wait_for_event("Page.loadEventFired")
        self.assertTrue(swipe(150, 150, 500)[2], "a swipe back on a plain page")
        self.browser.wait_until_ready(url)
        self.assertEqual(place()[:2], (index, url))
        for shown in (False, True):
            if shown:
                self.key("End")
                self.click(*self.at("#detail", 0.5, 0.5))
            # (Across the close-up as far as the window reaches.)
            places = [("band diagram", self.at("#band", 0.15, 0.5), self.at("#band", 0.8, 0.5), 500)]
            if shown:
                places.append(("close-up", self.at("#detail-canvas", 0.1, 0.5), self.at("#detail-canvas", 0.9, 0.5),
                               400))
            for what, left, right, length in places:
                for direction, start, dx in (("right", left, length), ("left", right, -length)):
                    where = "%s swiped %s, close-up %s" % (what, direction, "open" if shown else "closed")
                    self.assertEqual(swipe(*start, dx), (index, url, []), where)
                    self.assertEqual(self.scene()["detailShown"], shown, where)

    def test_tab_and_keys_open_detail_at_9v_only(self):
        self.key("Tab")
        self.assertNotEqual(self.focused(), "detail", "a disabled button takes no focus")
        self.js("document.getElementById('selector').focus()")
        self.key("End")
        self.key("Tab")
        self.assertEqual(self.focused(), "detail")
        self.key(" ")
        self.assertTrue(self.scene()["detailShown"])


class Dialog(PageTest):
    # What in the page takes input, outside the dialog and the time bar (the
    # legend's symbols beside their names, when the strip is text, are words).
    LIVE_OUTSIDE = """(() => {
        const dialog = document.getElementById('detail-dialog'), bar = document.getElementById('timebar');
        return [...document.querySelectorAll('button, [tabindex], canvas:not(.legend-symbol), [role]')]
            .filter((e) => !dialog.contains(e) && !bar.contains(e) && !e.closest('[inert], [hidden]'))
            .map((e) => e.id || e.tagName);
    })()"""

    def open_detail(self):
        self.key("End")
        self.click(*self.at("#detail", 0.5, 0.5))
        self.assertTrue(self.scene()["detailShown"])
        # Modal for all of the page but the time bar, and said to be so.
        self.assertTrue(self.js("document.getElementById('detail-dialog').open"))
        self.assertEqual(self.js("document.getElementById('detail-dialog').getAttribute('aria-modal')"), "true")
        self.assertEqual(self.js(self.LIVE_OUTSIDE), [])

    def dialog_open(self):
        return self.js("document.getElementById('detail-dialog').open")

    def test_the_main_window_takes_no_input_while_detail_is_open(self):
        self.open_detail()
        self.click(*self.selector_point(5))
        self.js("document.getElementById('selector').focus()")
        self.key("Home")
        self.mouse("mouseWheel", *self.selector_point(60), buttons=0, deltaX=0, deltaY=-120)
        self.assertEqual(self.scene()["position"], 3)
        self.assertTrue(self.scene()["detailShown"])
        # The main window goes on animating behind it.
        before = self.run_line("dump")
        self.run_line("tick")
        self.assertNotEqual(self.run_line("dump"), before)

    def test_escape_and_the_close_button_close_it(self):
        for close in (lambda: self.key("Escape"), lambda: self.click(*self.at("#detail-close", 0.5, 0.5)),
                      # A close request of the browser's own (a phone's back button).
                      lambda: self.js("document.getElementById('detail-dialog').requestClose()")):
            self.open_detail()
            close()
            scene = self.scene()
            self.assertFalse(scene["detailShown"])
            self.assertFalse(self.js("document.getElementById('detail-dialog').open"))
            self.assertEqual(self.focused(), "detail", "the focus goes back to the button")
            self.click(*self.selector_point(5))
            self.assertEqual(self.scene()["position"], 2, "the main window takes input again")

    def test_closed_and_opened_again_at_once_it_stays_open(self):
        """Closed and opened again before the browser's event loop turns:
        the close event the browser queued for the closing arrives with the
        close-up open again, and changes nothing."""
        self.open_detail()
        # Counts the dialog's closings and its close events; `settle` waits
        # until every closing's event has come.
        self.js("""(() => {
            const dialog = document.getElementById('detail-dialog');
            window.closings = {closed: 0, events: 0};
            new MutationObserver((records) => {
                closings.closed += records.filter((record) => record.oldValue !== null).length;
            }).observe(dialog, {attributeFilter: ['open'], attributeOldValue: true});
            dialog.addEventListener('close', () => ++closings.events);
        })()""")
        settle = """new Promise((resolve) => {
            const dialog = document.getElementById('detail-dialog');
            const check = () => {
                if (closings.events >= closings.closed)
                    resolve(closings.events);
                else
                    dialog.addEventListener('close', check, {once: true});
            };
            check();
        })"""
        close = self.at("#detail-close", 0.5, 0.5)
        detail = self.at("#detail", 0.5, 0.5)
        together = self.browser.call_together
        ways = [
            ("two driver lines in one script call",
             lambda: self.js("velunor.runLine(btoa('detail close')), velunor.runLine(btoa('detail open'))")),
            ("× and Detail clicked in one script call",
             lambda: self.js("document.getElementById('detail-close').click(),"
                             " document.getElementById('detail').click()")),
            ("Escape and Space", lambda: together(self.key_events("Escape") + self.key_events(" "))),
            ("× and Detail clicked", lambda: together(self.click_events(*close) + self.click_events(*detail))),
            ("× and Detail tapped", lambda: together(self.tap_events(*close) + self.tap_events(*detail))),
            ("× and Detail with a pen", lambda: together(self.click_events(*close, pointer="pen")
                                                        + self.click_events(*detail, pointer="pen"))),
        ]
        events = 0
        for what, act in ways:
            for turn in range(10):
                where = "%s, round %d" % (what, turn + 1)
                act()
                seen = self.browser.evaluate(settle, await_promise=True)
                self.assertGreater(seen, events, where + ": it was closed")
                events = seen
                self.assertTrue(self.scene()["detailShown"], where)
                self.assertTrue(self.dialog_open(), where)
                self.assertEqual(self.js(self.LIVE_OUTSIDE), [], where)

    def test_the_time_bar_works_while_detail_is_open_and_nothing_else(self):
        """The time bar and the full-screen button answer mouse, finger and
        pen with the close-up open; the selector, "Detail" and the picture
        do not, and the close-up stays open."""
        self.open_detail()

        def electron():
            return support.entry(self.run_line("dump"), support.ELECTRON)

        def full_screen(expected):
            # Whether the page is in full screen once the browser has done
            # what it was asked: at its change, or after a few frames.
            return self.browser.evaluate("""new Promise((resolve) => {
                let frames = 0;
                const check = () => {
                    if (!!document.fullscreenElement === %s || ++frames > 30)
                        resolve(!!document.fullscreenElement);
                    else
                        requestAnimationFrame(check);
                };
                check();
            })""" % ("true" if expected else "false"), await_promise=True)

        presses = [("mouse", self.click), ("touch", self.tap), ("pen", lambda x, y: self.click(x, y, pointer="pen"))]
        for pointer, press in presses:
            clock = self.js("velunor.clock()")
            press(*self.at("#play", 0.5, 0.5))
            self.assertEqual(self.js("velunor.clock().paused"), not clock["paused"], pointer + ": Pozastavit")
            before = electron()
            press(*self.at("#step", 0.5, 0.5))
            self.assertTrue(self.js("velunor.clock().paused"), pointer + ": Krok pauses")
            self.assertNotEqual(electron(), before, pointer + ": Krok steps the close-up")
            press(*self.at("#speed", 0.5, 0.5))
            self.assertEqual(self.js("velunor.clock().speed"), (clock["speed"] + 1) % 3, pointer + ": Rychlost")
            press(*self.at("#labels", 0.5, 0.5))
            self.assertEqual(self.scene()["labels"], pointer != "touch", pointer + ": Popisky")
            press(*self.at("#fullscreen", 0.5, 0.5))
            self.assertTrue(full_screen(True), pointer + ": into full screen")
            press(*self.at("#fullscreen", 0.5, 0.5))
            self.assertFalse(full_screen(False), pointer + ": out of full screen")

            before = self.run_line("dump")
            for what, (x, y) in [("selector's arrow", self.selector_point(5)),
                                 ("selector's track", self.selector_point(30)),
                                 ("Detail", self.at("#detail", 0.5, 0.5)),
                                 ("band diagram", self.at("#band", 0.3, 0.5)),
                                 ("circuit", self.at("#circuit", 0.5, 0.5))]:
                press(x, y)
                self.assertEqual(self.run_line("dump"), before, "%s on the %s" % (pointer, what))
                self.assertTrue(self.dialog_open(), "%s on the %s" % (pointer, what))
                self.assertNotIn(self.focused(), ("selector", "detail"), "%s on the %s" % (pointer, what))

        # The keyboard's focus goes round the close-up and the time bar (with
        # its language selector) only.
        reached = set()
        for _ in range(12):  # (once round all nine, from wherever the last press left it)
            self.key("Tab")
            reached.add(self.focused())
        self.assertTrue({"detail-close", "play"} <= reached, reached)
        self.assertTrue(reached <= {"detail-close", "play", "step-back", "step", "speed", "jump", "labels", "language",
                                    "fullscreen", ""}, reached)

    def test_the_bar_steps_back_and_jumps_in_the_close_up(self):
        """With the close-up open, the bar's step back, step, jump and pause
        answer mouse, finger and pen: the steps are the close-up's ticks, the
        jump stops before any sign of the impact (the new pair shows a step
        later, the red arrow a step after that), and running, a step back pauses
        first. Just after an input (opening it) there is nothing to step back
        to: the button says so and does nothing. (The ticks are the driver's,
        on the held clock.)"""
        self.open_detail()
        self.assertFalse(self.js("document.getElementById('jump').hidden"))
        back = self.at("#step-back", 0.5, 0.5)

        def close_up():
            return support.close_up(self.run_line("dump"))

        def arrow():
            return RED_ARROW_SHOWN in close_up()

        def back_disabled():
            return self.js("document.getElementById('step-back').getAttribute('aria-disabled')")

        presses = [("mouse", self.click), ("touch", self.tap), ("pen", lambda x, y: self.click(x, y, pointer="pen"))]
        for pointer, press in presses:
            self.assertFalse(self.js("velunor.clock().paused"), pointer)
            if pointer == "mouse":
                self.assertEqual(back_disabled(), "true")
                press(*back)
                self.assertFalse(self.js("velunor.clock().paused"), "a disabled step back does not pause")
            self.run_line("detail tick 5")
            self.assertEqual(back_disabled(), "false", pointer)
            running = close_up()
            press(*back)
            self.assertTrue(self.js("velunor.clock().paused"), pointer + ": running, Krok zpět pauses first")
            self.assertNotEqual(close_up(), running, pointer + ": Krok zpět")
            press(*self.at("#step", 0.5, 0.5))
            self.assertEqual(close_up(), running, pointer + ": Krok, forward to where it stood")
            press(*self.at("#jump", 0.5, 0.5))
            self.assertFalse(arrow(), pointer + ": Skok na srážku")
            press(*self.at("#step", 0.5, 0.5))
            self.assertFalse(arrow(), pointer + ": the next step shows the new pair, not yet the arrow")
            press(*self.at("#step", 0.5, 0.5))
            self.assertTrue(arrow(), pointer + ": the step after it the red arrow")
            press(*back)
            self.assertFalse(arrow(), pointer + ": and back before it")
            press(*self.at("#play", 0.5, 0.5))
            self.assertFalse(self.js("velunor.clock().paused"), pointer + ": Pokračovat")
            self.assertTrue(self.dialog_open(), pointer)
        self.key("Escape")
        self.assertTrue(self.js("document.getElementById('jump').hidden"), "the jump goes with the close-up")

    def test_the_dialog_lies_over_the_picture_at_its_scale(self):
        self.open_detail()
        dialog = self.box("#detail-canvas")
        main = self.box("#main-canvas")
        self.assertEqual((dialog["width"], dialog["height"]), (129, 337))
        self.assertTrue(main["x"] <= dialog["x"] and dialog["x"] + 129 <= main["x"] + main["width"])
        self.assertTrue(main["y"] <= dialog["y"] and dialog["y"] + 337 <= main["y"] + main["height"])


    def test_enlarged_by_a_whole_factor_where_there_is_room_beside_the_junction(self):
        """In a tall window the close-up is drawn at the largest whole factor
        that fits above the time bar (2 here, the picture 1.1), clear of the
        junction's columns and of the time bar; where there is no such
        room it keeps the picture's scale."""
        for width, height, expected in [(900, 1400, 2), (1024, 768, 1024 / 816)]:
            where = "%dx%d" % (width, height)
            self.browser.resize(width, height, 1)
            self.js("velunor.layout()")
            self.open_detail()
            canvas, main, bar = self.box("#detail-canvas"), self.box("#main-canvas"), self.box("#timebar")
            self.assertAlmostEqual(canvas["width"], 129 * expected, delta=1, msg=where)
            dialog = self.box("#detail-dialog")
            self.assertLessEqual(dialog["y"] + dialog["height"], bar["y"] + 0.5, where)
            mark = self.js("velunor.page().lesson.regionMarks[3].bracket[0]")
            junction = main["x"] + mark["left"] * main["width"] / 816
            self.assertLessEqual(dialog["x"] + dialog["width"], junction + 0.5, where)
            self.key("Escape")


class Scaling(PageTest):
    """The picture fills the browser window: whole factors give exact blocks,
    other sizes come from the next whole factor, smoothly down."""

    def picture(self):
        box = self.box("#main-canvas")
        return box, self.screenshot(box)

    def reference(self):
        """The page's own picture at factor 1 on a density-1 screen."""
        self.browser.resize(*self.browser.page_size(), 1)
        self.js("velunor.layout()")
        return self.picture()[1]

    def outside_controls(self, x, y):
        return not any(left <= x < left + w and top <= y < top + h for left, top, w, h in (READOUT, SELECTOR, BUTTON) + LETTERS)

    def test_whole_factors_give_exact_blocks(self):
        for key in ("End", "Home"):
            self.key(key)
            one = self.reference()
            for width, height, density, factor in [(1632, 1076, 1, 2), (816, 538, 2, 2), (2448, 1614, 1, 3)]:
                self.browser.resize(width, height, density)
                self.js("velunor.layout()")
                box, shown = self.picture()
                what = "%dx%d at density %g, %s" % (width, height, density, key)
                self.assertEqual((shown.width, shown.height), (816 * factor, 498 * factor), what)
                # Centred.
                self.assertAlmostEqual(box["x"] * 2 + box["width"], width, delta=1, msg=what)
                wrong = [(x, y) for y in range(0, 498, 1) for x in range(816)
                         if self.outside_controls(x, y)
                         and any(shown.pixel(factor * x + i, factor * y + j) != one.pixel(x, y)
                                 for i in range(factor) for j in range(factor))]
                self.assertEqual(wrong[:5], [], what)

    def test_between_whole_factors_lines_stay_even_and_sharp(self):
        """At 1.5, 1.25 (a density of 1.25) and 2.5 every line of the picture
        one to three pixels wide keeps its weight across (where
        nearest-neighbour would make a one-pixel line one or two device pixels
        wide by turns, a three-pixel one four or five) and a device pixel of
        full darkness (where smoothing straight from factor 1 would blur a
        one-pixel line)."""
        self.key("End")
        one = self.reference()

        def darkness(colour):
            return 1 - sum(colour) / 765

        def lines(pixel, length, rows):
            """Runs of 1 to 3 dark pixels in a row, light on both sides, the
            same in the rows above and below: (start, row, width)."""
            found = []
            for row in rows:
                x = 2
                while x < length - 6:
                    if darkness(pixel(x, row)) <= 0.6:
                        x += 1
                        continue
                    width = 1
                    while width < 4 and darkness(pixel(x + width, row)) > 0.6:
                        width += 1
                    if (width <= 3 and self.outside_controls(*pixel.place(x, row))
                            and all(darkness(pixel(x + i, row + d)) > 0.6 for i in range(width) for d in (-1, 1))
                            and all(darkness(pixel(x + side, row + d)) < 0.1
                                    for side in (-2, -1, width, width + 1) for d in (-1, 0, 1))):
                        found.append((x, row, width))
                    x += width
            return found

        class Along:
            """Pixels along rows (upright lines) or along columns (level ones)."""
            def __init__(self, picture, upright):
                self.picture, self.upright = picture, upright

            def place(self, along, across):
                return (along, across) if self.upright else (across, along)

            def __call__(self, along, across):
                return self.picture.pixel(*self.place(along, across))

        upright = lines(Along(one, True), 816, range(8, 490, 3))
        level = lines(Along(one, False), 498, range(8, 810, 3))
        self.assertGreater(len(upright), 50)
        self.assertGreater(len([width for _, _, width in level if width == 1]), 10)
        for width, height, density in [(1224, 807, 1), (816, 538, 1.25), (2040, 1345, 1)]:
            self.browser.resize(width, height, density)
            self.js("velunor.layout()")
            box, shown = self.picture()
            scale = shown.width / 816
            what = "%dx%d at density %g" % (width, height, density)
            self.assertNotEqual(scale, round(scale), what)
            for found, is_upright in ((upright, True), (level, False)):
                source, device = Along(one, is_upright), Along(shown, is_upright)
                for x, row, run in found:
                    across = int((row + 0.5) * scale)
                    weights = [darkness(device(i, across))
                               for i in range(int(x * scale) - 2, int((x + run) * scale) + 3)]
                    expected = scale * sum(darkness(source(x + i, row)) for i in range(run))
                    where = "%s: line of %d at %s" % (what, run, source.place(x, row))
                    self.assertAlmostEqual(sum(weights), expected, delta=0.45, msg=where)
                    self.assertGreater(max(weights), 0.9 * darkness(source(x, row)), where + " is blurred")

    # What the canvas shows now against the same canvas drawn whole (the
    # page laid out again draws every pixel): how many device pixels
    # differ, and where the first lies.
    REDRAWN_WHOLE = """((id) => {
        const c = document.getElementById(id);
        const read = () => c.getContext('2d').getImageData(0, 0, c.width, c.height).data.slice();
        const drawn = read();
        velunor.layout();
        const whole = read();
        if (drawn.length !== whole.length)
          return {count: -1};
        let count = 0, first = null;
        for (let i = 0; i < whole.length; i += 4) {
          if (drawn[i] !== whole[i] || drawn[i + 1] !== whole[i + 1] || drawn[i + 2] !== whole[i + 2]) {
            if (!count)
              first = [(i / 4) % c.width, Math.floor(i / 4 / c.width)];
            ++count;
          }
        }
        return {count, first, scale: c.width / (id === 'main-canvas' ? 816 : 129)};
      })('{ID}')"""

    def test_drawn_a_part_at_a_time_as_drawn_whole_between_whole_factors(self):
        """Between whole factors a device pixel is smoothed from the picture
        pixels around it, up to one to the left and above: what a tick
        redraws of the canvas reaches that far round what changed, so that
        no trail of a moving carrier stays behind. Over runs of ticks at
        9 V, in the main window and in the close-up, at 0.77, 1.25 (a
        window's and a density's), 1.4 and 1.5 device pixels a picture
        pixel, the canvas drawn a part at a time equals the canvas drawn
        whole. (The close-up is between whole factors at the 1.25s and 1.4;
        at 0.77 and 1.5 it has the room for a whole factor, 1 or 2, and
        takes it.)"""
        self.key("End")
        close_ups = 0
        # (Sizes at which the canvas's height, or the close-up's, is rounded
        # down to whole device pixels: there a device pixel's centre lies a
        # little further down the picture than the scale says, and the rows
        # below a change read it soonest.)
        for width, height, density in [(628, 420, 1), (816, 538, 1.25), (1021, 680, 1), (1141, 760, 1),
                                       (1223, 810, 1)]:
            what = "%dx%d at density %g" % (width, height, density)
            self.browser.resize(width, height, density)
            self.js("velunor.layout()")
            if self.scene()["detailShown"]:
                self.run_line("detail close")
            for run in range(3):
                for _ in range(7):
                    self.run_line("tick")
                found = self.js(self.REDRAWN_WHOLE.replace("{ID}", "main-canvas"))
                self.assertNotEqual(found["scale"], round(found["scale"]), what)
                self.assertEqual(found["count"], 0, "%s, main window, tick %d: %s" % (what, 7 * (run + 1), found))
            self.run_line("detail open")
            for run in range(4):
                for _ in range(8):
                    self.run_line("detail tick")
                for canvas in ("detail-canvas", "main-canvas"):
                    found = self.js(self.REDRAWN_WHOLE.replace("{ID}", canvas))
                    close_ups += canvas == "detail-canvas" and found["scale"] != round(found["scale"])
                    self.assertEqual(found["count"], 0, "%s, %s, close-up tick %d: %s"
                                     % (what, canvas, 8 * (run + 1), found))
        self.assertEqual(close_ups, 12, "the close-up between whole factors at 1.25 and 1.4")

    def test_a_canvas_past_what_a_browser_holds_is_drawn_at_the_largest_it_holds(self):
        """At a density of 4 on a window of 4200 x 2800 the picture is 16,800
        device pixels wide, past what a browser's canvas holds (16,384 a side,
        268 M pixels), where a canvas stays blank without a word: it is drawn
        at the largest size a canvas holds, shown at the window's size."""
        self.key("End")
        self.browser.resize(4200, 2800, 4)
        self.js("velunor.layout()")
        canvas = self.js("""(() => {
            const c = document.getElementById('main-canvas');
            const context = c.getContext('2d');
            const seen = new Set();
            let blank = 0;
            for (let y = 0.05; y < 1; y += 0.1)
              for (let x = 0.05; x < 1; x += 0.1) {
                const p = context.getImageData(Math.floor(x * c.width), Math.floor(y * c.height), 1, 1).data;
                blank += p[3] !== 255;
                seen.add(p.join());
              }
            const box = c.getBoundingClientRect();
            return {width: c.width, height: c.height, shown: [box.width, box.height], blank, colours: seen.size};
          })()""")
        self.assertLessEqual(max(canvas["width"], canvas["height"]), 16384)
        self.assertLessEqual(canvas["width"] * canvas["height"], 268435456)
        self.assertGreaterEqual(canvas["width"], 16300, "as large as a canvas holds")
        self.assertAlmostEqual(canvas["shown"][0], 4200, delta=1, msg="shown at the window's size")
        self.assertAlmostEqual(canvas["shown"][1], 4200 * 498 / 816, delta=1)
        self.assertEqual(canvas["blank"], 0)
        self.assertGreaterEqual(canvas["colours"], 3, "the picture, not one colour")
        # The picture's controls stand over it at the window's size.
        self.assertAlmostEqual(self.box("#selector")["width"], 121 * 4200 / 816, delta=1)

    def test_a_storm_of_resizes_leaves_no_memory_behind(self):
        """The program's memory holds a band of the canvas at a time, and
        nothing of a canvas that is gone: a storm of resizes, dense screens
        and large windows among them, leaves it as small as it was."""
        self.key("End")
        self.key("l")  # the strip's canvas as well
        before = self.js("velunor.memory()")
        for width, height, density in [(3840, 2160, 2), (1000, 700, 1.25), (2560, 1440, 3), (3000, 1900, 2),
                                       (1920, 1080, 1.5), (3840, 2160, 2.5), (816, 538, 1)] * 2:
            self.browser.resize(width, height, density)
            self.js("velunor.layout()")
        after = self.js("velunor.memory()")
        self.assertLessEqual(after["total"], max(before["total"], 32 << 20), (before, after))
        for window in ("main", "detail", "strip"):
            self.assertLessEqual(after[window], 2 << 20, (window, after))

    def test_the_strip_follows_a_capped_canvas(self):
        """With the labels on, the strip's picture is shown at the picture's
        width right below it, also where the picture's canvas is capped."""
        self.key("l")
        self.browser.resize(4200, 3300, 4)
        self.js("velunor.layout()")
        main, strip = self.box("#main-canvas"), self.box("#strip-canvas")
        self.assertLess(self.js("document.getElementById('main-canvas').width"), 4 * main["width"], "capped")
        self.assertAlmostEqual(strip["width"], main["width"], delta=0.5)
        self.assertAlmostEqual(strip["height"], main["width"] * 114 / 816, delta=1)
        self.assertAlmostEqual(strip["y"], main["y"] + main["height"], delta=0.5)
        self.assertAlmostEqual(self.box("#strip")["y"], strip["y"], delta=1)
        blank = self.js("""(() => {
            const c = document.getElementById('strip-canvas');
            const p = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let blank = 0;
            for (let i = 3; i < p.length; i += 4 * 997) blank += p[i] !== 255;
            return blank; })()""")
        self.assertEqual(blank, 0)

    def test_controls_and_text_scale_with_the_picture(self):
        self.browser.resize(1632, 1076, 1)
        self.js("velunor.layout()")
        main = self.box("#main-canvas")
        selector = self.box("#selector")
        self.assertEqual((selector["width"], selector["height"]), (242, 34))
        self.assertEqual((selector["x"] - main["x"], selector["y"] - main["y"]), (64, 834))
        self.key("End")
        self.click(*self.at("#detail", 0.5, 0.5))
        self.assertEqual(self.box("#detail-canvas")["width"], 258)


class Offline(unittest.TestCase):
    def watch(self, browser):
        browser.call("Network.enable")
        return lambda: [event["params"]["request"]["url"] for event in browser.events
                        if event["method"] == "Network.requestWillBeSent"]

    def test_from_a_file_with_the_network_off(self):
        self.assertLessEqual(os.path.getsize(PAGE), 1 << 20, "the page stays within 1 MiB")
        with session.open_session("chromium") as browser:
            ask_for_languages(browser, "cs")
            requests = self.watch(browser)
            browser.call("Network.emulateNetworkConditions",
                         {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            browser.open(session.page_url(PAGE))
            self.assertEqual(browser.evaluate("velunor.scene().caption"), "Napětí: 0V")
            self.assertEqual([url for url in requests() if not url.startswith("data:")], [session.page_url(PAGE)])

    def test_from_a_web_server_one_request_and_in_a_frame(self):
        folder, name = os.path.split(os.path.abspath(PAGE))
        seen = []
        frame = ('<!doctype html><html lang="cs"><title>Kurz</title><body>'
                 '<iframe src="%s" width="600" height="400" allow="fullscreen"></iframe>' % name).encode()

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                seen.append(self.path)

            def do_GET(self):
                if self.path != "/course.html":
                    return super().do_GET()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(frame)))
                self.end_headers()
                self.wfile.write(frame)

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            address = "http://127.0.0.1:%d/" % server.server_address[1]
            with session.open_session("chromium") as browser:
                ask_for_languages(browser, "cs")
                browser.open(address + name)
                self.assertEqual(browser.evaluate("velunor.scene().caption"), "Napětí: 0V")
                self.assertEqual([path for path in seen if path != "/favicon.ico"], ["/" + name])
                # Embedded in a course page: the picture fits the frame.
                browser.call("Page.navigate", {"url": address + "course.html"})
                inside = "document.querySelector('iframe').contentWindow"
                session.wait_until(lambda: browser.evaluate(
                    "(() => { try { return %s.document.documentElement.dataset.ready || ''; }"
                    " catch (e) { return ''; } })()" % inside) == "1", "the embedded page did not start")
                width = browser.evaluate(inside + ".document.getElementById('main-canvas').width")
                self.assertEqual(width, int(816 * min(600 / 816, 400 / 538)))
        finally:
            server.shutdown()


class Accessibility(PageTest):
    def tree(self):
        nodes = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        found = {}
        for node in nodes:
            if node.get("ignored"):
                continue
            role = node.get("role", {}).get("value")
            name = node.get("name", {}).get("value")
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            found.setdefault(role, []).append({"name": name, "value": node.get("value", {}).get("value"),
                                               "description": node.get("description", {}).get("value"),
                                               **props})
        return found

    def test_roles_names_and_values(self):
        self.assertEqual(self.js("document.documentElement.lang"), "cs")
        # The words and the size come from the program's table, in Czech.
        self.assertEqual(self.js("document.title"), "Velunor – lavinový jev v přechodu PN")
        self.assertEqual(self.browser.page_size(), (816, 538))
        self.assertEqual(self.js("[...document.querySelectorAll('#timebar button')].map(b => [b.textContent, b.title,"
                                 " b.getAttribute('aria-keyshortcuts')])"),
                         [["Pozastavit", "Pozastavit (P)", "P"], ["Krok zpět", "Krok zpět (Shift+K)", "Shift+K"],
                          ["Krok", "Krok (K)", "K"], ["Rychlost 1×", "Rychlost (Z)", "Z"],
                          ["Skok na srážku", "Skok na srážku (I)", "I"], ["Průvodce", "Průvodce", None],
                          ["Popisky", "Popisky (L)", "L"],
                          ["Celá obrazovka", "Celá obrazovka", None]])
        tree = self.tree()
        # Nothing to step back to yet; the jump is the close-up's; the speed
        # is named with its value.
        names = {node["name"]: node for node in tree["button"]}
        self.assertTrue(names["Krok zpět"].get("disabled"))
        self.assertNotIn("Skok na srážku", names)
        self.assertIn("Rychlost: 1×", names)
        slider = tree["slider"][0]
        self.assertEqual(slider["name"], "Napětí v závěrném směru")
        self.assertEqual((slider["value"], slider["valuemin"], slider["valuemax"]), (0, 0, 9))
        self.assertEqual(self.js("document.getElementById('selector').getAttribute('aria-valuetext')"), "0 V")
        self.assertTrue(slider["focused"])
        button = [node for node in tree["button"] if node["name"] == "Detail"][0]
        self.assertTrue(button["disabled"])
        pictures = {node["name"]: node["description"] for node in tree["image"]}
        self.assertIn("Nic se nepohybuje", pictures["Pásový diagram přechodu PN"])
        self.assertIn("0 V", pictures["Voltampérová charakteristika diody"])
        self.assertIn("Proud neteče", pictures["Obvod"])

        self.key("End")
        tree = self.tree()
        self.assertTrue({node["name"]: node for node in tree["button"]}["Krok zpět"].get("disabled"),
                        "nothing to step back to just after an input")
        self.assertEqual(tree["slider"][0]["value"], 9)
        self.assertEqual(self.js("document.getElementById('selector').getAttribute('aria-valuetext')"), "9 V")
        button = [node for node in tree["button"] if node["name"] == "Detail"][0]
        self.assertFalse(button.get("disabled", False))
        pictures = {node["name"]: node["description"] for node in tree["image"]}
        self.assertIn("lavinový průraz", pictures["Pásový diagram přechodu PN"])

        self.run_line("tick 2")
        self.assertFalse({node["name"]: node for node in self.tree()["button"]}["Krok zpět"].get("disabled", False),
                         "ticks to step back over")
        self.key("Tab")
        self.key("Enter")
        tree = self.tree()
        # Opening the close-up is an input: nothing to step back to again.
        self.assertTrue({node["name"]: node for node in tree["button"]}["Krok zpět"].get("disabled"))
        dialog = tree["dialog"][0]
        self.assertEqual(dialog["name"], "Detail")
        self.assertTrue(dialog["modal"])
        self.assertIn("Detail nárazové ionizace", [node["name"] for node in tree["image"]])
        # Of the main window only the time bar is left to reach.
        self.assertNotIn("slider", tree)
        self.assertEqual([node["name"] for node in tree["image"]], ["Detail nárazové ionizace"])
        self.assertEqual(sorted(node["name"] for node in tree["button"]),
                         ["Celá obrazovka", "Krok", "Krok zpět", "Popisky", "Pozastavit", "Rychlost: 1×", "Skok na srážku",
                          "Zavřít"])
        self.key("z")
        self.assertIn("Rychlost: ½×", [node["name"] for node in self.tree()["button"]])

    def test_controls_and_focus_stand_out(self):
        """Marks, edges and focus rings against what lies around them, measured
        on the page's pixels: at least 3 : 1."""
        def pixel(picture, x, y):
            return picture.pixel(x, y)

        for focused in (True, False):
            if not focused:
                self.js("document.activeElement.blur()")
            shot = self.screenshot(self.box("#main-canvas"))
            left, top, _, _ = SELECTOR
            edge = pixel(shot, left, top + 8)
            self.assertGreaterEqual(contrast(edge, SKY_BLUE), 3, "selector edge, focused=%s" % focused)
            track = pixel(shot, left + 60, top + 8)
            thumb = pixel(shot, left + 17 + 8, top + 8)
            arrow = pixel(shot, left + 9, top + 8)
            self.assertGreaterEqual(contrast(thumb, track), 3)
            self.assertGreaterEqual(contrast(arrow, pixel(shot, left + 13, top + 8)), 3)
            border = pixel(shot, BUTTON[0], BUTTON[1] + 12)
            self.assertGreaterEqual(contrast(border, SKY_BLUE), 3, "button edge")
        # The button's focus ring against its face.
        self.run_line("key End")
        self.js("document.getElementById('detail').focus()")
        shot = self.screenshot(self.box("#main-canvas"))
        ring = pixel(shot, BUTTON[0] + 5, BUTTON[1] + 12)
        face = pixel(shot, BUTTON[0] + 8, BUTTON[1] + 12)
        self.assertGreaterEqual(contrast(ring, face), 3, "button focus ring")


class TimeControls(PageTest):
    """The page's own clock, on the browser's virtual time."""

    driven = False

    def run_for(self, ms):
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": ms})
        self.browser.wait_for_event("Emulation.virtualTimeBudgetExpired")

    def setUp(self):
        super().setUp()
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def load(self, url, driven=False):
        """Opens another page, virtual time let run while it loads (at 0 V
        no timer is waiting), and held again."""
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "advance"})
        self.browser.open(url, driven)
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def phase(self):
        dump = self.run_line("dump")
        return [line for line in dump.splitlines() if line.startswith("Form1.FlowPhase")][0]

    def test_ticks_follow_the_clock_paused_stepped_and_slowed(self):
        self.key("End")
        self.run_for(150 * 5 + 10)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=5")
        self.key("p")
        self.assertEqual(self.js("document.querySelector('#time-state .words').textContent"), "pozastaveno")
        self.assertEqual(self.js("document.getElementById('play').textContent"), "Pokračovat")
        self.run_for(1500)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=5")
        self.key("k")
        self.assertEqual(self.phase(), "Form1.FlowPhase value=6")
        self.key("z")
        self.assertEqual(self.js("document.querySelector('#time-state .words').textContent"), "pozastaveno, rychlost ½×")
        self.key("p")
        self.run_for(300 * 2 + 10)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=0")
        self.key("z")
        self.key("z")
        self.assertEqual(self.js("document.querySelector('#time-state .words').textContent"), "")

    def test_time_keys_work_with_shift_and_caps_lock(self):
        """P and Z typed as capitals, with Shift held or with Caps Lock on
        (the browser then says 'P', 'Z'), do what p and z do; K with Caps
        Lock steps as k does, while Shift+K is the step back."""
        self.key("End")
        state = "document.querySelector('#time-state .words').textContent"
        for shift in (True, False):
            with self.subTest("Shift" if shift else "Caps Lock"):
                self.key("P", shift)
                self.assertTrue(self.js("velunor.clock().paused"))
                before = self.phase()
                self.key("k")
                stepped = self.phase()
                self.assertNotEqual(stepped, before, "a step")
                self.key("K", shift)
                if shift:
                    self.assertEqual(self.phase(), before, "Shift+K: a step back")
                else:
                    self.assertNotEqual(self.phase(), stepped, "K with Caps Lock: a step")
                self.key("Z", shift)
                self.assertEqual(self.js(state), "pozastaveno, rychlost ½×")
                self.key("Z", shift)
                self.key("Z", shift)
                self.key("P", shift)
                self.assertFalse(self.js("velunor.clock().paused"))
                self.assertEqual(self.js(state), "")

    def test_steps_with_detail_open_are_its_ticks(self):
        """With the close-up shown a step is its 50 ms tick, and the main
        window's 150 ms tick comes with every third."""
        self.key("End")
        self.click(*self.at("#detail", 0.5, 0.5))
        self.key("p")

        def electron():
            return support.entry(self.run_line("dump"), support.ELECTRON)

        seen = [(electron(), self.phase())]
        for _ in range(6):
            self.key("k")
            seen.append((electron(), self.phase()))
        self.assertEqual(len(set(place for place, _ in seen)), 7, "the electron moves on every step")
        ticks = [i for i in range(1, 7) if seen[i][1] != seen[i - 1][1]]
        self.assertEqual(len(ticks), 2, seen)
        self.assertEqual(ticks[1] - ticks[0], 3, seen)

    def dumped(self, control):
        return support.entry(self.run_line("dump"), control)

    def test_keys_step_back_and_forward_and_jump(self):
        """Running, the comma or Shift+K pauses and goes a tick back, K goes
        forward again; I with the close-up open stops just before the red
        arrow, and does nothing without it."""
        self.key("End")
        self.run_for(150 * 3 + 10)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=3")
        self.key(",")
        self.assertTrue(self.js("velunor.clock().paused"))
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2")
        self.key("K", shift=True)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=1")
        self.key("k")
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2", "forward again")
        self.key("i")
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2", "no close-up, no jump")
        self.click(*self.at("#detail", 0.5, 0.5))
        self.key("i")
        self.assertEqual(self.dumped("Form2.Image3"), "Form2.Image3 left=-51 top=16 visible=0")
        self.key("k")
        self.assertEqual(self.dumped("Form2.Image3"), "Form2.Image3 left=-51 top=16 visible=0", "the new pair first")
        self.key("k")
        self.assertEqual(self.dumped("Form2.Image3"), RED_ARROW_SHOWN, "the impact")

    def test_no_burst_of_ticks_after_a_pause_of_the_browser(self):
        """A tab brought back or a laptop woken: ten seconds gone at once bring
        one tick, not sixty-six."""
        self.key("End")
        self.js("window.fakeNow = performance.now(); performance.now = () => window.fakeNow;")
        self.js("window.fakeNow += 10000")
        self.run_for(200)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=1")
        self.js("window.fakeNow += 150")
        self.run_for(150)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2")

    def test_step_back_is_disabled_with_nothing_to_go_back_to(self):
        """Krok zpět is greyed out (aria-disabled) at the start, just after
        an input and once stepped back over every tick kept; there, neither
        its key nor a click pauses or moves anything."""
        back = "document.getElementById('step-back').getAttribute('aria-disabled')"
        self.assertEqual(self.js(back), "true", "at the start")
        self.key("End")
        self.assertEqual(self.js(back), "true", "just after an input")
        self.click(*self.at("#step-back", 0.5, 0.5))
        self.key(",")
        self.assertFalse(self.js("velunor.clock().paused"), "a disabled step back does not pause")
        self.assertEqual(self.phase(), "Form1.FlowPhase value=0")
        self.run_for(150 * 2 + 10)
        self.assertEqual(self.js(back), "false", "two ticks to go back over")
        self.key(",")
        self.assertEqual(self.js(back), "false", "one tick left")
        self.key(",")
        self.assertEqual(self.phase(), "Form1.FlowPhase value=0")
        self.assertEqual(self.js(back), "true", "back at the input")
        self.key("k")
        self.assertEqual(self.js(back), "false", "a step forward to go back over")
        self.key("Home")
        self.assertEqual(self.js(back), "true", "a new voltage keeps nothing to go back to")

    def test_an_address_never_holds_the_clock(self):
        """A person's page runs, whatever its address says: ?driver (with any
        value) neither freezes the animation under a button that says it
        runs, nor takes the language from ?lang. Only the driver, from
        outside the page, holds its clock."""
        ask_for_languages(self.browser, "sk")
        for query, language in (("driver", "sk"), ("driver=0", "sk"), ("lang=en&driver", "en"),
                                ("driver=1&lang=de", "de")):
            self.load(session.page_url(PAGE, query))
            self.key("End")
            self.run_for(150 * 4 + 10)
            self.assertEqual(self.phase(), "Form1.FlowPhase value=4", query)
            self.assertFalse(self.js("velunor.clock().paused"), query)
            self.assertTrue(self.js("velunor.clock().waiting"), query)
            self.assertEqual(self.js("velunor.scene().language"), language, query)
            self.assertEqual(self.js("document.getElementById('play').textContent"),
                             {"sk": "Pozastaviť", "en": "Pause", "de": "Anhalten"}[language], query)
        self.load(session.page_url(PAGE, "driver=0&lang=en"), driven=True)
        self.key("End")
        self.run_for(150 * 4 + 10)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=0", "the driver's page: held")
        self.assertEqual(self.js("velunor.scene().language"), "cs", "the driver's page: Czech")

    def test_nothing_runs_at_0v(self):
        self.assertFalse(self.js("velunor.clock().waiting"))
        self.key("End")
        self.assertTrue(self.js("velunor.clock().waiting"))
        self.key("Home")
        self.assertFalse(self.js("velunor.clock().waiting"))

    def count_scheduling(self):
        """From now on, counts the page's asks for animation frames and
        timers (each still goes through)."""
        self.js("""(() => {
            const wrapped = 'asked' in window;
            window.asked = {frames: 0, timers: 0};
            if (wrapped)
                return;
            for (const [name, kind] of [['requestAnimationFrame', 'frames'], ['setTimeout', 'timers'],
                                        ['setInterval', 'timers']]) {
                const original = window[name].bind(window);
                window[name] = (...rest) => { window.asked[kind] += 1; return original(...rest); };
            }
        })()""")

    def set_hidden(self, hidden):
        """The tab hidden or shown again, as the browser tells the page."""
        self.js("""(() => {
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => %r});
            document.dispatchEvent(new Event('visibilitychange'));
        })()""" % ("true" if hidden else "false", "hidden" if hidden else "visible"))

    def test_idle_asks_for_nothing(self):
        """Paused at 9 V, and at 0 V (where nothing moves), the page asks for
        no frame and no timer, however long it stands."""
        self.js("window.fakeNow = performance.now(); performance.now = () => window.fakeNow;")
        cases = (("paused at 9 V", ("End", "p")), ("at 0 V", ("p", "Home")))
        for name, keys in cases:
            with self.subTest(name):
                for key in keys:
                    self.key(key)
                self.count_scheduling()
                before = self.run_line("dump")
                self.js("window.fakeNow += 5000")
                self.run_for(5000)
                self.assertFalse(self.js("velunor.clock().waiting"))
                self.assertEqual(self.js("window.asked"), {"frames": 0, "timers": 0})
                self.assertEqual(self.run_line("dump"), before, "nothing moved")

    def test_a_hidden_tab_runs_nothing_and_goes_on_where_it_was(self):
        """Hidden, the page asks for nothing and the lesson stands; shown
        again, it goes on a tick at a time from where it stood, without the
        ticks of the time it was hidden."""
        self.key("End")
        self.js("window.fakeNow = performance.now(); performance.now = () => window.fakeNow;")
        for _ in range(2):
            self.js("window.fakeNow += 150")
            self.run_for(160)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2")
        self.set_hidden(True)
        self.assertFalse(self.js("velunor.clock().waiting"))
        self.count_scheduling()
        self.js("window.fakeNow += 60000")
        self.run_for(60000)
        self.assertEqual(self.js("window.asked"), {"frames": 0, "timers": 0})
        self.assertEqual(self.phase(), "Form1.FlowPhase value=2", "hidden, nothing ran")
        self.set_hidden(False)
        self.assertTrue(self.js("velunor.clock().waiting"))
        self.js("window.fakeNow += 150")
        self.run_for(160)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=3", "one tick, not four hundred")
        self.js("window.fakeNow += 150")
        self.run_for(160)
        self.assertEqual(self.phase(), "Form1.FlowPhase value=4")


def lesson_texts():
    """The strip's and the labels' texts in every language, from the
    translations (English from their msgids): {code: {context: text}}."""
    def text(pieces):
        return "".join(pieces).replace('\\"', '"').replace("\\\\", "\\")

    wanted = ("caption under the picture", "legend:", "band diagram: the bend")
    found = {}
    for name in ("cs", "sk", "de", "uk"):
        entries = make_table.entries(os.path.join(ROOT, "po", name + ".po"))
        for entry in entries:
            context = text(entry.get("msgctxt", []))
            if context.startswith(wanted):
                found.setdefault("en", {})[context] = text(entry["msgid"])
                found.setdefault(name, {})[context] = text(entry["msgstr"])
    return found


class Labels(PageTest):
    """The labels, the legend and the caption: L and the button, the strip
    below the picture, what screen readers are told, and every text in its
    box, measured by the browser."""

    def strip_shown(self):
        return self.js("!document.getElementById('strip').hidden"
                       " && document.getElementById('strip').getBoundingClientRect().height > 0")

    def caption(self):
        return self.js("document.getElementById('caption').textContent")

    def test_key_and_button_turn_them_on_and_off(self):
        self.assertFalse(self.scene()["labels"])
        self.assertFalse(self.strip_shown())
        self.assertEqual(self.browser.page_size(), (816, 538))
        self.key("l")
        self.assertTrue(self.scene()["labels"])
        self.assertTrue(self.strip_shown())
        self.assertEqual(self.browser.page_size(), (816, 652))
        self.assertEqual(self.js("document.getElementById('labels').getAttribute('aria-pressed')"), "true")
        self.assertTrue(self.caption().startswith("0 V – rovnováha."), self.caption())
        # The strip lies below the picture, the time bar below the strip
        # (at factor 1: reduced, it is text under them, see Devices).
        self.browser.fit(self.browser.page_size())
        self.js("velunor.layout()")
        canvas, strip = self.box("#main-canvas"), self.box("#strip")
        self.assertAlmostEqual(strip["y"], canvas["y"] + canvas["height"], delta=0.5)
        self.assertAlmostEqual(self.box("#strip-canvas")["y"], strip["y"], delta=0.5)
        self.assertGreaterEqual(self.box("#timebar")["y"], strip["y"] + strip["height"])
        self.key("End")
        self.assertTrue(self.caption().startswith("9 V – lavinový průraz."), self.caption())
        # The labels move with the lines.
        self.assertEqual(self.js("[...document.querySelectorAll('#band-labels .band-label')].map(e => e.textContent)"),
                         ["EC", "EF", "EV"])
        self.click(*self.at("#labels", 0.5, 0.5))
        self.assertFalse(self.scene()["labels"])
        self.assertFalse(self.strip_shown())
        self.assertEqual(self.browser.page_size(), (816, 538))
        self.assertEqual(self.js("document.getElementById('labels').getAttribute('aria-pressed')"), "false")

    def test_the_caption_describes_the_window_and_is_announced_politely(self):
        self.key("l")
        self.assertEqual(self.js("document.getElementById('caption').getAttribute('aria-live')"), "polite")
        main = [node for node in self.browser.call("Accessibility.getFullAXTree")["nodes"]
                if node.get("role", {}).get("value") == "main"][0]
        self.assertEqual(main.get("description", {}).get("value"), self.caption())
        # With the close-up open, its caption, in the strip beside the dialog,
        # which it describes, and L still works.
        self.key("End")
        self.key("Tab")
        self.key("Enter")
        self.assertTrue(self.scene()["detailShown"])
        self.assertTrue(self.caption().startswith("Detail nárazové ionizace"), self.caption())
        dialog = [node for node in self.browser.call("Accessibility.getFullAXTree")["nodes"]
                  if node.get("role", {}).get("value") == "dialog"][0]
        self.assertEqual(dialog.get("description", {}).get("value"), self.caption())
        self.key("l")
        self.assertFalse(self.scene()["labels"])
        self.key("l")
        self.key("Escape")
        self.assertTrue(self.caption().startswith("9 V – lavinový průraz."), self.caption())

    def test_every_text_fits_its_box_in_every_language(self):
        self.key("l")
        fits = """((selector, text) => {
            const element = document.querySelector(selector);
            element.textContent = text;
            return element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight;
        })"""
        for language, texts in sorted(lesson_texts().items()):
            for context, text in sorted(texts.items()):
                if context.startswith("caption"):
                    for volts in ("3", "6"):
                        self.assertTrue(self.js("%s('#caption', %r)" % (fits, text.replace("%d", volts))),
                                        (language, text))
                elif context.startswith("legend"):
                    self.assertTrue(self.js("%s('.legend-name', %r)" % (fits, text)), (language, text))
                else:
                    self.assertTrue(self.js("%s('#region-name', %r)" % (fits, text)), (language, text))
        # The band labels within their boxes, at each step, at factor 1.
        self.browser.fit(self.browser.page_size())
        lesson = self.js("velunor.page().lesson")
        for position in range(4):
            self.run_line("position %d" % position)
            canvas = self.box("#main-canvas")
            self.assertEqual(canvas["width"], 816)
            shown = self.js("[...document.querySelectorAll('#band-labels .band-label')].map(e => {"
                            " const r = e.getBoundingClientRect(), s = e.lastChild.getBoundingClientRect();"
                            " return [r.left, r.top, Math.max(r.right, s.right), Math.max(r.bottom, s.bottom)]; })")
            for (left, top, right, bottom), label in zip(shown, lesson["bandLabels"][position]):
                box = label["box"]
                self.assertGreaterEqual(left - canvas["x"], box["left"] - 0.5, label)
                self.assertGreaterEqual(top - canvas["y"], box["top"] - 0.5, label)
                self.assertLessEqual(right - canvas["x"], box["left"] + box["width"] + 0.5, label)
                self.assertLessEqual(bottom - canvas["y"], box["top"] + box["height"] + 0.5, label)

    def test_the_strip_is_scaled_with_the_picture(self):
        self.browser.resize(1632, 1304)
        self.js("velunor.layout()")
        self.key("l")
        canvas, strip = self.box("#main-canvas"), self.box("#strip-canvas")
        self.assertEqual((canvas["width"], canvas["height"]), (1632, 996))
        self.assertEqual((strip["width"], strip["height"]), (1632, 228))
        self.assertEqual(strip["y"], canvas["y"] + 996)
        # Text of the enlarged size, not an enlarged picture of text.
        self.assertEqual(self.box("#caption")["width"], 2 * self.js("velunor.page().lesson.caption.width"))
        self.assertEqual(self.js("getComputedStyle(document.getElementById('caption')).fontSize"), "15px")
class Language(PageTest):
    """The page's language: the browser's languages, ?lang= over them, a
    choice in the bar's selector remembered over them; the scene goes on.
    The clock runs on the browser's virtual time where it matters."""

    driven = False

    READ_OUT = {"cs": "Napětí: %dV", "en": "Voltage: %d V", "sk": "Napätie: %d V", "de": "Spannung: %d V",
                "uk": "Напруга: %d В"}
    SLIDER = {"cs": "Napětí v závěrném směru", "en": "Reverse-bias voltage",
              "sk": "Napätie v závernom smere", "de": "Spannung in Sperrrichtung", "uk": "Зворотна напруга"}

    def run_for(self, ms):
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": ms})
        self.browser.wait_for_event("Emulation.virtualTimeBudgetExpired")

    # At 0 V no timer runs: the pages opened again need no clock of their own.
    def reopen(self, query="", driven=False):
        self.browser.open(session.page_url(PAGE, query), driven)

    def words(self):
        return self.js("""(() => ({
            language: velunor.scene().language, lang: document.documentElement.lang,
            readout: document.getElementById('readout').textContent,
            slider: document.getElementById('selector').getAttribute('aria-label'),
            chosen: document.getElementById('language').value,
            title: document.title }))()""")

    def expect_language(self, code, volts=0, what=""):
        words = self.words()
        self.assertEqual((words["language"], words["lang"], words["chosen"]), (code, code, code), what)
        self.assertEqual(words["readout"], self.READ_OUT[code] % volts, what)
        self.assertEqual(words["slider"], self.SLIDER[code], what)

    def choose(self, code):
        """Picks the language in the selector with the keyboard, as a user does."""
        codes = self.js("[...document.getElementById('language').options].map(o => o.value)")
        self.js("document.getElementById('language').focus()")
        for _ in range(codes.index(code) - codes.index(self.words()["chosen"])):
            self.key("ArrowDown")
        for _ in range(codes.index(self.words()["chosen"]) - codes.index(code)):
            self.key("ArrowUp")
        self.assertEqual(self.words()["chosen"], code)

    def test_the_browsers_languages_and_the_address_choose(self):
        cases = [("fr-FR,de-AT;q=0.9,en;q=0.8", "", "de"),
                 ("sk", "", "sk"),
                 ("en-GB,en;q=0.9", "", "en"),
                 ("ru-UA,uk;q=0.9,en;q=0.8", "", "uk"),
                 ("fr,it;q=0.5", "", "cs"),  # none of the page's: Czech
                 ("de", "lang=en", "en"),
                 ("de", "lang=sk&x=1", "sk"),
                 ("en", "lang=uk", "uk"),
                 ("de", "lang=fr", "de"),  # a language the page has not: as none asked for
                 ("de", "lang=", "de"),
                 ("en", "driver", "en"),  # an address asks for no driver
                 ("en", "driver=1&lang=de", "de"),
                 ("fr", "driver", "cs")]
        for accept, query, expected in cases:
            ask_for_languages(self.browser, accept)
            self.reopen(query)
            self.expect_language(expected, what="%s ?%s" % (accept, query))
        self.assertEqual(self.js("document.title"), "Velunor – lavinový jev v přechodu PN")

    def test_state_words_that_do_not_fit_the_bar_give_way_to_signs(self):
        """German with the close-up open leaves the state little room in the
        bar: "angehalten, Geschwindigkeit ½×" would be cut to pieces, so the
        bar shows "‖ ½×" while screen readers still hear the words; with room
        again (Czech, the close-up shut) the words are back."""
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        self.key("End")
        self.run_for(150 * 2 + 10)
        self.key("p")
        self.key("z")
        self.run_line("detail open")
        self.choose("de")
        self.run_for(50)
        state = """(() => { const e = document.getElementById('time-state');
            const shown = [...e.children].filter((c) => getComputedStyle(c).display !== 'none' && c.offsetWidth > 1);
            return { signs: e.classList.contains('signs'), shown: shown.map((c) => c.textContent),
                     fits: e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1 }; })()"""
        german = self.js(state)
        self.assertEqual(german, {"signs": True, "shown": ["‖ ½×"], "fits": True})
        self.assertEqual(self.js("""[...document.querySelectorAll('#time-state > *')].map(
            (c) => [c.textContent, c.getAttribute('aria-hidden')])"""),
            [["angehalten, Geschwindigkeit ½×", None], ["‖ ½×", "true"]], "the words for screen readers")
        self.choose("cs")
        self.run_line("detail close")
        self.run_for(50)
        self.assertEqual(self.js(state), {"signs": False, "shown": ["pozastaveno, rychlost ½×"], "fits": True})

    def test_the_selector_switches_every_word_and_the_scene_goes_on(self):
        self.assertEqual(self.js("[...document.getElementById('language').options].map(o => o.textContent)"),
                         ["Čeština", "English", "Slovenčina", "Deutsch", "Українська"])
        self.assertEqual(self.js("document.getElementById('language').getAttribute('aria-label')"),
                         "Jazyk / Language")
        # The clock on the browser's virtual time from here on.
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        self.key("End")
        self.run_for(150 * 4 + 10)
        self.key("p")
        before = self.run_line("dump")
        self.choose("de")
        self.expect_language("de", 9)
        after = self.run_line("dump")
        self.assertEqual(after, before.replace('caption="Napětí: 9V"', 'caption="Spannung: 9 V"'),
                         "nothing but the read-out changed")
        self.assertEqual(self.js("document.getElementById('play').textContent"), "Fortsetzen")
        self.assertEqual(self.js("document.querySelector('#time-state .words').textContent"), "angehalten")
        self.assertEqual(self.js("document.getElementById('detail').textContent"), "Detail")
        tree = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        names = [node.get("name", {}).get("value") for node in tree if not node.get("ignored")]
        self.assertIn("Spannung in Sperrrichtung", names)
        self.assertIn("Bänderdiagramm des PN-Übergangs", names)
        self.assertIn("Spannung: 9 V", names)

        # Time goes on from where it stood.
        self.key("p")
        self.run_for(150)
        phase = [line for line in self.run_line("dump").splitlines() if line.startswith("Form1.FlowPhase")]
        self.assertEqual(phase, ["Form1.FlowPhase value=5"])
        self.choose("cs")
        self.expect_language("cs", 9)

    def test_the_choice_is_remembered_and_the_address_comes_first(self):
        ask_for_languages(self.browser, "de-DE,de")
        self.reopen()
        self.expect_language("de")
        self.choose("sk")
        self.reopen()
        self.expect_language("sk", what="remembered over the browser's languages")
        self.reopen("lang=en")
        self.expect_language("en", what="the address over the choice remembered")
        self.reopen()
        self.expect_language("sk", what="the address chose for that visit alone")
        self.reopen(driven=True)
        self.expect_language("cs", what="the scene driver's page ignores the choice")
        self.reopen("driver")
        self.expect_language("sk", what="an address asking for the driver is a person's page")
        self.reopen()
        self.expect_language("sk", what="and leaves it as it was")

        # Whatever else the storage holds is as nothing.
        for garbage in ["fr", "", "de:xx", "\u0000sk", "x" * 5000, "{\"language\": \"en\"}"]:
            self.js("localStorage.setItem('velunor.language', %s)" % json_string(garbage))
            self.reopen()
            self.expect_language("de", what="stored %r" % garbage[:20])

    def test_a_storage_that_refuses_is_no_error(self):
        """A sandboxed frame or a browser with storage off throws on every
        use of localStorage: the page starts and switches all the same."""
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Object.defineProperty(window, 'localStorage', { configurable: true,
                get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });"""})
        ask_for_languages(self.browser, "sk-SK")
        self.reopen()
        self.expect_language("sk")
        self.choose("en")
        self.expect_language("en")
        self.reopen()
        self.expect_language("sk", what="nothing remembered")
        thrown = [event for event in self.browser.events if event["method"] == "Runtime.exceptionThrown"]
        self.assertEqual(thrown, [])


    def test_with_the_labels_on_the_strip_and_the_labels_switch_too(self):
        """Labels, legend and caption follow the selector while the avalanche
        runs, and are made once in each language, not once more each time."""
        self.browser.call("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        self.key("End")
        self.key("l")
        self.run_for(150 * 3 + 10)

        def shown():
            return self.js("""(() => ({
                legend: [...document.querySelectorAll('#strip .legend-name')].map(e => e.textContent),
                region: [...document.querySelectorAll('#region-name')].map(e => e.textContent),
                labels: document.querySelectorAll('#band-labels .band-label').length,
                caption: document.getElementById('caption').textContent }))()""")

        czech = shown()
        self.assertEqual(czech["legend"], ["elektron", "díra", "proud", "pracovní bod"])
        self.assertTrue(czech["caption"].startswith("9 V – lavinový průraz."), czech)
        before = self.run_line("dump")
        for code, legend, region, caption in [
                ("en", ["electron", "hole", "current", "operating point"], "depletion region",
                 "9 V – avalanche breakdown."),
                ("de", None, None, None), ("en", None, None, None)]:
            self.choose(code)
            self.run_for(150)
            words = shown()
            self.assertEqual(len(words["legend"]), 4, words)
            self.assertEqual(len(words["region"]), 1, words)
            self.assertEqual(words["labels"], czech["labels"], words)
            if legend:
                self.assertEqual(words["legend"], legend)
                self.assertEqual(words["region"], [region])
                self.assertTrue(words["caption"].startswith(caption), words)
            else:
                self.assertNotEqual(words["legend"], czech["legend"])
        main = [node for node in self.browser.call("Accessibility.getFullAXTree")["nodes"]
                if node.get("role", {}).get("value") == "main"][0]
        self.assertTrue(main.get("description", {}).get("value", "").startswith("9 V – avalanche breakdown."))
        # The avalanche went on through every switch.
        self.assertTrue(self.scene()["labels"])
        self.assertNotEqual(self.run_line("dump"), before)


class Served:
    """The page's folder on a local web server, with host pages of a lesson
    (name -> HTML) beside the page; `address(name)` is where each lies."""

    def __init__(self, hosts):
        folder = os.path.dirname(os.path.abspath(PAGE))
        pages = {"/" + name: html.encode() for name, html in hosts.items()}

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path not in pages:
                    return super().do_GET()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(pages[self.path])))
                self.end_headers()
                self.wfile.write(pages[self.path])

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def address(self, name):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], name)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Devices(PageTest):
    """Phones, tablets, frames on a lesson's page, and the keyboard: the page
    as the classroom's devices show it. Touch screens are emulated (a coarse
    pointer, touch events, a mobile viewport)."""

    # A frame without scripts in the page's own process, where the protocol
    # reaches it from the page's session.
    browser_arguments = ("--disable-features=IsolateSandboxedIframes",)
    size = (816, 538, 1.0)

    # Phones and a tablet upright, a phone lying, and a small old phone
    # upright, where the page is longer than the screen: (width, height, density).
    TOUCH_SCREENS = [(320, 568, 2), (390, 844, 3), (1024, 1366, 2), (844, 390, 3), (320, 420, 2)]

    def on_touch_screen(self, width, height, density):
        self.browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.browser.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                                 "deviceScaleFactor": density, "mobile": True})
        self.browser.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})
        self.browser.open(session.page_url(PAGE), driven=True)
        # The page's timers held too: the selector's hold-to-repeat (500 ms)
        # never fires, however long a loaded machine takes between a tap's
        # touch and its release.
        self.js("(window.setTimeout = () => 0, 0)")

    # Every control a finger touches, each as a CSS box: the selector's parts
    # (its arrows and thumb from the program's geometry, the groove between
    # its arrows), the buttons and the language selector as they are shown.
    TARGETS = """(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
        const s = document.getElementById('selector').getBoundingClientRect(), k = s.width / 121;
        const thumb = +document.getElementById('thumb').getAttribute('x') - 3;
        const found = {'left arrow': [s.left, s.top, 17 * k, s.height],
                       'right arrow': [s.left + 104 * k, s.top, 17 * k, s.height],
                       'thumb': [s.left + thumb * k, s.top, 17 * k, s.height],
                       'track': [s.left + 17 * k, s.top, 87 * k, s.height]};
        for (const e of document.querySelectorAll('button, select'))
            if (e.getClientRects().length && getComputedStyle(e).visibility === 'visible')
                found[e.id] = box(e);
        return found;
    })()"""

    def open_lesson(self, lesson, width, height):
        """A lesson's page that embeds the page, served and opened in a window of this size."""
        served = Served({"lesson.html": lesson})
        self.addCleanup(served.close)
        self.browser.resize(width, height, 1)
        self.browser.call("Page.navigate", {"url": served.address("lesson.html")})

    def hit(self, x, y):
        """The id of what a finger at (x, y) CSS pixels touches: the control, not a part of it."""
        return self.js("(() => { const e = document.elementFromPoint(%r, %r);"
                       " return e && (e.closest('button, select, [role=slider]') || e).id; })()" % (x, y))

    def assert_touch_targets(self, where):
        targets = self.js(self.TARGETS)
        for name, (left, top, width, height) in targets.items():
            what = "%s: %s at %s" % (where, name, (round(left), round(top), round(width), round(height)))
            self.assertGreaterEqual(min(width, height), 44 - 0.01, what)
            owner = "selector" if name in ("left arrow", "right arrow", "thumb", "track") else name
            # The finger hits it in all of that box (but its rounded corners),
            # the page scrolled to it.
            scrolled = self.js("scrollTo(0, %r), scrollY" % max(0, top - 10))
            top -= scrolled
            for x, y in ((left + 2, top + 2), (left + width - 2, top + 2), (left + width / 2, top + height / 2),
                         (left + 2, top + height - 2), (left + width - 2, top + height - 2)):
                self.assertEqual(self.hit(x, y), owner, what)
            self.js("scrollTo(0, 0)")
        return targets

    def test_touch_screens_controls_for_fingers_nothing_cut_off(self):
        """At 320 x 568, 390 x 844 and 1024 x 1366 upright and 844 x 390
        lying: every control a finger touches is 44 x 44 CSS pixels or more,
        all of it hit; nothing reaches past the screen's sides, nothing
        scrolls sideways; upright, the picture takes the full width. The
        close-up's close button too. And the fingers work there."""
        for width, height, density in self.TOUCH_SCREENS:
            where = "%dx%d@%g" % (width, height, density)
            self.on_touch_screen(width, height, density)
            self.assertTrue(self.js("matchMedia('(pointer: coarse)').matches"), where)
            self.assertEqual(self.focused(), "", where + ": nothing focused (and ringed) before a touch")
            targets = self.assert_touch_targets(where)
            self.assertTrue({"left arrow", "detail", "play", "step", "speed", "language"} <= set(targets), where)
            view = self.js("(() => { const d = document.documentElement;"
                           " return [d.clientWidth, d.scrollWidth, d.clientHeight, d.scrollHeight]; })()")
            self.assertLessEqual(view[1], view[0], where + ": no sideways scrolling")
            # What is longer than the screen can be scrolled to.
            self.assertEqual(self.js("(() => { scrollTo(0, 1e6); const y = scrollY; scrollTo(0, 0); return y; })()"),
                             view[3] - view[2], where)
            shown = self.js("""[...document.querySelectorAll('canvas, #readout, button, select, [role=slider]')]
                .filter((e) => e.getClientRects().length && e.id !== 'detail-canvas' && e.id !== 'detail-close')
                .map((e) => { const r = e.getBoundingClientRect();
                              return [e.id, r.left, r.right, r.top + scrollY, r.bottom + scrollY]; })""")
            for name, left, right, top, bottom in shown:
                self.assertTrue(left >= -0.01 and right <= view[0] + 0.01 and top >= -0.01 and bottom <= view[3] + 0.01,
                                "%s: %s cut off at %s" % (where, name, (left, right, top, bottom)))
            picture = self.box("#main-canvas")
            if height > width:
                self.assertEqual((picture["x"], round(picture["width"])), (0, width), where + ": full width")
            else:
                self.assertLessEqual(view[3], view[2], where + ": lying, everything on the screen")
                self.assertGreater(picture["width"], width / 2, where)
            # The picture as sharp as anywhere: a canvas pixel a device pixel.
            canvas = self.js("[document.getElementById('main-canvas').width, velunor.clock().scale]")
            self.assertEqual(canvas[0], round(816 * canvas[1]), where)
            self.assertAlmostEqual(picture["width"] * density, canvas[0], delta=0.5, msg=where)

            # A finger on each part of the selector, near the outer corners of its arrows.
            left, top, w, h = targets["right arrow"]
            self.tap(left + w - 2, top + 2)
            self.assertEqual(self.scene()["position"], 1, where + ": right arrow")
            left, top, w, h = targets["left arrow"]
            self.tap(left + 2, top + h - 2)
            self.assertEqual(self.scene()["position"], 0, where + ": left arrow")
            self.run_line("key End")
            self.tap(*self.at("#detail", 0.5, 0.5))
            self.assertTrue(self.scene()["detailShown"], where + ": Detail tapped")
            close = self.js(self.TARGETS)["detail-close"]
            self.assertGreaterEqual(min(close[2], close[3]), 44 - 0.01, where + ": the close-up's ×")
            self.assertTrue(close[0] + close[2] <= view[0] + 0.01 and close[0] >= 0, where)
            self.tap(close[0] + 2, close[1] + close[3] - 2)
            self.assertFalse(self.scene()["detailShown"], where + ": × tapped")

    def test_where_the_picture_is_reduced_the_caption_is_readable_text(self):
        """With the labels on, at 390 x 844, 844 x 390 and 768 x 1024 (touch)
        and in an 820 x 545 frame: the caption and the legend at 16 CSS px or
        more, outside the picture, read once; the band labels at 11 or more;
        nothing cut off, nothing sideways. With the labels off the picture is
        the same as before they were on."""
        measure = """(() => { const d = document.documentElement, px = (e) => parseFloat(getComputedStyle(e).fontSize);
            const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top + scrollY, r.right, r.bottom + scrollY]; };
            const canvas = box(document.getElementById('main-canvas'));
            const texts = [document.getElementById('caption'), ...document.querySelectorAll('.legend-name')];
            const labels = [...document.querySelectorAll('#band-labels .band-label, #band-labels .subscript')];
            return {text: Math.min(...texts.map(px)), boxes: texts.map(box), canvas,
                    labels: Math.min(...labels.map((e) => e.getBoundingClientRect().height)),
                    view: [d.clientWidth, d.scrollWidth, d.scrollHeight],
                    captions: [...document.querySelectorAll('body *')].filter((e) => e.textContent === texts[0].textContent
                        && e.children.length === 0).length}; })()"""
        for width, height, density in [(390, 844, 3), (844, 390, 3), (768, 1024, 2), (820, 545, 1)]:
            where = "%dx%d" % (width, height)
            if density == 1:
                self.browser.resize(width, height, 1)
                self.js("velunor.layout()")
            else:
                self.on_touch_screen(width, height, density)
            self.run_line("key End")
            off = self.screenshot(self.box("#main-canvas"))
            self.key("l")
            found = self.js(measure)
            self.assertTrue(self.js("document.documentElement.classList.contains('lesson-text')"), where)
            self.assertGreaterEqual(found["text"], 16, where)
            # The band labels measured as drawn: their line boxes, the scale included.
            self.assertGreaterEqual(found["labels"], 11, where)
            self.assertEqual(found["captions"], 1, where + ": the caption once")
            view_width, scroll_width, scroll_height = found["view"]
            self.assertLessEqual(scroll_width, view_width, where + ": no sideways scrolling")
            for left, top, right, bottom in found["boxes"]:
                self.assertTrue(left >= -0.01 and right <= view_width + 0.01 and bottom <= scroll_height + 0.01,
                                "%s: cut off at %s" % (where, (left, top, right, bottom)))
                self.assertGreaterEqual(top, found["canvas"][3] - 0.01, where + ": under the picture")
            self.key("l")
            on_again = self.screenshot(self.box("#main-canvas"))
            self.assertTrue(all(on_again.rgb(y) == off.rgb(y) for y in range(off.height)), where)

    def test_in_a_frame_the_wheel_scrolls_the_lesson_and_a_swipe_goes_nowhere(self):
        """A frame on a longer lesson's page: the wheel over the picture
        scrolls the lesson's page; over the selector it moves the selector."""
        lesson = ('<!doctype html><html lang="cs"><title>Lekce</title><body style="margin:0">'
                  '<div style="height:300px"></div>'
                  '<iframe id="one" src="velunor.html" width="820" height="545"></iframe>'
                  '<div style="height:2000px"></div>')
        self.open_lesson(lesson, 900, 700)
        frame = "document.getElementById('one').contentWindow"
        session.wait_until(lambda: self.js("(() => { try { return %s.document.documentElement.dataset.ready === '1'; }"
                                       " catch (e) { return false; } })()" % frame), "the embed did not start")
        self.js("scrollTo(0, 300)")

        def point(part):
            return self.js("""(() => { const f = document.getElementById('one').getBoundingClientRect();
                const r = %s.document.querySelector(%r).getBoundingClientRect();
                return [f.left + r.left + r.width / 2, f.top + r.top + r.height / 2]; })()""" % (frame, part))

        def wheel(x, y, dx, dy):
            self.mouse("mouseWheel", x, y, buttons=0, deltaX=dx, deltaY=dy)
            self.browser.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))",
                                  await_promise=True)

        wheel(*point("#band"), 0, 100)
        for _ in range(20):  # (the scroll may come a frame or two later)
            if self.js("scrollY") > 300:
                break
            wheel(0, 0, 0, 0)
        self.assertGreater(self.js("scrollY"), 300, "the wheel over the picture did not scroll the lesson")
        self.assertEqual(self.js("%s.velunor.scene().position" % frame), 0)
        # Over the selector, the selector's.
        scrolled = self.js("scrollY")
        wheel(*point("#selector"), 0, 100)
        self.assertEqual(self.js("%s.velunor.scene().position" % frame), 1)
        self.assertEqual(self.js("scrollY"), scrolled)
        # Sideways: neither a swipe back in the history nor a pan.
        style = self.js("(() => { const s = getComputedStyle(%s.document.documentElement);"
                        " return [s.overscrollBehaviorX, s.overscrollBehaviorY, s.touchAction]; })()" % frame)
        self.assertEqual(style, ["none", "auto", "pan-y pinch-zoom"])

    def test_keys_after_a_click_on_the_picture_a_button_or_the_bar(self):
        """Once the page has the focus, wherever it was clicked, the
        selector's keys work; the language selector keeps its own."""
        for what, place, key, position in [("band diagram", ("#band", 0.5, 0.5), "End", 3),
                                           ("Pozastavit", ("#play", 0.5, 0.5), "ArrowLeft", 2),
                                           ("the time bar", ("#time-state", 0.5, 0.5), "PageUp", 1),
                                           ("the circuit", ("#circuit", 0.5, 0.5), "Home", 0),
                                           ("Krok", ("#step", 0.5, 0.5), "ArrowDown", 1)]:
            self.click(*self.at(*place))
            self.assertEqual(self.focused() == "selector", what in ("band diagram", "the circuit", "the time bar"), what)
            self.key(key)
            self.assertEqual(self.scene()["position"], position, "%s after a click on %s" % (key, what))
        self.js("document.getElementById('language').focus()")
        self.key("ArrowDown")
        scene = self.scene()
        self.assertEqual((scene["position"], scene["language"]), (1, "en"), "arrows choose a language")

    def test_focus_rings_for_the_keyboard_only(self):
        """A click leaves no ring, on a button or on the selector; Tab shows it."""
        ring = ("(() => { const e = document.activeElement;"
                " return [e.id, e.matches(':focus-visible'), getComputedStyle(e).outlineStyle,"
                " getComputedStyle(document.querySelector('#selector .ring-outer')).visibility]; })()")
        self.click(*self.at("#play", 0.5, 0.5))
        self.assertEqual(self.js(ring)[:3], ["play", False, "none"])
        self.click(*self.selector_point(112))
        self.assertEqual(self.js(ring), ["selector", False, "none", "hidden"])
        self.click(*self.at("#play", 0.5, 0.5))
        self.key("Tab")
        self.assertEqual(self.js(ring)[:3], ["step-back", True, "solid"])
        # A click on the picture gives the keys to the selector, without a
        # ring, as when the page starts: End, Tab and Space open the close-up.
        self.click(*self.at("#band", 0.5, 0.5))
        self.assertEqual(self.js(ring), ["selector", False, "none", "hidden"])
        self.key("End")
        self.key("Tab")
        self.assertEqual(self.js(ring)[:2], ["detail", True])
        self.key(" ")
        self.assertTrue(self.scene()["detailShown"])

    def test_the_full_screen_button_says_what_it_will_do(self):
        """Its words follow the page in and out of full screen, in the
        language in use."""
        self.js("window.changes = 0; document.addEventListener('fullscreenchange', () => ++changes)")
        button = "(() => { const b = document.getElementById('fullscreen'); return [b.textContent, b.title]; })()"
        changes = 0
        for language, enter, leave in [("cs", "Celá obrazovka", "Zavřít celou obrazovku"),
                                       ("de", "Vollbild", "Vollbild beenden")]:
            self.run_line("lang " + language)
            for now, then in ((enter, leave), (leave, enter)):
                self.assertEqual(self.js(button), [now, now])
                self.click(*self.at("#fullscreen", 0.5, 0.5))
                changes += 1
                session.wait_until(lambda: self.js("changes") == changes, "no change of full screen")
                self.assertEqual(self.js("!!document.fullscreenElement"), then == leave)
                self.assertEqual(self.js(button), [then, then])

    def test_tiny_frames_show_the_whole_picture(self):
        """In 100 x 60 and 200 x 130 CSS pixels the picture and the time bar
        are smaller than ever, but whole."""
        for width, height in [(100, 60), (200, 130), (204, 134)]:
            self.browser.resize(width, height, 1)
            self.js("velunor.layout()")
            shown = self.js("""['main-canvas', 'timebar', 'selector', 'fullscreen'].map((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [id, r.left, r.top, r.right, r.bottom]; })""")
            for name, left, top, right, bottom in shown:
                self.assertTrue(left >= 0 and top >= 0 and right <= width + 0.01 and bottom <= height + 0.01,
                                "%dx%d: %s at %s" % (width, height, name, (left, top, right, bottom)))
            picture = self.box("#main-canvas")
            self.assertEqual(round(picture["width"]), int(816 * min(width / 816, height / 538)))
            colours = self.screenshot(picture)
            self.assertGreater(len({colours.pixel(x, y) for x in range(colours.width) for y in range(colours.height)}), 3)

    def test_embedded_in_a_lesson_it_waits_its_turn(self):
        """A lesson's page with a text field focused at its top and two
        embeds further down: loading them moves neither the focus nor the
        scroll. Keys go to the embed last clicked or tapped into, and to
        nothing else. Where the lesson's page allows no full screen, there is
        no full-screen button."""
        lesson = ('<!doctype html><html lang="cs"><title>Lekce</title><body style="margin:0">'
                  '<input id="name" autofocus><div style="height:1500px"></div>'
                  '<iframe id="one" src="velunor.html" width="600" height="400" allow="fullscreen"></iframe>'
                  '<div style="height:200px"></div>'
                  '<iframe id="two" src="velunor.html" width="600" height="400" allow="fullscreen \'none\'"></iframe>'
                  '<div style="height:1500px"></div>')
        self.open_lesson(lesson, 800, 600)
        frame = "document.getElementById(%r).contentWindow"
        session.wait_until(lambda: self.js("(() => { try { return [%s, %s].every((w) => w.document.documentElement"
                                       ".dataset.ready === '1'); } catch (e) { return false; } })()"
                                       % (frame % "one", frame % "two")), "the embeds did not start")
        # Both have drawn at least once.
        self.browser.evaluate("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))",
                              await_promise=True)
        self.assertEqual(self.js("[document.activeElement.id, scrollY, document.hasFocus()]"), ["name", 0, True])
        self.assertEqual(self.js("[%s, %s].map((w) => w.document.hasFocus())" % (frame % "one", frame % "two")),
                         [False, False])
        self.assertEqual(self.js("[%s, %s].map((w) => w.document.getElementById('fullscreen').hidden)"
                                 % (frame % "one", frame % "two")), [False, True])
        # Typed on the lesson's page, the keys are the page's own.
        self.key("End")
        self.assertEqual(self.js("[%s, %s].map((w) => w.velunor.scene().position)" % (frame % "one", frame % "two")),
                         [0, 0])

        def point(name, part, fx=0.5, fy=0.5):
            """A point of a part of an embed, on the screen (scrolled to it)."""
            self.js("document.getElementById(%r).scrollIntoView({block: 'center'})" % name)
            return self.js("""(() => { const f = document.getElementById(%r).getBoundingClientRect();
                const r = %s.document.querySelector(%r).getBoundingClientRect();
                return [f.left + r.left + r.width * %r, f.top + r.top + r.height * %r]; })()"""
                           % (name, frame % name, part, fx, fy))

        positions = "[%s, %s].map((w) => w.velunor.scene().position)" % (frame % "one", frame % "two")
        for name, press, part, key, expected in [
                ("one", self.click, "#band", "End", [3, 0]),
                ("two", self.tap, "#characteristic", "ArrowRight", [3, 1]),
                ("one", self.click, "#play", "ArrowLeft", [2, 1]),
                ("two", self.click, "#step", "End", [2, 3])]:
            press(*point(name, part))
            self.key(key)
            self.assertEqual(self.js(positions), expected, "%s after a press on %s in %s" % (key, part, name))

    def test_where_no_script_runs_only_its_message_shows(self):
        """In a frame that runs no script (sandbox=""), the page shows its
        message and no control that would do nothing."""
        lesson = ('<!doctype html><html lang="cs"><title>Lekce</title>'
                  '<iframe sandbox="" src="velunor.html" width="600" height="400"></iframe>')
        served = Served({"lesson.html": lesson})
        self.addCleanup(served.close)
        self.browser.events.clear()
        self.browser.call("Page.navigate", {"url": served.address("lesson.html")})
        self.browser.wait_for_event("Page.loadEventFired")
        frames = self.browser.call("Page.getFrameTree")["frameTree"].get("childFrames", [])
        self.assertEqual(len(frames), 1, "the frame in the page's own process")
        world = self.browser.call("Page.createIsolatedWorld", {"frameId": frames[0]["frame"]["id"],
                                                               "worldName": "test"})["executionContextId"]
        answer = self.browser.call("Runtime.evaluate", {"returnByValue": True, "contextId": world, "expression": """
            (() => {
                const shown = [...document.querySelectorAll('body *')]
                    .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility === 'visible');
                const note = document.getElementById('no-script');
                return {shown: shown.map((e) => e.id || e.tagName), note: note && note.textContent,
                        ran: !!document.documentElement.dataset.ready};
            })()"""})
        self.assertEqual(answer["result"]["value"], {"shown": ["NOSCRIPT", "no-script"], "note": "Tato stránka potřebuje JavaScript.",
                                                     "ran": False})


class Print(PageTest):
    """The browser's print gives the worksheet, in the page's language: the
    printed PDF holds the sheet's texts as real text (pdftotext finds them)
    and none of the page's controls, on as many A4 pages as its footer
    counts; the pictures are the program's pixels, each a whole block of
    device pixels. Nothing of the sheet stays on the page after the print.
    Skipped without poppler-utils."""

    driven = False

    TEXTS = ("worksheet: its title", "caption under the picture at 0 V", "caption under the picture at 3 V and 6 V",
             "caption under the picture at 9 V", "glossary: a term",
             "the guide: the question at the characteristic's knee", "the guide: title of the close-up stop at the impact",
             "worksheet: the page's number in the footer")

    def setUp(self):
        if not all(shutil.which(tool) for tool in ("pdftotext", "pdfinfo", "pdfimages")):
            self.skipTest("poppler-utils is not installed")
        super().setUp()
        self.folder = session.scratch_folder("velunor-print-")
        self.addCleanup(session.remove_folder, self.folder)

    def texts(self, code):
        """{context: [texts]} of the worksheet's messages in the language,
        from the table of texts (English from its msgids)."""
        def text(pieces):
            return "".join(pieces).replace('\\"', '"').replace("\\\\", "\\")
        found = {}
        for entry in make_table.entries(os.path.join(ROOT, "po", "cs.po")):
            context = text(entry.get("msgctxt", []))
            if context in self.TEXTS:
                found.setdefault(context, []).append(text(entry["msgid" if code == "en" else "msgstr"]))
        self.assertEqual(set(found), set(self.TEXTS))
        return found

    def print_page(self, code):
        """The page open in `code` printed as the browser prints it: (its
        text, every run of white space one space; its pages; its images)."""
        self.assertEqual(self.scene()["language"], code)
        data = self.browser.call("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})["data"]
        pdf = os.path.join(self.folder, code + ".pdf")
        with open(pdf, "wb") as out:
            out.write(base64.b64decode(data))
        text = " ".join(subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                                       text=True).stdout.split())
        info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
        self.assertAlmostEqual(float(size.group(1)), 595.28, delta=1, msg="A4")
        self.assertAlmostEqual(float(size.group(2)), 841.89, delta=1, msg="A4")
        images = subprocess.run(["pdfimages", "-list", pdf], check=True, capture_output=True,
                                text=True).stdout.splitlines()[2:]
        return text, pages, [line.split() for line in images]

    def test_the_print_is_the_worksheet_in_the_pages_language(self):
        for code in ("cs", "en"):
            with self.subTest(code):
                self.browser.open(session.page_url(PAGE, "lang=" + code), False)
                controls = self.js("""[...document.querySelectorAll('#timebar button')]
                    .map((b) => b.textContent.trim()).filter((t) => t.length > 3)
                    .concat([document.getElementById('language').getAttribute('aria-label')])""")
                self.assertIn("Jazyk / Language", controls)
                if code == "en":
                    # The modal close-up open over the page stays off the paper too.
                    self.js("velunor.ask('setPosition', 9)")
                    self.js("velunor.ask('openDetail')")
                    self.assertTrue(self.js("document.getElementById('detail-dialog').open"))
                text, pages, images = self.print_page(code)
                wanted = self.texts(code)
                self.assertIn(" ".join(wanted["worksheet: its title"][0].split()), text)
                for context in ("caption under the picture at 0 V", "caption under the picture at 9 V"):
                    self.assertIn(" ".join(wanted[context][0].split()[:4]), text, context)
                reverse = wanted["caption under the picture at 3 V and 6 V"][0].split()[1:5]
                for volts in (3, 6):
                    self.assertIn(" ".join([str(volts)] + reverse), text)
                for term in wanted["glossary: a term"]:
                    self.assertIn(" ".join(term.split()), text)
                self.assertIn(" ".join(wanted["the guide: the question at the characteristic's knee"][0].split()),
                              text)
                self.assertIn(wanted["the guide: title of the close-up stop at the impact"][0].split()[0], text)
                for control in controls:
                    self.assertNotIn(control, text)
                # As many pages as the footer counts, and it counts them all.
                footer = wanted["worksheet: the page's number in the footer"][0]
                self.assertIn(footer.replace("%1$d", "1").replace("%2$d", str(pages)), text)
                self.assertIn(footer.replace("%1$d", str(pages)).replace("%2$d", str(pages)), text)
                self.assertGreaterEqual(pages, 2)
                # The four band diagrams and the three close-ups (and no
                # canvas of the page's), each at 600 dpi, every picture pixel
                # a whole 3 x 3 block.
                self.assertEqual(len(images), 7, images)
                for image in images:
                    width, height, x_ppi, y_ppi = (int(image[i]) for i in (3, 4, 12, 13))
                    self.assertTrue(width > 300 and height > 300 and width % 3 == 0 and height % 3 == 0, image)
                    # (within the browser's layout units, as pdfimages rounds it)
                    self.assertTrue(abs(x_ppi - 600) <= 3 and abs(y_ppi - 600) <= 3, image)
                subprocess.run(["pdfimages", "-png", "-f", "1", "-l", "1", os.path.join(self.folder, code + ".pdf"),
                                os.path.join(self.folder, code)], check=True)
                for number in (3, 5):  # the band diagram at 9 V, the impact
                    picture = support.Picture(open(os.path.join(self.folder, "%s-%03d.png" % (code, number)),
                                                   "rb").read())
                    colours = {picture.rgb(y)[i:i + 3] for y in range(0, picture.height, 3)
                               for i in range(0, 3 * picture.width, 9)}
                    self.assertGreater(len(colours), 3, "a picture, not a blank")
                    for y in range(picture.height):
                        self.assertEqual(picture.rgb(y), picture.rgb(y - y % 3), "row %d" % y)
                        row = picture.rgb(y)
                        for x in range(0, picture.width, 3):
                            self.assertEqual(row[3 * x:3 * x + 9], row[3 * x:3 * x + 3] * 3, (x, y))
                self.assertEqual(self.js("document.getElementById('worksheet')"), None, "taken away after the print")

    def test_outside_print_nothing_of_the_sheet_shows(self):
        # Built by hand, as the print builds it: the screen shows none of it.
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        self.assertEqual(self.js("document.querySelectorAll('#worksheet .sheet-page').length") >= 2, True)
        self.assertEqual(self.js("getComputedStyle(document.getElementById('worksheet')).display"), "none")
        self.assertEqual(self.js("getComputedStyle(document.getElementById('timebar')).display"), "flex")
        self.js("window.dispatchEvent(new Event('afterprint'))")
        self.assertEqual(self.js("document.getElementById('worksheet')"), None)


def json_string(text):
    import json
    return json.dumps(text)


def main():
    global PAGE
    if len(sys.argv) != 3:
        print("usage: test_page.py PAGE SUITE", file=sys.stderr)
        return 2
    PAGE = sys.argv[1]
    if session.find("chromium"):
        print("page tests skipped: chromium is not installed")
        return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[sys.argv[2]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

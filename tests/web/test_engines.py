#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""The page in each browser engine a class may have: Chromium (DevTools
protocol), Firefox (its own WebDriver BiDi agent) and WebKitGTK
(WebKitWebDriver with MiniBrowser on an Xvfb of its own), through the one
session of tools/web/session.py.

    test_engines.py PAGE ENGINE SUITE
        ENGINE: chromium, firefox, webkit
        SUITE:  Pictures  opened from a file; the pictures equal the desktop's
                Input     mouse, touch, pen and keys on the voltage selector
                Dialog    the close-up, modal, and the time bar beside it
                Devices   phone and tablet sizes: touch targets, nothing cut
                          off, no sideways scrolling, taps
                Driver    scripts/web-driver in the engine against velunor-driver
                WithoutWebAssembly  the page's message where it cannot run
                Guide     the guide by keyboard, a term's definition by mouse
                GuideTouch  the guide by touch on a phone, a definition tapped

One browser is started for a suite; each test opens the page afresh, its
clock held still (the driver's page): ticks come from velunor.runLine, never
from real time. The desktop's pictures come from velunor-driver, named by
VELUNOR_DESKTOP_DRIVER. Exits 77 (skipped) when the engine is not installed.
"""

import base64
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))

import session  # noqa: E402
import support  # noqa: E402
from support import RED_ARROW_SHOWN  # noqa: E402

PAGE = None
ENGINE = None
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
WEB_DRIVER = os.path.join(ROOT, "scripts", "web-driver")
GOLDEN = os.path.join(ROOT, "tests", "driver", "golden")

# What the browser draws itself over the main window's picture, in its
# pixels: the read-out (as far as the panel's bevel), the selector, the
# button and the letters P and N. Everything else is the program's.
DRAWN_BY_THE_BROWSER = ((57, 390, 182 - 57, 19), (32, 417, 121, 17), (56, 459, 75, 25),
                        (32, 8, 40, 42), (768, 8, 40, 42))
# The smallest side of a control a finger is to hit, in CSS pixels.
TOUCH_TARGET = 44


class EngineTest(unittest.TestCase):
    """One browser for the class; the page opened afresh for each test."""

    touch = False
    size = (816, 538, 1)  # the page's own size at factor 1

    @classmethod
    def setUpClass(cls):
        cls.session = session.open_session(ENGINE, touch=cls.touch, ratio=cls.size[2])
        try:
            cls.session.set_viewport(*cls.size)
        except BaseException:
            cls.session.close()  # tearDownClass is not run after a failed setUpClass
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.open_page()

    def open_page(self):
        """The page opened afresh, its clock held still, and its timers too:
        the selector's hold-to-repeat (500 ms) never fires, however long a
        browser's automation takes between pressing and letting go."""
        self.session.open(session.page_url(PAGE), driven=True)
        self.js("(window.setTimeout = () => 0, 0)")

    def js(self, expression):
        return self.session.evaluate(expression)

    def scene(self):
        return self.js("velunor.scene()")

    def run_line(self, line):
        answer = self.js("velunor.runLine(%r)" % base64.b64encode(line.encode()).decode())
        return answer["result"], base64.b64decode(answer["text"]).decode()

    def dump(self):
        result, text = self.run_line("dump")
        self.assertEqual(result, 0)
        return text

    def box(self, selector):
        return self.js("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                       " return {x: r.left, y: r.top, width: r.width, height: r.height}; })()" % selector)

    def at(self, selector, fx=0.5, fy=0.5):
        box = self.box(selector)
        return box["x"] + box["width"] * fx, box["y"] + box["height"] * fy

    def selector_point(self, x):
        """x program pixels from the selector's left, in its middle row."""
        return self.at("#selector", (x + 0.5) / 121, 0.5)

    def press(self, kind, x, y):
        self.session.perform([session.press(kind, x, y)])

    def pointers(self):
        """The kinds of pointer this engine's automation can press with."""
        return getattr(self.session, "pointer_kinds", ("mouse", "touch", "pen"))

    def focused(self):
        return self.js("document.activeElement && document.activeElement.id")


class Pictures(EngineTest):
    def test_opened_from_a_file_it_starts(self):
        self.assertTrue(self.js("document.URL").startswith("file:///"))
        self.assertEqual(self.scene()["caption"], "Napětí: 0V")
        self.assertEqual(self.js("[document.documentElement.dataset.width, document.documentElement.dataset.height]"),
                         ["816", "538"])
        self.assertEqual(self.focused(), "selector", "the selector has the focus from the start")

    SCRIPT = ("render main {DIR}/0.png\nrender detail {DIR}/detail-hidden.png\n"
              "key Right\ntick 5\nrender main {DIR}/3.png\n"
              "key Right\ntick 17\nrender main {DIR}/6.png\n"
              "key End\ntick 21\nrender main {DIR}/9.png\n"
              "detail open\ndetail tick 66\ntick 2\nrender main {DIR}/9-detail.png\nrender detail {DIR}/detail.png\n"
              "detail close\nkey Home\nrender main {DIR}/back-to-0.png\n")

    def canvas(self, which):
        """The window's canvas, read back: (width, height, RGBA bytes)."""
        found = self.js("""(() => {
            const c = document.getElementById(%r), data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000)
              text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(text)];
          })()""" % ("main-canvas" if which == "main" else "detail-canvas"))
        return found[0], found[1], base64.b64decode(found[2])

    def shown(self, which):
        """What the browser shows of the window: a function of a row, its RGB bytes."""
        area = self.js("velunor.prepareRender(%r)" % which)
        try:
            shot = support.Picture(self.session.screenshot())
        finally:
            self.js("velunor.finishRender()")
        left, top = round(area["x"]), round(area["y"])
        return lambda y: shot.rgb(top + y)[3 * left:3 * (left + area["width"])]

    def test_the_pictures_equal_the_desktops(self):
        """The canvases hold the program's pixels and the browser shows them
        as they are: both equal velunor-driver's pictures byte for byte,
        outside what the browser draws itself."""
        driver = os.environ.get("VELUNOR_DESKTOP_DRIVER")
        if not driver or not os.access(driver, os.X_OK):
            self.skipTest("VELUNOR_DESKTOP_DRIVER names no velunor-driver")
        folder = tempfile.mkdtemp(prefix="velunor-desktop-")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", folder]))
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=folder)
        desktop = subprocess.run([driver], input=self.SCRIPT.replace("{DIR}", folder).encode(),
                                 capture_output=True, env=environment)
        self.assertEqual(desktop.returncode, 0, desktop.stderr)

        for line in self.SCRIPT.splitlines():
            result, text = self.run_line(line.replace("{DIR}", folder))
            self.assertIn(result, (0, 2, 3), "%s: %s" % (line, text))
            if not line.startswith("render "):
                continue
            which, name = line.split()[1], os.path.basename(line.split()[2])
            expected = support.Picture(open(os.path.join(folder, name), "rb").read())
            skipped = DRAWN_BY_THE_BROWSER if which == "main" else ()

            def differing(row_of):
                """How many pixels differ, and the first few (x, y, expected, found)."""
                wrong, count = [], 0
                for y in range(expected.height):
                    want, got = expected.rgb(y), row_of(y)
                    if want == got:
                        continue
                    for x in range(expected.width):
                        if want[3 * x:3 * x + 3] != got[3 * x:3 * x + 3] and not any(
                                left <= x < left + w and top <= y < top + h for left, top, w, h in skipped):
                            count += 1
                            if len(wrong) < 3:
                                wrong.append((x, y, tuple(want[3 * x:3 * x + 3]), tuple(got[3 * x:3 * x + 3])))
                return (count, wrong) if count else None

            width, height, rgba = self.canvas(which)
            self.assertEqual((width, height), (expected.width, expected.height), name)
            canvas = support.rgb_of(rgba)
            self.assertIsNone(differing(lambda y: canvas[3 * width * y:3 * width * (y + 1)]),
                             "%s: the canvas" % name)
            self.assertIsNone(differing(self.shown(which)), "%s: as shown" % name)


class Input(EngineTest):
    def setUp(self):
        super().setUp()
        # The kinds of pointer the page is told of, as it is told.
        self.js("(window.pointerKinds = [], document.addEventListener('pointerdown',"
                " (e) => pointerKinds.push(e.pointerType), true))")

    def test_mouse_on_arrows_track_and_wheel(self):
        steps = [("right arrow", 112, None, 1), ("track right of the thumb", 95, None, 2),
                 ("left arrow", 5, None, 1), ("track left of the thumb", 19, None, 0),
                 ("left arrow at 0", 5, None, 0), ("wheel down", 60, 120, 1), ("wheel up", 60, -120, 0)]
        for what, x, wheel, position in steps:
            point = self.selector_point(x)
            self.session.perform([session.wheel(*point, wheel) if wheel else session.press("mouse", *point)])
            self.assertEqual(self.scene()["position"], position, what)
        self.assertEqual(self.focused(), "selector")
        self.assertEqual(set(self.js("pointerKinds")), {"mouse"})

    def test_in_a_frame_the_wheel_over_the_picture_scrolls_the_lesson(self):
        """The page in a frame on a longer lesson's page, scrolled 300 px
        down: a wheel over the picture scrolls the lesson's page on."""
        folder = session.scratch_folder("velunor-lesson-")
        self.addCleanup(session.remove_folder, folder)
        lesson = os.path.join(folder, "lesson.html")
        with open(lesson, "w", encoding="utf-8") as file:
            file.write('<!doctype html><html lang="cs"><title>Lekce</title><body style="margin:0">'
                       '<div style="height:300px"></div>'
                       '<iframe id="one" src="%s" width="700" height="460" onload="window.loaded = true"></iframe>'
                       '<div style="height:2000px"></div>' % session.page_url(PAGE))
        self.session._navigate(session.page_url(lesson))
        deadline = 600
        while not self.js("!!window.loaded") and deadline:
            deadline -= 1
            self.js("new Promise((r) => setTimeout(r, 50))")
        frame = self.box("#one")

        def scrolled_by_wheel(x, y):
            self.js("scrollTo(0, 300)")
            self.session.perform([session.wheel(x, y, 120)])
            for _ in range(100):
                if self.js("scrollY") > 300:
                    break
                self.js("new Promise((r) => requestAnimationFrame(r))")
            return self.js("scrollY")

        # (Beside the frame first: an automation whose wheel scrolls no page
        # at all, as WebKitGTK's, cannot tell.)
        if scrolled_by_wheel(frame["x"] + frame["width"] + 40, frame["y"] + frame["height"] * 0.3) <= 300:
            self.skipTest("%s's automation wheel scrolls no page" % ENGINE)
        self.assertGreater(scrolled_by_wheel(frame["x"] + frame["width"] / 2, frame["y"] + frame["height"] * 0.3), 300,
                           "the lesson's page did not scroll")

    def test_dragging_the_thumb(self):
        """The thumb (at 0 over x 17..33) grabbed and dragged: the nearest
        place wins, past the ends it stays at the end; by mouse and finger."""
        for kind in [kind for kind in ("mouse", "touch") if kind in self.pointers()]:
            self.session.perform([session.drag(kind, [self.selector_point(x) for x in (21, 33, 44, 56, 68)])])
            self.assertEqual(self.scene()["position"], 2, kind + ": dragged to the middle")
            self.session.perform([session.drag(kind, [self.selector_point(x) for x in (70, 92, 140)])])
            self.assertEqual(self.scene()["position"], 3, kind + ": dragged past the right end")
            self.session.perform([session.drag(kind, [self.selector_point(x) for x in (95, 50, -20)])])
            self.assertEqual(self.scene()["position"], 0, kind + ": dragged past the left end")

    def test_taps_and_pen_presses(self):
        for kind in ("touch", "pen"):
            if kind not in self.pointers():
                continue
            self.run_line("key Home")
            self.press(kind, *self.selector_point(112))
            self.assertEqual(self.scene()["position"], 1, kind + " on the right arrow")
            self.press(kind, *self.selector_point(95))
            self.assertEqual(self.scene()["position"], 2, kind + " on the track")
            self.assertEqual(self.js("pointerKinds").pop(), kind, "the page is told it was a " + kind)
            self.run_line("key End")
            self.press(kind, *self.at("#detail"))
            self.assertTrue(self.scene()["detailShown"], kind + " on Detail")
            self.run_line("detail close")
        missing = [kind for kind in ("touch", "pen") if kind not in self.pointers()]
        if missing:
            self.skipTest("%s's automation cannot press with %s" % (ENGINE, " or ".join(missing)))

    def test_keys_on_the_selector(self):
        for key, position in [("End", 3), ("ArrowLeft", 2), ("ArrowUp", 1), ("Home", 0), ("ArrowRight", 1),
                              ("ArrowDown", 2), ("PageUp", 1), ("PageDown", 2), ("PageDown", 3),
                              ("ArrowRight", 3)]:
            self.session.key(key)
            self.assertEqual(self.scene()["position"], position, key)

    def test_tab_reaches_detail_at_9v_only_and_space_opens_it(self):
        self.session.key("Tab")
        self.assertNotEqual(self.focused(), "detail", "a disabled button takes no focus")
        self.js("document.getElementById('selector').focus()")
        self.session.key("End")
        self.session.key("Tab")
        self.assertEqual(self.focused(), "detail")
        if ENGINE == "firefox":
            # Its keys reach the page's handlers, but work no button, on
            # any page (Space and Enter alike).
            self.skipTest("Firefox's automation keys do not press a focused button")
        self.session.key(" ")
        self.assertTrue(self.scene()["detailShown"])


class Dialog(EngineTest):
    def open_detail(self, kind="mouse"):
        self.run_line("key End")
        self.press(kind, *self.at("#detail"))
        self.assertTrue(self.scene()["detailShown"])
        self.assertTrue(self.js("document.getElementById('detail-dialog').open"))

    def electron(self):
        return support.entry(self.dump(), support.ELECTRON)

    def test_modal_and_closed_by_escape_and_its_close_button(self):
        for kind, close in [("mouse", lambda: self.session.key("Escape")),
                            ("touch", lambda: self.press("touch", *self.at("#detail-close"))),
                            ("mouse", lambda: self.press("mouse", *self.at("#detail-close")))]:
            self.open_detail(kind)
            self.press(kind, *self.selector_point(5))
            self.js("document.getElementById('selector').focus()")
            self.session.key("Home")
            self.assertEqual(self.scene()["position"], 3, "the main window takes no input")
            self.assertTrue(self.scene()["detailShown"])
            before = self.dump()
            self.run_line("tick")
            self.assertNotEqual(self.dump(), before, "the main window animates behind it")
            close()
            self.assertFalse(self.scene()["detailShown"])
            self.assertFalse(self.js("document.getElementById('detail-dialog').open"))
            self.assertEqual(self.focused(), "detail", "the focus goes back to the button")
            self.press(kind, *self.selector_point(5))
            self.assertEqual(self.scene()["position"], 2, "the main window takes input again")
            self.run_line("key End")

    def test_the_time_bar_works_beside_it(self):
        """Pozastavit, Krok and Rychlost by every pointer and by their keys
        with the close-up open, which stays open; Krok steps the close-up."""
        self.open_detail()
        presses = [(kind, lambda selector, kind=kind: self.press(kind, *self.at(selector)))
                   for kind in self.pointers()]
        keys = {"#play": "p", "#step": "k", "#speed": "z"}
        presses.append(("keys", lambda selector: self.session.key(keys[selector])))
        for kind, press in presses:
            clock = self.js("velunor.clock()")
            press("#play")
            self.assertEqual(self.js("velunor.clock().paused"), not clock["paused"], kind + ": Pozastavit")
            before = self.electron()
            press("#step")
            self.assertTrue(self.js("velunor.clock().paused"), kind + ": Krok pauses")
            self.assertNotEqual(self.electron(), before, kind + ": Krok steps the close-up")
            press("#speed")
            self.assertEqual(self.js("velunor.clock().speed"), (clock["speed"] + 1) % 3, kind + ": Rychlost")
            self.assertTrue(self.scene()["detailShown"], kind)
        speed = ["", ", rychlost ½×", ", rychlost ¼×"][len(presses) % 3]
        self.assertEqual(self.js("document.querySelector('#time-state .words').textContent"), "pozastaveno" + speed)

    def test_step_back_and_the_jump_work_beside_it(self):
        """Krok zpět and Skok na srážku by every pointer and by their keys
        (Shift+K, I) with the close-up open: back undoes a step exactly, the
        jump stops before any sign of the impact, two steps later the red
        arrow shows."""
        self.open_detail()

        def close_up():
            return support.close_up(self.dump())

        def arrow():
            return RED_ARROW_SHOWN in close_up()

        presses = [(kind, lambda selector, kind=kind: self.press(kind, *self.at(selector)))
                   for kind in self.pointers()]
        keys = {"#step": ("k", False), "#step-back": ("K", True), "#jump": ("i", False)}
        presses.append(("keys", lambda selector: self.session.key(*keys[selector])))
        self.run_line("detail tick 5")
        for kind, press in presses:
            before = close_up()
            press("#step")
            self.assertNotEqual(close_up(), before, kind + ": Krok")
            press("#step-back")
            self.assertEqual(close_up(), before, kind + ": Krok zpět, back to where it stood")
            press("#jump")
            self.assertFalse(arrow(), kind + ": Skok na srážku")
            press("#step")
            self.assertFalse(arrow(), kind + ": the next step shows the new pair, not yet the arrow")
            press("#step")
            self.assertTrue(arrow(), kind + ": the step after it the red arrow")
            self.assertTrue(self.scene()["detailShown"], kind)


class Devices(EngineTest):
    """Phones and tablets, portrait: the page laid out at the device's width,
    nothing cut off and nothing to scroll sideways, every control a finger
    hits at least 44 x 44 CSS pixels, and taps doing what they do."""

    touch = True
    SIZES = [(320, 568, 2), (1024, 1366, 2), (390, 844, 3)]
    size = SIZES[0]
    CONTROLS = ["#selector", "#detail", "#play", "#step", "#speed", "#language", "#fullscreen"]
    SHOWN = ["#main-canvas", "#readout", "#time-state"] + CONTROLS
    SHOWN_WITH_DETAIL = ["#detail-dialog", "#detail-canvas", "#detail-close"]
    by_ratio = {}  # WebKitGTK's browsers by their pixel ratio

    def setUp(self):
        pass  # each size opens the page itself (show)

    @classmethod
    def tearDownClass(cls):
        for started in cls.by_ratio.values():
            if started is not cls.session:
                started.close()
        super().tearDownClass()

    def show(self, width, height, ratio):
        """The page opened afresh at that size."""
        if getattr(self.session, "ratio", ratio) != ratio:
            # WebKitGTK takes its pixel ratio at start: one browser a ratio.
            by_ratio = type(self).by_ratio
            by_ratio.setdefault(self.session.ratio, self.session)
            if ratio not in by_ratio:
                by_ratio[ratio] = session.open_session(ENGINE, touch=True, ratio=ratio)
            type(self).session = by_ratio[ratio]
        self.session.set_viewport(width, height, ratio)
        self.open_page()

    def sizes(self):
        """Each size in turn as a subtest's name and the size."""
        return [("%dx%d at %g" % size, size) for size in self.SIZES]

    def cut_off(self, selectors):
        """What of the parts named lies outside the page (past its width,
        or past its height where it cannot scroll) or outside an element
        that clips it; and how wide the page is against its viewport."""
        return self.js("""((selectors) => {
            const root = document.documentElement, clip = (s) => s === 'hidden' || s === 'clip';
            const scrolls = !clip(getComputedStyle(root).overflowY) && !clip(getComputedStyle(document.body).overflowY);
            const width = root.clientWidth;
            const height = scrolls ? Math.max(document.scrollingElement.scrollHeight, root.clientHeight)
                                   : root.clientHeight;
            const problems = [];
            const place = (r) => [r.left, r.top, r.right, r.bottom].map((v) => Math.round(v)).join(',');
            for (const selector of selectors) {
              const element = document.querySelector(selector);
              if (!element || element.hidden || !element.getClientRects().length)
                continue;
              const r = element.getBoundingClientRect();
              const left = r.left + scrollX, top = r.top + scrollY;
              if (left < -0.5 || top < -0.5 || left + r.width > width + 0.5 || top + r.height > height + 0.5)
                problems.push(selector + ' at ' + place(r) + ' outside the page of ' + width + 'x' + height);
              for (let a = element.parentElement; a && a !== document.body && a !== root; a = a.parentElement) {
                const s = getComputedStyle(a);
                if (s.overflowX === 'visible' && s.overflowY === 'visible')
                  continue;
                const c = a.getBoundingClientRect();
                if (r.left < c.left - 0.5 || r.top < c.top - 0.5 || r.right > c.right + 0.5 || r.bottom > c.bottom + 0.5)
                  problems.push(selector + ' at ' + place(r) + ' cut off by #' + (a.id || a.tagName) + ' at ' + place(c));
              }
            }
            return {problems, pageWidth: document.scrollingElement.scrollWidth, viewportWidth: width,
                    innerWidth, zoom: window.visualViewport ? visualViewport.scale : 1};
          })(%s)""" % selectors)

    def test_the_caption_and_the_band_labels_readable(self):
        """With the labels on, the caption and the legend as the page's own
        text under the picture, 16 CSS px or more; the band labels at 11 or
        more; nothing cut off, nothing to scroll sideways."""
        for name, (width, height, ratio) in self.sizes():
            with self.subTest(name):
                self.show(width, height, ratio)
                self.run_line("key End")
                self.js("document.getElementById('labels').click()")
                found = self.js("""(() => { const px = (e) => parseFloat(getComputedStyle(e).fontSize);
                    const texts = [document.getElementById('caption'), ...document.querySelectorAll('.legend-name')];
                    const labels = [...document.querySelectorAll('#band-labels .band-label, #band-labels .subscript')];
                    return {text: Math.min(...texts.map(px)),
                            labels: Math.min(...labels.map((e) => e.getBoundingClientRect().height)),
                            below: document.getElementById('caption').getBoundingClientRect().top
                                   >= document.getElementById('main-canvas').getBoundingClientRect().bottom}; })()""")
                if width < 816:
                    self.assertGreaterEqual(found["text"], 16)
                    self.assertTrue(found["below"])
                self.assertGreaterEqual(found["labels"], 11)
                cut = self.cut_off(self.SHOWN + ["#caption", ".legend-name"])
                self.assertLessEqual(cut["pageWidth"], cut["viewportWidth"], "no sideways scrolling")
                self.assertEqual(cut["problems"], [])

    def open_detail(self):
        self.run_line("key End")
        self.run_line("detail open")
        self.assertTrue(self.js("document.getElementById('detail-dialog').open"))

    def test_laid_out_at_the_devices_width_nothing_cut_off(self):
        for name, (width, height, ratio) in self.sizes():
            with self.subTest(name):
                self.show(width, height, ratio)
                for detail in (False, True):
                    if detail:
                        self.open_detail()
                    found = self.cut_off(self.SHOWN + (self.SHOWN_WITH_DETAIL if detail else []))
                    what = "close-up open" if detail else "close-up closed"
                    self.assertEqual((found["innerWidth"], found["zoom"]), (width, 1),
                                     what + ": laid out at the device's width, not zoomed out")
                    self.assertLessEqual(found["pageWidth"], found["viewportWidth"], what + ": no sideways scrolling")
                    self.assertEqual(found["problems"], [], what)

    def test_touch_targets_are_large_enough(self):
        if not self.session.coarse():
            self.skipTest("%s cannot be told it runs on a touch screen (no coarse pointer)" % ENGINE)
        for name, size in self.sizes():
            with self.subTest(name):
                self.show(*size)
                small = []
                for detail in (False, True):
                    if detail:
                        self.open_detail()
                    for selector in ["#detail-close"] if detail else self.CONTROLS:
                        if self.js("(() => { const e = document.querySelector(%r);"
                                   " return !e.hidden && e.getClientRects().length > 0; })()" % selector):
                            box = self.box(selector)
                            if min(box["width"], box["height"]) < TOUCH_TARGET - 0.5:
                                small.append("%s %.0fx%.0f" % (selector, box["width"], box["height"]))
                if small:
                    self.fail("smaller than %d x %d CSS px: %s" % (TOUCH_TARGET, TOUCH_TARGET, ", ".join(small)))

    def test_taps_do_what_they_do(self):
        for name, size in self.sizes():
            with self.subTest(name):
                self.show(*size)
                for position in (1, 2, 3):
                    self.press("touch", *self.at("#add-face"))
                    self.assertEqual(self.scene()["position"], position, "a tap on the selector's right arrow")
                self.press("touch", *self.at("#detail"))
                self.assertTrue(self.scene()["detailShown"], "a tap on Detail")
                self.press("touch", *self.at("#play"))
                self.assertTrue(self.js("velunor.clock().paused"), "a tap on Pozastavit with the close-up open")
                self.press("touch", *self.at("#detail-close"))
                self.assertFalse(self.scene()["detailShown"], "a tap on the close-up's ×")
                self.press("touch", *self.at("#sub-face"))
                self.assertEqual(self.scene()["position"], 2, "a tap on the selector's left arrow")


class Driver(unittest.TestCase):
    """scripts/web-driver --engine ENGINE plays velunor-driver's scripts in
    this engine as velunor-driver plays them: the same dumps, byte for byte,
    the same errors and exit status, and renders with the desktop's pixels
    outside what the browser draws itself."""

    # Recorded scripts of the driver's tests (tests/driver/golden) that go
    # through every window, timer and voltage; and one with renders.
    GOLDEN = ("start", "drift-at-3v", "detail")
    RENDERS = ("dump\nrender main {DIR}/0.png\nkey End\ntick 21\nrender main {DIR}/9.png\n"
               "detail open\ndetail tick 66\ntick 2\ndump\nrender main {DIR}/9-detail.png\n"
               "render detail {DIR}/detail.png\ndetail close\nrender detail {DIR}/detail-hidden.png\n"
               "key Home\nlang en\ndump\n")

    def setUp(self):
        self.desktop = os.environ.get("VELUNOR_DESKTOP_DRIVER")
        if not self.desktop or not os.access(self.desktop, os.X_OK):
            self.skipTest("VELUNOR_DESKTOP_DRIVER names no velunor-driver")
        self.folder = session.scratch_folder("velunor-drivers-")
        self.addCleanup(session.remove_folder, self.folder)

    def both(self, script):
        """The script run by velunor-driver and by web-driver in this engine,
        each writing its pictures to a folder of its own: ((status, output,
        errors, folder) of the desktop's, the same of the page's)."""
        runs = []
        for name, command in (("desktop", [self.desktop]),
                              ("page", [sys.executable, WEB_DRIVER, "--engine", ENGINE, PAGE])):
            folder = os.path.join(self.folder, name)
            os.makedirs(folder, exist_ok=True)
            environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.folder)
            done = subprocess.run(command, input=script.replace("{DIR}", folder).encode(), capture_output=True,
                                  env=environment)
            runs.append((done.returncode, done.stdout, done.stderr.replace(folder.encode(), b"{DIR}"), folder))
        return runs

    def test_recorded_scripts_give_the_same_dumps(self):
        for name in self.GOLDEN:
            with open(os.path.join(GOLDEN, name + ".script"), encoding="utf-8") as source:
                script = source.read()
            desktop, page = self.both(script)
            self.assertEqual(desktop[:3], (0, desktop[1], b""), name)
            self.assertEqual(page[:3], desktop[:3], "%s: %s" % (name, page[2].decode(errors="replace")))

    def test_renders_equal_the_desktops_beside_what_the_browser_draws(self):
        desktop, page = self.both(self.RENDERS)
        self.assertEqual(desktop[:3], (0, desktop[1], b""))
        self.assertEqual(page[:3], desktop[:3], page[2].decode(errors="replace"))
        for name in ("0.png", "9.png", "9-detail.png", "detail.png", "detail-hidden.png"):
            with open(os.path.join(desktop[3], name), "rb") as one, open(os.path.join(page[3], name), "rb") as two:
                expected, found = support.Picture(one.read()), support.Picture(two.read())
            self.assertEqual((found.width, found.height), (expected.width, expected.height), name)
            skipped = () if name.startswith("detail") else DRAWN_BY_THE_BROWSER
            wrong = [(x, y) for y in range(expected.height) if expected.rgb(y) != found.rgb(y)
                     for x in range(expected.width)
                     if expected.pixel(x, y) != found.pixel(x, y)
                     and not any(left <= x < left + w and top <= y < top + h for left, top, w, h in skipped)]
            self.assertEqual(wrong[:5], [], "%s: %d pixels differ" % (name, len(wrong)))

    def test_errors_are_the_drivers(self):
        """A line that cannot be run: the same message on the same line, the
        same exit status, and the output up to it."""
        for script in ("dump\nkey Nowhere\ndump\n", "tick 3\nrender main /nonexistent-folder/x.png\n",
                       "lang xx\n"):
            desktop, page = self.both(script)
            self.assertEqual(desktop[0], 2, script)
            self.assertEqual(page[:3], desktop[:3], script)


class WithoutWebAssembly(unittest.TestCase):
    """A browser that runs script but not WebAssembly (Chromium's V8
    without a JIT, as a locked-down browser runs it; Firefox with
    javascript.options.wasm off; WebKitGTK with JavaScriptCore's useWasm
    off) shows the page's message, not a
    white page, in the page's language: ?lang= first, then the browser's."""

    SWITCHED_OFF = {"chromium": {"arguments": ("--js-flags=--jitless",)},
                    "firefox": {"preferences": {"javascript.options.wasm": False}},
                    "webkit": {"environment": {"JSC_useWasm": "false"}}}

    @classmethod
    def setUpClass(cls):
        cls.session = session.open_session(ENGINE, **cls.SWITCHED_OFF[ENGINE])

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def message(self, query):
        """What the page shows once loaded: the message's text and language,
        and whatever else is shown."""
        self.session._navigate(session.page_url(PAGE, query))
        return session.wait_until(lambda: self.session.evaluate("""(() => {
            const note = document.getElementById('no-script');
            if (!note || document.readyState !== 'complete')
              return null;
            const shown = [...document.querySelectorAll('body *')].filter((e) => e.getClientRects().length
                && getComputedStyle(e).visibility === 'visible' && e.id !== 'no-script');
            return {text: note.textContent, lang: note.lang, page: document.documentElement.lang,
                    shown: shown.map((e) => e.id || e.tagName), webAssembly: typeof WebAssembly,
                    started: !!document.documentElement.dataset.ready};
          })()"""), "no message on the page without WebAssembly")

    def test_the_message_in_the_pages_language(self):
        texts = cannot_run_texts()
        browser = self.session.evaluate("navigator.languages.map((t) => t.split('-')[0].toLowerCase())")
        fallback = ([code for code in browser if code in texts] + ["cs"])[0]
        for query, code in (("lang=en", "en"), ("lang=de", "de"), ("lang=sk&driver", "sk"), ("lang=cs", "cs"),
                            ("", fallback), ("lang=fr", fallback)):
            found = self.message(query)
            self.assertEqual(found["webAssembly"], "undefined", "WebAssembly is switched off")
            self.assertEqual((found["text"], found["lang"], found["page"]), (texts[code], code, code), query)
            self.assertEqual(found["shown"], [], "%s: the message alone" % query)
            self.assertFalse(found["started"], query)


def cannot_run_texts():
    """The page's message where it cannot run, in each language of the
    translations (English from its msgid): {code: text}."""
    sys.path.insert(0, os.path.join(ROOT, "src", "core", "texts"))
    import make_table
    context = "web page: where the browser cannot run the animation (no WebAssembly)"
    texts = {}
    for name in sorted(os.listdir(os.path.join(ROOT, "po"))):
        if not name.endswith(".po"):
            continue
        for entry in make_table.entries(os.path.join(ROOT, "po", name)):
            if "".join(entry.get("msgctxt", [])) == context:
                texts["en"] = "".join(entry["msgid"])
                texts[name[:-3]] = "".join(entry["msgstr"])
    return texts
class Guide(EngineTest):
    """The guide and the glossary with a mouse and the keyboard (1024 x 768):
    the whole tour walked by Tab, Enter and Space, a wrong answer and then
    the right one at each question, the panel saying at each stop what the
    driver's `dump guide` says, the result on the summary; Escape leaves and
    gives the lesson back; a term's definition where the term stands."""

    size = (1024, 768, 1)

    def texts(self):
        return self.js("velunor.page().texts")

    def guide_dump(self):
        result, text = self.run_line("dump guide")
        self.assertEqual(result, 0)
        return text.splitlines()

    def shown(self):
        """The panel as a reader finds it: its texts, and each answer's button."""
        return self.js("""(() => {
            const text = (id) => { const e = document.getElementById(id);
                                   return e.hidden || !e.getClientRects().length ? null : e.textContent; };
            const question = document.getElementById('guide-question');
            return {count: text('guide-count'), title: text('guide-title'), watch: text('guide-watch'),
                    question: question.hidden ? null : text('guide-question-text'),
                    answers: [...document.querySelectorAll('#guide-answers button')].map((b) =>
                        ({text: b.textContent, tried: b.classList.contains('tried') || b.classList.contains('right'),
                          pressed: b.getAttribute('aria-pressed') === 'true'})),
                    feedback: text('guide-feedback'), result: text('guide-result'),
                    panel: !document.getElementById('guide-panel').hidden}; })()""")

    def assert_agrees_with_dump(self, texts):
        """The panel says what the driver's dump says, in the page's words;
        returns the stop's id and its answers (number, right)."""
        dump = self.guide_dump()
        shown = self.shown()
        if dump[0] == "guide off":
            self.assertFalse(shown["panel"])
            return None, []
        self.assertTrue(shown["panel"])
        stop, of, stops, stop_id = dump[0].split()[1:]
        self.assertIn(stop, shown["count"])
        self.assertIn(stops, shown["count"])
        fields = dict(line.split(" ", 1) for line in dump[1:-1] if not line.startswith("answer "))
        self.assertEqual(shown["title"], texts[fields["title"]], stop_id)
        self.assertEqual(shown["watch"], texts[fields["watch"]], stop_id)
        answers = [line.split() for line in dump if line.startswith("answer ")]
        if fields["question"] == "none":
            self.assertIsNone(shown["question"], stop_id)
            self.assertEqual(shown["answers"], [])
        else:
            self.assertEqual(shown["question"], texts[fields["question"]], stop_id)
            self.assertEqual([a["text"] for a in shown["answers"]], [texts[a[2]] for a in answers], stop_id)
            self.assertEqual([a["tried"] for a in shown["answers"]], [a[4] == "tried" for a in answers], stop_id)
            chosen = fields["chosen"].split()
            if chosen[0] == "none":
                self.assertEqual(shown["feedback"] or "", "", stop_id)
            else:
                verdict = texts["GuideRight"] if chosen[1] == "right" else texts["GuideWrong"]
                self.assertEqual(shown["feedback"], verdict + " " + texts[chosen[2]], stop_id)
                self.assertTrue(shown["answers"][int(chosen[0]) - 1]["pressed"], stop_id)
        right, _, questions, _, _, _, finished = fields["result"].split()
        if finished == "yes":
            self.assertEqual(shown["result"], texts["GuideResult"].replace("%1$d", right).replace("%2$d", questions))
        else:
            self.assertIsNone(shown["result"], stop_id)
        return stop_id, [(int(a[1]), a[3] == "right") for a in answers]

    def tab_to(self, target, limit=30):
        for _ in range(limit):
            if self.focused() == target:
                return
            self.session.key("Tab")
        self.fail("Tab never reached #%s (stopped at #%s)" % (target, self.focused()))

    def activate(self, key):
        """The focused button pressed with `key` (Enter or Space); in
        Firefox, whose automation's keys press no button (see Input), by a
        click on what the keys focused."""
        if ENGINE == "firefox":
            self.js("document.activeElement.click()")
        else:
            self.session.key(key)

    def test_walked_by_keyboard_wrong_then_right_and_left_with_escape(self):
        texts = self.texts()
        self.run_line("position 2")
        before = self.dump()
        events = "window.guideEvents"
        self.js("(%s = [], document.addEventListener('velunor:guide', (e) => %s.push(e.detail)), 0)" % (events, events))
        self.js("document.getElementById('selector').focus()")
        self.tab_to("guide")
        self.activate("Enter")
        self.assertEqual(self.focused(), "guide-title", "the reader starts at the stop's title")
        seen = []
        for _ in range(20):
            stop_id, answers = self.assert_agrees_with_dump(texts)
            seen.append(stop_id)
            if answers:
                wrong = next(number for number, right in answers if not right)
                right = next(number for number, right in answers if right)
                for number, expected in ((wrong, "GuideWrong"), (right, "GuideRight")):
                    self.js("document.getElementById('guide-title').focus()")
                    for _ in range(number):
                        self.session.key("Tab")
                    self.activate(" ")
                    self.assertTrue(self.shown()["feedback"].startswith(texts[expected]), stop_id)
                    self.assert_agrees_with_dump(texts)
            if self.js("document.getElementById('guide-next').disabled"):
                break
            self.tab_to("guide-next")
            self.activate("Enter")
            self.assertEqual(self.focused(), "guide-title", "at each stop the reader starts at its title")
        self.assertEqual(seen[0], "equilibrium")
        self.assertEqual(seen[-1], "summary")
        self.assertTrue({"reverse-3v", "reverse-6v", "knee", "avalanche", "close-up-impact"} <= set(seen))
        self.assertEqual(self.guide_dump()[-2].split()[:2], ["result", "0"], "wrong at every first try")
        # Escape leaves (the close-up, where a stop left it open, first).
        for _ in range(2):
            if self.shown()["panel"]:
                self.js("document.getElementById('guide-title').focus()")
                self.session.key("Escape")
        self.assertFalse(self.shown()["panel"])
        self.assertEqual(self.guide_dump(), ["guide off", "end"])
        self.assertEqual(self.dump(), before, "the lesson given back as it was")
        self.assertEqual(self.focused(), "guide")
        got = self.js(events)
        self.assertIsNone(got[-1], "the last event says the guide was left")
        self.assertEqual([g["id"] for g in got[:1]], ["equilibrium"])
        self.assertGreaterEqual(len(got), len(seen) + 1)

    def test_a_terms_definition_where_it_stands(self):
        texts = self.texts()
        self.run_line("labels on")
        glossary = {entry["id"]: entry for entry in self.js("velunor.page().glossary")}
        tip = "(() => { const e = document.getElementById('term-tip');" \
              " return e.hidden ? null : e.textContent; })()"
        for selector in ("#band-labels .band-label", ".legend-name[data-term]", "#region-name"):
            term = self.js("document.querySelector(%r).dataset.term" % selector)
            self.assertIn(term, glossary, selector)
            self.press("mouse", *self.at(selector))
            self.assertIn(glossary[term]["definition"], self.js(tip), selector)
            self.press("mouse", *self.at("#main-canvas", 0.5, 0.05))
            self.assertIsNone(self.js(tip), selector + ": put away by a click elsewhere")
        # A legend's name reached by Tab; Escape puts it away.
        self.js("document.getElementById('selector').focus()")
        for _ in range(5):
            self.session.key("Tab")
            if self.js("document.activeElement.matches('.legend-name')"):
                break
        self.assertTrue(self.js("document.activeElement.matches('.legend-name')"), "Tab reaches the legend")
        # (Firefox's window, never focused under its automation, tells the
        # page of no focus moving.)
        if ENGINE != "firefox":
            self.assertIsNotNone(self.js(tip))
            self.session.key("Escape")
            self.assertIsNone(self.js(tip))
        # Every term in the guide's list.
        self.js("document.getElementById('guide').click()")
        self.assertEqual(self.js("[...document.querySelectorAll('#glossary-list dt')].map((e) => e.textContent)"),
                         [entry["name"] for entry in glossary.values()])
        self.assertEqual(self.js("document.getElementById('glossary-name').textContent"), texts["Glossary"])


class GuideTouch(Guide):
    """The guide walked by touch on a phone (390 x 844): every stop readable
    (text 16 CSS px or more, buttons 44 high, nothing cut off or scrolling
    sideways), answered wrong and then right with a finger, the result on the
    summary, and the lesson given back as it was; a tapped term's definition."""

    touch = True
    size = (390, 844, 3)
    test_walked_by_keyboard_wrong_then_right_and_left_with_escape = None  # (Guide's)

    def tap(self, selector):
        self.js("document.querySelector(%r).scrollIntoView({block: 'center'})" % selector)
        self.press("touch", *self.at(selector))

    def assert_readable(self, where):
        found = self.js("""(() => {
            const panel = document.getElementById('guide-panel');
            const small = [], cut = [];
            const width = document.documentElement.clientWidth;
            for (const e of panel.querySelectorAll('p, h2, button, summary, dt, dd')) {
              if (!e.getClientRects().length) continue;
              const r = e.getBoundingClientRect();
              if (parseFloat(getComputedStyle(e).fontSize) < 16) small.push(e.id || e.tagName);
              if (e.matches('button, summary') && Math.min(r.width, r.height) < 44 - 0.5) small.push((e.id || e.tagName) + ' target');
              if (r.left < -0.5 || r.right > width + 0.5) cut.push(e.id || e.tagName);
            }
            return {small, cut, sideways: document.scrollingElement.scrollWidth > width}; })()""")
        self.assertEqual(found["small"], [], where)
        self.assertEqual(found["cut"], [], where)
        self.assertFalse(found["sideways"], where)

    def test_walked_by_touch_wrong_then_right(self):
        texts = self.texts()
        self.run_line("position 3")
        before = self.dump()
        self.tap("#guide")
        seen, first_right = [], 0
        for _ in range(20):
            stop_id, answers = self.assert_agrees_with_dump(texts)
            seen.append(stop_id)
            self.assert_readable(stop_id)
            if answers:
                # Every other question right at the first try.
                wrong = next(number for number, right in answers if not right)
                right = next(number for number, right in answers if right)
                order = (right,) if len(seen) % 2 else (wrong, right)
                first_right += len(order) == 1
                for number in order:
                    self.tap("#guide-answers button:nth-child(%d)" % number)
                    self.assert_agrees_with_dump(texts)
                self.assertTrue(self.shown()["feedback"].startswith(texts["GuideRight"]))
            if self.js("document.getElementById('guide-next').disabled"):
                break
            self.tap("#guide-next")
        self.assertEqual(seen[-1], "summary")
        result = self.guide_dump()[-2].split()
        self.assertEqual(result[1], str(first_right), "right at the first try")
        self.assertEqual(self.shown()["result"],
                         texts["GuideResult"].replace("%1$d", result[1]).replace("%2$d", result[3]))
        self.tap("#guide-back")
        self.assertEqual(self.guide_dump()[0].split()[-1], seen[-2], "back one stop")
        self.tap("#guide-leave")
        self.assertEqual(self.guide_dump(), ["guide off", "end"])
        self.assertEqual(self.dump(), before, "the lesson given back as it was")

    def test_a_terms_definition_where_it_stands(self):
        self.run_line("labels on")
        glossary = {entry["id"]: entry for entry in self.js("velunor.page().glossary")}
        tip = "(() => { const e = document.getElementById('term-tip');" \
              " return e.hidden ? null : e.textContent; })()"
        for selector in ("#band-labels .band-label", ".legend-name[data-term]"):
            term = self.js("document.querySelector(%r).dataset.term" % selector)
            self.tap(selector)
            self.assertIn(glossary[term]["definition"], self.js(tip), selector)
            box = self.js("(() => { const r = document.getElementById('term-tip').getBoundingClientRect();"
                          " return [r.left, r.right, parseFloat(getComputedStyle(document.getElementById('term-tip')).fontSize)]; })()")
            self.assertTrue(box[0] >= 0 and box[1] <= 390 + 0.5, "the definition on the screen")
            self.assertGreaterEqual(box[2], 16)
            self.tap(selector)
            self.assertIsNone(self.js(tip), selector + ": a second tap puts it away")


def main():
    global PAGE, ENGINE
    if len(sys.argv) != 4 or sys.argv[2] not in session.ENGINES:
        print("usage: test_engines.py PAGE chromium|firefox|webkit SUITE", file=sys.stderr)
        return 2
    PAGE, ENGINE, suite = sys.argv[1:]
    missing = session.find(ENGINE)
    if missing:
        print("%s tests skipped: %s is not installed" % (ENGINE, missing))
        return 77
    tests = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[suite])
    result = unittest.TextTestRunner(verbosity=2).run(tests)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

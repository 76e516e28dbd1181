#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""The course package, velunor-scorm.zip: its manifest as a SCORM 1.2
player reads it, and the page in it run by a real SCORM 1.2 run-time (the
npm package scorm-again, tests/web/scorm/, installed by scripts/setup
test) as a learning platform runs it: a host page that holds the run-time
as `window.API` and the packaged page in a frame.

    test_scorm.py ZIP SUITE [ENGINE]
        SUITE: Manifest   the manifest and the zip (no browser)
               RunTime    what the platform is told after a walk through
                          the guide (ENGINE: chromium, firefox)
               Alone      outside a platform: nothing said, nothing called
                          (Chromium)

The guide is walked by the page's own commands (velunor.ask), its right
answers read from the driver's `dump guide`; the page's clock is held
still. Exits 77 (skipped) when the engine or the run-time is missing.
"""

import base64
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))

import session  # noqa: E402

PACKAGE = None
ENGINE = "chromium"
RUN_TIME = os.path.join(HERE, "scorm", "node_modules", "scorm-again", "dist", "scorm12.js")

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"


class Manifest(unittest.TestCase):
    def setUp(self):
        with zipfile.ZipFile(PACKAGE) as package:
            self.names = package.namelist()
            self.manifest = package.read("imsmanifest.xml")
            self.entries = package.infolist()

    def test_what_a_scorm_1_2_player_needs(self):
        root = ElementTree.fromstring(self.manifest)  # well-formed, or this raises
        self.assertEqual(root.tag, CP + "manifest")
        self.assertTrue(root.get("identifier"))
        self.assertEqual(root.findtext(CP + "metadata/" + CP + "schema"), "ADL SCORM")
        self.assertEqual(root.findtext(CP + "metadata/" + CP + "schemaversion"), "1.2")
        identifiers = [e.get("identifier") for e in root.iter() if e.get("identifier") is not None]
        self.assertEqual(len(identifiers), len(set(identifiers)), "identifiers are unique")
        for identifier in identifiers:
            self.assertRegex(identifier, r"^[A-Za-z_][A-Za-z0-9_.-]*$", "an XML ID")

        organizations = root.find(CP + "organizations")
        found = organizations.findall(CP + "organization")
        self.assertEqual(len(found), 1)
        self.assertEqual(organizations.get("default"), found[0].get("identifier"))
        self.assertTrue(found[0].findtext(CP + "title"))
        items = found[0].findall(".//" + CP + "item")
        self.assertEqual(len(items), 1)
        self.assertTrue(items[0].findtext(CP + "title"))

        resources = root.findall(CP + "resources/" + CP + "resource")
        self.assertEqual(len(resources), 1)
        resource = resources[0]
        self.assertEqual(items[0].get("identifierref"), resource.get("identifier"))
        self.assertEqual(resource.get("type"), "webcontent")
        self.assertEqual(resource.get(ADLCP + "scormtype"), "sco")
        self.assertIn(resource.get("href"), self.names, "the SCO's page is in the package")
        listed = [f.get("href") for f in resource.findall(CP + "file")]
        self.assertIn(resource.get("href"), listed)
        for href in listed:
            self.assertIn(href, self.names)
        self.assertEqual(sorted(listed), sorted(n for n in self.names if n != "imsmanifest.xml"),
                         "every file of the package is listed")

    def test_the_page_as_built_and_the_same_bytes_again(self):
        page = os.path.join(os.path.dirname(os.path.abspath(PACKAGE)), "velunor.html")
        with zipfile.ZipFile(PACKAGE) as package, open(page, "rb") as built:
            self.assertEqual(package.read("velunor.html"), built.read())
        for entry in self.entries:
            self.assertEqual(entry.date_time, (1980, 1, 1, 0, 0, 0), entry.filename)
        with tempfile.TemporaryDirectory() as folder:
            again = os.path.join(folder, "again.zip")
            version = ElementTree.fromstring(self.manifest).get("version")
            subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-scorm"), page, again, version],
                           check=True)
            with open(again, "rb") as made, open(PACKAGE, "rb") as built:
                self.assertEqual(made.read(), built.read(), "the package is reproducible")


# The host page: the run-time as `window.API` (with the data the platform
# holds from an earlier visit, `?prior=JSON`), every call the page makes to
# it recorded in `calls` (method, arguments, answer), and the packaged page
# in a frame below. It reports itself started once the page in it has, as
# a page of the program (for the browsers of tools/web).
HOST = """<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Course</title>
<meta name="application-name" content="Velunor">
<script src="scorm12.js"></script>
<script>
window.calls = [];
const api = new Scorm12API({logLevel: 5, autocommit: false});
const prior = new URLSearchParams(location.search).get('prior');
if (prior)
  api.loadFromJSON(JSON.parse(prior), '');
for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
                    'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) {
  const call = api[name].bind(api);
  api[name] = (...args) => {
    const answer = call(...args);
    window.calls.push([name, args.map(String), String(answer)]);
    return answer;
  };
}
window.API = api;
window.sco = () => document.getElementById('sco').contentWindow;
const waiting = setInterval(() => {
  try {
    if (sco().document.documentElement.dataset.ready !== '1')
      return;
  } catch (error) {
    return;
  }
  clearInterval(waiting);
  document.documentElement.dataset.ready = '1';
}, 10);
</script></head>
<body><iframe id="sco" src="package/velunor.html?driver" width="900" height="700"></iframe></body></html>
"""


class Served:
    """A folder on a local web server: the package unpacked under package/,
    the run-time and the host page."""

    def __init__(self, host):
        self.folder = tempfile.mkdtemp(prefix="velunor-scorm-")
        with zipfile.ZipFile(PACKAGE) as package:
            package.extractall(os.path.join(self.folder, "package"))
        shutil.copy(RUN_TIME, os.path.join(self.folder, "scorm12.js"))
        with open(os.path.join(self.folder, "host.html"), "w", encoding="utf-8") as file:
            file.write(host)
        folder = self.folder

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def address(self, name):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], name)

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.folder)


def dump_guide(js, page):
    """The driver's `dump guide` of the page (`page`: the script expression
    of its window) as a dict: stop (its id), right (the right answer's
    number, or None), finished, of (the number of questions)."""
    line = base64.b64encode(b"dump guide").decode()
    answer = js("%s.velunor.runLine(%r)" % (page, line))
    text = base64.b64decode(answer["text"]).decode()
    found = {"right": None}
    for words in (line.split() for line in text.splitlines()):
        if words[0] == "stop":
            found["stop"] = words[4]
        elif words[0] == "answer" and words[3] == "right":
            found["right"] = int(words[1])
        elif words[0] == "result":
            found["of"] = int(words[3])
            found["finished"] = words[-1] == "yes"
    return found


def walk(js, page, first_tries, after_each_stop=None):
    """Walks the guide from its start to its end, answering the questions in
    turn right (True) or wrong (False) at the first try, as `first_tries`
    gives (cycled), and then right. Returns how many were right at the first
    try and how many questions there were."""
    js("%s.velunor.ask('startGuide')" % page)
    right = asked = 0
    while True:
        stop = dump_guide(js, page)
        if after_each_stop:
            after_each_stop(stop)
        if stop["right"] is not None:
            first = first_tries[asked % len(first_tries)]
            asked += 1
            right += first
            if not first:
                js("%s.velunor.ask('answer', %d)" % (page, 1 if stop["right"] != 1 else 2))
            js("%s.velunor.ask('answer', %d)" % (page, stop["right"]))
        if stop["finished"]:
            return right, stop["of"]
        js("%s.velunor.ask('nextStop')" % page)


class RunTime(unittest.TestCase):
    """The packaged page in the run-time, one browser for the class."""

    @classmethod
    def setUpClass(cls):
        cls.served = Served(HOST)
        try:
            cls.browser = session.open_session(ENGINE)
        except BaseException:
            cls.served.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.served.close()

    def js(self, expression):
        return self.browser.evaluate(expression)

    def open(self, prior=None):
        query = "?prior=" + json.dumps(prior) if prior else ""
        self.browser.open(self.served.address("host.html" + query))

    def calls(self, *methods):
        return [c for c in self.js("calls") if c[0] in methods]

    def sets(self):
        """The values the page set, in their order."""
        return [tuple(c[1]) for c in self.calls("LMSSetValue")]

    def held(self, element):
        """What the run-time holds now for a cmi element (cmi.core.x.y)."""
        return self.js("API.cmi.%s" % element[len("cmi."):])

    def leave(self):
        """The student leaves the lesson: the frame goes to another page."""
        self.js("(document.getElementById('sco').src = 'about:blank', true)")
        session.wait_until(lambda: self.calls("LMSFinish"), "the page did not finish with the platform")

    def test_the_status_and_the_score_after_a_walk(self):
        # (the first tries in turn; the score is 100 x right / questions, rounded)
        for first_tries in ([True], [False, True, True], [False]):
            with self.subTest(first_tries=first_tries):
                self.open()
                self.assertEqual([c[0] for c in self.js("calls")],
                                 ["LMSInitialize", "LMSGetValue", "LMSGetValue"], "only asks until the guide starts")
                self.assertEqual(self.calls("LMSInitialize"), [["LMSInitialize", [""], "true"]])
                seen = []

                def during(stop):
                    if not stop["finished"]:
                        seen.append(self.held("cmi.core.lesson_status"))

                right, questions = walk(self.js, "sco()", first_tries, during)
                self.assertGreater(questions, 1)
                self.assertEqual(set(seen), {"incomplete"})
                score = str(round(100 * right / questions))
                self.assertEqual(self.sets(), [("cmi.core.lesson_status", "incomplete"),
                                               ("cmi.core.score.min", "0"), ("cmi.core.score.max", "100"),
                                               ("cmi.core.score.raw", score),
                                               ("cmi.core.lesson_status", "completed")])
                self.assertEqual(self.held("cmi.core.lesson_status"), "completed")
                self.assertEqual(self.held("cmi.core.score.raw"), score)
                # Each change committed at once, and every call answered "true".
                names = [c[0] for c in self.js("calls") if c[0] in ("LMSSetValue", "LMSCommit")]
                self.assertEqual(names, ["LMSSetValue", "LMSCommit"] + ["LMSSetValue"] * 4 + ["LMSCommit"])
                self.assertEqual({c[2] for c in self.calls("LMSSetValue", "LMSCommit")}, {"true"})
                self.assertEqual(self.calls("LMSFinish"), [])
                self.leave()
                self.assertEqual(self.calls("LMSFinish"), [["LMSFinish", [""], "true"]])
                session_time = [c[1][1] for c in self.calls("LMSSetValue") if c[1][0] == "cmi.core.session_time"]
                self.assertEqual(len(session_time), 1)
                self.assertRegex(session_time[0], r"^\d{4}:\d{2}:\d{2}\.\d{2}$")

    def test_a_second_walk_takes_nothing_back(self):
        # Completed before with 80: a walk without a right first try leaves
        # both; one that does better raises the score alone.
        for first_tries, score in (([False], "80"), ([True], "100")):
            with self.subTest(first_tries=first_tries):
                self.open({"core": {"lesson_status": "completed", "score": {"raw": "80"}}})
                self.assertEqual(self.calls("LMSGetValue")[0],
                                 ["LMSGetValue", ["cmi.core.lesson_status"], "completed"])
                walk(self.js, "sco()", first_tries)
                self.assertNotIn("cmi.core.lesson_status", [s[0] for s in self.sets()])
                self.assertEqual(self.held("cmi.core.lesson_status"), "completed")
                self.assertEqual(self.held("cmi.core.score.raw"), score)

    def test_leaving_the_guide_halfway(self):
        self.open()
        self.js("sco().velunor.ask('startGuide')")
        self.js("sco().velunor.ask('nextStop')")
        self.js("sco().velunor.ask('leaveGuide')")
        self.assertEqual(self.sets(), [("cmi.core.lesson_status", "incomplete")])
        self.leave()
        self.assertEqual(self.held("cmi.core.lesson_status"), "incomplete")


class Alone(unittest.TestCase):
    """Outside a platform: the packaged page opened on its own, and in a
    frame whose parent cannot be looked into (as one of another origin)."""

    def test_nothing_said_and_nothing_called(self):
        blocked = HOST.replace("window.API = api;", "Object.defineProperty(window, 'API', {get() {"
                               " window.calls.push(['looked']);"
                               " throw new DOMException('Blocked a frame', 'SecurityError'); }});")
        served = Served(blocked)
        self.addCleanup(served.close)
        for address, page in ((served.address("package/velunor.html?driver"), "window"),
                              (served.address("host.html"), "sco()")):
            with self.subTest(address=address), session.open_session("chromium") as browser:
                browser.open(address)
                right, questions = walk(browser.evaluate, page, [True])
                self.assertEqual(right, questions)
                browser.call("Page.navigate", {"url": "about:blank"})
                browser.wait_for_event("Page.loadEventFired")
                told = [e["method"] for e in browser.events
                        if e.get("method") in ("Runtime.consoleAPICalled", "Runtime.exceptionThrown")]
                self.assertEqual(told, [])
        with session.open_session("chromium") as browser:
            browser.open(served.address("host.html"))
            self.assertEqual(browser.evaluate("calls"), [["looked"]], "looked for once, nothing called")


def main():
    global PACKAGE, ENGINE
    if len(sys.argv) not in (3, 4):
        print("usage: test_scorm.py ZIP SUITE [ENGINE]", file=sys.stderr)
        return 2
    PACKAGE = sys.argv[1]
    suite_name = sys.argv[2]
    if suite_name != "Manifest":
        ENGINE = sys.argv[3] if len(sys.argv) == 4 else "chromium"
        if suite_name == "Alone":
            ENGINE = "chromium"
        missing = session.find(ENGINE)
        if missing:
            print("course package tests skipped: %s is not installed" % missing)
            return 77
        if not os.path.exists(RUN_TIME):
            print("course package tests skipped: the SCORM run-time is not installed (scripts/setup test)")
            return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[suite_name])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

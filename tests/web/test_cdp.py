#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""The DevTools protocol's framing in tools/web/chromium.py, without a
browser: messages of many megabytes go through a pipe, which carries them a
pipe's size at a time, in time linear in their size. Scanning or copying
all that came so far for each piece took minutes for a message of 40 MB (a
long line of a driver script, and an error that quotes it).

    test_cdp.py

The pipes here hold a page (4 KiB) rather than the usual 64 KiB, so that a
message of 64 MiB comes in 16,384 pieces: work linear in its size takes a
few seconds, work quadratic in it, hundreds of gigabytes scanned and
copied, minutes. The bound between them is generous, for a loaded machine:
a limit, not a delay.
"""

import fcntl
import json
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))

import base  # noqa: E402
import chromium  # noqa: E402

SIZE = 64 << 20
BOUND = 60  # seconds
PIPE = 4096


class Pipes(unittest.TestCase):
    """A Chromium session that reads from a pipe, as from the browser."""

    def setUp(self):
        self.browser = chromium.ChromiumSession.__new__(chromium.ChromiumSession)
        self.browser._buffer = bytearray()
        self.browser._scanned = 0
        self.browser._from_browser, self.to_test = os.pipe()
        fcntl.fcntl(self.to_test, getattr(fcntl, "F_SETPIPE_SZ", 1031), PIPE)
        self.addCleanup(lambda: [os.close(d) for d in (self.browser._from_browser, self.to_test)])

    def in_thread(self, work):
        thread = threading.Thread(target=work, daemon=True)
        thread.start()
        return thread


class Framing(Pipes):
    def test_a_long_message_is_received_whole_and_in_time(self):
        message = b'{"id": 1, "result": {"value": "' + b"x" * SIZE + b'"}}\0{"id": 2}\0'

        def write():
            view = memoryview(message)
            while view:
                view = view[os.write(self.to_test, view):]
        self.in_thread(write)
        start = time.monotonic()
        received = self.browser._receive(time.monotonic() + BOUND)
        took = time.monotonic() - start
        self.assertEqual(len(received["result"]["value"]), SIZE)
        self.assertEqual(self.browser._receive(), {"id": 2}, "the next message follows as it came")
        self.assertLess(took, BOUND)

    def test_no_answer_is_an_error_within_the_limit(self):
        with self.assertRaises(base.BrowserError):
            self.browser._receive(time.monotonic() + 0.2)


if __name__ == "__main__":
    unittest.main()

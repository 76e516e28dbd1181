#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Where the page's 9 V tick goes, by Chromium's own sampling profiler.

    page_profile.py PAGE [TICKS]

Opens the page with its clock held (as the driver opens it), sets 9 V, and
runs TICKS main-window ticks with their drawing (velunor.timeTicks) under
the DevTools protocol's Profiler, sampling every 20 µs. Prints one
"name microseconds_a_tick share" line for each part of the tick:

  wasm          the program compiled to WebAssembly: the tick's handlers,
                the composing, the scaling into the bytes the canvas takes
  putImageData  the canvas taking the pixels
  ImageData     making ImageData objects (and their arrays)
  gc            the garbage collector
  script        the page's own script (the loop, views, the calls)
  other         the rest of what the browser counts to the tick

The shares are of the samples taken while the ticks ran; the times are the
shares of the measured time of all TICKS, a tick's worth.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))

import base  # noqa: E402
import chromium  # noqa: E402


def category(frame):
    name, url = frame.get("functionName", ""), frame.get("url", "")
    if url.startswith("wasm://") or name.startswith("$") or name.startswith("wasm-function"):
        return "wasm"
    if name == "putImageData":
        return "putImageData"
    if name in ("ImageData", "Uint8ClampedArray", "createImageData"):
        return "ImageData"
    if name == "(garbage collector)":
        return "gc"
    if name in ("(program)", "(idle)", "(root)", ""):
        return "other"
    return "script"


def profile(browser, ticks):
    """Microseconds a tick, and the split of the samples by category."""
    browser.call("Profiler.enable")
    browser.call("Profiler.setSamplingInterval", {"interval": 20})
    browser.evaluate("velunor.timeTicks(200)")  # warm-up: compiled, sized
    browser.call("Profiler.start")
    elapsed = browser.evaluate("velunor.timeTicks(%d)" % ticks)
    result = browser.call("Profiler.stop")["profile"]
    browser.call("Profiler.disable")
    frames = {node["id"]: node["callFrame"] for node in result["nodes"]}
    spent = {}
    for node, delta in zip(result["samples"], result["timeDeltas"]):
        part = category(frames[node])
        spent[part] = spent.get(part, 0) + max(delta, 0)
    total = sum(spent.values()) or 1
    tick = elapsed * 1000 / ticks
    return tick, {part: (tick * time / total, time / total) for part, time in spent.items()}


def main():
    page = sys.argv[1]
    ticks = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    with chromium.ChromiumSession() as browser:
        browser.open(base.page_url(page, "driver"))
        base.wait_until(lambda: browser.evaluate("velunor.firstFrame"), "no first frame")
        browser.evaluate("velunor.runLine(btoa('key End'))")
        tick, split = profile(browser, ticks)
        print("tick %.1f" % tick)
        for part in ("wasm", "putImageData", "ImageData", "gc", "script", "other"):
            us, share = split.get(part, (0, 0))
            print("%s %.1f %.3f" % (part, us, share))


if __name__ == "__main__":
    main()

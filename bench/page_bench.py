#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
"""Figures of the page (velunor.html) in headless Chromium and Firefox, for scripts/bench.

    page_bench.py PAGE [--quick]

Prints one "name value" line each:
  page_bytes          the file's size
  first_frame_ms      load to the first frame drawn, median of alternating runs
  bare_first_frame_ms the same for a bare page that draws one 816 x 498 canvas
  tick_us             one 9 V tick with its drawing in the page (mean of many)
  tick_profiled_us    the same while Chromium's profiler samples it, split into
  tick_wasm_us, tick_put_us, tick_imagedata_us, tick_gc_us, tick_script_us, tick_other_us
                      the tick's parts by Chromium's profiler (page_profile.py)
  {chromium,firefox}_cpu_{bare,0v,paused,9v}_percent
                      the browser's CPU use (all its processes) over 30 s with
                      the bare page, and with the page at 0 V, paused at 9 V
                      and running at 9 V
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import base  # noqa: E402
import chromium  # noqa: E402
import page_profile  # noqa: E402

try:
    import firefox  # noqa: E402
except ImportError:  # (no websocket-client)
    firefox = None

BARE_PAGE = """<!doctype html>
<html lang="cs"><head><meta charset="utf-8"><title>bare</title></head><body style="margin:0">
<canvas id="c" width="816" height="498"></canvas>
<script>
const context = document.getElementById('c').getContext('2d');
const image = context.createImageData(816, 498);
for (let i = 0; i < image.data.length; i += 4) { image.data[i] = 255; image.data[i + 1] = 255; image.data[i + 2] = 255; image.data[i + 3] = 255; }
context.putImageData(image, 0, 0);
window.velunor = { firstFrame: null };
requestAnimationFrame(() => { window.velunor.firstFrame = performance.now(); });
document.documentElement.dataset.ready = '1';
</script></body></html>
"""


def first_frame(browser, url, driven=False):
    browser.open(url, driven)
    return base.wait_until(lambda: browser.evaluate("velunor.firstFrame"), "no first frame")


def process_tree_cpu(root):
    """CPU seconds (user + system) of the process and all its descendants."""
    ticks = os.sysconf("SC_CLK_TCK")
    children = {}
    stats = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        pid, parent = int(name), int(fields[1])
        children.setdefault(parent, []).append(pid)
        stats[pid] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += stats.get(pid, 0)
        todo.extend(children.get(pid, []))
    return total / ticks


def cpu(browser, name, page, bare, seconds):
    """The browser's CPU use with the bare page at rest, and with the page
    as the class sees it (its own clock running) at 0 V, paused at 9 V and
    running at 9 V."""
    for figure, url, lines in (("bare", base.page_url(bare), ()),
                               ("0v", base.page_url(page), ("key Home",)),
                               ("paused", base.page_url(page), ("key End", "pause")),
                               ("9v", base.page_url(page), ("key End",))):
        first_frame(browser, url)
        for line in lines:
            if line == "pause":
                browser.evaluate("document.getElementById('play').click()")
            else:
                browser.evaluate("velunor.runLine(btoa(%r))" % line)
        before = process_tree_cpu(browser.pid)
        time.sleep(seconds)
        used = process_tree_cpu(browser.pid) - before
        print("%s_cpu_%s_percent" % (name, figure), "%.2f" % (100 * used / seconds))


def main():
    page = sys.argv[1]
    quick = "--quick" in sys.argv
    runs = 5 if quick else 15
    seconds = 5 if quick else 30
    print("page_bytes", os.path.getsize(page))

    folder = tempfile.mkdtemp(prefix="velunor-bench-")
    bare = os.path.join(folder, "bare.html")
    with open(bare, "w") as file:
        file.write(BARE_PAGE)

    with chromium.ChromiumSession() as browser:
        first_frame(browser, base.page_url(page), True)  # warm-up
        first_frame(browser, base.page_url(bare))
        page_times, bare_times = [], []
        for run in range(runs):
            order = [(page_times, base.page_url(page), True), (bare_times, base.page_url(bare), False)]
            for times, url, driven in (order if run % 2 == 0 else order[::-1]):
                times.append(first_frame(browser, url, driven))
        print("first_frame_ms", "%.1f" % statistics.median(page_times))
        print("bare_first_frame_ms", "%.1f" % statistics.median(bare_times))

        first_frame(browser, base.page_url(page), True)
        browser.evaluate("velunor.runLine(btoa('key End'))")
        browser.evaluate("velunor.timeTicks(200)")  # warm-up
        count = 2000 if quick else 10000
        print("tick_us", "%.1f" % (browser.evaluate("velunor.timeTicks(%d)" % count) * 1000 / count))
        profiled, split = page_profile.profile(browser, count)
        print("tick_profiled_us", "%.1f" % profiled)
        for part, name in (("wasm", "wasm"), ("putImageData", "put"), ("ImageData", "imagedata"), ("gc", "gc"),
                           ("script", "script"), ("other", "other")):
            print("tick_%s_us" % name, "%.1f" % split.get(part, (0, 0))[0])
        cpu(browser, "chromium", page, bare, seconds)
    if firefox and firefox.find_firefox():
        with firefox.FirefoxSession() as browser:
            browser.pid = browser._process.pid
            cpu(browser, "firefox", page, bare, seconds)
    os.remove(bare)
    os.rmdir(folder)


if __name__ == "__main__":
    main()

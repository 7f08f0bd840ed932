"""The page on a phone's weak connection, as the DevTools protocol throttles it: 1.6 Mbit/s down, 150 ms
of latency, the processor slowed four times, an empty cache (a fresh browser and origin each run).

first_visit() times navigation to the title screen's "scene home" line and counts the bytes the
server sent for the whole first visit (the page's and its service worker's, until every package is in
and the worker has the page); tap_through() taps through every screen as soon as each shows and reads
how long each screen asked for waited on the indicator. The browser test runs both, the first on the
packaged site and the one-package reference side by side.
"""

import json
import os
import time

import cdp

DOWN = 200000          # bytes a second: 1.6 Mbit/s
UP = 93750             # 750 kbit/s
LATENCY = 150          # ms
CPU_SLOWDOWN = 4
WIDTH, HEIGHT = 1024, 768
SCREEN_TIMEOUT = 60   # seconds for any one screen on the slow line


def throttle(browser):
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": LATENCY,
                                                       "downloadThroughput": DOWN, "uploadThroughput": UP})
    browser.call("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})


def line_at(browser, line):
    """Milliseconds from the navigation's start to the console line, or None."""
    for at, text in browser.console_lines(timed=True):
        if text == line:
            return at - browser.evaluate("performance.timeOrigin")
    return None


def kinds(site, sent):
    """The bytes sent by what they carry: pictures, sounds and particle files (the packages' shares
    of each, by their members' sizes), the WebAssembly, the script, the page and its own pictures."""
    with open(os.path.join(site, "index.html")) as f:
        page = f.read()
    start = page.index("const PACKAGES = ") + len("const PACKAGES = ")
    packages = json.JSONDecoder().raw_decode(page[start:])[0]
    members = {p["name"]: p["files"] for series in packages["sets"].values() for p in series}
    out = {"pictures": 0.0, "sounds": 0.0, "particles": 0.0, "wasm": 0.0, "js": 0.0, "page": 0.0}
    for name, count in sent.items():
        if name in members:
            total = sum(f[3] for f in members[name]) or 1
            for asset, _, _, size in members[name]:
                kind = "pictures" if asset.endswith(".png") else "sounds" if asset.endswith(".mp3") else "particles"
                out[kind] += count * size / total
        elif name.endswith(".wasm"):
            out["wasm"] += count
        elif name == "index.js":
            out["js"] += count
        else:
            out["page"] += count
    return {k: int(v) for k, v in out.items()}


def first_visit(chromium, site):
    """{"home_ms", "bytes", "kinds", "all_in_ms"} of one throttled first visit to `site`."""
    server = cdp.PageServer(site)
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        throttle(browser)
        browser.call("Page.navigate", {"url": server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT))})
        browser.wait_for(lambda: "scene home" in browser.console_lines(), SCREEN_TIMEOUT, "the title screen")
        home = line_at(browser, "scene home")
        # The whole visit: every package in, and the service worker holding the page.
        browser.wait_for(lambda: browser.evaluate("!!navigator.serviceWorker.controller"), 4 * SCREEN_TIMEOUT,
                         "every package and the service worker")
        all_in = browser.evaluate("Module.allArrivedMs || null")
        browser.pump(0.5)  # the worker's last requests
        return {"home_ms": home, "bytes": server.bytes_sent(), "kinds": kinds(site, server.sent),
                "all_in_ms": all_in, "by_file": dict(server.sent), "missing": [l for l in browser.console_lines() if l.startswith("missing ")]}
    finally:
        browser.close()
        server.close()


def touch(browser, x, y, moves=(), rest=0.0):
    point = lambda px: [{"x": px[0], "y": px[1], "id": 1}]
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point((x, y))})
    browser.pump(0.05)
    for m in moves:
        browser.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": point(m)})
        browser.pump(0.1)
    if rest:
        browser.pump(rest)
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def tap_through(chromium, site, steps):
    """Taps `steps` ([(scene line to wait for, action(browser))]) in turn, each as soon as its screen
    shows (its line and a moment to settle), then waits for every package; returns {"waits_ms",
    "longest_ms", "waited_for" (the screens waited for), "seconds" (the taps' time), "later_out" ([(screen,
    packages of its later pictures still out as it opened)]), "early_pictures" (laid out before their
    files came), "missing"}."""
    server = cdp.PageServer(site)
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    started = time.monotonic()
    later_out = []
    try:
        throttle(browser)
        browser.call("Page.navigate", {"url": server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT))})
        for (count, line), act in steps:
            try:
                browser.wait_for(lambda: browser.console_lines().count(line) >= count, SCREEN_TIMEOUT, line)
            except cdp.Timeout as e:
                seen = [l for l in browser.console_lines() if l.startswith(("scene ", "missing "))]
                raise cdp.BrowserError("%s; the way so far: %s" % (e, ", ".join(seen)))
            # How many packages of the screen's later pictures were still on their way as it opened.
            later_out.append((line[len("scene "):], browser.evaluate(
                "((PACKAGES.later || {})[%s] || []).filter((i) => !settled[i]).length" %
                json.dumps(line[len("scene "):]))))
            browser.pump(0.3)  # the screen's first frames: a touch before them would land on none
            if act:
                act(browser)
        waits = browser.evaluate("Module.waits")
        seconds = time.monotonic() - started
        waited_for = browser.evaluate("Module.waitedFor")
        # Then every package in: the pictures laid out before their files came show, none missing.
        browser.wait_for(lambda: browser.evaluate("Module.allArrivedMs || null"), 4 * SCREEN_TIMEOUT,
                         "every package")
        browser.pump(0.5)
        return {"waits_ms": waits, "longest_ms": max(waits) if waits else 0.0, "waited_for": waited_for,
                "seconds": seconds, "later_out": later_out,
                "early_pictures": sorted(set(browser.evaluate("Module.earlyPictures"))),
                "missing": [l for l in browser.console_lines() if l.startswith("missing ")]}
    finally:
        browser.close()
        server.close()

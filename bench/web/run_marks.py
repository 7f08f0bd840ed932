#!/usr/bin/env python3
"""One run of a browser mark page in a fresh headless Chromium (WebGL on SwiftShader, no vsync, no
frame-rate limit), printing what a frame took as "frame_ms X" for bench_table.

  run_marks.py --site DIR --page engine|floor|pixi|phaser [--scale 1|0.25] [--frames N] [--warm M]
               [--shot FILE]
  run_marks.py --site DIR [--page NAME] --check
                                      exits 0 when Chromium and the page (every page without --page)
                                      are there, else says why

--shot writes a picture of the last frame (the page stops drawing after it)."""

import argparse
import base64
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import cdp  # noqa: E402  (web/'s driver of headless Chromium)

PAGES = {"engine": "marks.html", "floor": "floor.html", "pixi": "pixi.html", "phaser": "phaser.html"}
# What each page needs beside itself.
NEEDS = {"engine": ["marks.js", "marks.wasm"], "floor": [], "pixi": ["pixi.min.js"], "phaser": ["phaser.min.js"]}
FLAGS = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]
WIDTH, HEIGHT = 1024, 768


def missing(site, pages):
    """Why these pages cannot be timed here, or None."""
    if not cdp.find_chromium():
        return "Chromium not installed"
    for page in pages:
        for f in [PAGES[page], "workload.js", "harness.js"] + NEEDS[page]:
            if not os.path.isfile(os.path.join(site, f)):
                return "%s not built (make web-bench)" % f
    return None


def browser_cpu(browser):
    """Seconds of CPU (user and system) used so far by the browser's processes."""
    ticks = os.sysconf("SC_CLK_TCK")
    parents, times = {}, {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        times[int(pid)] = (int(fields[11]) + int(fields[12])) / ticks
    root = browser._proc.pid  # the browser itself (cdp execs it in place of its shell)
    total = 0.0
    for pid in times:
        p = pid
        while p > 1 and p != root:
            p = parents.get(p, 0)
        if p == root:
            total += times[pid]
    return total


def print_profile(profile, count):
    """The functions of most self time in a CPU profile, as shares of the samples (to stderr)."""
    nodes = {n["id"]: n for n in profile["nodes"]}
    samples = profile.get("samples", [])
    self_time = {}
    for s in samples:
        frame = nodes[s]["callFrame"]
        name = "%s (%s)" % (frame["functionName"] or "(anonymous)", os.path.basename(frame["url"]) or "-")
        self_time[name] = self_time.get(name, 0) + 1
    for name, n in sorted(self_time.items(), key=lambda t: -t[1])[:count]:
        print("profile %5.1f %% %s" % (100.0 * n / max(1, len(samples)), name), file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--site", required=True)
    ap.add_argument("--page", choices=sorted(PAGES))
    ap.add_argument("--scale", default="1", choices=["1", "0.25"])
    ap.add_argument("--frames", type=int, default=100)
    ap.add_argument("--warm", type=int, default=10)
    ap.add_argument("--shot")
    ap.add_argument("--profile", type=int, metavar="N",
                    help="print the page's N functions of most self time (V8's sampling profiler)")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    why = missing(args.site, [args.page] if args.page else sorted(PAGES))
    if args.check or why:
        print(why or "ready")
        return 1 if why else 0
    if not args.page:
        ap.error("--page is needed")
    server = cdp.PageServer(args.site)
    browser = cdp.Browser(cdp.find_chromium(), WIDTH, HEIGHT, FLAGS)
    try:
        query = "?scale=%s&frames=%d&warm=%d" % (args.scale, args.frames, args.warm)
        if args.profile:
            browser.call("Profiler.enable")
            browser.call("Profiler.setSamplingInterval", {"interval": 200})  # microseconds
            browser.call("Profiler.start")
        browser.call("Page.navigate", {"url": server.url(PAGES[args.page] + query)})
        prefix = "marks %s " % args.page
        # Generous: PixiJS draws a full-size frame in about a tenth of a second here.
        deadline = time.monotonic() + 60 + (args.frames + args.warm) * 0.5
        cpu_start = cpu_end = None
        line = None
        while line is None:
            if time.monotonic() > deadline:
                raise cdp.Timeout("no figure from the page in time")
            browser.pump(0.002)
            lines = [l for l in browser.console_lines() if l.startswith(prefix)]
            if cpu_start is None and lines:
                cpu_start = browser_cpu(browser)
            line = next((l for l in lines if l != prefix + "timing"), None)
        cpu_end = browser_cpu(browser)
        words = line.split()
        figures = dict(zip(words[2::2], words[3::2]))
        if "ms_per_frame" not in figures:
            print("run_marks: " + line, file=sys.stderr)
            return 1
        print("frame_ms %s" % figures["ms_per_frame"])
        print("frames %s" % figures.get("frames", "?"))
        if cpu_start is not None and cpu_end is not None:
            # Every process of the browser, SwiftShader's threads included: steadier than the wall
            # time on a shared machine (the console lines arrive a few milliseconds late).
            print("cpu_ms %.4f" % ((cpu_end - cpu_start) * 1000.0 / int(figures.get("frames", args.frames))))
        for key in ("work_ms", "draw_calls"):
            if key in figures:
                print("%s %s" % (key, figures[key]))
        if args.profile:
            print_profile(browser.call("Profiler.stop", timeout=60)["profile"], args.profile)
        if args.shot:
            browser.pump(0.5)  # the last frame composited
            shot = browser.call("Page.captureScreenshot", {"format": "png"}, timeout=60)
            with open(args.shot, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
        return 0
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The web build in a headless Chromium, checked against the desktop build.

Checks: the title screen in the page matches the desktop build's headless shot of the title screen,
pixel by pixel within a tolerance (the pulsing Play button left out); the page's audio starts with
the first touch; a touch on Play reaches the character selection and a mouse click on a character
the activity selection, with the same `scene` and `sfx` lines on the page's console as the desktop
build prints; a really hidden tab (another in front) pauses the music at once and steps nothing; in
a page of another shape the picture letterboxes and a touch on its home button still lands; the tab's
title, installability, an offline second visit played into the makeup studio; a portrait phone's turn
picture, then the game turned to landscape; a tablet's loading screen and taps at devicePixelRatio 2;
each error page's words (bad ?size=, file://, a missing and a damaged file, no WebAssembly, no WebGL);
a canvas of more than 1.5 times the design's pixels downloading the 2x picture set only; on the slow
line, the chosen girl's studio packages fetched before the other girls' and a girl chosen later
waited for. Screenshots
of each go into --out.
Figures: page load to first frame, the title screen's frame work in the browser against the
desktop build's, and the pixel differences; on a phone's weak line (throttled.py), the time to the
title screen and the bytes of the whole first visit beside the one-package --reference, and the
waits on the indicator of a tap through every screen. Where the browser cannot start, says so in one line and
exits 0.

  web/browser_test.py --page build-web/site [--reference build-web/site-single] --game build/game \
      --assets build/assets --out build-web/test
"""

import argparse
import gzip
import hashlib
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402
import throttled  # noqa: E402

WIDTH, HEIGHT = 1024, 768
TITLE_SECONDS = 2.0     # game time of the compared title frame
PLAY = (629, 120)       # grid points (y up) of the Play button and the first character
CHARACTER = (200, 351)
# A pixel "differs" when a channel is off by more than this: the WebGL and software renderers
# antialias edges and round blending a little differently.
CHANNEL_TOLERANCE = 40
MAX_DIFFERING = 0.02    # share of the compared pixels allowed to differ
EVENTS = ("scene ", "sfx ")


RESIZED = (900, 1000)    # a page of another shape: the picture is letterboxed, bars of 162 px


def page_point(grid, letterboxed_in=None):
    """Where a design-grid point (y up) shows on the page: the whole page, or the picture fitted
    into a page of `letterboxed_in` (width, height) with bars."""
    pw, ph = letterboxed_in or (WIDTH, HEIGHT)
    scale = min(pw / float(WIDTH), ph / float(HEIGHT))
    left, top = (pw - WIDTH * scale) / 2, (ph - HEIGHT * scale) / 2
    return left + grid[0] * WIDTH / 1024.0 * scale, top + (HEIGHT - grid[1] * HEIGHT / 768.0) * scale


def desktop_reference(game, assets, shots):
    """The desktop build's lines, title shot and dumps for the same run the page makes: the title's
    dump (for the Play button) and the activity selection's (for its home button)."""
    script = ("wait %g\nshot desktop-title\ndump\ntap %d %d\nwait 0.5\ntap %d %d\nwait 0.5\ndump\n"
              "background\nforeground\n" % ((TITLE_SECONDS,) + PLAY + CHARACTER))
    proc = subprocess.Popen([game, "--headless", "--assets", assets, "--size", "%dx%d" % (WIDTH, HEIGHT),
                             "--script", "-", "--shots", shots], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    # The home button's place is known only from the second dump: the run waits for it, as the game
    # flushes its output after every command.
    proc.stdin.write(script + "echo ready\n")
    proc.stdin.flush()
    lines = []
    for line in proc.stdout:
        line = line.rstrip("\n")
        if line == "echo ready":
            break
        lines.append(line)
    dumps = [json.loads(l[5:]) for l in lines if l.startswith("dump ")]
    home = find_box(dumps[1], "home.png") if len(dumps) == 2 else None
    if home:
        proc.stdin.write("tap %g %g\nwait 0.5\n" % box_grid(home))
    out, err = proc.communicate("quit\n", timeout=120)
    lines += out.splitlines()
    if proc.returncode != 0 or not home or len(dumps) != 2 or not find_box(dumps[1], "Button.png"):
        raise SystemExit("browser test: the desktop build failed: " + (err.strip() or "no home button"))
    return lines, dumps[0], home, find_box(dumps[1], "Button.png")


def box_grid(box):
    """The design-grid point (y up) at the centre of a box in scene pixels."""
    x, y, w, h = box
    return (x + w / 2) * 1024.0 / WIDTH, (y + h / 2) * 768.0 / HEIGHT


def find_box(node, image):
    if node.get("image") == image:
        return node["box"]
    for child in node.get("children", []):
        box = find_box(child, image)
        if box:
            return box
    return None


SWEEP_FROM, SWEEP_TO, SWEEP_Y = 900, 100, 384  # grid points of a drag along the activity strip


def sweep_script():
    """A drag of the strip that rests before it lifts, so that the strip stops where the finger did
    (no glide: the same distance on every build and at any frame rate)."""
    moves = ["move %d %d\nwait 0.1" % (x, SWEEP_Y) for x in range(SWEEP_FROM - 100, SWEEP_TO - 1, -100)]
    return "\n".join(["down %d %d" % (SWEEP_FROM, SWEEP_Y)] + moves + ["wait 0.3", "up %d %d" % (SWEEP_TO, SWEEP_Y),
                                                                       "wait 1"]) + "\n"


def tour_points(game, assets):
    """Where the tap-through taps, read from the desktop build's dumps along the same way: the first
    start button, the makeup studio's next button, the second start button after one drag of the strip,
    the dress-up studio's next button, the third start button after two drags."""
    proc = subprocess.Popen([game, "--headless", "--assets", assets, "--size", "%dx%d" % (WIDTH, HEIGHT),
                             "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    def run(script):
        proc.stdin.write(script + "dump\necho mark\n")
        proc.stdin.flush()
        dump = None
        for line in proc.stdout:
            if line.startswith("dump "):
                dump = json.loads(line[5:])
            if line.rstrip("\n") == "echo mark":
                return dump
        raise SystemExit("browser test: the desktop build stopped on its way through the screens")
    def boxes(node, image, found=None):
        found = [] if found is None else found
        if node.get("image") == image:
            found.append(node["box"])
        for child in node.get("children", []):
            boxes(child, image, found)
        return found
    points = {}
    dump = run("wait 0.5\ntap %d %d\nwait 1\n" % PLAY)
    # The other girls of the character selection.
    points["girl2"] = box_grid(boxes(dump, "char2.png")[0])
    points["girl3"] = box_grid(boxes(dump, "char3.png")[0])
    dump = run("tap %d %d\nwait 1.5\n" % CHARACTER)
    points["start1"] = box_grid(boxes(dump, "Button.png")[0])
    dump = run("tap %g %g\nwait 1.5\n" % points["start1"])
    points["next1"] = box_grid(boxes(dump, "next.png")[0])
    # The tool panel's toggle, and a tool whose first tap shows a picture the studio does not open with.
    points["panel"] = box_grid(boxes(dump, "makeupset.png")[0])
    points["lips"] = box_grid(boxes(dump, "lipstickbtn.png")[0])
    def drag_to(n, script):
        """Drags the strip until start button n shows; the button's point and the drags it took."""
        for drags in range(1, 5):
            dump = run(script + sweep_script())
            script = ""
            x, y = box_grid(boxes(dump, "Button.png")[n - 1])
            if 50 < x < 1024 - 50:
                return (x, y), drags
        raise SystemExit("browser test: start button %d never came on screen" % n)
    points["start2"], points["drags2"] = drag_to(2, "tap %g %g\nwait 1.5\n" % points["next1"])
    dump = run("tap %g %g\nwait 1.5\n" % points["start2"])
    points["next2"] = box_grid(boxes(dump, "next.png")[0])
    points["start3"], points["drags3"] = drag_to(3, "tap %g %g\nwait 1.5\n" % points["next2"])
    out, _ = proc.communicate("tap %g %g\nwait 1.5\nquit\n" % points["start3"], timeout=60)
    if "scene drumview" not in out:
        raise SystemExit("browser test: the desktop build's way through the screens did not reach the drum stage")
    return points


def tour_steps(points):
    """The tap-through's steps for throttled.tap_through: each screen's line and what is tapped there."""
    def tap_at(grid):
        return lambda browser: throttled.touch(browser, *page_point(grid))
    def drags(n):
        def act(browser):
            for _ in range(n):
                moves = [page_point((x, SWEEP_Y)) for x in range(SWEEP_FROM - 100, SWEEP_TO - 1, -100)]
                throttled.touch(browser, *page_point((SWEEP_FROM, SWEEP_Y)), moves=moves, rest=0.3)
                browser.pump(1.0)
        return act
    def then(*acts):
        return lambda browser: [a(browser) for a in acts]
    return [((1, "scene home"), tap_at(PLAY)),
            ((1, "scene levelscreen"), tap_at(CHARACTER)),
            ((1, "scene viewselected1"), tap_at(points["start1"])),
            ((1, "scene makeup_view"), tap_at(points["next1"])),
            ((2, "scene viewselected1"), then(drags(points["drags2"]), tap_at(points["start2"]))),
            ((1, "scene dressup_view"), tap_at(points["next2"])),
            ((3, "scene viewselected1"), then(drags(points["drags3"]), tap_at(points["start3"]))),
            ((1, "scene drumview"), None)]


def chosen_girl(chromium, site, points, home, checks):
    """On the slow line with girl 2 chosen, the page fetches her studios' packages before the other
    girls', and her makeup studio opens while girl 3's are held on their way; then, girl 3 chosen
    instead, the studio waits for her package and opens once it is in, nothing missing."""
    with open(os.path.join(site, "index.html")) as f:
        page = f.read()
    start = page.index("const PACKAGES = ") + len("const PACKAGES = ")
    packages = json.JSONDecoder().raw_decode(page[start:])[0]
    series = [p["name"] for p in packages["sets"]["1"]]
    girls = {screen: {g: [series[i] for i in indices] for g, indices in by_girl.items()}
             for screen, by_girl in packages.get("girls", {}).items()}
    third = [n for by_girl in girls.values() for n in by_girl.get("3", [])]
    server = cdp.PageServer(site, broken={n: "held" for n in third})
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        throttled.throttle(browser)
        fresh_page(browser, server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT)))
        def step(line, grid, count=1):
            browser.wait_for(lambda: browser.console_lines().count(line) >= count, throttled.SCREEN_TIMEOUT, line)
            browser.pump(0.5)
            tap(browser, grid)
        for line, grid in (("scene home", PLAY), ("scene levelscreen", points["girl2"]),
                           ("scene viewselected1", points["start1"])):
            step(line, grid)
        browser.wait_for(lambda: "scene makeup_view" in browser.console_lines(), throttled.SCREEN_TIMEOUT,
                         "the makeup studio with girl 2")
        asked = browser.evaluate("performance.getEntriesByType('resource').map((e) => e.name.split('/').pop())"
                                 ".filter((n) => n.endsWith('.data'))")
        place = lambda n: asked.index(n) if n in asked else len(asked)
        order = ["%s: %s" % (screen, ", ".join("%s %s" % (n, place(n)) for g in sorted(by_girl)
                                                for n in by_girl[g])) for screen, by_girl in sorted(girls.items())]
        # Her makeup studio's are in; any other girl's fetched so far came after hers.
        def hers_first(by_girl):
            mine = max(place(n) for n in by_girl.get("2", [None]))
            return all(place(n) > mine or place(n) == mine == len(asked)
                       for g in by_girl if g != "2" for n in by_girl[g])
        checks.check("makeup_view" in girls and all(place(n) < len(asked) for n in girls["makeup_view"]["2"]) and
                     len(girls) >= 2 and all(hers_first(by_girl) for by_girl in girls.values()),
            "with girl 2 chosen her studios' packages are fetched before the other girls', and her makeup "
            "studio opens while girl 3's are held", "; ".join(order) or "no girl's packages")
        # Girl 3 instead, on an open line: the studio waits for her package alone.
        browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                           "downloadThroughput": -1, "uploadThroughput": -1})
        browser.call("Emulation.setCPUThrottlingRate", {"rate": 1})
        browser.pump(0.5)
        tap(browser, points["next1"])
        for line, grid, count in (("scene viewselected1", box_grid(home), 2), ("scene home", PLAY, 2),
                                  ("scene levelscreen", points["girl3"], 2),
                                  ("scene viewselected1", points["start1"], 3)):
            step(line, grid, count)
        browser.pump(1.5)
        held = browser.console_lines().count("scene makeup_view") == 1 and \
            browser.evaluate("!document.getElementById('wait').hidden")
        for n in third:
            del server.broken[n]
        browser.wait_for(lambda: browser.console_lines().count("scene makeup_view") == 2, 30,
                         "the makeup studio with girl 3")
        browser.pump(0.5)
        missing = [l for l in browser.console_lines() if l.startswith("missing ")]
        checks.check(held and not missing, "girl 3 chosen later, her makeup studio waits for her package "
                     "and opens once it is in, nothing missing",
                     "waited: %s; %s" % (held, ", ".join(missing) or "nothing missing"))
    finally:
        browser.close()
        server.close()


def slow_line(chromium, site, reference, game, assets, checks, figures, home=None):
    """The figures of a phone's weak connection: the first visit to the packaged site and to the
    one-package reference side by side, then a tap through every screen."""
    new = throttled.first_visit(chromium, site)
    old = throttled.first_visit(chromium, reference) if reference else None
    figures["slow_line"] = {"packages": new, "one_package": old}
    print("figures: on a 1.6 Mbit/s line (150 ms, processor slowed 4x), navigation to scene home %.0f ms%s; "
          "the whole first visit %.2f MB sent%s" % (
              new["home_ms"], " (one package: %.0f ms)" % old["home_ms"] if old else "", new["bytes"] / 1e6,
              " (one package: %.2f MB)" % (old["bytes"] / 1e6) if old else ""), flush=True)
    print("figures: the first visit's bytes by kind: %s" % ", ".join(
        "%s %.2f MB" % (k, v / 1e6) for k, v in new["kinds"].items()), flush=True)
    checks.check(not new["missing"], "on the slow line the first visit finds every file it asks for",
                 ", ".join(new["missing"]))
    points = tour_points(game, assets)
    late_picture(chromium, site, points, checks)
    if home:
        chosen_girl(chromium, site, points, home, checks)
    tour = throttled.tap_through(chromium, site, tour_steps(points))
    figures["slow_line"]["tap_through"] = tour
    print("figures: a tap through every screen on the slow line in %.0f s waited %d times on the indicator, "
          "the longest %.0f ms (%s)" % (tour["seconds"], len(tour["waits_ms"]), tour["longest_ms"],
                                         ", ".join("%.0f" % w for w in tour["waits_ms"])), flush=True)
    print("figures: the screens waited for: %s" % ", ".join(
        "%s %.0f ms" % (s, w) for s, w in zip(tour["waited_for"], tour["waits_ms"])), flush=True)
    checks.check(not tour["missing"], "tapped through on the slow line, every screen finds its files",
                 ", ".join(tour["missing"]))
    opened_early = [screen for screen, out in tour["later_out"] if out]
    checks.check(opened_early, "on the slow line a screen opens before its later pictures have arrived",
                 ", ".join("%s %d" % s for s in tour["later_out"]))


def desktop_frame_ms(game, assets):
    """Processor time per title-screen frame of the desktop build in a window under Xvfb, drawn by
    Mesa's software GL: ten seconds of frames less the start-up, in the children's CPU time (the
    window run is paced at 60 frames a second, so its wall time says nothing). None without Xvfb."""
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        return None
    def cpu(script):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
            f.write(script)
            f.flush()
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            try:
                done = subprocess.run([xvfb, "-a", "-s", "-screen 0 1280x1024x24", game, "--assets", assets,
                                       "--script", f.name], capture_output=True, timeout=120,
                                      # Mesa's own leaks would fail a sanitizer build's run.
                                      env=dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0"))
            except subprocess.TimeoutExpired:
                return None  # a figure, not a check: a stuck display costs the figure only
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if done.returncode != 0:
            return None
        return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    startup, running = cpu("quit\n"), cpu("wait 10\nquit\n")
    if startup is None or running is None:
        return None
    return max(0.0, running - startup) * 1000.0 / 600


def compare(page_png, desktop_png, mask):
    w1, h1, a = png.read(page_png)
    w2, h2, b = png.read(desktop_png)
    if (w1, h1) != (w2, h2):
        return {"error": "sizes differ: page %dx%d, desktop %dx%d" % (w1, h1, w2, h2)}
    mx, my, mw, mh = mask
    compared = differing = 0
    total = 0
    for y in range(h1):
        row = y * w1 * 3
        masked_row = my <= y < my + mh
        for x in range(w1):
            if masked_row and mx <= x < mx + mw:
                continue
            i = row + x * 3
            d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
            total += d
            compared += 1
            if d > CHANNEL_TOLERANCE:
                differing += 1
    return {"compared": compared, "differing": differing, "share": differing / compared,
            "mean": total / compared}


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def check(self, ok, what, detail=""):
        print("%s %s%s" % ("ok  " if ok else "FAIL", what, (": " + detail) if detail else ""), flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def events_of(lines):
    return [l for l in lines if l.startswith(EVENTS)]


def resize(browser, width, height):
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})


def tap(browser, grid, letterboxed_in=None):
    x, y = page_point(grid, letterboxed_in)
    point = [{"x": x, "y": y, "id": 1}]
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    browser.pump(0.05)
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def click(browser, grid):
    x, y = page_point(grid)
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})
        browser.pump(0.05)


def grid_point(grid, visible):
    """Where a design-grid point (y up) shows on a page whose game took the page's size."""
    return grid[0] * visible[0] / 1024.0, (768 - grid[1]) * visible[1] / 768.0


def touch_at(browser, x, y):
    point = [{"x": x, "y": y, "id": 1}]
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    browser.pump(0.05)
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def device(browser, width, height, ratio=1, mobile=False):
    """A viewport; `mobile` also gives it touch (a coarse pointer), as a phone or a tablet."""
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})


def screenshot(browser, path):
    shot = browser.call("Page.captureScreenshot", {"format": "png"})
    data = __import__("base64").b64decode(shot["data"])
    with open(path, "wb") as f:
        f.write(data)
    return data


FRAMES = "(typeof Module === 'object' && Module.calledRun ? Module._lumarine_frames() : 0)"
# Which of the page's screens shows ('none' while another document is still loading).
SCREEN = "(() => { if (!document.getElementById('canvas')) return 'none'; for (const id of ['loading', 'turn', " \
         "'problem']) { const e = document.getElementById(id); if (e && !e.hidden) return id; } return 'game'; })()"
PROBLEM = "(document.getElementById('problem-title') ? document.getElementById('problem-title').textContent + " \
          "' ' + document.getElementById('problem-words').textContent : '')"


def fresh_page(browser, url):
    """Navigates with the event list emptied, so that the lines read are this page's."""
    browser.events.clear()
    browser.call("Page.navigate", {"url": url})


def hidden_tab(browser, checks, figures):
    """A second tab in front: the page is really hidden, its music pauses at once and nothing steps;
    back in front, the music resumes and the frames go on."""
    before = browser.evaluate(FRAMES)
    tab = browser.open_tab()
    browser.wait_for(lambda: browser.evaluate("document.visibilityState") == "hidden", 5, "the page to hide")
    browser.wait_for(lambda: "music pause" in browser.console_lines(), 2, "the music to pause")
    hidden_at = browser.evaluate("performance.timeOrigin + Module.hiddenAt")
    paused_at = next(t for t, l in browser.console_lines(timed=True) if l == "music pause")
    figures["music_pause_after_hide_ms"] = paused_at - hidden_at
    at_hide = browser.evaluate(FRAMES)
    browser.pump(1.0)
    stepped = browser.evaluate(FRAMES) - at_hide
    checks.check(paused_at - hidden_at <= 100, "a really hidden tab (another tab in front) pauses the music at once",
                 "%.0f ms after the page went hidden" % (paused_at - hidden_at))
    checks.check(stepped == 0 and at_hide - before <= 2, "nothing is stepped while the tab is hidden",
                 "%d frames in a second hidden" % stepped)
    browser.close_tab(tab)
    browser.wait_for(lambda: "music resume" in browser.console_lines(), 5, "the music to resume")
    back = browser.evaluate(FRAMES)
    browser.pump(0.5)
    lines = browser.console_lines()
    checks.check(lines.index("music pause") < lines.index("music resume") and browser.evaluate(FRAMES) > back,
                 "back in front, the music resumes and the game steps again")


def offline_visit(browser, server, checks, figures, activity, grid_of):
    """With the network off, a reload starts the game from the service worker's cache and it plays
    into the makeup studio."""
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
    try:
        fresh_page(browser, server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT)))
        browser.wait_for(lambda: "scene home" in browser.console_lines(), 30, "the title screen offline")
        home_at = next(t for t, l in browser.console_lines(timed=True) if l == "scene home")
        figures["offline_navigation_to_home_ms"] = home_at - browser.evaluate("performance.timeOrigin")
        browser.pump(0.5)
        tap(browser, PLAY)
        browser.wait_for(lambda: "scene levelscreen" in browser.console_lines(), 10, "the character selection")
        browser.pump(0.5)
        tap(browser, CHARACTER)
        browser.wait_for(lambda: "scene viewselected1" in browser.console_lines(), 10, "the activity selection")
        browser.pump(0.5)
        tap(browser, grid_of(activity))
        browser.wait_for(lambda: "scene makeup_view" in browser.console_lines(), 10, "the makeup studio")
        checks.check(True, "offline, a reload reaches the title screen and plays into the makeup studio",
                     "navigation to scene home %.0f ms" % figures["offline_navigation_to_home_ms"])
    finally:
        browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                           "downloadThroughput": -1, "uploadThroughput": -1})


def new_deployment(browser, site, checks):
    """A build uploaded over the one a visit cached: the page never runs a mix of the two, the visit
    after takes the new build whole, and the old cache is dropped."""
    folder = tempfile.mkdtemp(prefix="lumarine-site-")
    try:
        # The raw files only: a real upload replaces the compressed copies too.
        shutil.copytree(site, os.path.join(folder, "site"), ignore=shutil.ignore_patterns("*.gz", "*.br"))
        root = os.path.join(folder, "site")
        server = cdp.PageServer(root)
        caches = "caches.keys()"
        try:
            fresh_page(browser, server.url("index.html"))
            browser.wait_for(lambda: browser.evaluate(FRAMES) > 0, 30, "the first build")
            browser.wait_for(lambda: len(browser.evaluate(caches, True)) == 1 and
                             browser.evaluate("!!navigator.serviceWorker.controller"), 20, "its cache")
            old_cache = browser.evaluate(caches, True)
            # The new build: another script, named as such in the page and under a new cache.
            def read(name):
                with open(os.path.join(root, name), "rb") as f:
                    return f.read()
            def write(name, data):
                with open(os.path.join(root, name), "wb") as f:
                    f.write(data)
            script = read("index.js")
            new_script = script + b"\nModule.deployment = 2;\n"
            entry = '{"sha256": "%s", "size": %d}'
            page = read("index.html").decode()
            old_entry = entry % (hashlib.sha256(script).hexdigest(), len(script))
            if old_entry not in page:
                raise cdp.BrowserError("the page does not list index.js as packed")
            write("index.js", new_script)
            write("index.html", page.replace(old_entry, entry % (hashlib.sha256(new_script).hexdigest(),
                                                                 len(new_script))).encode())
            write("sw.js", read("sw.js").replace(old_cache[0].encode(), b"lumarine-newdeployment"))
            fresh_page(browser, server.url("index.html"))
            browser.wait_for(lambda: browser.evaluate(caches, True) == ["lumarine-newdeployment"], 15,
                             "the new build's cache alone")
            mixed = browser.evaluate(SCREEN) == "problem"
            fresh_page(browser, server.url("index.html"))
            browser.wait_for(lambda: browser.evaluate(FRAMES) > 0, 30, "the new build")
            checks.check(not mixed and browser.evaluate("Module.deployment") == 2 and
                         browser.evaluate(SCREEN) == "game",
                         "after a new upload the next visit runs the new build whole, its old cache dropped",
                         "caches %s, then %s" % (old_cache, browser.evaluate(caches, True)))
        finally:
            server.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def encodings(site, checks):
    """The server sends the compressed copies with their Content-Encoding and the WebAssembly type."""
    server = cdp.PageServer(site)
    try:
        request = urllib.request.Request(server.url("index.wasm"), headers={"Accept-Encoding": "gzip, br"})
        with urllib.request.urlopen(request) as r:
            br = (r.headers["Content-Encoding"], r.headers["Content-Type"], len(r.read()))
        request = urllib.request.Request(server.url("index.wasm"), headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as r:
            gz = (r.headers["Content-Encoding"], gzip.decompress(r.read()))
        with open(os.path.join(site, "index.wasm"), "rb") as f:
            raw = f.read()
        checks.check(br[:2] == ("br", "application/wasm") and br[2] < len(raw) and gz == ("gzip", raw),
                     "the site is served with its brotli and gzip copies and the WebAssembly MIME type",
                     "%s %s, %d of %d bytes" % (br[0], br[1], br[2], len(raw)))
    finally:
        server.close()


def phone(browser, server, checks, out):
    """A phone held upright: the turn picture, no touch reaching the game; turned, the game starts
    with the landscape size and a tap on Play lands; upright again during play, the picture over the
    paused game."""
    device(browser, 390, 844, 2, True)
    fresh_page(browser, server.url("index.html"))
    browser.wait_for(lambda: browser.evaluate(SCREEN) == "turn", 30, "the turn picture")
    screenshot(browser, os.path.join(out, "phone-turn.png"))
    touch_at(browser, 195, 422)
    browser.pump(0.5)
    checks.check(not browser.evaluate("typeof Module === 'object' && !!Module.calledRun") and
                 not events_of(browser.console_lines()),
                 "a portrait phone shows the turn picture and the game neither starts nor takes a touch")
    checks.check(browser.evaluate("!!document.fullscreenElement"),
                 "on a touch device the first touch takes the page fullscreen")
    device(browser, 844, 390, 2, True)
    browser.wait_for(lambda: browser.evaluate(FRAMES) > 0, 30, "the game on the turned phone")
    browser.pump(1.0)
    screenshot(browser, os.path.join(out, "phone-game.png"))
    lines = browser.console_lines()
    backing = browser.evaluate("[canvas.width, canvas.height]")
    x, y = grid_point(PLAY, (844, 390))
    touch_at(browser, x, y)
    browser.wait_for(lambda: "scene levelscreen" in browser.console_lines(), 10, "Play on the phone")
    checks.check("log WIDTH==844.000000" in lines and "log HEIGHT==390.000000" in lines and backing == [1688, 780],
                 "turned to landscape the game starts at the landscape size, and a tap on Play lands (phone, "
                 "devicePixelRatio 2)", "backing store %dx%d" % tuple(backing))
    browser.pump(0.5)
    pauses = browser.console_lines().count("music pause")
    device(browser, 390, 844, 2, True)
    browser.wait_for(lambda: browser.evaluate(SCREEN) == "turn", 5, "the turn picture during play")
    browser.wait_for(lambda: browser.console_lines().count("music pause") > pauses, 5, "the music to pause")
    screenshot(browser, os.path.join(out, "phone-turned-during-play.png"))
    events = len(events_of(browser.console_lines()))
    touch_at(browser, 195, 300)
    browser.pump(0.5)
    quiet = len(events_of(browser.console_lines())) == events
    device(browser, 844, 390, 2, True)
    browser.wait_for(lambda: browser.evaluate(SCREEN) == "game", 5, "the game again")
    browser.wait_for(lambda: "music resume" in browser.console_lines(), 5, "the music to resume")
    checks.check(quiet, "upright during play, the turn picture covers the paused game and takes the touches")


def tablet(browser, server, checks, out):
    """A tablet with devicePixelRatio 2 on a slow line: the loading screen's bar, then a tap on Play
    lands; the backing store stops at twice the art."""
    device(browser, 1280, 800, 2, True)
    browser.call("Network.enable")
    # Slow enough that the bar is seen on its way: the page waits only for the title screen's files.
    browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 20,
                                                       "downloadThroughput": 5e5, "uploadThroughput": -1})
    try:
        fresh_page(browser, server.url("index.html"))
        share = "(document.getElementById('bar') ? +document.getElementById('bar').getAttribute('aria-valuenow') : -1)"
        browser.wait_for(lambda: 30 <= browser.evaluate(share) <= 80, 30, "the loading bar half way")
        screenshot(browser, os.path.join(out, "loading.png"))
        checks.check(browser.evaluate(SCREEN) == "loading", "the loading screen shows the share done",
                     "%d %%" % browser.evaluate(share))
    finally:
        browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                           "downloadThroughput": -1, "uploadThroughput": -1})
    browser.wait_for(lambda: browser.evaluate(FRAMES) > 0, 30, "the game on the tablet")
    browser.pump(1.0)
    screenshot(browser, os.path.join(out, "tablet-game.png"))
    backing = browser.evaluate("[canvas.width, canvas.height]")
    x, y = grid_point(PLAY, (1280, 800))
    touch_at(browser, x, y)
    browser.wait_for(lambda: "scene levelscreen" in browser.console_lines(), 10, "Play on the tablet")
    checks.check(backing[1] <= 2 * 768 and backing[0] < 2 * 1280,
                 "a tap on Play lands on a tablet (devicePixelRatio 2), its backing store capped at twice the art",
                 "backing store %dx%d" % tuple(backing))


def picture_sets(chromium, site, checks):
    """With a 2x set in the site, a canvas of more than 1.5 times the design's pixels downloads that
    set's packages and not the 1x set's, and a canvas of the design's size the reverse. A site without
    a 2x set is given the 1x one under the 2x names: the page's choice is what is checked."""
    folder = tempfile.mkdtemp(prefix="lumarine-sets-")
    try:
        with open(os.path.join(site, "index.html")) as f:
            page = f.read()
        def table(name):
            start = page.index("const %s = " % name) + len("const %s = " % name)
            value, length = json.JSONDecoder().raw_decode(page[start:])
            return value, page[start:start + length]
        files, files_text = table("GAME_FILES")
        packages, packages_text = table("PACKAGES")
        root = os.path.join(folder, "site")
        if "2" in packages["sets"]:
            root = site  # a 2x set of the site's own
        else:
            shutil.copytree(site, root, ignore=shutil.ignore_patterns("*.gz", "*.br"))
            packages["sets"]["2"] = [dict(p, name="2x-" + p["name"]) for p in packages["sets"]["1"]]
            for p in packages["sets"]["1"]:
                shutil.copyfile(os.path.join(root, p["name"]), os.path.join(root, "2x-" + p["name"]))
                files["2x-" + p["name"]] = files[p["name"]]
            page = page.replace(files_text, json.dumps(files)).replace(packages_text, json.dumps(packages))
            with open(os.path.join(root, "index.html"), "w") as f:
                f.write(page)
        # A tablet at ratio 2 draws the 2x set; a phone held sideways at ratio 3 has more device pixels
        # than the line, but keeps the 1x set and its download.
        for (width, height, ratio), scale in (((1280, 800, 2), 2), ((WIDTH, HEIGHT, 1), 1), ((800, 360, 3), 1)):
            server = cdp.PageServer(root)
            browser = cdp.Browser(chromium, WIDTH, HEIGHT)
            try:
                device(browser, width, height, ratio)
                fresh_page(browser, server.url("index.html"))
                browser.wait_for(lambda: "scene home" in browser.console_lines(), 30, "the title screen")
                browser.wait_for(lambda: browser.evaluate("!!Module.allArrivedMs"), 30, "every package")
                sent = sorted(n for n in server.sent if n.endswith(".data"))
                wanted = sorted(p["name"] for p in packages["sets"][str(scale)])
                missing = [l for l in browser.console_lines() if l.startswith("missing ")]
                checks.check(sent == wanted and browser.evaluate("Module.pictureScale") == scale and not missing,
                             "a %dx%d page at devicePixelRatio %d downloads the %dx picture set only, and the game "
                             "finds its title screen there" % (width, height, ratio, scale),
                             ", ".join(sent + missing))
            finally:
                browser.close()
                server.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def lost_package(chromium, site, checks):
    """A package that never arrives whole: the page fetches it again a few times while the screen
    that needs it waits, then gives up; the screen opens with its files missing, each said once."""
    server = cdp.PageServer(site, broken={"levelscreen.data": "damaged"})
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        fresh_page(browser, server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT)))
        browser.wait_for(lambda: "scene home" in browser.console_lines(), 30, "the title screen")
        browser.pump(0.5)
        tap(browser, PLAY)
        browser.wait_for(lambda: "scene levelscreen" in browser.console_lines(), 30, "the character selection")
        browser.pump(0.5)
        tap(browser, CHARACTER)
        browser.wait_for(lambda: "scene viewselected1" in browser.console_lines(), 10, "the activity selection")
        warnings = [" ".join(str(a.get("value", "")) for a in e["params"]["args"]) for e in browser.events
                    if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "warning"]
        tries = [w for w in warnings if "levelscreen.data" in w]
        lines = browser.console_lines()
        waited = browser.evaluate("Module.waits")
        checks.check(len(tries) == 4 and len(waited) == 1 and
                     lines.count("missing levelscreen1bg.png") == 1 and "missing char1.png" in lines,
                     "a package that never arrives whole is fetched four times, then its screen opens with its "
                     "files missing, each said once", "waited %.0f ms; %s" % (waited[0] if waited else -1,
                                                                            "; ".join(tries)))
    finally:
        browser.close()
        server.close()


def late_picture(chromium, site, points, checks, screen="makeup_view"):
    """The makeup studio opens while the packages of its later files are held on their way; a tool's
    picture from them is laid out at once, without a "missing" line, and read once they are let
    through."""
    later = sorted(n for n in os.listdir(site) if n.startswith(screen + "-later") and n.endswith(".data"))
    server = cdp.PageServer(site, broken={n: "held" for n in later})
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        fresh_page(browser, server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT)))
        for line, grid in (("scene home", PLAY), ("scene levelscreen", CHARACTER),
                           ("scene viewselected1", points["start1"]), ("scene makeup_view", points["panel"])):
            browser.wait_for(lambda: line in browser.console_lines(), 30, line)
            browser.pump(0.5)
            tap(browser, grid)
        browser.pump(0.8)  # the panel opening
        tap(browser, points["lips"])
        browser.pump(0.5)
        indices = "SERIES.map((p, i) => i).filter((i) => %s.includes(SERIES[i].name))" % json.dumps(later)
        held_files = browser.evaluate("[].concat(...%s.filter((i) => !settled[i]).map((i) => "
                                      "SERIES[i].files.map((f) => f[0])))" % indices)
        early = browser.evaluate("Module.earlyPictures")
        missing_meanwhile = [l for l in browser.console_lines() if l.startswith("missing ")]
        for n in later:
            del server.broken[n]
        browser.wait_for(lambda: browser.evaluate("%s.every((i) => settled[i])" % indices), 30, ", ".join(later))
        browser.pump(0.5)
        lines = browser.console_lines()
        checks.check(later and "scene makeup_view" in lines and any(n in held_files for n in early) and
                     not missing_meanwhile and not [l for l in lines if l.startswith("missing ")],
                     "a screen opens before its later pictures; one of them tapped meanwhile is laid out "
                     "without a missing line, and read once its file is in",
                     "held %s; laid out early: %s; %s" % (", ".join(later) or "nothing", ", ".join(early) or "none",
                                                          ", ".join(l for l in lines if l.startswith("missing "))
                                                          or "nothing missing"))
    finally:
        browser.close()
        server.close()


def error_pages(chromium, site, checks, out):
    """Each case the game cannot run in shows its own words."""
    def words(browser, url, name, expect, what):
        fresh_page(browser, url)
        # The page before may still show its own words for a moment: wait for these.
        try:
            browser.wait_for(lambda: browser.evaluate(SCREEN) == "problem" and
                             all(e in browser.evaluate(PROBLEM) for e in expect), 30, what)
        except cdp.Timeout:
            pass
        screenshot(browser, os.path.join(out, "error-%s.png" % name))
        text = browser.evaluate(PROBLEM)
        return checks.check(browser.evaluate(SCREEN) == "problem" and all(e in text for e in expect), what, text)

    broken = cdp.PageServer(site, broken={"index.wasm": "missing"})
    browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    try:
        words(browser, broken.url("index.html?size=12xx"), "size", ["?size=12xx", "1280x720"],
              "a bad ?size= says how to write one")
        words(browser, "file://" + os.path.abspath(os.path.join(site, "index.html")), "file",
              ["served", "make serve-web"], "a page opened from a file says to serve it")
        words(browser, broken.url("index.html"), "missing", ["index.wasm", "could not be downloaded", "404"],
              "a file that fails to download is named")
        retry = browser.evaluate("!document.getElementById('retry').hidden")
        broken.broken.clear()
        browser.evaluate("document.getElementById('retry').click()")
        browser.wait_for(lambda: "scene home" in browser.console_lines(), 30, "the game after trying again")
        checks.check(retry, "its button fetches the file again and the game starts")
        other = cdp.PageServer(site, broken={"index.data": "damaged"})
        try:
            words(browser, other.url("index.html"), "damaged", ["index.data", "did not arrive whole"],
                  "a damaged file is named")
        finally:
            other.close()
    finally:
        browser.close()
        broken.close()
    server = cdp.PageServer(site)
    try:
        # No flag of Chromium's takes WebAssembly away (V8's --noexpose_wasm is overridden by the
        # page's settings), so the page loads as in a browser that has none (Safari's Lockdown Mode).
        browser = cdp.Browser(chromium, WIDTH, HEIGHT)
        try:
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
            words(browser, server.url("index.html"), "no-wasm", ["WebAssembly"],
                  "a browser without WebAssembly is told so")
        finally:
            browser.close()
        browser = cdp.Browser(chromium, WIDTH, HEIGHT, ["--disable-webgl", "--disable-3d-apis"])
        try:
            fresh_page(browser, server.url("index.html"))
            browser.wait_for(lambda: "scene home" in browser.console_lines(), 30, "the game without WebGL")
            browser.pump(1.0)
            screenshot(browser, os.path.join(out, "error-no-webgl.png"))
            notice = browser.evaluate("document.getElementById('notice').hidden ? '' : "
                                      "document.getElementById('notice').textContent")
            checks.check("WebGL" in notice, "without WebGL the game still runs, with a notice saying so", notice)
        finally:
            browser.close()
    finally:
        server.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--page", required=True, help="the site folder (index.html, index.js, index.wasm, ...)")
    ap.add_argument("--game", required=True, help="the desktop build's game")
    ap.add_argument("--assets", required=True, help="the generated asset folder")
    ap.add_argument("--out", required=True, help="where the shots and figures go")
    ap.add_argument("--reference", help="the same site packed as one package (package.py --single), "
                    "measured beside it on the slow line")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

    chromium = cdp.find_chromium()
    if not chromium:
        print("browser test skipped: no chromium on PATH (set CHROMIUM to a browser to run it)")
        return 0
    desktop_lines, dump, home, activity = desktop_reference(args.game, args.assets, args.out)
    box = find_box(dump, "Play.png")
    # The Play button pulses, so its frame depends on the exact moment; it is left out, with a margin
    # for its growth. The box is in scene coordinates (y up); the mask in picture rows (y down).
    margin = 0.15 * max(box[2], box[3])
    mask = (int(box[0] - margin), int(HEIGHT - (box[1] + box[3]) - margin),
            int(box[2] + 2 * margin) + 1, int(box[3] + 2 * margin) + 1)

    server = cdp.PageServer(args.page)
    try:
        browser = cdp.Browser(chromium, WIDTH, HEIGHT)
    except cdp.BrowserError as e:
        server.close()
        print("browser test skipped: the browser did not start (%s)" % e)
        return 0
    checks = Checks()
    figures = {}
    try:
        browser.call("Page.navigate", {"url": server.url("index.html?size=%dx%d" % (WIDTH, HEIGHT))})
        frames = "(typeof Module === 'object' && Module.calledRun ? Module._lumarine_frames() : 0)"
        browser.wait_for(lambda: browser.evaluate(frames) > 0, 60, "the first frame")
        figures["first_frame_ms"] = browser.evaluate("Module.firstFrameMs")
        start = time.monotonic()
        browser.wait_for(lambda: time.monotonic() - start >= TITLE_SECONDS, TITLE_SECONDS + 5, "the title")
        shot = browser.call("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT, "scale": 1}})
        page_png = __import__("base64").b64decode(shot["data"])
        with open(os.path.join(args.out, "browser-title.png"), "wb") as f:
            f.write(page_png)
        with open(os.path.join(args.out, "desktop-title.png"), "rb") as f:
            diff = compare(page_png, f.read(), mask)
        figures["pixels"] = diff
        checks.check("error" not in diff and diff["share"] <= MAX_DIFFERING,
                     "the title screen matches the desktop build's shot",
                     diff.get("error") or "%.2f%% of %d pixels differ by more than %d, mean difference %.2f"
                     % (100 * diff["share"], diff["compared"], CHANNEL_TOLERANCE, diff["mean"]))
        drawn, work = browser.evaluate("[Module._lumarine_frames(), Module._lumarine_work_ms()]")
        figures["browser_frames"] = drawn
        figures["browser_frame_ms"] = work / drawn
        audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"
        figures["audio_before_touch"] = browser.evaluate(audio)

        tap(browser, PLAY)
        browser.wait_for(lambda: "scene levelscreen" in browser.console_lines(), 10, "the character selection")
        checks.check(True, "a touch on Play reaches the character selection")
        checks.check(not browser.evaluate("!!document.fullscreenElement"),
                     "a desktop browser's page is left out of fullscreen")
        browser.wait_for(lambda: browser.evaluate(audio) == "running", 5, "the audio to start")
        checks.check(browser.evaluate(audio) == "running", "the page's audio runs after the first touch",
                     "before it: " + figures["audio_before_touch"])
        browser.pump(0.5)
        click(browser, CHARACTER)
        browser.wait_for(lambda: "scene viewselected1" in browser.console_lines(), 10, "the activity selection")
        checks.check(True, "a mouse click on a character reaches the activity selection")
        browser.pump(0.5)
        hidden_tab(browser, checks, figures)
        # A page of another shape: the picture letterboxes into it, and a touch still lands on what
        # it shows.
        resize(browser, *RESIZED)
        browser.pump(0.5)
        tap(browser, box_grid(home), letterboxed_in=RESIZED)
        browser.wait_for(lambda: browser.console_lines().count("scene home") == 2, 10, "the title screen again")
        checks.check(True, "after the page is resized, a touch on the letterboxed picture lands where it shows")
        lines = browser.console_lines()
        web_events, desktop_events = events_of(lines), events_of(desktop_lines)
        checks.check(web_events == desktop_events, "the page's scene and sfx lines are the desktop build's",
                     "page %s, desktop %s" % (web_events, desktop_events))
        checks.check(browser.evaluate("document.title") == "Lumarine", "the tab's title stays Lumarine",
                     browser.evaluate("document.title"))
        installability = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        checks.check(installability == [], "the page is installable", json.dumps(installability))
        browser.wait_for(lambda: browser.evaluate("!!navigator.serviceWorker.controller"), 20,
                         "the service worker to take the page")
        resize(browser, WIDTH, HEIGHT)
        offline_visit(browser, server, checks, figures, activity,
                      lambda box: box_grid(box))
        new_deployment(browser, args.page, checks)
        phone(browser, server, checks, args.out)
        slow = cdp.PageServer(args.page)  # an origin of its own: no service worker answers there
        try:
            tablet(browser, slow, checks, args.out)
        finally:
            slow.close()
    except cdp.BrowserError as e:
        checks.check(False, "the page ran through", str(e))
        with open(os.path.join(args.out, "console.txt"), "w") as f:
            f.write("\n".join(browser.console_lines()) + "\n")
    finally:
        browser.close()
        server.close()
    encodings(args.page, checks)
    try:
        lost_package(chromium, args.page, checks)
        picture_sets(chromium, args.page, checks)
    except cdp.BrowserError as e:
        checks.check(False, "the picture sets were chosen", str(e))
    try:
        error_pages(chromium, args.page, checks, args.out)
    except cdp.BrowserError as e:
        checks.check(False, "the error pages showed", str(e))

    try:
        slow_line(chromium, args.page, args.reference, args.game, args.assets, checks, figures, home)
    except cdp.BrowserError as e:
        checks.check(False, "the page ran on the slow line", str(e))

    figures["desktop_frame_ms"] = desktop_frame_ms(args.game, args.assets)
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    if "first_frame_ms" in figures:
        print("figures: page load to first frame %.0f ms; title frame work %.3f ms in the browser's game"
              " loop (%d frames, WebGL), %s CPU per frame in the desktop build's window (Mesa software GL"
              " under Xvfb, %s)" % (
                  figures["first_frame_ms"], figures.get("browser_frame_ms", 0), figures.get("browser_frames", 0),
                  "%.3f ms" % figures["desktop_frame_ms"] if figures["desktop_frame_ms"] is not None else "n/a",
                  args.game))
    if "offline_navigation_to_home_ms" in figures:
        print("figures: a second visit offline, navigation to scene home %.0f ms; music paused %.0f ms after"
              " the tab went hidden" % (figures["offline_navigation_to_home_ms"],
                                        figures.get("music_pause_after_hide_ms", -1)))
    print("browser: %d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())

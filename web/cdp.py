"""A headless Chromium driven over its DevTools protocol through a pipe (file descriptors 3 and 4),
with nothing but Python's standard library, and a local HTTP server for the page's files."""

import fcntl
import functools
import http.server
import io
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    """The browser named by $CHROMIUM, or the first of the usual names on PATH; None if there is none."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named if shutil.which(named) else None
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files with the headers a host should send: the WebAssembly and manifest MIME types,
    the .br or .gz copy beside a file when the browser takes that encoding, and revalidation on every
    load (the names carry no hash, and the service worker must never be kept stale). Paths stay inside
    the folder (the standard handler's translation); `broken` maps a file name to "missing" (404) or
    "damaged" (its bytes altered), for the tests of the page's error words, or to "held": its answer
    waits until the name is taken out of `broken` (a file still on its way)."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}
    ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

    def __init__(self, *args, broken=None, sent=None, **kwargs):
        self.broken = broken if broken is not None else {}
        self.sent = sent  # file name -> the bytes of its bodies sent so far, or None
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the standard redirect to the folder's "/"
        name = os.path.basename(path)
        fault = self.broken.get(name)
        while fault == "held":
            time.sleep(0.05)
            fault = self.broken.get(name)
        if fault == "missing" or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, served = None, path
        if not fault:
            for kind, suffix in self.ENCODINGS:
                if kind in accepted and os.path.isfile(path + suffix):
                    encoding, served = kind, path + suffix
                    break
        with open(served, "rb") as f:
            body = f.read()
        if fault == "damaged":
            body = bytes(b ^ 0x5A for b in body[:64]) + body[64:]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.sent is not None:
            self.sent[name] = self.sent.get(name, 0) + len(body)
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


class PageServer:
    """Serves `folder` on 127.0.0.1 (at a free port unless one is given) on a thread of this process,
    so that it ends with it; `broken` as SiteHandler's. `bytes_sent()` counts the bodies served (as
    compressed, where a compressed copy was sent), whoever asked: the page or its service worker;
    `sent` has them by file name."""

    def __init__(self, folder, port=0, broken=None):
        self.broken = broken if broken is not None else {}  # changed in place to mend the site
        self.sent = {}
        handler = functools.partial(SiteHandler, directory=folder, broken=self.broken, sent=self.sent)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def bytes_sent(self):
        return sum(self.sent.values())

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class BrowserError(Exception):
    pass


class Timeout(BrowserError):
    pass


class Browser:
    """One headless Chromium with one page. Events are kept in order; `wait_for` polls them."""

    def __init__(self, chromium, width, height, extra_args=()):
        self._profile = tempfile.mkdtemp(prefix="lumarine-chromium-")
        # Above 10, so that placing them at 3 and 4 in the child cannot overwrite one another.
        def high(fd):
            moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
            os.close(fd)
            return moved
        to_browser_r, self._to_browser = map(high, os.pipe())
        self._from_browser, from_browser_w = map(high, os.pipe())
        # Chromium reads commands from descriptor 3 and writes answers to 4.
        args = [chromium, "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--remote-debugging-pipe",
                "--user-data-dir=" + self._profile] + list(extra_args) + ["about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root with its sandbox on
        # bash (dash takes no two-digit descriptors) puts the ends at 3 and 4, where Chromium looks.
        wired = ["bash", "-c", 'exec "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w), "sh"] + args
        # Its chatter goes to a file: an unread pipe would fill up and stall it.
        self._stderr = tempfile.TemporaryFile()
        self._proc = subprocess.Popen(wired, pass_fds=(to_browser_r, from_browser_w), stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=self._stderr)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self._session = None
        try:
            target = self.call("Target.createTarget", {"url": "about:blank"}, timeout=30)["targetId"]
        except BrowserError:
            self.close()
            raise
        self.target = target
        self._session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Timeout("no answer from the browser in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                self._stderr.seek(0)
                err = self._stderr.read().decode(errors="replace").strip().splitlines()
                raise BrowserError("the browser closed its pipe" + (": " + err[-1] if err else ""))
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, timeout=20, to_browser=False):
        """A command to the page (or, with `to_browser`, to the browser itself: targets, tabs)."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if self._session and not to_browser:
            message["sessionId"] = self._session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def open_tab(self):
        """A second tab, brought to the front: the page's own tab is then really hidden."""
        tab = self.call("Target.createTarget", {"url": "about:blank"}, to_browser=True)["targetId"]
        self.call("Target.activateTarget", {"targetId": tab}, to_browser=True)
        return tab

    def close_tab(self, tab):
        """Closes a tab from open_tab and brings the page's own tab to the front again."""
        self.call("Target.closeTarget", {"targetId": tab}, to_browser=True)
        self.call("Target.activateTarget", {"targetId": self.target}, to_browser=True)
        self.call("Page.bringToFront")

    def pump(self, seconds):
        """Collects events for that long."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                self.events.append(self._read_message(deadline))
        except Timeout:
            pass

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise BrowserError("page error in %r: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def console_lines(self, timed=False):
        """The page's console.log lines; with `timed`, as (epoch milliseconds, line)."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "log":
                line = " ".join(str(a.get("value", "")) for a in e["params"]["args"])
                lines.append((e["params"]["timestamp"], line) if timed else line)
        return lines

    def wait_for(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate():
                return
            self.pump(0.1)
        raise Timeout("timed out after %g s waiting for %s" % (timeout, what))

    def close(self):
        try:
            self._proc.kill()
            self._proc.wait(timeout=10)
        except Exception:
            pass
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self._profile, ignore_errors=True)

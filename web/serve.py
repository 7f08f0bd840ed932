#!/usr/bin/env python3
"""Serves the site folder on 127.0.0.1 (only this machine can reach it) until Ctrl-C, with the
headers a host should send: the compressed copies as Content-Encoding, the WebAssembly MIME type,
Cache-Control: no-cache.

  web/serve.py [FOLDER] [PORT]      (defaults: build-web/site, 8080)
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print("serve-web: no %s/index.html; run make web first" % folder, file=sys.stderr)
        return 2
    server = cdp.PageServer(folder, port)
    print("serving %s at %s (Ctrl-C stops)" % (folder, server.url("index.html")), flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

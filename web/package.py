#!/usr/bin/env python3
"""Packs the browser build into the folder that is uploaded: the page (shell.html with each file's
size and SHA-256 written in, so that it can tell a damaged download), the script, WebAssembly and
data emscripten made, the web app manifest, the page's pictures and the service worker, whose cache
is named by a hash of all of them. Beside every file go a gzip (.gz) and a brotli (.br) copy.

  web/package.py --build build-web/cmake/out --page-art build/page-art --out build-web/site
"""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME_FILES = ("index.js", "index.wasm", "index.data")
PAGE_ART = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "favicon.png", "turn.png")
# The title screen's sky and its stage's purple (assets/gen/art/backgrounds.cpp, palette.h).
BACKGROUND, THEME = "#9fdcff", "#a77bff"

MANIFEST = {
    "name": "Lumarine",
    "short_name": "Lumarine",
    "start_url": "./index.html",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "landscape",
    "background_color": BACKGROUND,
    "theme_color": THEME,
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def fill(template, values):
    with open(template) as f:
        text = f.read()
    for key, value in values.items():
        if key not in text:
            raise SystemExit("package: %s has no %s" % (template, key))
        text = text.replace(key, value)
    return text


def compress(path):
    with open(path, "rb") as f, open(path + ".gz", "wb") as raw, \
            gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as out:
        shutil.copyfileobj(f, out)
    # Pictures, sounds and the data package are compressed already: the quickest brotli does as well.
    quality = "9" if path.endswith((".png", ".data")) else "11"
    subprocess.run(["brotli", "-f", "-q", quality, "-o", path + ".br", path], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="emscripten's output: index.js, index.wasm, index.data")
    ap.add_argument("--page-art", required=True, help="the generator's page pictures")
    ap.add_argument("--out", required=True, help="the site folder (emptied first)")
    args = ap.parse_args()
    if not shutil.which("brotli"):
        raise SystemExit("package: brotli is not installed (web/bootstrap installs it)")

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for name in GAME_FILES:
        shutil.copyfile(os.path.join(args.build, name), os.path.join(args.out, name))
    for name in PAGE_ART:
        shutil.copyfile(os.path.join(args.page_art, name), os.path.join(args.out, name))
    with open(os.path.join(args.out, "manifest.webmanifest"), "w") as f:
        json.dump(MANIFEST, f, indent=2)

    checked = {name: {"size": os.path.getsize(os.path.join(args.out, name)),
                      "sha256": digest(os.path.join(args.out, name))} for name in GAME_FILES}
    page = fill(os.path.join(HERE, "shell.html"), {
        "/*GAME_FILES*/null": json.dumps(checked, sort_keys=True),
        "%THEME%": THEME})
    with open(os.path.join(args.out, "index.html"), "w") as f:
        f.write(page)

    # Everything the worker precaches, and the build's name: any changed file makes a new cache.
    cached = sorted(os.listdir(args.out))
    build = hashlib.sha256()
    for name in cached:
        build.update(name.encode() + b"\0" + digest(os.path.join(args.out, name)).encode() + b"\0")
    worker = fill(os.path.join(HERE, "sw.js"), {
        "%CACHE%": "lumarine-" + build.hexdigest()[:16], "/*FILES*/[]": json.dumps(cached)})
    with open(os.path.join(args.out, "sw.js"), "w") as f:
        f.write(worker)

    for name in sorted(os.listdir(args.out)):
        compress(os.path.join(args.out, name))
    raw = sum(os.path.getsize(os.path.join(args.out, n)) for n in cached + ["sw.js"])
    print("site: %d files, %.2f MB (gzip %.2f MB, brotli %.2f MB) in %s" % (
        len(cached) + 1, raw / 1e6,
        sum(os.path.getsize(os.path.join(args.out, n + ".gz")) for n in cached + ["sw.js"]) / 1e6,
        sum(os.path.getsize(os.path.join(args.out, n + ".br")) for n in cached + ["sw.js"]) / 1e6, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

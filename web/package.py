#!/usr/bin/env python3
"""Packs the browser build into the folder that is uploaded: the page (shell.html with each file's
size and SHA-256 written in, so that it can tell a damaged download, and the packages' contents), the
script and WebAssembly emscripten made, the assets in packages, the web app manifest, the page's
pictures and the service worker, whose cache is named by a hash of all of them. Beside every file go
a gzip (.gz) and a brotli (.br) copy.

The assets come in packages in the order a child needs them (screen_files.py): index.data holds what
the title screen shows, the page starts the game with it and fetches the rest in the background,
each screen's files together, its music apart. Where the asset folder has a 2x/ set, a second series
of packages holds it ("2x-" names), and the page downloads the series its canvas draws. --single packs
every asset into index.data, loaded whole before the game starts (the reference the browser test
measures the packages against).

  web/package.py --build build-web/cmake/out --assets build/assets --page-art build/page-art \
      --out build-web/site [--single]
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
sys.path.insert(0, HERE)
import screen_files  # noqa: E402

ROOT = os.path.dirname(HERE)
CODE_FILES = ("index.js", "index.wasm")
FIRST = "index.data"  # the first package: the page names it when it fails
PICTURE_SET = "2x"    # the asset folder's set of pictures at twice the size, with the same names
MUSIC_AFTER = 2       # the music so far comes after the files of this screen (the activity selection)
PAGE_ART = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "favicon.png", "turn.png")
INSTALL_ICONS = ("icon-512.png", "icon-maskable-512.png")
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


def series(assets, lists, scale, single):
    """The packages of one picture set, in the order they are fetched: [(name, [(asset, path in the
    asset folder, source file)], is_music, index of the screen whose files they are)]. Scale 2 reads each picture from the 2x/ set where it has
    one (the engine falls back to the folder's own file where it has none); sounds and particle files
    are the same in both sets."""
    prefix = "" if scale == 1 else PICTURE_SET + "-"
    def member(name):
        scaled = os.path.join(assets, PICTURE_SET, name)
        if scale != 1 and name.endswith(".png") and os.path.isfile(scaled):
            return (name, PICTURE_SET + "/" + name, scaled)
        return (name, name, os.path.join(assets, name))
    if single:
        everything = [member(n) for _, files, _, _ in lists for n in files]
        return [(prefix + FIRST, everything, False, 0)]
    out, music_packages = [], []
    for i, (screen, files, music, _) in enumerate(lists):
        shown = [member(n) for n in files if n not in music]
        played = [member(n) for n in files if n in music]
        name = FIRST if i == 0 else screen + ".data"
        if shown or i == 0:
            out.append((prefix + name, shown, False, i))
        if played:
            music_packages.append((prefix + screen + "-music.data", played, True, i))
        # Browsers start sound only after a first touch: the title's music is of use from the
        # character selection on, so the two selections' pictures come before it.
        if i == MUSIC_AFTER:
            out += music_packages
            music_packages = []
    return out + music_packages


def write_package(out_dir, name, members):
    """Writes the members end to end; returns their [path, offset, size] rows."""
    rows, offset = [], 0
    with open(os.path.join(out_dir, name), "wb") as out:
        for _, path, source in members:
            with open(source, "rb") as f:
                data = f.read()
            out.write(data)
            rows.append([path, offset, len(data)])
            offset += len(data)
    return rows


def pack_assets(assets, out_dir, single, sources=ROOT, screens=screen_files.SCREENS):
    """Writes every package of every picture set into `out_dir`; returns what the page reads of them:
    {"sets": {scale: [{"name", "files": [[asset, path, offset, size]], "music"}]}, "needs":
    {screen: [package indices]}} (the same indices in every set), and the names written."""
    manifest = os.path.join(sources, "assets", "manifest.txt")
    lists = screen_files.screen_files(sources, manifest, assets, screens)
    missing = [n for _, files, _, _ in lists for n in files if not os.path.isfile(os.path.join(assets, n))]
    if missing:
        raise SystemExit("package: the asset folder lacks %s" % ", ".join(missing[:5]))
    scales = [1] + ([2] if os.path.isdir(os.path.join(assets, PICTURE_SET)) else [])
    sets, names = {}, []
    for scale in scales:
        packages = []
        order = series(assets, lists, scale, single)
        for name, members, music, _ in order:
            rows = write_package(out_dir, name, members)
            packages.append({"name": name, "music": music,
                             "files": [[m[0]] + row for m, row in zip(members, rows)]})
            names.append(name)
        sets[str(scale)] = packages
    # A screen needs the first package (the shared code's files) and those of every file it names;
    # music is awaited on its own, by the audio.
    where = {asset: i for i, p in enumerate(packages) for asset, *_ in p["files"] if not p["music"]}
    needs = {screen: sorted({0} | {where[n] for n in named if n in where}) for screen, _, _, named in lists[:-1] if screen != screen_files.SHARED}
    return {"sets": sets, "needs": needs}, names


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="emscripten's output: index.js, index.wasm")
    ap.add_argument("--assets", required=True, help="the generated asset folder (with 2x/ if it has that set)")
    ap.add_argument("--page-art", required=True, help="the generator's page pictures")
    ap.add_argument("--out", required=True, help="the site folder (emptied first)")
    ap.add_argument("--single", action="store_true", help="every asset in index.data, loaded before the game")
    args = ap.parse_args()
    if not shutil.which("brotli"):
        raise SystemExit("package: brotli is not installed (web/bootstrap installs it)")

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for name in CODE_FILES:
        shutil.copyfile(os.path.join(args.build, name), os.path.join(args.out, name))
    packages, package_names = pack_assets(args.assets, args.out, args.single)
    for name in PAGE_ART:
        shutil.copyfile(os.path.join(args.page_art, name), os.path.join(args.out, name))
    with open(os.path.join(args.out, "manifest.webmanifest"), "w") as f:
        json.dump(MANIFEST, f, indent=2)

    game_files = list(CODE_FILES) + package_names
    checked = {name: {"size": os.path.getsize(os.path.join(args.out, name)),
                      "sha256": digest(os.path.join(args.out, name))} for name in game_files}
    # The build's name, from every file but the page and the worker (which carry it) and from their
    # templates: any change makes a new cache.
    build = hashlib.sha256()
    for name in sorted(os.listdir(args.out)):
        build.update(name.encode() + b"\0" + digest(os.path.join(args.out, name)).encode() + b"\0")
    for template in ("shell.html", "sw.js"):
        build.update(digest(os.path.join(HERE, template)).encode())
    cache = "lumarine-" + build.hexdigest()[:16]
    page = fill(os.path.join(HERE, "shell.html"), {
        "/*GAME_FILES*/null": json.dumps(checked, sort_keys=True),
        "/*PACKAGES*/null": json.dumps(packages, sort_keys=True),
        "%CACHE%": cache,
        "%THEME%": THEME})
    with open(os.path.join(args.out, "index.html"), "w") as f:
        f.write(page)

    # What the worker precaches: the page and its code, and the packages of the set a visit uses. The
    # icons a browser installs the page with are its to fetch; the game never shows them.
    shell = sorted(n for n in os.listdir(args.out) if n not in package_names and n not in INSTALL_ICONS)
    sets = {scale: [p["name"] for p in series] for scale, series in packages["sets"].items()}
    worker = fill(os.path.join(HERE, "sw.js"), {
        "%CACHE%": cache, "/*SHELL*/[]": json.dumps(shell), "/*SETS*/{}": json.dumps(sets, sort_keys=True)})
    with open(os.path.join(args.out, "sw.js"), "w") as f:
        f.write(worker)

    for name in sorted(os.listdir(args.out)):
        compress(os.path.join(args.out, name))
    listed = sorted(n for n in os.listdir(args.out) if not n.endswith((".gz", ".br")))
    raw = sum(os.path.getsize(os.path.join(args.out, n)) for n in listed)
    print("site: %d files, %.2f MB (gzip %.2f MB, brotli %.2f MB) in %s" % (
        len(listed), raw / 1e6,
        sum(os.path.getsize(os.path.join(args.out, n + ".gz")) for n in listed) / 1e6,
        sum(os.path.getsize(os.path.join(args.out, n + ".br")) for n in listed) / 1e6, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

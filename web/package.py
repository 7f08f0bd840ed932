#!/usr/bin/env python3
"""Packs the browser build into the folder that is uploaded: the page (shell.html with each file's
size and SHA-256 written in, so that it can tell a damaged download, and the packages' contents), the
script and WebAssembly emscripten made, the assets in packages, the web app manifest, the page's
pictures and the service worker, whose cache is named by a hash of all of them. Beside every file go
a gzip (.gz) and a brotli (.br) copy.

The assets come in packages in the order a child needs them (screen_files.py): index.data holds what
the title screen shows, the page starts the game with it and fetches the rest in the background:
each screen's files it opens with together, a studio's pictures of one girl apart, its music apart,
and after every screen's those its code asks for later (see plan). The game tells the page which
files the screens that can open next want, and the page fetches their packages first. Where the
asset folder has a 2x/ set, a second series of packages holds it ("2x-" names), and the page
downloads the series its canvas draws. --single packs every asset into index.data, loaded whole
before the game starts (the reference the browser test measures the packages against).

  web/package.py --build build-web/cmake/out --assets build/assets --page-art build/page-art \
      --out build-web/site [--single]
"""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import re
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import screen_files  # noqa: E402

ROOT = os.path.dirname(HERE)
CODE_FILES = ("index.js", "index.wasm")
FIRST = "index.data"  # the first package: the page names it when it fails
PICTURE_SET = "2x"    # the asset folder's set of pictures at twice the size, with the same names
SOUND_SUFFIXES = (".mp3", ".wav", ".ogg")
LATER_PART = 150000   # bytes: the parts a screen's later pictures come in (under a second on a slow line)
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


def read_rows(path):
    """[(screen, girl, picture)]: the rows of a table the desktop build makes by opening every screen
    headless with each girl (platform/desktop/list_screen_images); girl 0 is shown whoever is chosen."""
    if not os.path.isfile(path):
        raise SystemExit("package: %s is missing (the desktop build writes it: make build)" % path)
    rows = []
    with open(path) as f:
        for line in f:
            m = re.fullmatch(r'\{"([^"]+)", (\d+), "([^"]+)"\},', line.strip())
            if not m:
                raise SystemExit("package: %s: not a row: %s" % (path, line.strip()))
            rows.append((m.group(1), int(m.group(2)), m.group(3)))
    return rows


def read_screen_pictures(path):
    """{screen: {picture}}: the pictures each screen shows as it opens, for any girl (read_rows); its
    table of the sounds each screen plays then has the same rows."""
    shown = {}
    for screen, _, picture in read_rows(path):
        shown.setdefault(screen, set()).add(picture)
    return shown


def one_girls_pictures(path):
    """{picture: girl}: the pictures shown with one girl only, wherever they are shown."""
    girls = {}
    for _, girl, picture in read_rows(path):
        girls.setdefault(picture, set()).add(girl)
    return {picture: min(g) for picture, g in girls.items() if len(g) == 1 and 0 not in g}


def png_size(path):
    """A PNG's width and height, from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return list(struct.unpack(">II", head[16:24]))


def plan(assets, lists, single, opening=None, opening_sounds=None, one_girl=None):
    """The packages in the order they are fetched, the same in every picture set: [(name, [asset],
    is_music, index of the screen whose files they are, opens: whether the screen waits for it,
    girl: the girl whose pictures it holds, 0 for any)].

    With `opening` (read_screen_pictures), a screen's package after the first holds what it shows as
    it opens: its particle files (a particle file that is not there is missing) and the pictures any
    screen shows as it opens, and its sounds, or with `opening_sounds` only those any screen plays
    as it opens. Its other files (a category's swatches and words, ...) come after every screen's
    opening files, sounds first, in parts of about LATER_PART bytes, so that a screen asked for
    meanwhile waits for one part at most; a sound played before its file is in is silence.

    With `one_girl` (one_girls_pictures), the opening pictures of a screen reached after the choice
    of girl (the activities) that only one girl shows come in a package per girl, after every
    screen's opening files and the music: a studio waits for the chosen girl's alone, and the page
    fetches hers first once the game says which pictures it wants next."""
    if single:
        return [(FIRST, [n for _, files, _, _ in lists for n in files], False, 0, True, 0)]
    opens = None if opening is None else set().union(*opening.values())
    sounds_open = None if opening_sounds is None else set().union(set(), *opening_sounds.values())
    one_girl = one_girl if opens is not None else None
    def later_file(n):
        if n.endswith(".png"):
            return n not in opens
        return sounds_open is not None and n.endswith(SOUND_SUFFIXES) and n not in sounds_open
    out, music_packages, girl_packages, later = [], [], [], []
    for i, (screen, files, music, _) in enumerate(lists):
        shown = [n for n in files if n not in music]
        played = [n for n in files if n in music]
        # The title screen's package starts the game whole; files no screen names (the last list)
        # are asked for by no screen.
        if opens is not None and 0 < i < len(lists) - 1:
            rest = [n for n in shown if later_file(n)]
            shown = [n for n in shown if n not in rest]
            rest = [n for n in rest if not n.endswith(".png")] + [n for n in rest if n.endswith(".png")]
            parts = [[]]
            size = 0
            for n in rest:
                if size >= LATER_PART:
                    parts.append([])
                    size = 0
                parts[-1].append(n)
                size += os.path.getsize(os.path.join(assets, n))
            later += [("%s-later%d.data" % (screen, k + 1), part, False, i, False, 0)
                      for k, part in enumerate(parts) if part]
            if one_girl and i >= screen_files.BRANCHES_FROM:
                for girl in sorted({one_girl[n] for n in shown if n in one_girl}):
                    own = [n for n in shown if one_girl.get(n) == girl]
                    girl_packages.append(("%s-girl%d.data" % (screen, girl), own, False, i, True, girl))
                shown = [n for n in shown if n not in one_girl]
        name = FIRST if i == 0 else screen + ".data"
        if shown or i == 0:
            out.append((name, shown, False, i, True, 0))
        if played:
            music_packages.append((screen + "-music.data", played, True, i, False, 0))
        # Browsers start sound only after a first touch, and the music may start late: it comes after
        # every screen's opening files (the studios' waits are a fast child's; the music is heard at
        # once where it is in, a little later where not).
        if i == len(lists) - 2:
            out += music_packages
            music_packages = []
    return out + music_packages + girl_packages + later


def series(assets, packages, scale):
    """The plan's packages of one picture set: [(name, [(asset, path in the asset folder, source
    file)], is_music, screen index, opens, girl)]. Scale 2 reads each picture from the 2x/ set where
    it has one (the engine falls back to the folder's own file where it has none); sounds and particle
    files are the same in both sets."""
    prefix = "" if scale == 1 else PICTURE_SET + "-"
    def member(name):
        scaled = os.path.join(assets, PICTURE_SET, name)
        if scale != 1 and name.endswith(".png") and os.path.isfile(scaled):
            return (name, PICTURE_SET + "/" + name, scaled)
        return (name, name, os.path.join(assets, name))
    return [(prefix + name, [member(n) for n in names], music, i, opens, girl)
            for name, names, music, i, opens, girl in packages]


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


def pack_assets(assets, out_dir, single, sources=ROOT, screens=screen_files.SCREENS, screen_pictures=None,
                screen_sounds=None):
    """Writes every package of every picture set into `out_dir`; returns what the page reads of them:
    {"sets": {scale: [{"name", "files": [[asset, path, offset, size]], "music"}]}, "needs":
    {screen: [package indices]}, "girls": {screen: {girl: [package indices]}} (those it also waits
    for with that girl chosen), "later": {screen: [package indices]}, "sizes": {picture: [w, h]}}
    (the same indices in every set), and the names written."""
    manifest = os.path.join(sources, "assets", "manifest.txt")
    lists = screen_files.screen_files(sources, manifest, assets, screens)
    missing = [n for _, files, _, _ in lists for n in files if not os.path.isfile(os.path.join(assets, n))]
    if missing:
        raise SystemExit("package: the asset folder lacks %s" % ", ".join(missing[:5]))
    opening = read_screen_pictures(screen_pictures) if screen_pictures else None
    sounds = read_screen_pictures(screen_sounds) if screen_sounds else None
    one_girl = one_girls_pictures(screen_pictures) if screen_pictures else None
    packages_plan = plan(assets, lists, single, opening, sounds, one_girl)
    scales = [1] + ([2] if os.path.isdir(os.path.join(assets, PICTURE_SET)) else [])
    sets, names = {}, []
    for scale in scales:
        packages = []
        for name, members, music, _, _, _ in series(assets, packages_plan, scale):
            rows = write_package(out_dir, name, members)
            packages.append({"name": name, "music": music,
                             "files": [[m[0]] + row for m, row in zip(members, rows)]})
            names.append(name)
        sets[str(scale)] = packages
    # A screen opens once the first package (the shared code's files) and those of every file it
    # names that opens it are in; the packages of its other files it has fetched first meanwhile.
    # Music is awaited on its own, by the audio.
    where = {asset: i for i, p in enumerate(packages_plan) for asset in p[1] if not p[2]}
    opens = {i for i, p in enumerate(packages_plan) if p[4]}
    girl_of = {i: p[5] for i, p in enumerate(packages_plan) if p[5]}
    needs, girls, later = {}, {}, {}
    for screen, _, _, named in lists[:-1]:
        if screen == screen_files.SHARED:
            continue
        held = {where[n] for n in named if n in where}
        needs[screen] = sorted({0} | (held & opens) - set(girl_of))
        later[screen] = sorted(held - opens)
        for i in sorted(held & set(girl_of)):
            girls.setdefault(screen, {}).setdefault(str(girl_of[i]), []).append(i)
    # The design size of each picture a screen may ask for before its file arrives (those of the
    # later parts: a screen opens with the rest in), so that it is laid out as it will be.
    sizes = {}
    for _, files, music, _, opening_part, _ in packages_plan:
        for n in files:
            if not opening_part and not music and n.endswith(".png"):
                size = png_size(os.path.join(assets, n))
                if size:
                    sizes[n] = size
    return {"sets": sets, "needs": needs, "girls": girls, "later": later, "sizes": sizes}, names


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="emscripten's output: index.js, index.wasm")
    ap.add_argument("--assets", required=True, help="the generated asset folder (with 2x/ if it has that set)")
    ap.add_argument("--page-art", required=True, help="the generator's page pictures")
    ap.add_argument("--out", required=True, help="the site folder (emptied first)")
    ap.add_argument("--single", action="store_true", help="every asset in index.data, loaded before the game")
    ap.add_argument("--screen-pictures", help="the desktop build's table of the pictures each screen opens with "
                    "(its screen_pictures.inc): a screen then waits only for those")
    ap.add_argument("--screen-sounds", help="its table of the sounds each screen plays as it opens "
                    "(screen_sounds.inc): a screen then waits only for those of its sounds")
    args = ap.parse_args()
    if not shutil.which("brotli"):
        raise SystemExit("package: brotli is not installed (web/bootstrap installs it)")

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    for name in CODE_FILES:
        shutil.copyfile(os.path.join(args.build, name), os.path.join(args.out, name))
    packages, package_names = pack_assets(args.assets, args.out, args.single,
                                          screen_pictures=args.screen_pictures, screen_sounds=args.screen_sounds)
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

"""Which asset files each screen can ask for, read from the game's sources: every string literal that
names an asset, a printf format with one "%d" standing for the numbers of its range in the asset
manifest, and the texture a particle file names. The browser build downloads the files in the order
the screens come, so that a screen's files are there by the time a finger reaches it.

A screen's list is complete for its own code: its sources, and the shared code (scenes/common) whose
headers they include, one include leading to the next. Each file is listed under the first screen, in
the order below, that names it.
"""

import os
import re

# The screens in the order a child meets them (app/src/game_navigation.cpp): each with the sources
# that are its code, relative to the repository's root. A folder stands for every source in it.
SCREENS = (
    ("home", ("app/src", "scenes/front/src/home.cpp", "scenes/front/include/scenes/front/home.h")),
    ("levelscreen", ("scenes/front/src/levelscreen.cpp", "scenes/front/include/scenes/front/levelscreen.h")),
    ("viewselected1", ("scenes/front/src/viewselected1.cpp",
                       "scenes/front/include/scenes/front/viewselected1.h")),
    ("makeup_view", ("scenes/makeup",)),
    ("dressup_view", ("scenes/dressup",)),
    ("drumview", ("scenes/drum",)),
)
# The shared code: a screen that includes "scenes/common/NAME.h" has NAME.h and NAME.cpp as its code.
SHARED_CODE = "scenes/common"
# The screens from this one on are reached in any order (the activity strip's choice): a file that
# several of them name comes in a package of its own before them, so that none waits for another's.
BRANCHES_FROM = 3
SHARED = "activities"
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inl")
ASSET_SUFFIXES = (".png", ".mp3", ".plist", ".wav", ".ogg", ".jpg", ".jpeg")
MUSIC_CALL = "playBackgroundMusic"

_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def string_literals(source):
    """The string literals of a C++ source, comments skipped, adjacent literals joined, each with the
    text before it on its line (to tell a call's argument)."""
    found = []
    last_end = None
    for m in _TOKEN.finditer(source):
        if m.group(1) is None:
            last_end = None if m.group(0).startswith(("/", "'")) else last_end
            continue
        value = re.sub(r"\\(.)", lambda e: _ESCAPES.get(e.group(1), e.group(1)), m.group(1))
        if last_end is not None and source[last_end:m.start()].strip() == "":
            found[-1] = (found[-1][0] + value, found[-1][1])
        else:
            line_start = source.rfind("\n", 0, m.start()) + 1
            found.append((value, source[line_start:m.start()]))
        last_end = m.end()
    return found


def read_manifest(path):
    """The manifest's names in order, and each format's inclusive range."""
    names, ranges = [], {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.fullmatch(r"(.*%d.*) (\d+)\.\.(\d+)", line)
            if m:
                ranges[m.group(1)] = (int(m.group(2)), int(m.group(3)))
                names.extend(m.group(1).replace("%d", str(n), 1)
                             for n in range(int(m.group(2)), int(m.group(3)) + 1))
            elif line not in names:
                names.append(line)
    return names, ranges


def _sources(root, entries):
    for entry in entries:
        path = os.path.join(root, entry)
        if os.path.isfile(path):
            yield path
        elif os.path.isdir(path):
            for folder, _, files in sorted(os.walk(path)):
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        yield os.path.join(folder, name)
        else:
            raise SystemExit("screen files: %s is neither a source nor a folder" % path)


def with_shared_code(root, paths):
    """The sources `paths`, then every header of the shared code they include and its source, one
    include leading to the next."""
    out, seen, todo = list(paths), set(), list(paths)
    include = re.compile(r'#include\s+"%s/([^"]+)\.h"' % re.escape(SHARED_CODE))
    while todo:
        with open(todo.pop(), encoding="utf-8") as f:
            names = include.findall(f.read())
        for name in names:
            if name in seen:
                continue
            seen.add(name)
            for path in (os.path.join(root, SHARED_CODE, "include", SHARED_CODE, name + ".h"),
                         os.path.join(root, SHARED_CODE, "src", name + ".cpp")):
                if os.path.isfile(path):
                    out.append(path)
                    todo.append(path)
    return out


def particle_texture(asset_dir, plist):
    """The picture a particle file names (its textureFileName), or None."""
    try:
        with open(os.path.join(asset_dir, plist), encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    m = re.search(r"<key>\s*textureFileName\s*</key>\s*<string>([^<]+)</string>", text)
    return m.group(1).strip() if m else None


def screen_files(root, manifest_path, asset_dir, screens=SCREENS):
    """[(screen, [files], [music files], {every file it names})] in the screens' order, each file
    listed under the first screen that names it, except that the files several of the screens from
    BRANCHES_FROM on name are listed, in that order, under SHARED just before them; then every
    manifest file no screen names, as ("rest", [...], [], set()). Unknown names and
    formats without a range are errors: a list that misses a file would leave a screen without it."""
    manifest, ranges = read_manifest(manifest_path)
    known = set(manifest)
    taken = set()
    out = []
    for screen, entries in screens:
        files, music, named = [], [], set()
        def take(name, is_music=False):
            if name not in known:
                raise SystemExit("screen files: %s names %s, which the manifest does not list" % (screen, name))
            if is_music and name not in music:
                music.append(name)
            first_named = name not in named
            named.add(name)
            if name not in taken:
                taken.add(name)
                files.append(name)
            if first_named and name.endswith(".plist"):
                texture = particle_texture(asset_dir, name)
                if texture:
                    take(texture)
        for path in with_shared_code(root, list(_sources(root, entries))):
            with open(path, encoding="utf-8") as f:
                for value, before in string_literals(f.read()):
                    if not value.endswith(ASSET_SUFFIXES):
                        continue
                    is_music = before.rstrip().endswith(MUSIC_CALL + "(")
                    if "%" in value:
                        if value.count("%d") != 1 or value not in ranges:
                            raise SystemExit("screen files: %s: %s has no range in the manifest" % (path, value))
                        low, high = ranges[value]
                        for n in range(low, high + 1):
                            take(value.replace("%d", str(n)), is_music)
                    else:
                        take(value, is_music)
        out.append((screen, files, music, named))
    if len(out) > BRANCHES_FROM:
        branches = out[BRANCHES_FROM:]
        shared = [n for _, files, _, _ in branches for n in files
                  if sum(n in named for _, _, _, named in branches) > 1]
        out = out[:BRANCHES_FROM] + [(SHARED, shared, [], set())] + [
            (screen, [n for n in files if n not in shared], [n for n in music if n not in shared], named)
            for screen, files, music, named in branches]
    out.append(("rest", [n for n in manifest if n not in taken], [], set()))
    return out

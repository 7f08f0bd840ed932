#!/usr/bin/env python3
"""The browser build's packing on a tiny tree of its own: which files each screen names, the packages
in the order they are fetched, the 2x picture set where the asset folder has one, and the one-package
reference. No emscripten needed: only the assets are packed here.

  tests/web/package_test.py
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import package  # noqa: E402
import screen_files  # noqa: E402

MANIFEST = """# a comment
title.png
tune.mp3
click.mp3
pick%d.png 1..3
spark.plist
spark.png
shared.png
paint.png
drum.png
bits.png
unused.png
"""
SOURCES = {
    "common/menu.cpp": 'const char* k = "click.mp3";  // "unused.png" is only a comment\n',
    "title.cpp": 'void f() { audio().playBackgroundMusic("tune.mp3", true); add("title.png"); }\n'
                 '/* "drum.png" in a comment */\n',
    "pick.cpp": 'add(numbered("pick" "%d.png", n)); add("title.png");\n',
    "paint/paint.cpp": 'add("paint.png"); add("shared.png"); particles("spark.plist");\n',
    "drum/drum.cpp": '#include "scenes/common/bits.h"\nadd("drum.png"); add("shared.png");\n',
    # Shared code, a screen's own where the screen includes its header.
    "scenes/common/include/scenes/common/bits.h": '#include "scenes/common/more_bits.h"\n',
    "scenes/common/src/bits.cpp": '#include "scenes/common/bits.h"\n',
    "scenes/common/src/more_bits.cpp": 'add("bits.png");\n',
    "scenes/common/include/scenes/common/more_bits.h": "",
}
SCREENS = (("home", ("common", "title.cpp")), ("levelscreen", ("pick.cpp",)), ("viewselected1", ()),
           ("paint", ("paint",)), ("drum", ("drum",)))
PLIST = "<plist><dict><key>textureFileName</key><string>spark.png</string></dict></plist>"


class Tree:
    """A source tree and an asset folder in a temporary folder; each asset's bytes are its name."""

    def __init__(self, with_2x=()):
        self.root = tempfile.mkdtemp(prefix="lumarine-package-")
        os.makedirs(os.path.join(self.root, "assets", "gen"))
        with open(os.path.join(self.root, "assets", "manifest.txt"), "w") as f:
            f.write(MANIFEST)
        for path, text in SOURCES.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
            with open(os.path.join(self.root, path), "w") as f:
                f.write(text)
        self.assets = os.path.join(self.root, "out", "assets")
        os.makedirs(self.assets)
        names, _ = screen_files.read_manifest(os.path.join(self.root, "assets", "manifest.txt"))
        for name in names:
            self.write(name, PLIST if name.endswith(".plist") else "1x " + name)
        for name in with_2x:
            self.write("2x/" + name, "2x " + name)
        self.site = os.path.join(self.root, "site")
        os.makedirs(self.site)

    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.assets, path)), exist_ok=True)
        with open(os.path.join(self.assets, path), "w") as f:
            f.write(text)

    def pack(self, single=False, screen_pictures=None, screen_sounds=None):
        return package.pack_assets(self.assets, self.site, single, sources=self.root, screens=SCREENS,
                                   screen_pictures=screen_pictures, screen_sounds=screen_sounds)

    def member(self, package_name, offset, size):
        with open(os.path.join(self.site, package_name), "rb") as f:
            return f.read()[offset:offset + size].decode()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class ScreenFilesTest(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        self.addCleanup(self.tree.close)

    def test_each_file_goes_with_the_first_screen_that_names_it(self):
        lists = screen_files.screen_files(self.tree.root, os.path.join(self.tree.root, "assets", "manifest.txt"),
                                          self.tree.assets, SCREENS)
        got = [(screen, files, music) for screen, files, music, _ in lists]
        self.assertEqual(got, [
            ("home", ["click.mp3", "tune.mp3", "title.png"], ["tune.mp3"]),
            ("levelscreen", ["pick1.png", "pick2.png", "pick3.png"], []),  # joined literals, the range
            ("viewselected1", [], []),
            ("activities", ["shared.png"], []),  # named by two of the screens reached in any order
            ("paint", ["paint.png", "spark.plist", "spark.png"], []),  # the particle file's texture
            ("drum", ["drum.png", "bits.png"], []),  # through the shared code it includes, two deep
            ("rest", ["unused.png"], []),  # only ever named in comments
        ])

    def test_a_name_the_manifest_lacks_or_a_format_without_a_range_stops_the_packing(self):
        for source, words in (('add("nowhere.png");', "nowhere.png"), ('add("x%d.png");', "no range")):
            with self.subTest(source=source):
                with open(os.path.join(self.tree.root, "drum", "drum.cpp"), "w") as f:
                    f.write(source)
                with self.assertRaises(SystemExit) as stop:
                    self.tree.pack()
                self.assertIn(words, str(stop.exception))


class PackagesTest(unittest.TestCase):
    def test_the_packages_come_in_the_screens_order_and_hold_each_file_whole(self):
        tree = Tree()
        self.addCleanup(tree.close)
        packages, names = tree.pack()
        # The title's music after every screen's opening files: it may start late, a studio may not.
        self.assertEqual(names, ["index.data", "levelscreen.data", "activities.data", "paint.data", "drum.data",
                                 "home-music.data", "rest.data"])
        self.assertEqual(list(packages["sets"]), ["1"])
        series = packages["sets"]["1"]
        self.assertEqual([p["music"] for p in series], [False, False, False, False, False, True, False])
        for p in series:
            for asset, path, offset, size in p["files"]:
                self.assertEqual(path, asset)
                expected = PLIST if asset.endswith(".plist") else "1x " + asset
                self.assertEqual(tree.member(p["name"], offset, size), expected)
        # A screen waits for the first package and those of the files it names, never for another
        # activity's, nor for music.
        self.assertEqual(packages["needs"], {"home": [0], "levelscreen": [0, 1], "viewselected1": [0],
                                             "paint": [0, 2, 3], "drum": [0, 2, 4]})
        self.assertEqual(packages["girls"], {}, "without the table of opening pictures no girl's come apart")

    def test_a_2x_folder_makes_a_second_series_with_its_pictures_and_the_same_sounds(self):
        tree = Tree(with_2x=("title.png", "pick2.png", "paint.png"))
        self.addCleanup(tree.close)
        packages, names = tree.pack()
        self.assertEqual(sorted(packages["sets"]), ["1", "2"])
        one, two = packages["sets"]["1"], packages["sets"]["2"]
        self.assertEqual([p["name"] for p in two], ["2x-" + p["name"] for p in one])
        self.assertTrue(all(n in names for n in [p["name"] for p in two]))
        for p1, p2 in zip(one, two):
            self.assertEqual([f[0] for f in p1["files"]], [f[0] for f in p2["files"]])
        rows = {asset: (p["name"], path, offset, size) for p in two for asset, path, offset, size in p["files"]}
        for asset, path, content in (("title.png", "2x/title.png", "2x title.png"),
                                     ("pick2.png", "2x/pick2.png", "2x pick2.png"),
                                     ("pick1.png", "pick1.png", "1x pick1.png"),  # no 2x file: the 1x one
                                     ("tune.mp3", "tune.mp3", "1x tune.mp3")):
            with self.subTest(asset=asset):
                name, got_path, offset, size = rows[asset]
                self.assertEqual(got_path, path)
                self.assertEqual(tree.member(name, offset, size), content)

    def test_a_screen_waits_only_for_what_it_opens_with_and_its_other_pictures_come_later(self):
        tree = Tree(with_2x=("paint.png", "pick3.png"))
        self.addCleanup(tree.close)
        table = os.path.join(tree.root, "screen_pictures.inc")
        with open(table, "w") as f:
            # paint opens with its own picture; pick3 and the shared picture are shown later only.
            f.write('{"home", 0, "title.png"},\n{"levelscreen", 1, "pick1.png"},\n{"levelscreen", 2, "pick2.png"},\n'
                    '{"paint", 0, "paint.png"},\n{"drum", 0, "drum.png"},\n{"drum", 0, "bits.png"},\n')
        packages, names = tree.pack(screen_pictures=table)
        series = packages["sets"]["1"]
        held = {p["name"]: [f[0] for f in p["files"]] for p in series}
        self.assertEqual(names[:len(series)], ["index.data", "levelscreen.data", "paint.data", "drum.data",
                                                "home-music.data", "rest.data", "levelscreen-later1.data",
                                                "activities-later1.data", "paint-later1.data"])
        self.assertEqual(held["levelscreen.data"], ["pick1.png", "pick2.png"])  # either girl's
        self.assertEqual(held["levelscreen-later1.data"], ["pick3.png"])
        self.assertEqual(held["paint.data"], ["paint.png", "spark.plist"])  # particles and sounds open it
        self.assertEqual(held["paint-later1.data"], ["spark.png"])
        self.assertEqual(held["activities-later1.data"], ["shared.png"])
        index = {p["name"]: i for i, p in enumerate(series)}
        self.assertEqual(packages["needs"]["paint"], [0, index["paint.data"]])
        self.assertEqual(packages["later"]["paint"], [index["activities-later1.data"], index["paint-later1.data"]])
        self.assertEqual(packages["later"]["home"], [])
        two = packages["sets"]["2"]
        self.assertEqual([[f[0] for f in p["files"]] for p in two], [[f[0] for f in p["files"]] for p in series],
                         "both sets come in the same parts, so that a screen's packages have one index")

    def test_a_studio_opens_with_the_chosen_girls_pictures_which_come_in_a_package_per_girl(self):
        tree = Tree()
        self.addCleanup(tree.close)
        with open(os.path.join(tree.root, "assets", "manifest.txt"), "a") as f:
            f.write("face%d.png 1..3\n")
        for n in (1, 2, 3):
            tree.write("face%d.png" % n, "1x face%d.png" % n)
        with open(os.path.join(tree.root, "paint", "paint.cpp"), "a") as f:
            f.write('add(numbered("face%d.png", girl));\n')
        table = os.path.join(tree.root, "screen_pictures.inc")
        with open(table, "w") as f:
            # The character selection shows a girl's picture before any is chosen: it keeps them
            # together. shared.png is shown with girl 1 in paint but with every girl in drum.
            f.write('{"levelscreen", 1, "pick1.png"},\n{"levelscreen", 2, "pick2.png"},\n{"paint", 0, "paint.png"},\n'
                    '{"paint", 1, "face1.png"},\n{"paint", 2, "face2.png"},\n{"paint", 3, "face3.png"},\n'
                    '{"paint", 1, "shared.png"},\n{"drum", 0, "shared.png"},\n{"drum", 0, "drum.png"},\n')
        packages, names = tree.pack(screen_pictures=table)
        series = packages["sets"]["1"]
        held = {p["name"]: [f[0] for f in p["files"]] for p in series}
        index = {p["name"]: i for i, p in enumerate(series)}
        self.assertEqual([p["name"] for p in series][:10], [
            "index.data", "levelscreen.data", "activities.data", "paint.data", "drum.data", "home-music.data",
            "rest.data", "paint-girl1.data", "paint-girl2.data", "paint-girl3.data"])
        self.assertEqual(held["levelscreen.data"], ["pick1.png", "pick2.png"])
        self.assertEqual(held["activities.data"], ["shared.png"])
        self.assertEqual(held["paint.data"], ["paint.png", "spark.plist"])
        for n in (1, 2, 3):
            self.assertEqual(held["paint-girl%d.data" % n], ["face%d.png" % n])
        self.assertEqual(packages["needs"]["paint"], [0, index["activities.data"], index["paint.data"]],
                         "no girl's own package among what the studio waits for whoever is chosen")
        self.assertEqual(packages["girls"], {"paint": {str(n): [index["paint-girl%d.data" % n]] for n in (1, 2, 3)}})
        self.assertNotIn("face1.png", packages["sizes"], "a girl's pictures open her studio")

    def test_a_screen_waits_only_for_the_sounds_it_plays_as_it_opens(self):
        tree = Tree()
        self.addCleanup(tree.close)
        with open(os.path.join(tree.root, "assets", "manifest.txt"), "a") as f:
            f.write("hello.mp3\nbrush.mp3\n")
        for name in ("hello.mp3", "brush.mp3"):
            tree.write(name, "1x " + name)
        with open(os.path.join(tree.root, "paint", "paint.cpp"), "a") as f:
            f.write('play("brush.mp3"); play("hello.mp3");\n')
        pictures = os.path.join(tree.root, "screen_pictures.inc")
        with open(pictures, "w") as f:
            f.write('{"paint", 0, "paint.png"},\n{"paint", 0, "spark.png"},\n')
        sounds = os.path.join(tree.root, "screen_sounds.inc")
        with open(sounds, "w") as f:
            f.write('{"paint", 0, "hello.mp3"},\n')
        packages, _ = tree.pack(screen_pictures=pictures, screen_sounds=sounds)
        held = {p["name"]: [f[0] for f in p["files"]] for p in packages["sets"]["1"]}
        self.assertEqual(held["paint.data"], ["paint.png", "spark.plist", "spark.png", "hello.mp3"])
        self.assertEqual(held["paint-later1.data"], ["brush.mp3"])
        # Without the sounds' table every sound of the screen opens it.
        packages, _ = tree.pack(screen_pictures=pictures)
        held = {p["name"]: [f[0] for f in p["files"]] for p in packages["sets"]["1"]}
        self.assertEqual(held["paint.data"], ["paint.png", "spark.plist", "spark.png", "brush.mp3", "hello.mp3"])
        self.assertNotIn("paint-later1.data", held)

    def test_a_missing_table_of_opening_pictures_stops_the_packing(self):
        tree = Tree()
        self.addCleanup(tree.close)
        with self.assertRaises(SystemExit) as stop:
            tree.pack(screen_pictures=os.path.join(tree.root, "nowhere.inc"))
        self.assertIn("nowhere.inc", str(stop.exception))

    def test_each_later_picture_has_its_design_size_from_its_header(self):
        tree = Tree()
        self.addCleanup(tree.close)
        table = os.path.join(tree.root, "screen_pictures.inc")
        with open(table, "w") as f:
            f.write('{"paint", 0, "paint.png"},\n')
        for name, w, h in (("paint.png", 300, 12), ("spark.png", 40, 7)):
            header = b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR" + w.to_bytes(4, "big") + h.to_bytes(4, "big")
            with open(os.path.join(tree.assets, name), "wb") as f:
                f.write(header + b"\x08\x06\x00\x00\x00")
        packages, _ = tree.pack(screen_pictures=table)
        # paint.png opens its screen, which waits for it; the others here are not pictures.
        self.assertEqual(packages["sizes"], {"spark.png": [40, 7]})

    def test_single_packs_every_file_of_a_set_into_its_first_package(self):
        tree = Tree(with_2x=("title.png",))
        self.addCleanup(tree.close)
        packages, names = tree.pack(single=True)
        self.assertEqual(names, ["index.data", "2x-index.data"])
        names_in = {scale: sorted(f[0] for f in series[0]["files"]) for scale, series in packages["sets"].items()}
        manifest, _ = screen_files.read_manifest(os.path.join(tree.root, "assets", "manifest.txt"))
        self.assertEqual(names_in, {"1": sorted(manifest), "2": sorted(manifest)})
        self.assertTrue(all(needs == [0] for needs in packages["needs"].values()))


if __name__ == "__main__":
    unittest.main()

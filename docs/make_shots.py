#!/usr/bin/env python3
"""Renders every screen of the game headless, at each size given, into one folder of PNG files.

Each screen is reached in a fresh run of the desktop build by the taps a child would make; the way
there is found from the running screen's dump (the activity selection's start buttons are wherever
the strip has scrolled them), so the pictures follow the layout as it changes.

  docs/make_shots.py --game build/game --assets build/assets --out docs/shots 1024x768 1280x720

With --check DIR instead of --out, the pictures are drawn into a scratch folder and compared pixel
for pixel with DIR's: a picture that differs, is missing or is left over fails the run (CI's test
that the committed pictures are what the game draws now).
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib


class Game:
    """One headless run driven line by line: the game flushes its output after every command."""

    def __init__(self, game, assets, size, shots):
        self.proc = subprocess.Popen([game, "--headless", "--assets", assets, "--size", size, "--script", "-",
                                      "--shots", shots], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        self.width, self.height = (int(v) for v in size.split("x"))
        self.scenes = []

    def send(self, *lines):
        """Sends the commands and an echo marker, and reads up to the marker."""
        for line in lines + ("echo done",):
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = []
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            if line == "echo done":
                return out
            if line.startswith("scene "):
                self.scenes.append(line[6:])
            out.append(line)
        raise RuntimeError("the game ended early")

    def dump(self):
        line = next(l for l in self.send("dump") if l.startswith("dump "))
        return json.loads(line[5:])

    def grid(self, box):
        """The design-grid point at the centre of a scene box (pixels, y up)."""
        x, y, w, h = box
        return (x + w / 2) * 1024 / self.width, (y + h / 2) * 768 / self.height

    def tap_box(self, box, wait=1.5):
        gx, gy = self.grid(box)
        self.send("tap %.2f %.2f" % (gx, gy), "wait %g" % wait)

    def close(self):
        self.proc.stdin.write("quit\n")
        self.proc.stdin.close()
        self.proc.stdout.read()
        return self.proc.wait()


def boxes(node, image):
    """Boxes of the visible nodes showing `image`, in drawing order."""
    found = []
    if node.get("image") == image and node.get("visible", True):
        found.append(node["box"])
    for child in node.get("children", []):
        found.extend(boxes(child, image))
    return found


def on_screen(g, box):
    x, y, w, h = box
    return x + w / 2 > 0 and x + w / 2 < g.width and w > 0 and h > 0


def to_activities(g):
    g.send("wait 0.5", "tap 629 120", "wait 1", "tap 200 351", "wait 1.5")


def start_activity(g, n):
    """Taps the n-th start button of the activity selection, sweeping the strip until it shows."""
    for _ in range(6):
        buttons = boxes(g.dump(), "Button.png")
        if len(buttons) >= n and on_screen(g, buttons[n - 1]):
            g.tap_box(buttons[n - 1], wait=2)
            return
        sweep = ["down 850 384"] + ["move %d 384\nwait 0.1" % x for x in range(750, 149, -100)]
        g.send(*sweep, "wait 0.2", "up 150 384", "wait 1.5")
    raise RuntimeError("start button %d never came on screen" % n)


def images(node):
    found = [node["image"]] if node.get("image") else []
    for child in node.get("children", []):
        found.extend(images(child))
    return found


def tap_images(g, names, wait=0.6):
    """Taps each named picture once (the first visible one of that name), as a child tries things."""
    for name in names:
        found = [b for b in boxes(g.dump(), name) if on_screen(g, b)]
        if found:
            g.tap_box(found[0], wait)


def tap_buttons(g, rounds):
    """Taps every button picture of the screen (a name ending in "btn.png"), `rounds` times over."""
    names = sorted({n for n in images(g.dump()) if n.endswith("btn.png")})
    for _ in range(rounds):
        tap_images(g, names, wait=0.3)


def made_up(g):
    """The makeup studio with its tool panel open and every category tried twice."""
    to_activities(g)
    start_activity(g, 1)
    tap_images(g, ["makeupset.png"], wait=1)
    tap_buttons(g, 2)
    g.send("wait 0.4")


def dressed_up(g):
    """The dress-up studio after the makeup studio (its makeup carried over), every piece tried."""
    made_up(g)
    tap_images(g, ["next.png"], wait=1.5)
    start_activity(g, 2)
    tap_buttons(g, 2)
    g.send("wait 0.4")


def in_lesson(g):
    """Lesson 1 on the drum stage while it shows its rhythm, a pad lit."""
    to_activities(g)
    start_activity(g, 3)
    tap_images(g, ["lesson1.png"], wait=2.5)


# Each screen: its file name, the steps that reach it and what is tapped there before the picture.
SCREENS = [
    ("home", lambda g: g.send("wait 2")),
    ("characters", lambda g: g.send("wait 0.5", "tap 629 120", "wait 1.5")),
    ("activities", to_activities),
    ("makeup", made_up),
    ("dressup", dressed_up),
    ("drum", lambda g: (to_activities(g), start_activity(g, 3))),
    ("lesson", in_lesson),
]
EXPECTED = {"makeup": "makeup_view", "dressup": "dressup_view", "drum": "drumview",
            "lesson": "drumview", "home": "home", "characters": "levelscreen", "activities": "viewselected1"}


def unfilter(kind, line, prev, bpp):
    """Undoes one row's PNG filter (the game writes filter 0; pictures from elsewhere may have any)."""
    if kind == 0:
        return line
    out = bytearray(line)
    for x in range(len(out)):
        a = out[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) // 2
        else:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            p = a if pa <= pb and pa <= pc else b if pb <= pc else c
        out[x] = (out[x] + p) & 255
    return bytes(out)


def pixels(path):
    """(width, height, RGBA bytes) of an 8-bit RGB or RGBA PNG without interlacing, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            return None
        at, idat, head = 8, [], None
        while at + 8 <= len(data):
            n, kind = struct.unpack(">I4s", data[at:at + 8])
            if kind == b"IHDR":
                head = struct.unpack(">IIBBBBB", data[at + 8:at + 21])
            elif kind == b"IDAT":
                idat.append(data[at + 8:at + 8 + n])
            at += 12 + n
        w, h, depth, colour, _, _, interlace = head
        if depth != 8 or colour not in (2, 6) or interlace:
            return None
        bpp = 4 if colour == 6 else 3
        raw, stride = zlib.decompress(b"".join(idat)), w * bpp
        rows, prev = [], bytes(stride)
        for y in range(h):
            start = y * (stride + 1)
            prev = unfilter(raw[start], raw[start + 1:start + 1 + stride], prev, bpp)
            rows.append(prev)
        px = b"".join(rows)
        if bpp == 3:
            px = b"".join(px[i:i + 3] + b"\xff" for i in range(0, len(px), 3))
        return w, h, px
    except (OSError, TypeError, ValueError, struct.error, zlib.error):
        return None


def check(drawn, committed):
    """Compares the freshly drawn pictures with the committed ones; the number of differences."""
    differ = 0
    names = sorted(n for n in os.listdir(drawn) if n.endswith(".png"))
    for name in names:
        ours, theirs = pixels(os.path.join(drawn, name)), pixels(os.path.join(committed, name))
        if theirs is None:
            print("shots: %s/%s is missing or unreadable" % (committed, name), file=sys.stderr)
            differ += 1
        elif ours[:2] != theirs[:2]:
            print("shots: %s/%s is %dx%d, the game draws %dx%d" % ((committed, name) + theirs[:2] + ours[:2]),
                  file=sys.stderr)
            differ += 1
        elif ours[2] != theirs[2]:
            n = sum(ours[2][i:i + 4] != theirs[2][i:i + 4] for i in range(0, len(ours[2]), 4))
            print("shots: %s/%s differs from what the game draws now in %d pixels" % (committed, name, n),
                  file=sys.stderr)
            differ += 1
    for name in sorted(set(n for n in os.listdir(committed) if n.endswith(".png")) - set(names)):
        print("shots: %s/%s is not a screen the game draws" % (committed, name), file=sys.stderr)
        differ += 1
    if differ:
        print("shots: %s is not what the game draws now (%d of %d pictures): run 'make shots' and commit it"
              % (committed, differ, len(names)), file=sys.stderr)
    else:
        print("shots: the %d pictures in %s are what the game draws now" % (len(names), committed))
    return differ


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", required=True)
    where = ap.add_mutually_exclusive_group(required=True)
    where.add_argument("--out", help="folder the pictures are written into")
    where.add_argument("--check", metavar="DIR", help="compare with the pictures in DIR instead")
    ap.add_argument("sizes", nargs="+", help="WxH")
    args = ap.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as scratch:
            args.out = scratch
            drawn = draw(args)
            return 1 if drawn or check(scratch, args.check) else 0
    os.makedirs(args.out, exist_ok=True)
    return 1 if draw(args) else 0


def draw(args):
    """Draws every screen at every size into args.out; the number of screens that failed."""
    failed = 0
    for size in args.sizes:
        for name, steps in SCREENS:
            g = Game(args.game, args.assets, size, args.out)
            try:
                steps(g)
                shot = "%s-%s" % (name, size)
                g.send("shot " + shot)
                where = g.scenes[-1] if g.scenes else "none"
                if where != EXPECTED[name]:
                    print("shots: %s ended on '%s', not '%s'" % (shot, where, EXPECTED[name]), file=sys.stderr)
                    failed += 1
                elif not args.check:
                    print("shots: %s/%s.png" % (args.out, shot))
            except RuntimeError as e:
                print("shots: %s at %s: %s" % (name, size, e), file=sys.stderr)
                failed += 1
            finally:
                g.close()
    return failed


if __name__ == "__main__":
    sys.exit(main())

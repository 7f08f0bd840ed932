#!/usr/bin/env python3
"""Renders every screen of the game headless, at each size given, into one folder of PNG files.

Each screen is reached in a fresh run of the desktop build by the taps a child would make; the way
there is found from the running screen's dump (the activity selection's start buttons are wherever
the strip has scrolled them), so the pictures follow the layout as it changes.

  docs/make_shots.py --game build/game --assets build/assets --out docs/shots 1024x768 1280x720
"""

import argparse
import json
import os
import subprocess
import sys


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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("sizes", nargs="+", help="WxH")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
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
                else:
                    print("shots: %s/%s.png" % (args.out, shot))
            except RuntimeError as e:
                print("shots: %s at %s: %s" % (name, size, e), file=sys.stderr)
                failed += 1
            finally:
                g.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

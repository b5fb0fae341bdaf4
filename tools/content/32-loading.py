#!/usr/bin/python3
"""The loading animation: a ring of glowing beads chasing round above the
word "Loading", twelve frames in one row (cfg/loading.cfg plays them).

Usage: 32-loading.py CONTENT_DIR
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image  # noqa: E402

FRAMES = 12
FW, FH = 240, 150
BEADS = 12


def frame(k):
    pic = Image.new("RGBA", (FW, FH), (0, 0, 0, 0))
    cx, cy, ring = FW / 2, 56, 36
    for i in range(BEADS):
        # The bead at the head of the chase is brightest; the ones behind it fade.
        behind = (k - i) % BEADS
        light = max(0.18, 1.0 - behind / 7.0)
        a = -math.pi / 2 + i * 2 * math.pi / BEADS
        x, y = cx + ring * math.cos(a), cy + ring * math.sin(a)
        r = 4.0 + 3.0 * light
        halo = art.circle_mask(pic.size, (x, y), r * 2.4)
        art.layer(pic, art.scaled_mask(art.blurred(halo, r), 0.55 * light), art.AMBER)
        bead = art.circle_mask(pic.size, (x, y), r)
        colour = art.mix(art.ROSE, art.CREAM, light)
        art.layer(pic, art.scaled_mask(bead, 0.35 + 0.65 * light), colour)
    word = art.text_mask(pic.size, (cx, 126), "Loading", art.font("DejaVuSans-Bold.ttf", 22),
                         spacing=2)
    art.layer(pic, art.scaled_mask(art.blurred(word, 4), 0.7), art.AMBER)
    art.layer(pic, word, art.vertical_gradient((FW, FH), [
        (0.0, art.CREAM), (0.78, art.CREAM), (0.9, art.GOLD), (1.0, art.GOLD)]))
    return pic


def main():
    path = os.path.join(sys.argv[1], "images", "loading", "loading.png")
    if art.up_to_date([path], art.recipe_sources(__file__)):
        return
    art.save(art.strip([frame(k) for k in range(FRAMES)]), path)


if __name__ == "__main__":
    main()

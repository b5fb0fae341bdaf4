#!/usr/bin/python3
"""The window's icon (the framework sets "images/interface/mygame.png" with
the caption): the rose gem with the gold 3 of the title, on transparency.

Usage: 34-window-icon.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image  # noqa: E402

SIZE = 64
SCALE = 4  # drawn large and scaled down for clean edges


def icon():
    n = SIZE * SCALE
    pic = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    c, r = n / 2, n * 0.44
    gem = art.circle_mask((n, n), (c, c), r)
    art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((n, n), (c, c + 6), r), 6), 0.6), (0, 0, 0))
    art.layer(pic, gem, art.vertical_gradient((n, n), [
        (0.0, (255, 150, 190)), (0.3, (230, 70, 120)), (0.5, (150, 30, 80)), (1.0, (90, 20, 60))]))
    art.layer(pic, art.circle_mask((n, n), (c, c), r, width=14), art.GOLD)
    shine = art.blurred(art.circle_mask((n, n), (c - r * 0.3, c - r * 0.4), r * 0.35), 14)
    art.layer(pic, art.scaled_mask(shine, 0.45), (255, 235, 245))
    three = art.text_mask((n, n), (c + 4, c + 10), "3", art.font("DejaVuSerif-Bold.ttf", int(r * 1.55)),
                          stroke=10)
    art.layer(pic, three, (70, 10, 40))
    body = art.text_mask((n, n), (c + 4, c + 10), "3", art.font("DejaVuSerif-Bold.ttf", int(r * 1.55)))
    art.layer(pic, body, art.vertical_gradient((n, n), [(0.0, (255, 255, 255)), (0.6, art.GOLD),
                                                          (1.0, art.AMBER)]))
    return pic.resize((SIZE, SIZE), Image.LANCZOS)


def main():
    path = os.path.join(sys.argv[1], "images", "interface", "mygame.png")
    if art.up_to_date([path], art.recipe_sources(__file__)):
        return
    art.save(icon(), path)


if __name__ == "__main__":
    main()

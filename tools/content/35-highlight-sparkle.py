#!/usr/bin/python3
"""The highlight sparkle: a small golden twinkle that flares up and dies
away, eight frames of 16 x 16 in one row. cfg/highlight.cfg plays one along
each edge of a picture the pointer rests on.

Usage: 35-highlight-sparkle.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image  # noqa: E402

SIZE = 16
# The twinkle's reach in each frame: up quickly, down slowly, nearly gone at the end.
REACH = [2.0, 5.0, 7.5, 7.0, 6.0, 4.5, 3.0, 1.5]


def frame(k):
    pic = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    light = REACH[k] / max(REACH)
    colour = art.mix(art.GOLD, art.CREAM, light)
    art.sparkle(pic, (SIZE / 2, SIZE / 2), REACH[k], colour, 0.45 + 0.55 * light)
    return pic


def main():
    path = os.path.join(sys.argv[1], "images", "highlight", "sparkle.png")
    if art.up_to_date([path], art.recipe_sources(__file__)):
        return
    art.save(art.strip([frame(k) for k in range(len(REACH))]), path)


if __name__ == "__main__":
    main()

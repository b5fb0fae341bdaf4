#!/usr/bin/python3
"""The rules picture (cfg/rules.cfg, "rulesimg"): one 240 x 180 frame per
page of the rules dialog, side by side: the matching puzzle (two alike
make a match), its belt, the mini-games (the jigsaw, the lights, the plates,
the balls), the story book, and the memory game (the page its "?" opens).

Usage: 37-rules-pictures.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image  # noqa: E402

W, H = 240, 180


def panel():
    pic = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    card = art.rounded_rect_mask(pic.size, (2, 2, W - 3, H - 3), 14)
    art.layer(pic, card, art.vertical_gradient(pic.size, [(0.0, art.DEEP_TEAL), (1.0, art.NIGHT)]))
    ring = card.copy()
    ring.paste(0, (0, 0), art.rounded_rect_mask(pic.size, (5, 5, W - 6, H - 6), 11))
    art.layer(pic, ring, art.GOLD)
    return pic


def put(pic, char, size, centre):
    sprite = art.drop_shadowed(art.emoji(char, size), (2, 3), 3, 0.5)
    pic.alpha_composite(sprite, (int(centre[0] - sprite.width / 2), int(centre[1] - sprite.height / 2)))


def matching():
    pic = panel()
    for i, x in enumerate((85, 155)):
        put(pic, "\U0001F34E", 56, (x, 80 + (6 if i == 1 else 0)))
    art.layer(pic, art.rounded_rect_mask(pic.size, (30, 122, 210, 126), 2), art.GOLD)
    art.layer(pic, art.text_mask(pic.size, (W / 2, 148), "2 alike = match", art.font("DejaVuSans-Bold.ttf", 18)),
              art.CREAM)
    return pic


def treadmill():
    pic = panel()
    belt = art.rounded_rect_mask(pic.size, (20, 104, 220, 132), 14)
    art.layer(pic, belt, (60, 64, 72))
    for x in range(32, 220, 22):
        art.layer(pic, art.rounded_rect_mask(pic.size, (x, 112, x + 10, 124), 3), (120, 126, 136))
    for x, char in ((50, "\U0001F34B"), (110, "\U0001F352"), (170, "\U0001F34B")):
        put(pic, char, 44, (x, 78))
    arrow = art.polygon_mask(pic.size, [(150, 146), (190, 146), (190, 140), (204, 151), (190, 162), (190, 156),
                                        (150, 156)])
    art.layer(pic, arrow, art.GOLD)
    return pic


def minigames():
    pic = panel()
    for (x, y), char in zip(((64, 64), (176, 64), (64, 128), (176, 128)),
                            ("\U0001F9E9", "\U0001F4A1", "\U0001F37D", "\U0001F3B1")):
        put(pic, char, 48, (x, y))
    art.layer(pic, art.text_mask(pic.size, (W / 2, 96), "+", art.font("DejaVuSans-Bold.ttf", 34)), art.GOLD)
    return pic


def story():
    pic = panel()
    put(pic, "\U0001F4D6", 96, (W / 2, 82))
    art.layer(pic, art.text_mask(pic.size, (W / 2, 152), "chapter by chapter", art.font("DejaVuSans-Bold.ttf", 16)),
              art.CREAM)
    return pic


def memory():
    pic = panel()
    shown = {0: "\U0001F34E", 4: "\U0001F514", 2: "\U0001F3B8"}
    for k in range(6):
        x, y = 34 + 62 * (k % 3) + (k // 3) * 12, 22 + 62 * (k // 3)
        art.layer(pic, art.rounded_rect_mask(pic.size, (x, y, x + 52, y + 52), 8), (70, 86, 150))
        if k in shown:
            put(pic, shown[k], 38, (x + 26, y + 26))
    art.layer(pic, art.text_mask(pic.size, (W / 2, 160), "watch, then pick 3", art.font("DejaVuSans-Bold.ttf", 16)),
              art.CREAM)
    return pic


def main():
    folder = os.path.join(sys.argv[1], "images", "dialogs")
    art.make_pictures(folder, {"rules.png": lambda: art.strip([matching(), treadmill(), minigames(), story(), memory()])},
                      __file__)


if __name__ == "__main__":
    main()

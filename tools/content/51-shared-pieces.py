#!/usr/bin/python3
"""Pictures that the game keeps loaded for every game screen (preloaded
while the menu idles):

  images/minigames/tanglor/Alphabet/LetterTiles/a..z.png  80x80 ivory tiles
  images/minigames/Shared/GameStars/i1..i6.png            96x96 stars, six colours
  images/minigames/Shared/GameCoins/i1..i15.png           64x64 gold coins, 15 emblems
  images/interface/MainMenu/BigGloam/S1..S29.png          100x50: 2 frames of a
      50x50 badge: 0 its dark shadow, 1 in colour (drawn at (50, 50) on a gloam)
  images/interface/MainMenu/BigGloam/Gloam_1..Gloam_21.png 150x150 gloam
      creatures in 21 colours, a clear belly at (50..100, 50..100) for a badge

Usage: 51-shared-pieces.py CONTENT_DIR
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

IVORY = [(0.0, (255, 251, 236)), (0.6, (246, 234, 204)), (1.0, (222, 200, 160))]
STAR_COLOURS = [art.GOLD, (255, 96, 140), (60, 200, 230), (170, 110, 255), (90, 220, 110),
                (255, 150, 50)]
COIN_EMBLEMS = "👑 ⭐ ❤️ 🍀 🌙 ☀️ 🔑 ⚓ 🔔 🎵 💎 🔥 💧 🍁 ⚡".split()
BADGES = """🌸 🍄 ⭐ 🌙 🔥 💧 🍀 🌈 ❄️ ⚡ 🎈 🎀 🔔 🎵 💎 🍒 🍋 🌻 🐾 🦋 🐚 🌵 🍩 🎲 🧩 🪁 🚀 👑 🪐""".split()


def letter_tile(letter):
    size = (80, 80)
    pic = ui.blank(size)
    box = (4, 3, 76, 75)
    mask = art.rounded_rect_mask(size, box, 13)
    ui.soft_shadow(pic, mask, (0, 3), 2.5, 0.55)
    art.layer(pic, mask, art.vertical_gradient(size, IVORY))
    art.layer(pic, ui.ring_of(mask, 2), (176, 130, 70))
    inner = art.rounded_rect_mask(size, (8, 7, 72, 70), 10)
    art.layer(pic, art.scaled_mask(ui.ring_of(inner, 1), 0.5), (255, 255, 255))
    fnt = art.font("DejaVuSans-Bold.ttf", 50)
    shadow = art.text_mask(size, (40, 41), letter.upper(), fnt)
    art.layer(pic, art.scaled_mask(shadow, 0.45), (255, 255, 255))
    art.layer(pic, art.text_mask(size, (40, 39), letter.upper(), fnt),
              art.vertical_gradient(size, [(0.0, (110, 50, 120)), (1.0, (50, 20, 70))]))
    return pic


def star(k):
    size = 96
    pic = ui.blank((size, size))
    colour = STAR_COLOURS[k]
    glow = art.circle_mask(pic.size, (48, 50), 40)
    art.layer(pic, art.scaled_mask(art.blurred(glow, 8), 0.5), ui.shade(colour, 0.3))
    mask = art.polygon_mask(pic.size, ui.star_points(48, 52, 44, 19))
    ui.glossy(pic, mask, colour, ui.shade(colour, -0.55), 2, 0.45)
    # A bevel: the facets toward the top-left catch more light.
    pts = ui.star_points(48, 52, 44, 19)
    facets = Image.new("L", pic.size, 0)
    d = ImageDraw.Draw(facets)
    for i in range(0, 10, 2):
        d.polygon([(48, 52), pts[i], pts[(i + 1) % 10]], fill=70)
    art.layer(pic, ImageChops.multiply(facets, mask), (255, 255, 255))
    art.sparkle(pic, (30, 30), 7, art.CREAM, 0.9)
    return pic



def coin(k):
    size = 64
    pic = ui.blank((size, size))
    mask = art.circle_mask(pic.size, (32, 31), 29)
    ui.soft_shadow(pic, mask, (0, 2), 2, 0.5)
    gold = (232, 176, 56)
    art.layer(pic, mask, art.vertical_gradient(pic.size, [
        (0.0, (255, 236, 150)), (0.5, gold), (1.0, (170, 104, 30))]))
    art.layer(pic, art.circle_mask(pic.size, (32, 31), 29, width=2), (140, 84, 20))
    face = art.circle_mask(pic.size, (32, 31), 22)
    art.layer(pic, face, art.vertical_gradient(pic.size, [
        (0.0, (190, 124, 34)), (0.5, (226, 164, 58)), (1.0, (255, 222, 130))]))
    art.layer(pic, art.circle_mask(pic.size, (32, 31), 22, width=1), (255, 240, 180))
    glyph = art.emoji(COIN_EMBLEMS[k], 30)
    emblem = Image.new("L", pic.size, 0)
    emblem.paste(glyph.getchannel("A"), (17, 16))
    ui.emboss(pic, emblem, (250, 204, 90), 1)
    # The emblem keeps a hint of its own colour under the gold.
    tint = ui.blank(pic.size)
    tint.alpha_composite(glyph, (17, 16))
    tint.putalpha(art.scaled_mask(tint.getchannel("A"), 0.45))
    pic.alpha_composite(tint)
    art.sparkle(pic, (18, 14), 5, (255, 255, 230), 0.8)
    return pic


def badge(k):
    """Two 50x50 frames: the badge's shadow and the badge itself."""
    glyph = art.emoji(BADGES[k], 40)
    frames = []
    for lit in (False, True):
        frame = ui.blank((50, 50))
        halo = ui.blank((50, 50))
        halo.alpha_composite(glyph, (5, 5))
        ring = art.blurred(halo.getchannel("A").point(lambda v: 255 if v > 20 else 0), 2)
        if lit:
            art.layer(frame, art.scaled_mask(ring, 1.6), (255, 255, 255))
            frame.alpha_composite(glyph, (5, 5))
        else:
            art.layer(frame, art.scaled_mask(ring, 0.5), (20, 10, 30))
            frame.alpha_composite(ui.silhouette(glyph, (30, 16, 44), 0.75), (5, 5))
        frames.append(frame)
    return art.strip(frames)


# The 21 gloam colours, told apart by hue and by lightness.
GLOAM_COLOURS = [
    (236, 70, 70), (250, 140, 40), (250, 200, 50), (170, 220, 60), (60, 190, 90),
    (40, 180, 170), (60, 200, 240), (60, 120, 235), (110, 90, 220), (170, 90, 230),
    (236, 90, 200), (255, 130, 160), (150, 100, 60), (120, 140, 160), (150, 235, 190),
    (255, 180, 130), (120, 50, 110), (200, 60, 100), (230, 230, 240), (60, 70, 90),
    (255, 225, 120),
]


def gloam_colour(k):
    return GLOAM_COLOURS[k]


def gloam(k):
    n = 150
    rng = random.Random(900 + k)
    pic = ui.blank((n, n))
    colour = gloam_colour(k)
    # A furry round body: a circle with a soft scalloped edge.
    pts = []
    for i in range(96):
        a = i * 2 * math.pi / 96
        r = 62 + (3.5 if i % 2 else -1.5) + rng.uniform(-1, 1)
        pts.append((75 + r * math.cos(a), 80 + r * 0.93 * math.sin(a)))
    body = art.polygon_mask(pic.size, pts)
    feet = Image.new("L", pic.size, 0)
    for fx in (50, 100):
        feet.paste(art.circle_mask(pic.size, (fx, 136), 12), (0, 0), art.circle_mask(pic.size, (fx, 136), 12))
    ui.soft_shadow(pic, body, (0, 4), 3, 0.45)
    art.layer(pic, feet, ui.shade(colour, -0.35))
    # Two tufts on top.
    for tx, lean in ((60, -1), (90, 1)):
        tuft = art.polygon_mask(pic.size, [(tx - 9, 30), (tx + lean * 12, 6), (tx + 9, 30)])
        art.layer(pic, tuft, ui.shade(colour, -0.1))
    ui.glossy(pic, body, colour, ui.shade(colour, -0.5), 2, 0.28)
    # The belly: a lighter disc behind where the badge goes.
    belly = art.circle_mask(pic.size, (75, 77), 29)
    art.layer(pic, art.scaled_mask(art.blurred(belly, 3), 0.75), ui.shade(colour, 0.55))
    # Big friendly eyes above the belly.
    for ex in (57, 93):
        art.layer(pic, art.circle_mask(pic.size, (ex, 37), 12), (255, 255, 255))
        art.layer(pic, art.circle_mask(pic.size, (ex, 37), 12, width=1.5), ui.shade(colour, -0.6))
        art.layer(pic, art.circle_mask(pic.size, (ex + 2, 39), 6.5), (30, 16, 40))
        art.layer(pic, art.circle_mask(pic.size, (ex + 4, 36), 2.2), (255, 255, 255))
    # Rosy cheeks beside the belly.
    for cx in (36, 114):
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask(pic.size, (cx, 62), 8), 3), 0.6),
                  (255, 120, 150))
    return pic


def main():
    content = sys.argv[1]
    letters = os.path.join(content, "images", "minigames", "tanglor", "Alphabet", "LetterTiles")
    shared = os.path.join(content, "images", "minigames", "Shared")
    big = os.path.join(content, "images", "interface", "MainMenu", "BigGloam")
    tasks = {}
    for i in range(26):
        ch = chr(ord("a") + i)
        tasks[os.path.join(letters, ch + ".png")] = (letter_tile, (ch,))
    for k in range(6):
        tasks[os.path.join(shared, "GameStars", "i%d.png" % (k + 1))] = (star, (k,))
    for k in range(15):
        tasks[os.path.join(shared, "GameCoins", "i%d.png" % (k + 1))] = (coin, (k,))
    for k in range(29):
        tasks[os.path.join(big, "S%d.png" % (k + 1))] = (badge, (k,))
    for k in range(21):
        tasks[os.path.join(big, "Gloam_%d.png" % (k + 1))] = (gloam, (k,))
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "letters, stars, coins, gloams")


if __name__ == "__main__":
    main()

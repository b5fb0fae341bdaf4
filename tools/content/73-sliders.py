#!/usr/bin/python3
"""Pictures of the picture-strip and block puzzles, under images/Sliders/:

  pc1..pc23.jpg   1000x700 (pc1 is also the games' fallback picture)
  pc24.jpg, pc25.jpg  1024x768 (for the "fullPic" puzzles)
Landscapes, bold patterns and emoji scenes with strong edges, so that
neighbouring strips and blocks can be told apart. 1000x700 divides into
strips of 8, 10, 20, 25 or 40 columns and 7, 10, 14, 20 or 35 rows, and into
blocks of 25, 50 or 100 px; 1024x768 into blocks of 32, 64 or 128 px.

  images/minigames/Sliders/topBlock.png  1000x120 panel behind the quote
  images/minigames/Sliders/backdrop.jpg  1024x768 the game screen: a frame
                                         round the board at (12, 56)

Usage: 73-sliders.py CONTENT_DIR
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

SCENE_SETS = ["🐶🐱🐭🐹🐰🦊", "🍎🍊🍋🍉🍇🍓", "🚗🚌🚒🚜🚲🚂", "⚽🏀🏈🎾🏐🎱", "🌸🌻🌷🌹🌼🍀",
              "🐟🐠🐙🦀🐬🐳", "🎸🎺🎻🥁🎹🎷", "🍩🍪🎂🧁🍫🍭"]


def pattern(size, seed):
    """Bold concentric rings and rays in four colours."""
    rng = random.Random(seed)
    w, h = size
    colours = rng.sample(ui.PIECE_COLOURS[:10], 4)
    pic = Image.new("RGB", size, colours[0])
    d = ImageDraw.Draw(pic)
    cx, cy = rng.uniform(0.3, 0.7) * w, rng.uniform(0.3, 0.7) * h
    rays = rng.choice([12, 16, 20])
    for i in range(rays):
        a0, a1 = i * 2 * math.pi / rays, (i + 0.5) * 2 * math.pi / rays
        d.polygon([(cx, cy), (cx + 2000 * math.cos(a0), cy + 2000 * math.sin(a0)),
                   (cx + 2000 * math.cos(a1), cy + 2000 * math.sin(a1))], fill=colours[1])
    for k, r in enumerate(range(int(max(w, h) * 0.9), 20, -rng.choice([60, 80, 100]))):
        if k % 2 == 0:
            d.ellipse((cx - r * 0.35, cy - r * 0.35, cx + r * 0.35, cy + r * 0.35), outline=colours[2 + k // 2 % 2],
                      width=rng.choice([10, 16, 22]))
    art.vignette(pic, 0.3)
    return pic


def emoji_scene(size, seed, chars):
    """A checked tablecloth with rows of big emoji."""
    rng = random.Random(seed)
    w, h = size
    a, b = rng.sample([(250, 220, 160), (190, 230, 250), (250, 200, 210), (210, 240, 200)], 2)
    pic = Image.new("RGB", size, a)
    d = ImageDraw.Draw(pic)
    step = 50
    for y in range(0, h, step):
        for x in range(0, w, step):
            if (x // step + y // step) % 2:
                d.rectangle((x, y, x + step - 1, y + step - 1), fill=b)
    pic = pic.convert("RGBA")
    glyphs = scenes._glyphs(chars)
    rows = 4
    for r in range(rows):
        for c in range(6):
            s = rng.randint(120, 160)
            x = (c + 0.5) * w / 6 + rng.uniform(-25, 25)
            y = (r + 0.5) * h / rows + rng.uniform(-20, 20)
            sprite = art.emoji(glyphs[(r * 6 + c + r) % len(glyphs)], s).rotate(rng.uniform(-20, 20),
                                                                                 Image.BICUBIC, expand=True)
            ui.pasted(pic, art.drop_shadowed(sprite, (4, 6), 4, 0.45), (x, y))
    return pic.convert("RGB")


def slider_picture(k):
    size = (1024, 768) if k >= 24 else (1000, 700)
    kind = k % 3
    if kind == 1:
        palette = scenes.NAMES[(k // 3) % len(scenes.NAMES)]
        return scenes.landscape(size, 8100 + k, palette, landmark=scenes.LANDMARKS[k % len(scenes.LANDMARKS)])
    if kind == 2:
        return emoji_scene(size, 8100 + k, SCENE_SETS[(k // 3) % len(SCENE_SETS)])
    return pattern(size, 8100 + k)


def backdrop():
    """Deep plum behind a golden-rimmed frame that the picture fills."""
    size = (1024, 768)
    pic = art.vertical_gradient(size, [(0.0, (52, 26, 66)), (0.6, (34, 18, 48)), (1.0, (22, 12, 32))])
    d = ImageDraw.Draw(pic)
    for k, colour in enumerate([(20, 10, 28), art.GOLD, (120, 80, 40)]):
        d.rectangle((12 - 6 + k * 2, 56 - 6 + k * 2, 1012 + 5 - k * 2, 756 + 5 - k * 2), outline=colour, width=2)
    d.rectangle((12, 56, 1011, 755), fill=(16, 8, 24))
    return pic


def main():
    content = sys.argv[1]
    folder = os.path.join(content, "images", "Sliders")
    tasks = {os.path.join(folder, "pc%d.jpg" % k): (slider_picture, (k,)) for k in range(1, 26)}
    tasks[os.path.join(content, "images", "minigames", "Sliders", "topBlock.png")] = (
        ui.panel, ((1000, 120), (40, 24, 70), 235, 18))
    tasks[os.path.join(content, "images", "minigames", "Sliders", "backdrop.jpg")] = (backdrop, ())
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui, scenes), "picture puzzles")


if __name__ == "__main__":
    main()

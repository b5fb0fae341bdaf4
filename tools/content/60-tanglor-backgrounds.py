#!/usr/bin/python3
"""Play-area pictures of the main puzzle:

  images/Pics/TanglorBackgrounds/bg1..bg73.jpg  1000x600 landscapes (the
      puzzle's background, unveiled when it is won)
  images/Pics/TanglorBackgrounds/FullJigsaw.png 832x624: a landscape cut into
      16 x 12 bevelled cells of 52 px (the main puzzle's picture tiles)
  images/MiniGames/Tanglor/GridLock.png         1000x600 board of the
      "gridLock" puzzles (11 x 7 sockets, every other column half a row lower
      and one socket shorter)
  images/MiniGames/Tanglor/GridBackdrop.jpg     1024x768 screen behind the
      grid board

Usage: 60-tanglor-backgrounds.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import scenes  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

BACKGROUNDS = 73


def background(k):
    # Neighbouring puzzles get different palettes; bg1 is a bright day.
    palette = scenes.NAMES[(k * 4 - 2) % len(scenes.NAMES)]
    pic = scenes.landscape((1000, 600), 7300 + k, palette)
    art.vignette(pic, 0.25)
    return pic


def full_jigsaw():
    pic = scenes.landscape((832, 624), 5216, "spring", water=False, landmark="🏰")
    # Each 52-px cell reads as a tile: light top-left edge, dark bottom-right.
    edges = Image.new("L", pic.size, 0)
    dark = Image.new("L", pic.size, 0)
    d, e = ImageDraw.Draw(edges), ImageDraw.Draw(dark)
    for c in range(16):
        for r in range(12):
            x, y = c * 52, r * 52
            d.line((x, y, x + 51, y), fill=110)
            d.line((x, y, x, y + 51), fill=110)
            e.line((x, y + 51, x + 51, y + 51), fill=110)
            e.line((x + 51, y, x + 51, y + 51), fill=110)
    art.add_light(pic, edges, (255, 255, 255))
    art.paint(pic, dark, (0, 0, 0))
    return pic


def grid_lock():
    size = (1000, 600)
    pic = art.vertical_gradient(size, [(0.0, (22, 60, 78)), (1.0, (10, 30, 46))])
    art.glow(pic, (500, 280), (620, 380), art.TEAL, 0.5, 1.2)
    sockets = Image.new("L", size, 0)
    rims = Image.new("L", size, 0)
    # The game's cells (TanglorGameBuild.cpp): 50 and 40 pixels in from the
    # edges; the last cell of every even column is blocked.
    step_x, step_y = (1000 - 2 * 50) / 10, (600 - 2 * 40) / 6
    for c in range(11):
        for r in range(7):
            if c % 2 == 0 and r == 6:
                continue
            x = 50 + step_x * c
            y = 40 + step_y * r + (step_y / 2 if c % 2 == 0 else 0)
            sockets.paste(255, (0, 0), art.circle_mask(size, (x, y), 34, scale=2))
            rims.paste(255, (0, 0), art.circle_mask(size, (x, y), 35, scale=2, width=2))
    art.paint(pic, art.scaled_mask(art.blurred(sockets, 4), 0.5), (4, 14, 24))
    art.add_light(pic, art.scaled_mask(rims, 0.5), art.GOLD)
    art.vignette(pic, 0.35)
    return pic


def grid_backdrop():
    # Behind the grid board, where the belt and the frame stand in the other
    # puzzles: the board's own deep teal, darker to the edges.
    pic = art.vertical_gradient((1024, 768), [(0.0, (16, 46, 60)), (1.0, (6, 20, 32))])
    art.vignette(pic, 0.45)
    return pic


def main():
    content = sys.argv[1]
    folder = os.path.join(content, "images", "Pics", "TanglorBackgrounds")
    tasks = {os.path.join(folder, "bg%d.jpg" % k): (background, (k,))
             for k in range(1, BACKGROUNDS + 1)}
    tasks[os.path.join(folder, "FullJigsaw.png")] = (full_jigsaw, ())
    tasks[os.path.join(content, "images", "MiniGames", "Tanglor", "GridLock.png")] = (grid_lock, ())
    tasks[os.path.join(content, "images", "MiniGames", "Tanglor", "GridBackdrop.jpg")] = (grid_backdrop, ())
    jobs.build(tasks, jobs.sources_of(__file__, jobs, scenes), "main puzzle backgrounds")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The main puzzle's screen furniture, under images/minigames/Tanglor/
(the path case the game writes for each):

  Tile.png          54x54   frame of a picture tile (the 52-px cell is drawn at (1, 1))
  doorLeft.png, doorRight.png  512x600  the doors over the play area
  top.png 1024x16, bottom.png 1024x112, left.png / right.png 16x600  frame pieces
  treadTop.png 1024x12, treadBottom.png 1024x20  rails above and below the belt
  leftTread.png, rightTread.png  64x112  belt rollers
  slice.png         160x90  treadmill slice, 2 frames of 80x90: plain, marked
  box.png           84x84   treadmill box
  counterBox.png, lapsBox.png  200x50  plates behind the match counter and the
                    lap counter, each labelled on its left ("Matches", "Laps")
                    as the top panel labels the hint count; the game centres
                    the number on the plate, right of the label. The plates
                    stand at y 718 and slide 50 down when a puzzle is won:
                    whole on the screen in play, wholly below it then
  flashSpot.png     200x200 the flashlight's lit circle, darkening to black at its edge
  statusLight.png   200x40  5 frames of 40x40: off, green, yellow, orange, red
  stretch.png       48x48   button that grows / shrinks the won picture
  resultsScreen.png 1000x600 results panel, opaque but for a see-through window at (14, 19)-(514, 308)
  whiteOverlay.png  1000x600 plain white
  bonusLevel.png    800x180 "Bonus Level!" banner
  Numbers.png       400x56  10 frames of 40x56: digits 0-9, each within 14 pixels
  DoubleBonus.png, TripleBonus.png, QuadBonus.png, SuperBonus.png  360x90
and the word banners images/Minigames/Tanglor/Words/<Word>.png (800x180).

Usage: 61-tanglor-board.py CONTENT_DIR
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

WORDS = ["Welcome", "Pairs", "Threes", "Doubles", "Mirror", "Stars", "Letters", "Tiles",
         "Gloams", "Coins", "Treasure", "GridLock", "HogPile", "Speed", "Bonus", "Final",
         "Odd", "Collect", "Animals", "Food", "Travel", "Tangle"]
WORD_TEXT = {"GridLock": "Grid Lock", "HogPile": "Hog Pile", "Odd": "Odd One Out"}
FRAME = (34, 60, 84)  # steel-teal of the frame and belt housing
FRAME_DARK = (14, 30, 46)
RESULTS_GROUND = (7, 22, 30)  # the dark behind the results panel's rim


def tile():
    pic = ui.blank((54, 54))
    art.layer(pic, art.rounded_rect_mask((54, 54), (0, 0, 54, 54), 3), (70, 40, 30))
    art.layer(pic, art.rounded_rect_mask((54, 54), (0, 0, 54, 54), 3, ), art.vertical_gradient(
        (54, 54), [(0.0, art.CREAM), (1.0, (200, 150, 80))]))
    art.layer(pic, art.rounded_rect_mask((54, 54), (1, 1, 53, 53), 2), (60, 40, 50))
    return pic


def door(side):
    w, h = 512, 600
    pic = art.vertical_gradient((w, h), [(0.0, (28, 84, 104)), (0.5, (18, 60, 80)),
                                         (1.0, (10, 36, 52))]).convert("RGBA")
    # Panels with a bevel.
    for (x0, y0, x1, y1) in [(40, 40, 472, 270), (40, 310, 472, 560)]:
        m = art.rounded_rect_mask((w, h), (x0, y0, x1, y1), 14)
        ui.soft_shadow(pic, m, (0, 3), 4, 0.5)
        art.layer(pic, m, art.vertical_gradient((w, h), [(0.0, (40, 110, 130)), (1.0, (16, 56, 76))]))
        art.layer(pic, ui.ring_of(m, 3), (200, 150, 70))
    # Studs along the edges.
    for y in range(20, h, 60):
        for x in (16, w - 16):
            stud = art.circle_mask((w, h), (x, y), 5)
            art.layer(pic, stud, art.GOLD)
            art.layer(pic, art.scaled_mask(art.circle_mask((w, h), (x - 1.5, y - 1.5), 2), 0.8), art.CREAM)
    # Half of a round gem at the inner edge: the two doors close it.
    cx = w if side == "left" else 0
    gem = art.circle_mask((w, h), (cx, 300), 96)
    art.layer(pic, art.scaled_mask(art.blurred(gem, 14), 0.8), art.AMBER)
    art.layer(pic, gem, art.vertical_gradient((w, h), [(0.0, (255, 150, 190)), (0.4, (230, 70, 120)),
                                                       (0.5, (150, 30, 80)), (1.0, (90, 20, 60))]))
    art.layer(pic, art.circle_mask((w, h), (cx, 300), 96, width=8), art.GOLD)
    fnt = art.font("DejaVuSerif-Bold.ttf", 150)
    ui.outlined_text(pic, (cx + 4, 306), "3", fnt, [(0.0, (255, 255, 255)), (1.0, art.GOLD)],
                     (70, 10, 40), 5)
    edge = Image.new("L", (w, h), 0)
    x = w - 6 if side == "left" else 0
    ImageDraw.Draw(edge).rectangle((x, 0, x + 6, h), fill=255)
    art.layer(pic, edge, (200, 150, 70))
    return pic


def bar(size, vertical=False):
    pic = ui.blank(size)
    stops = [(0.0, (80, 130, 150)), (0.35, FRAME), (1.0, FRAME_DARK)]
    grad = art.horizontal_gradient(size, stops) if vertical else art.vertical_gradient(size, stops)
    art.layer(pic, Image.new("L", size, 255), grad)
    line = Image.new("L", size, 0)
    d = ImageDraw.Draw(line)
    if vertical:
        d.line((size[0] // 2, 0, size[0] // 2, size[1]), fill=150, width=2)
    else:
        d.line((0, 2, size[0], 2), fill=150, width=2)
    art.layer(pic, line, art.GOLD)
    return pic


def bottom():
    size = (1024, 112)
    pic = art.vertical_gradient(size, [(0.0, (40, 70, 94)), (0.2, (22, 44, 64)),
                                       (1.0, (8, 18, 30))]).convert("RGBA")
    rivets = Image.new("L", size, 0)
    d = ImageDraw.Draw(rivets)
    for x in range(12, 1024, 48):
        d.ellipse((x - 3, 100, x + 3, 106), fill=255)
    art.layer(pic, rivets, (120, 150, 170))
    art.layer(pic, ui.ring_of(Image.new("L", size, 255), 2), art.GOLD)
    return pic


def tread(side):
    w, h = 64, 112
    pic = ui.blank((w, h))
    m = art.rounded_rect_mask((w, h), (4, 8, w - 4, h - 8), 26)
    ui.glossy(pic, m, (60, 90, 110), art.GOLD, 2, 0.3)
    hub = art.circle_mask((w, h), (w / 2, h / 2), 16)
    ui.glossy(pic, hub, (180, 180, 190), (70, 70, 80), 2, 0.5)
    for dy in (-8, 0, 8):
        art.layer(pic, art.circle_mask((w, h), (w / 2, h / 2 + dy), 2), (60, 60, 70))
    return pic if side == "left" else pic.transpose(Image.FLIP_LEFT_RIGHT)


def slice_frame(marked):
    w, h = 80, 90
    pic = ui.blank((w, h))
    m = art.rounded_rect_mask((w, h), (2, 6, w - 2, h - 6), 8)
    art.layer(pic, m, art.vertical_gradient((w, h), [(0.0, (70, 74, 86)), (0.15, (46, 48, 58)),
                                                     (0.85, (28, 30, 38)), (1.0, (16, 16, 22))]))
    ridges = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(ridges)
    for x in (14, 40, 66):
        d.line((x, 12, x, h - 12), fill=90, width=3)
    art.layer(pic, ImageChops.multiply(ridges, m), (110, 114, 130))
    if marked:
        art.layer(pic, art.scaled_mask(art.blurred(ui.ring_of(m, 4), 2), 1.6), art.GOLD)
    else:
        art.layer(pic, art.scaled_mask(ui.ring_of(m, 1), 0.6), (120, 130, 150))
    return pic


def box():
    n = 84
    pic = ui.blank((n, n))
    back = art.polygon_mask((n, n), [(10, 10), (74, 10), (80, 78), (4, 78)])
    ui.soft_shadow(pic, back, (0, 3), 3, 0.5)
    art.layer(pic, back, art.vertical_gradient((n, n), [(0.0, (26, 70, 90)), (1.0, (12, 36, 52))]))
    art.layer(pic, ui.ring_of(back, 3), art.GOLD)
    front = art.polygon_mask((n, n), [(4, 56), (80, 56), (80, 78), (4, 78)])
    ui.glossy(pic, front, (40, 120, 140), art.GOLD, 2, 0.4)
    return pic


def counter_plate(label):
    pic = ui.panel((200, 50), (30, 56, 80), 240, 14)
    # The top panel's "Hints": DejaVu Sans 13 in gold.
    art.layer(pic, art.text_mask(pic.size, (16, 23), label, art.font("DejaVuSans.ttf", 13), "lm"), art.GOLD)
    return pic


def stretch():
    pic = ui.disc(48, (40, 120, 140), art.GOLD, 2)
    d = ImageDraw.Draw(pic)
    d.ellipse((14, 12, 30, 28), outline=art.CREAM, width=3)
    d.line((28, 27, 35, 34), fill=art.CREAM, width=4)
    return pic


def results_screen():
    size = (1000, 600)
    # The panel stands where the puzzle's picture stood, (12, 56), behind the
    # frame of the board (the top bar down to y 66, the side bars 16 wide):
    # drawn inside it, all of its rim shows. It is opaque but for its window:
    # on a dark ground, nothing left on the board behind it shows through the
    # panel, its rim or its rounded corners. The ground is the grid's backdrop
    # (GridLock.png, where the panel stands without the frame) at its edge.
    pic = Image.new("RGBA", size, RESULTS_GROUND + (255,))
    pic.alpha_composite(ui.panel((992, 590), (44, 26, 74), 238, 22), (4, 8))
    # The picture shrinks to half size with its top left at (14, 8); the
    # frame's top lies over its first rows, below the bar.
    window = art.rounded_rect_mask(size, (14, 19, 514, 308), 4)
    # Cut the window out, then frame it.
    alpha = ImageChops.subtract(pic.getchannel("A"), window)
    pic.putalpha(alpha)
    frame = ImageChops.subtract(art.rounded_rect_mask(size, (6, 11, 522, 316), 8), window)
    ui.glossy(pic, frame, (200, 150, 70), (90, 50, 30), 1, 0.3)
    # No band behind the rows: the game leaves out a row worth 0, whose band
    # would stand empty, and it writes the rows at fixed heights of the
    # screen while the panel stands higher or lower with the board's layout.
    ui.outlined_text(pic, (765, 60), "Results", art.font("DejaVuSans-Bold.ttf", 54), ui.GOLD_LETTERS,
                     glow=art.AMBER)
    return pic


def white():
    return Image.new("RGB", (1000, 600), (255, 255, 255))


# The game sets the digits of a flying number 15 pixels apart (30 at double
# size): each digit is drawn narrow, outline and all within 14 pixels in the
# middle of its frame, so that "100" reads as three digits, not a blot.
DIGIT_WIDTH = 14


def digit(k):
    wide = ui.blank((40, 56))
    ui.outlined_text(wide, (20, 29), str(k), art.font("DejaVuSans-Bold.ttf", 34), ui.GOLD_LETTERS,
                     width=3, shadow=False)
    left, _, right, _ = wide.getbbox()
    narrow = wide.crop((left, 0, right, 56)).resize((DIGIT_WIDTH, 56), Image.LANCZOS)
    pic = ui.blank((40, 56))
    x = (40 - DIGIT_WIDTH) // 2
    ring = Image.new("L", pic.size, 0)
    ring.paste(narrow.getchannel("A"), (x, 0))
    ui.soft_shadow(pic, ring, (0, 2), 2, 0.6)
    pic.alpha_composite(narrow, (x, 0))
    return pic


def bonus(text):
    return ui.banner((360, 90), text, 44, glow=art.ROSE)


def flash_spot():
    # Clear in the middle, black by the edge: it hides the square edges of the dark tiles.
    size = 200
    pic = Image.new("RGBA", (size, size), (0, 0, 0, 255))
    px = pic.load()
    for y in range(size):
        for x in range(size):
            r = ((x - 99.5) ** 2 + (y - 99.5) ** 2) ** 0.5
            px[x, y] = (0, 0, 0, max(0, min(255, int((r - 55) * 255 / 40))))
    return pic


def main():
    content = sys.argv[1]
    folder = os.path.join(content, "images", "minigames", "Tanglor")
    pictures = {
        "Tile.png": (tile, ()), "doorLeft.png": (door, ("left",)), "doorRight.png": (door, ("right",)),
        "top.png": (bar, ((1024, 16),)), "left.png": (bar, ((16, 600), True)),
        "right.png": (bar, ((16, 600), True)), "bottom.png": (bottom, ()),
        "treadTop.png": (bar, ((1024, 12),)), "treadBottom.png": (bar, ((1024, 20),)),
        "leftTread.png": (tread, ("left",)), "rightTread.png": (tread, ("right",)),
        "slice.png": (lambda: art.strip([slice_frame(False), slice_frame(True)]), ()),
        "box.png": (box, ()), "counterBox.png": (counter_plate, ("Matches",)),
        "lapsBox.png": (counter_plate, ("Laps",)),
        "statusLight.png": (lambda: art.strip([ui.status_light(k) for k in range(5)]), ()),
        "stretch.png": (stretch, ()), "flashSpot.png": (flash_spot, ()), "resultsScreen.png": (results_screen, ()),
        "whiteOverlay.png": (white, ()),
        "bonusLevel.png": (lambda: ui.banner((800, 180), "Bonus Level!", 110, glow=art.ROSE), ()),
        "Numbers.png": (lambda: art.strip([digit(k) for k in range(10)]), ()),
        "DoubleBonus.png": (bonus, ("Double Bonus!",)), "TripleBonus.png": (bonus, ("Triple Bonus!",)),
        "QuadBonus.png": (bonus, ("Quad Bonus!",)), "SuperBonus.png": (bonus, ("Super Bonus!",)),
    }
    tasks = {os.path.join(folder, name): job for name, job in pictures.items()}
    words = os.path.join(content, "images", "Minigames", "Tanglor", "Words")
    for word in WORDS:
        tasks[os.path.join(words, word + ".png")] = (ui.banner, ((800, 180), WORD_TEXT.get(word, word), 120))
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "main puzzle furniture")


if __name__ == "__main__":
    main()

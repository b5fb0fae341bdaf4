#!/usr/bin/python3
"""Pieces of the polyomino and packing puzzles, under images/minigames/:

  Poly/PolyTilesA1.png  640x64: 10 frames of 64x64 coloured diamonds (offset rows)
  Poly/PolyTilesA2.png  440x44: 10 frames of 44x44 coloured squares (11 x 9 boards)
  Poly/PolyTilesA3.png  720x72: 10 frames of 72x72 coloured squares (6 x 6 boards)
  Poly/PolyTilesB1..B3.png  11 frames of the same sizes: cell markers, 0 an
                        empty socket, 1-10 a socket that takes colour 0-9 only
  Poly/big.jpg          1600x1600 the large picture the lens magnifies (big1)
  Poly/title.png        600x240 the game's name, flying off as a puzzle opens (big2)
  Poly/lens.png         120x120 the draggable lens (small1): a gold frame round
                        the 100x100 glass at (10, 10) that shows the large picture
  Poly/backdrop.jpg     1024x768 the polyomino screen: a plum room, the waiting
                        places lit at the left, a glow behind the board
  PackIt/PackItTilesA3.png 600x40: 15 frames of 40x40: 14 colours, 14 a blocked cell
  PackIt/board.png      330x330 tray under the 5 x 5 cells of 62 px
  PackIt/backdrop.jpg   1024x768 the packing screen: a sea-green room, the
                        waiting column lit at the left, a glow behind the tray

Usage: 75-poly-packit.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

SIZES = {1: 64, 2: 44, 3: 72}
COLOURS = ui.PIECE_COLOURS[:10]
PACK_COLOURS = ui.PIECE_COLOURS[:11] + [(255, 170, 180), (20, 60, 120), (200, 160, 255)]


def shape(t, n, inset=1):
    if t == 1:
        return art.polygon_mask((n, n), [(n / 2, inset), (n - inset, n / 2), (n / 2, n - inset), (inset, n / 2)])
    return art.rounded_rect_mask((n, n), (inset, inset, n - inset, n - inset), n / 7)


def tile(t, k):
    n = SIZES[t]
    pic = ui.blank((n, n))
    colour = COLOURS[k]
    ui.glossy(pic, shape(t, n), colour, ui.shade(colour, -0.45), 2, 0.35)
    return pic


def marker(t, k):
    n = SIZES[t]
    pic = ui.blank((n, n))
    m = shape(t, n, 2)
    art.layer(pic, art.scaled_mask(m, 0.6), (10, 14, 30))
    art.layer(pic, ui.ring_of(m, 1), (120, 130, 170))
    if k:
        dot = art.circle_mask((n, n), (n / 2, n / 2), n / 6)
        art.layer(pic, art.scaled_mask(ui.ring_of(m, 3), 0.8), COLOURS[k - 1])
        art.layer(pic, dot, COLOURS[k - 1])
    return pic


def big_picture():
    return scenes.landscape((1600, 1600), 7501, water=True)


def title():
    return ui.banner((600, 240), "Polyomino", 110)


def lens():
    n = 120
    pic = ui.blank((n, n))
    frame = ImageChops.subtract(art.rounded_rect_mask((n, n), (1, 1, n - 1, n - 1), 12),
                                art.rounded_rect_mask((n, n), (10, 10, 110, 110), 3))
    ui.soft_shadow(pic, frame, (0, 3), 3, 0.5)
    ui.glossy(pic, frame, art.GOLD, (120, 80, 20), 1, 0.4)
    glass = art.rounded_rect_mask((n, n), (10, 10, 110, 110), 3)
    art.layer(pic, art.scaled_mask(glass, 0.25), (200, 230, 255))
    art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((n, n), (36, 34), 12), 5), 0.6), (255, 255, 255))
    return pic


def pack_tile(k):
    n = 40
    pic = ui.blank((n, n))
    if k == 14:
        m = art.rounded_rect_mask((n, n), (1, 1, n - 1, n - 1), 5)
        art.layer(pic, m, (50, 50, 60))
        hatch = Image.new("L", (n, n), 0)
        d = ImageDraw.Draw(hatch)
        for x in range(-n, n, 8):
            d.line((x, n, x + n, 0), fill=120, width=2)
        art.layer(pic, ImageChops.multiply(hatch, m), (90, 90, 100))
        return pic
    colour = PACK_COLOURS[k]
    ui.glossy(pic, art.rounded_rect_mask((n, n), (1, 1, n - 1, n - 1), 6), colour, ui.shade(colour, -0.45), 1, 0.35)
    return pic


def keyed_corner(pic):
    """The game screen is drawn with its top-left pixel as the see-through
    colour: a corner of a colour found nowhere else (under the HUD) keeps the
    smooth backdrop whole."""
    ImageDraw.Draw(pic).rectangle((0, 0, 7, 7), fill=(255, 0, 255))
    return pic


def room_backdrop(stops, glow_centre, glow_radius, column, column_colour):
    """A game room: a gradient, a soft light behind the board, the waiting
    places lit in a gold-rimmed column."""
    w, h = 1024, 768
    pic = art.vertical_gradient((w, h), stops)
    art.glow(pic, glow_centre, glow_radius, art.CREAM, 0.15, 1.6)
    pic = pic.convert("RGBA")
    mask = art.rounded_rect_mask((w, h), column, 18)
    art.layer(pic, art.scaled_mask(mask, 0.35), column_colour)
    art.layer(pic, art.scaled_mask(ui.ring_of(mask, 2), 0.7), art.GOLD)
    art.vignette(pic, 0.35)
    return keyed_corner(pic.convert("RGB"))


def pack_backdrop():
    return room_backdrop([(0.0, (12, 52, 60)), (0.6, (20, 88, 92)), (1.0, (8, 30, 40))], (760, 480), (300, 260),
                         (14, 104, 150, 740), (4, 20, 28))


def poly_backdrop():
    return room_backdrop([(0.0, (30, 16, 48)), (0.55, art.PLUM), (1.0, art.NIGHT)], (500, 400), (380, 300),
                         (10, 70, 190, 740), (16, 8, 30))


def main():
    base = os.path.join(sys.argv[1], "images", "minigames")
    poly, pack = os.path.join(base, "Poly"), os.path.join(base, "PackIt")
    tasks = {
        os.path.join(poly, "big.jpg"): (big_picture, ()),
        os.path.join(poly, "title.png"): (title, ()),
        os.path.join(poly, "backdrop.jpg"): (poly_backdrop, ()),
        os.path.join(poly, "lens.png"): (lens, ()),
        os.path.join(pack, "PackItTilesA3.png"): (lambda: art.strip([pack_tile(k) for k in range(15)]), ()),
        os.path.join(pack, "board.png"): (ui.panel, ((330, 330), (30, 56, 80), 245, 20)),
        os.path.join(pack, "backdrop.jpg"): (pack_backdrop, ()),
    }
    for t in SIZES:
        tasks[os.path.join(poly, "PolyTilesA%d.png" % t)] = (lambda t: art.strip([tile(t, k) for k in range(10)]), (t,))
        tasks[os.path.join(poly, "PolyTilesB%d.png" % t)] = (lambda t: art.strip([marker(t, k) for k in range(11)]), (t,))
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui, scenes), "polyomino and packing")


if __name__ == "__main__":
    main()

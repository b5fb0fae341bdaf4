#!/usr/bin/python3
"""Pieces of the clock puzzle, the sliding tiles and ball racking, under
images/minigames/:

  Clock/face.png         600x600 clock dial (discs sit round it)
  Clock/hourhand.png     40x230 hand pointing up, its pivot 20 px above the bottom
  Clock/clockmiddle.png  140x70: 2 frames of 70x70: plain, lit
  Clock/counterBox.png   180x70 plate behind the move counter
  Clock/disc.png         480x80: 6 frames of 80x80: plain, marked, three tints, dark
  Clock/ClockNumbers.png 1440x60: 24 frames of 60x60: 1-12 unlit, then 1-12 lit
  Clock/backdrop.jpg     1024x768
  Fifteen/disc.png       720x120: 6 frames of 120x120 tile kinds
  Fifteen/FifteenNumbers.png 1280x80: 16 frames of 80x80: 1-15, 16 blank
  Fifteen/board.png      520x520 tray under the 4 x 4 tiles (cells 125 px apart)
  RackEm/RackEmBalls.png 1776x48: 37 columns of 48x48: 0 blank, 1-36 numbered
  RackEm/RackEmArrow.png 144x48: 3 frames of 48x48 arrows: dim, lit, pressed
  RackEm/table.png       770x470 felt under the 15 x 9 slots of 50 px
  RackEm/backdrop.jpg    1024x768 a dark billiard room, a lamp over the table

Usage: 74-clock-fifteen-rackem.py CONTENT_DIR
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

TINTS = [(70, 130, 200), (250, 200, 60), (240, 110, 60), (90, 200, 110), (200, 90, 200), (60, 60, 80)]
RACK_COLOURS = ui.PIECE_COLOURS[:11] + [(255, 170, 180)]


def face():
    n = 600
    pic = ui.blank((n, n))
    m = art.circle_mask((n, n), (300, 300), 290)
    ui.soft_shadow(pic, m, (0, 6), 6, 0.6)
    art.layer(pic, m, art.vertical_gradient((n, n), [(0.0, (200, 150, 70)), (1.0, (120, 76, 30))]))
    dial = art.circle_mask((n, n), (300, 300), 270)
    art.layer(pic, dial, art.vertical_gradient((n, n), [(0.0, (255, 250, 236)), (1.0, (226, 214, 190))]))
    ticks = Image.new("L", (n * 2, n * 2), 0)
    d = ImageDraw.Draw(ticks)
    for i in range(60):
        a = math.radians(i * 6)
        r0, r1 = (500, 530) if i % 5 else (470, 530)
        d.line((600 + r0 * math.sin(a), 600 - r0 * math.cos(a), 600 + r1 * math.sin(a), 600 - r1 * math.cos(a)),
               fill=255, width=8 if i % 5 == 0 else 3)
    art.layer(pic, ticks.resize((n, n), Image.LANCZOS), (70, 50, 40))
    return pic


def hand():
    w, h = 40, 230
    pic = ui.blank((w, h))
    m = art.polygon_mask((w, h), [(20, 4), (29, 60), (25, 210), (15, 210), (11, 60)])
    ui.soft_shadow(pic, m, (2, 3), 2, 0.5)
    ui.glossy(pic, m, (40, 40, 60), art.GOLD, 2, 0.3)
    art.layer(pic, art.circle_mask((w, h), (20, 210), 14), art.GOLD)
    return pic


def middle(lit):
    pic = ui.blank((70, 70))
    if lit:
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((70, 70), (35, 35), 30), 5), 0.9), art.GOLD)
    ui.pasted(pic, ui.disc(56, art.GOLD if lit else (160, 120, 60), (110, 70, 20), 2, 0.5), (35, 35))
    return pic


def disc(k, size):
    pic = ui.blank((size, size))
    colour = TINTS[k]
    ui.pasted(pic, ui.disc(size - 4, colour, ui.shade(colour, 0.5), 2, 0.4), (size / 2, size / 2))
    if k == 1:
        art.layer(pic, art.circle_mask((size, size), (size / 2, size / 2), size / 2 - 5, width=4), (255, 80, 80))
    return pic


def tile(k):
    n = 120
    pic = ui.blank((n, n))
    colour = TINTS[k]
    m = art.rounded_rect_mask((n, n), (5, 5, n - 5, n - 7), 18)
    ui.soft_shadow(pic, m, (0, 3), 3, 0.55)
    ui.glossy(pic, m, colour, ui.shade(colour, 0.5), 3, 0.3)
    return pic


def numeral(text, size, lit=True, px=None):
    pic = ui.blank((size, size))
    fnt = art.font("DejaVuSans-Bold.ttf", px or int(size * 0.6))
    if lit:
        ui.outlined_text(pic, (size / 2, size / 2), text, fnt, ui.GOLD_LETTERS, (40, 16, 36), 3,
                         glow=art.AMBER, glow_radius=4)
    else:
        ui.outlined_text(pic, (size / 2, size / 2), text, fnt, (240, 236, 226), (30, 30, 50), 3)
    return pic


def rack_ball(k):
    n = 48
    if k == 0:
        return ui.disc(n, (236, 232, 222), None, 2, 0.35)
    colour = RACK_COLOURS[(k - 1) % 12]
    ball = ui.disc(n, colour, None, 2, 0.4)
    spot = art.circle_mask((n, n), (24, 23), 11)
    art.layer(ball, spot, (255, 255, 250))
    ui.outlined_text(ball, (24, 23), str(k), art.font("DejaVuSans-Bold.ttf", 14 if k > 9 else 15),
                     (20, 20, 30), (255, 255, 250), 0, shadow=False)
    return ball


def arrow(look):
    n = 48
    pic = ui.blank((n, n))
    colour = [(120, 130, 150), art.GOLD, (230, 140, 40)][look]
    m = art.polygon_mask((n, n), [(10, 16), (26, 16), (26, 8), (42, 24), (26, 40), (26, 32), (10, 32)])
    if look:
        art.layer(pic, art.scaled_mask(art.blurred(m, 3), 0.8), colour)
    ui.glossy(pic, m, colour, ui.shade(colour, -0.5), 1, 0.4)
    return pic


def table():
    w, h = 770, 470
    pic = ui.blank((w, h))
    outer = art.rounded_rect_mask((w, h), (0, 0, w, h), 22)
    ui.glossy(pic, outer, (120, 70, 30), (70, 40, 20), 2, 0.2)
    felt = art.rounded_rect_mask((w, h), (10, 10, w - 10, h - 10), 12)
    art.layer(pic, felt, art.vertical_gradient((w, h), [(0.0, (30, 130, 70)), (1.0, (16, 90, 50))]))
    dots = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(dots)
    for c in range(15):
        for r in range(9):
            x, y = 10 + 25 + 50 * c, 10 + 25 + 50 * r
            d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=90)
    art.layer(pic, dots, (200, 240, 210))
    return pic


def rack_backdrop():
    rng = random.Random(7402)
    pic = art.vertical_gradient((1024, 768), [(0.0, (16, 34, 30)), (0.55, (10, 24, 22)), (1.0, (30, 18, 12))])
    art.glow(pic, (402, 330), (560, 380), art.AMBER, 0.3, 1.4)
    art.bokeh(pic, rng, 8, [art.GOLD, art.CREAM], (14, 40), (0.04, 0.1), (800, 60, 1010, 740))
    art.vignette(pic, 0.5)
    # The game screen takes the top-left pixel's colour as see-through: a
    # colour found nowhere else, under the HUD's top panel.
    pic.paste((255, 0, 255), (0, 0, 16, 16))
    return pic


def fifteen_board():
    return ui.panel((520, 520), (30, 56, 80), 245, 24)


def backdrop():
    rng = random.Random(7401)
    pic = art.vertical_gradient((1024, 768), [(0.0, art.NIGHT), (0.6, art.INDIGO), (1.0, art.PLUM)])
    art.glow(pic, (512, 384), (560, 420), art.AMBER, 0.3, 1.3)
    art.bokeh(pic, rng, 14, [art.GOLD, (120, 220, 230), art.ROSE], (10, 40), (0.06, 0.16))
    art.vignette(pic, 0.45)
    return pic


def main():
    base = os.path.join(sys.argv[1], "images", "minigames")
    clock, fifteen, rack = (os.path.join(base, n) for n in ("Clock", "Fifteen", "RackEm"))
    tasks = {
        os.path.join(clock, "face.png"): (face, ()),
        os.path.join(clock, "hourhand.png"): (hand, ()),
        os.path.join(clock, "clockmiddle.png"): (lambda: art.strip([middle(False), middle(True)]), ()),
        os.path.join(clock, "counterBox.png"): (ui.panel, ((180, 70), (30, 56, 80), 240, 16)),
        os.path.join(clock, "disc.png"): (lambda: art.strip([disc(k, 80) for k in range(6)]), ()),
        os.path.join(clock, "ClockNumbers.png"): (
            lambda: art.strip([numeral(str(k), 60, lit) for lit in (False, True) for k in range(1, 13)]), ()),
        os.path.join(clock, "backdrop.jpg"): (backdrop, ()),
        os.path.join(fifteen, "disc.png"): (lambda: art.strip([tile(k) for k in range(6)]), ()),
        os.path.join(fifteen, "FifteenNumbers.png"): (
            lambda: art.strip([numeral(str(k), 80, False, 46) for k in range(1, 16)] + [ui.blank((80, 80))]), ()),
        os.path.join(fifteen, "board.png"): (fifteen_board, ()),
        os.path.join(rack, "RackEmBalls.png"): (lambda: art.strip([rack_ball(k) for k in range(37)]), ()),
        os.path.join(rack, "RackEmArrow.png"): (lambda: art.strip([arrow(k) for k in range(3)]), ()),
        os.path.join(rack, "table.png"): (table, ()),
        os.path.join(rack, "backdrop.jpg"): (rack_backdrop, ()),
    }
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "clock, sliding tiles, racking")


if __name__ == "__main__":
    main()

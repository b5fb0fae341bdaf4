#!/usr/bin/python3
"""Pictures of the jigsaw and the edge-matching tile puzzle (GapWar):

  images/jigsaw/pc1..pc25.jpg  600x450 landscapes with emoji villages
  images/minigames/Jigsaw/ColorBackTrick.png  1000x100: 10 frames of 100x100:
      0-1 plain outlines (thick, thin), 2-9 outlines in the colours of the
      colour blocks of the same frames (the game scales them to its cells)
  images/minigames/Jigsaw/ColorBackTrick1.png 1000x100: 10 colour blocks
  images/minigames/Jigsaw/JigsawTilesA1.png   100x100 bevelled tile
  images/minigames/Jigsaw/backLeft.jpg, backBottom.jpg, backFull.jpg
      1024x768 backdrops of the three stack layouts, each with the board's
      pale frame where the game lays a 600x450 picture: centred at (663, 406) on
      the stage, on a screen 44 px lower (the backdrop's (363, 137)) for
      "left" and "bottom", centred at (512, 384) for "full". The trays where
      the pieces wait, left of the board and below it (the stage's 10..340 x
      62..762 and 350..1014 x 650..762), are the same in "left" and "bottom",
      which only fill them in another order; full mode lays its pieces round
      the board
  images/minigames/GapWar/GapWarTilesA1..A3.png  22 columns x 2 rows of
      quarter diamonds (quarters of 40, 34 and 28 px): colour k on edge e at
      column 2k + e % 2, row e / 2; the blank colour 10 at columns 20-21
  GapWarTilesB.png   14 frames of 24x24 seam sparkles
  GapWarTilesC1..C3.png  8 frames of a whole tile (twice the quarter): a
      pulsing highlight loop
  GapWarTilesD1..D3.png  one empty canvas of a whole tile
  GapWarScrew.png 24x24, GapWarRotateButton.png 4 frames of 48x48,
  GapWarRotateNailed.png 48x48, backdrop.jpg 1024x768

Usage: 72-jigsaw-gapwar.py CONTENT_DIR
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
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

QUARTERS = {1: 40, 2: 34, 3: 28}
EDGE_COLOURS = ui.PIECE_COLOURS[:10]


def jigsaw_picture(k):
    palette = scenes.NAMES[(k * 2) % len(scenes.NAMES)]
    pic = scenes.landscape((600, 450), 6100 + k, palette, landmark=scenes.LANDMARKS[k % len(scenes.LANDMARKS)])
    return pic


def outline(k):
    """A crisp band round the frame's edge: the game lays the outline a few
    pixels wider than its piece, so only the band's outer pixels show (a dark
    rim outside a cream one, or both in the colour of frame k)."""
    n = 100
    pic = ui.blank((n, n))
    m = Image.new("L", (n, n), 255)
    ImageDraw.Draw(m).rectangle((4, 4, n - 5, n - 5), fill=0)
    colour = (ui.PIECE_COLOURS[k] if k >= 2 else (40, 30, 24) if k == 0 else art.CREAM)
    art.layer(pic, m, colour)
    return pic


def colour_block(k):
    n = 100
    pic = ui.blank((n, n))
    m = art.rounded_rect_mask((n, n), (4, 4, n - 4, n - 4), 10)
    art.layer(pic, art.scaled_mask(m, 0.75), ui.PIECE_COLOURS[k])
    return pic


def jigsaw_tile():
    n = 100
    pic = ui.blank((n, n))
    art.layer(pic, Image.new("L", (n, n), 255), (200, 190, 170))
    hi = Image.new("L", (n, n), 0)
    ImageDraw.Draw(hi).polygon([(0, 0), (n, 0), (n - 4, 4), (4, 4), (4, n - 4), (0, n)], fill=180)
    lo = Image.new("L", (n, n), 0)
    ImageDraw.Draw(lo).polygon([(n, n), (0, n), (4, n - 4), (n - 4, n - 4), (n - 4, 4), (n, 0)], fill=160)
    art.layer(pic, hi, (255, 255, 255))
    art.layer(pic, lo, (60, 40, 30))
    return pic


def backdrop(seed, stops, glow):
    rng = random.Random(seed)
    pic = art.vertical_gradient((1024, 768), stops)
    art.glow(pic, (512, 384), (600, 420), glow, 0.35, 1.3)
    art.bokeh(pic, rng, 14, [art.GOLD, (120, 220, 230), art.ROSE], (10, 40), (0.06, 0.16))
    art.vignette(pic, 0.45)
    return pic


def tray_backdrop(layout):
    pic = backdrop(6200 + len(layout), [(0.0, art.DEEP_TEAL), (0.6, art.TEAL), (1.0, (26, 60, 80))], art.GOLD)
    tray = Image.new("L", pic.size, 0)
    d = ImageDraw.Draw(tray)
    if layout != "full":
        d.rounded_rectangle((4, 12, 336, 726), radius=18, fill=110)
        d.rounded_rectangle((344, 600, 1020, 726), radius=18, fill=110)
    art.paint(pic, tray, (4, 20, 30))
    # The board's frame, pale (of little colour: the pieces' and places'
    # colours stay the only strong ones on the screen).
    x0, y0 = (212, 159) if layout == "full" else (363, 137)
    pic = pic.convert("RGBA")
    frame = art.rounded_rect_mask(pic.size, (x0 - 9, y0 - 9, x0 + 609, y0 + 459), 6)
    ring = ui.ring_of(frame, 6)
    ui.soft_shadow(pic, ring, (0, 2), 2, 0.5)
    art.layer(pic, ring, art.vertical_gradient(pic.size, [(0.0, (226, 212, 182)), (1.0, (160, 144, 116))]))
    return pic.convert("RGB")


def quarter(size, colour, edge):
    """The part of a diamond tile in one quarter: a right triangle with its
    long side on the tile's outer edge."""
    n = size
    corners = {0: [(0, n), (n, 0), (n, n)], 1: [(0, 0), (n, n), (0, n)],
               2: [(0, 0), (n, 0), (n, n)], 3: [(0, 0), (n, 0), (0, n)]}[edge]
    pic = ui.blank((n, n))
    m = art.polygon_mask((n, n), corners)
    inner = m.filter(__import__("PIL.ImageFilter", fromlist=["x"]).MinFilter(3))
    if colour is None:
        art.layer(pic, m, (70, 74, 88))
        art.layer(pic, ImageChops.subtract(m, inner), (40, 42, 52))
        return pic
    ui.glossy(pic, m, colour, ui.shade(colour, -0.45), 1, 0.25)
    return pic


def gapwar_a(t):
    n = QUARTERS[t]
    frames = []
    for row in range(2):
        for k in range(11):
            for half in range(2):
                edge = row * 2 + half
                frames.append(quarter(n, EDGE_COLOURS[k] if k < 10 else None, edge))
    return ui.grid(frames, 22)


def sparkle(k):
    pic = ui.blank((24, 24))
    rng = random.Random(7000 + k)
    art.sparkle(pic, (12 + rng.uniform(-3, 3), 12 + rng.uniform(-3, 3)), 5 + (k % 5), art.CREAM, 1.0)
    return pic


def highlight(t, k):
    n = QUARTERS[t] * 2
    pic = ui.blank((n, n))
    m = art.polygon_mask((n, n), [(n / 2, 1), (n - 1, n / 2), (n / 2, n - 1), (1, n / 2)])
    glow = 0.6 + 0.4 * math.sin(k * 2 * math.pi / 8)
    art.layer(pic, art.scaled_mask(art.blurred(ui.ring_of(m, 3), 2), 1.5 * glow), art.GOLD)
    return pic


def screw():
    pic = ui.disc(24, (190, 190, 200), (90, 90, 100), 1, 0.5)
    d = ImageDraw.Draw(pic)
    d.line((7, 12, 17, 12), fill=(70, 70, 80), width=2)
    return pic


def rotate_icon(pic, colour, size=48):
    d = Image.new("L", (size * 4, size * 4), 0)
    dr = ImageDraw.Draw(d)
    c = size * 2
    dr.arc((c - 52, c - 52, c + 52, c + 52), 200, 520 - 200 + 160, fill=255, width=16)
    a = math.radians(160)
    tip = (c + 52 * math.cos(a), c + 52 * math.sin(a))
    dr.polygon([(tip[0] - 22, tip[1] - 4), (tip[0] + 22, tip[1] - 4), (tip[0], tip[1] + 24)], fill=255)
    art.layer(pic, d.resize((size, size), Image.LANCZOS), colour)


def rotate_button(kind):
    pic = ui.blank((48, 48))
    dy = 1 if kind == "pressed" else 0
    ui.button_face(pic, art.circle_mask((48, 48), (24, 23 + dy), 19), kind)
    rotate_icon(pic, ui.button_ink(kind))
    return pic


def rotate_nailed():
    pic = ui.blank((48, 48))
    m = art.circle_mask((48, 48), (24, 23), 19)
    ui.glossy(pic, m, (110, 116, 122), (170, 170, 160), 2, 0.3)
    rotate_icon(pic, (200, 200, 200))
    ui.pasted(pic, screw(), (24, 24))
    return pic


def main():
    content = sys.argv[1]
    jig = os.path.join(content, "images", "minigames", "Jigsaw")
    gap = os.path.join(content, "images", "minigames", "GapWar")
    tasks = {os.path.join(content, "images", "jigsaw", "pc%d.jpg" % k): (jigsaw_picture, (k,))
             for k in range(1, 26)}
    tasks.update({
        os.path.join(jig, "ColorBackTrick.png"): (lambda: art.strip([outline(k) for k in range(10)]), ()),
        os.path.join(jig, "ColorBackTrick1.png"): (lambda: art.strip([colour_block(k) for k in range(10)]), ()),
        os.path.join(jig, "JigsawTilesA1.png"): (jigsaw_tile, ()),
        os.path.join(jig, "backLeft.jpg"): (tray_backdrop, ("left",)),
        os.path.join(jig, "backBottom.jpg"): (tray_backdrop, ("bottom",)),
        os.path.join(jig, "backFull.jpg"): (tray_backdrop, ("full",)),
        os.path.join(gap, "GapWarTilesB.png"): (lambda: art.strip([sparkle(k) for k in range(14)]), ()),
        os.path.join(gap, "GapWarScrew.png"): (screw, ()),
        os.path.join(gap, "GapWarRotateButton.png"): (ui.button_sheet, (rotate_button,)),
        os.path.join(gap, "GapWarRotateNailed.png"): (rotate_nailed, ()),
        os.path.join(gap, "backdrop.jpg"): (backdrop, (6300, [(0.0, art.NIGHT), (0.6, art.INDIGO),
                                                             (1.0, art.PLUM)], art.AMBER)),
    })
    for t in QUARTERS:
        tasks[os.path.join(gap, "GapWarTilesA%d.png" % t)] = (gapwar_a, (t,))
        tasks[os.path.join(gap, "GapWarTilesC%d.png" % t)] = (
            lambda t: art.strip([highlight(t, k) for k in range(8)]), (t,))
        tasks[os.path.join(gap, "GapWarTilesD%d.png" % t)] = (ui.blank, ((QUARTERS[t] * 2,) * 2,))
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui, scenes), "jigsaw and GapWar")


if __name__ == "__main__":
    main()

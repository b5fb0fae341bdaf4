#!/usr/bin/python3
"""The rules picture (cfg/rules.cfg, "rulesimg"): one 240 x 180 frame per
page of the rules dialog, side by side: the matching puzzle (two alike
make a match), its belt, the mini-games (the jigsaw, the lights, the plates,
the balls), the story book, then one page for each mini-game its "?" opens:
memory, lights out, ball lines, sudoku balls, plates, gap war, picture
strips and the jigsaw. Each mini-game's frame shows its board and how a
move is made (a pointer clicks, an arrow drags).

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
    caption(pic, "watch, then pick 3")
    return pic


def caption(pic, text):
    art.layer(pic, art.text_mask(pic.size, (W / 2, 160), text, art.font("DejaVuSans-Bold.ttf", 16)), art.CREAM)


def pointer(pic, tip):
    """An arrow pointer whose tip clicks at tip."""
    x, y = tip
    outline = [(x, y), (x, y + 26), (x + 7, y + 20), (x + 12, y + 31), (x + 17, y + 29), (x + 12, y + 18),
               (x + 21, y + 18)]
    art.layer(pic, art.polygon_mask(pic.size, [(a + 2, b + 2) for a, b in outline]), (0, 0, 0))
    art.layer(pic, art.polygon_mask(pic.size, outline), art.CREAM)


def drag_arrow(pic, start, end):
    """A gold arrow from start to end: the way a piece is dragged."""
    (x0, y0), (x1, y1) = start, end
    length = max(1.0, ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy, ux
    hx, hy = x1 - ux * 14, y1 - uy * 14
    shaft = [(x0 + nx * 3, y0 + ny * 3), (hx + nx * 3, hy + ny * 3), (hx - nx * 3, hy - ny * 3),
             (x0 - nx * 3, y0 - ny * 3)]
    head = [(x1, y1), (hx + nx * 9, hy + ny * 9), (hx - nx * 9, hy - ny * 9)]
    for points in (shaft, head):
        art.layer(pic, art.polygon_mask(pic.size, points), art.GOLD)


def ball(pic, centre, radius, colour):
    art.layer(pic, art.circle_mask(pic.size, centre, radius), colour)
    shine = (centre[0] - radius * 0.35, centre[1] - radius * 0.35)
    art.layer(pic, art.circle_mask(pic.size, shine, radius * 0.3), art.mix(colour, (255, 255, 255), 0.6))


def lights_out():
    pic = panel()
    lit = {(1, 0), (0, 1), (1, 1), (2, 1), (1, 2), (3, 3)}
    for c in range(5):
        for r in range(5):
            x, y = 53 + 27 * c, 14 + 27 * r
            art.layer(pic, art.rounded_rect_mask(pic.size, (x, y, x + 23, y + 23), 5), (30, 34, 46))
            if (c, r) in lit:
                art.layer(pic, art.circle_mask(pic.size, (x + 11.5, y + 11.5), 9), (255, 222, 96))
    pointer(pic, (95, 56))
    caption(pic, "click: a cross flips")
    return pic


BALL_COLOURS = [(220, 60, 60), (60, 140, 230), (70, 190, 90), (240, 200, 60)]


def ball_lines():
    pic = panel()
    for c in range(5):
        for r in range(4):
            x, y = 108 + 22 * c, 24 + 22 * r
            if (c, r) in {(1, 1), (2, 1), (3, 1)}:
                art.layer(pic, art.circle_mask(pic.size, (x, y), 9, width=2), BALL_COLOURS[(c + r) % 4])
            else:
                ball(pic, (x, y), 9, BALL_COLOURS[(c * 3 + r) % 4])
    for k in range(3):
        ball(pic, (32 + 22 * k, 122), 9, BALL_COLOURS[(k + 2) % 4])
    drag_arrow(pic, (58, 106), (120, 64))
    caption(pic, "drag a piece to fit")
    return pic


def sudoku_balls():
    pic = panel()
    digits = {(0, 0): "5", (1, 0): "3", (2, 1): "7", (0, 2): "9", (1, 1): "1", (2, 2): "4"}
    number = art.font("DejaVuSans-Bold.ttf", 15)
    for c in range(3):
        for r in range(3):
            x, y = 110 + 30 * c, 32 + 30 * r
            art.layer(pic, art.rounded_rect_mask(pic.size, (x - 14, y - 14, x + 14, y + 14), 4), (30, 40, 60))
            if (c, r) in digits:
                ball(pic, (x, y), 12, (90, 120, 200))
                art.layer(pic, art.text_mask(pic.size, (x, y + 1), digits[(c, r)], number), art.CREAM)
    for k, d in enumerate("28"):
        x = 36 + 26 * k
        ball(pic, (x, 118), 12, (200, 110, 60))
        art.layer(pic, art.text_mask(pic.size, (x, 119), d, number), art.CREAM)
    drag_arrow(pic, (60, 102), (164, 70))
    caption(pic, "each number once")
    return pic


def plates():
    pic = panel()
    for k, (x, y) in enumerate(((52, 50), (120, 50), (188, 50), (86, 104), (154, 104))):
        art.layer(pic, art.circle_mask(pic.size, (x, y), 27), (236, 232, 222))
        art.layer(pic, art.circle_mask(pic.size, (x, y), 19, width=2), (180, 170, 150))
        put(pic, "\U0001F370" if k in (0, 2, 4) else "\U0001F95D", 26, (x, y))
    pointer(pic, (192, 54))
    caption(pic, "click 3 alike, free")
    return pic


EDGE_COLOURS = [(220, 70, 70), (70, 150, 230), (80, 190, 100), (240, 200, 70)]


def tile(pic, centre, edges):
    """A diamond tile: four triangles, one colour an edge (top, right, bottom, left)."""
    cx, cy, r = centre[0], centre[1], 34
    corners = [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)]
    for e in range(4):
        a, b = corners[e], corners[(e + 1) % 4]
        art.layer(pic, art.polygon_mask(pic.size, [a, b, (cx, cy)]), EDGE_COLOURS[edges[e]])


def gap_war():
    pic = panel()
    tile(pic, (76, 70), (0, 1, 2, 3))
    tile(pic, (164, 70), (1, 3, 0, 2))
    art.layer(pic, art.text_mask(pic.size, (W / 2, 30), "\u21c4", art.font("DejaVuSans-Bold.ttf", 30)), art.GOLD)
    pointer(pic, (160, 74))
    caption(pic, "click two to swap")
    return pic


def picture_strips():
    pic = panel()
    scene = art.vertical_gradient((150, 110), [(0.0, (120, 170, 230)), (0.6, (250, 200, 120)),
                                               (0.61, (70, 130, 70)), (1.0, (40, 90, 50))]).convert("RGBA")
    sun = art.circle_mask(scene.size, (104, 44), 16)
    art.layer(scene, sun, (255, 236, 150))
    order = [0, 3, 1, 4, 2]
    band = 22
    for place, strip_no in enumerate(order):
        piece = scene.crop((0, strip_no * band, 150, strip_no * band + band))
        shift = 14 if place == 1 else 0
        pic.alpha_composite(piece, (45 + shift, 18 + place * (band + 2)))
    drag_arrow(pic, (212, 52), (212, 102))
    caption(pic, "drag strips home")
    return pic


def jigsaw():
    pic = panel()
    board = art.rounded_rect_mask(pic.size, (100, 20, 220, 132), 4)
    art.layer(pic, board, (30, 40, 60))
    for c in range(3):
        for r in range(2):
            if (c, r) == (1, 1):
                continue
            x, y = 104 + 38 * c, 24 + 54 * r
            art.layer(pic, art.rounded_rect_mask(pic.size, (x, y, x + 36, y + 52), 3),
                      art.mix((90, 150, 210), (240, 190, 110), (c + r) / 3))
    put(pic, "\U0001F9E9", 44, (46, 100))
    drag_arrow(pic, (64, 84), (150, 104))
    caption(pic, "drag into place")
    return pic


def main():
    folder = os.path.join(sys.argv[1], "images", "dialogs")
    pages = (matching, treadmill, minigames, story, memory, lights_out, ball_lines, sudoku_balls, plates, gap_war,
             picture_strips, jigsaw)
    art.make_pictures(folder, {"rules.png": lambda: art.strip([page() for page in pages])}, __file__)


if __name__ == "__main__":
    main()

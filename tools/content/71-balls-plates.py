#!/usr/bin/python3
"""Pieces of the ball puzzle, its sudoku look and the plates solitaire, under
images/minigames/:

  Ball/PoolBalls.png   1600x50: 32 columns of 50x50 balls: 0 white, 1-15
                       solid colours, 16-30 the same colours striped, 31 black
  Ball/PoolBalls2.png  510x1173: 10 digit columns x 23 look rows of 51x51:
                       looks 0-19 coloured balls, 20 a cut-out cell showing its
                       given digit, 21 a preset ball whose digit is hidden (a
                       question mark), 22 a preset ball with its digit; column 0
                       carries no digit. A ball carries its digit on a number
                       spot low on the ball (rows 31-47)
  Ball/board11.png 560x560, board9.png 460x460: the frames of the smaller ball
                       boards (cells of 50 px, 5-px rim), drawn over the 13-cell
                       board of the backdrop (smaller1, smaller2)
  Ball/shade11.png 660x660, shade9.png 560x560: dark veils over the larger
                       board with a hole where the smaller one lies (black1,
                       black2; the game shows them at half alpha)
  Ball/backdrop.jpg    1024x768: the ball puzzle's screen, the 13-cell board
                       and the rack's tray left of it, where the game lays the
                       waiting pieces out (18..320 x 102..752)
  Ball/sudoku.jpg      1024x768: the sudoku look's screen, its 9-cell board
                       of 51-px cells with the 3x3 boxes, and the rack's two
                       trays either side of it (14..274 and 770..1010 x
                       102..752)
  Plates/Plates.png    1012x44: 22 columns of 46x44: 0 blank, 1-21 kinds
  Plates/Plates2.png   1870x85: 22 columns of 85x85, the stacked look with a rim
  Plates/backdrop.jpg  1024x768: the plates table's cloth

Usage: 71-balls-plates.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

SOLIDS = [(240, 200, 40), (40, 90, 220), (226, 52, 60), (130, 60, 190), (250, 130, 30),
          (40, 160, 70), (150, 40, 40), (30, 190, 200), (236, 90, 170), (150, 210, 50),
          (120, 80, 40), (90, 120, 150), (255, 170, 180), (20, 60, 120), (200, 160, 255)]
LOOKS = SOLIDS + [(255, 230, 120), (100, 220, 180), (255, 120, 90), (120, 160, 255), (190, 190, 200)]
PLATE_KINDS = "🍎 🍋 🍇 🍒 🍓 🥝 🍑 🌸 🌻 🍀 ⭐ 🌙 ❤️ 💎 🔔 🎵 🐟 🦋 🐞 🍄 🎈".split()


def striped(size, colour):
    ball = ui.disc(size, (246, 244, 236), None, 2, 0.45)
    band = Image.new("L", (size, size), 0)
    ImageDraw.Draw(band).rectangle((0, size * 0.3, size, size * 0.7), fill=255)
    band = ImageChops.multiply(band, ball.getchannel("A"))
    tinted = ui.disc(size, colour, None, 2, 0.45)
    ball.paste(tinted, (0, 0), band)
    return ball


def pool_ball(k, size=50):
    if k == 0:
        return ui.disc(size, (246, 244, 236), None, 2, 0.45)
    if k == 31:
        return ui.disc(size, (30, 30, 36), None, 2, 0.45)
    if k <= 15:
        return ui.disc(size, SOLIDS[k - 1], None, 2, 0.45)
    return striped(size, SOLIDS[k - 16])


def digit_ball(look, digit):
    n = 51
    fnt = art.font("DejaVuSans-Bold.ttf", 30)
    if look == 20:
        # A given digit sunk into the board: no ball goes there.
        pic = ui.blank((n, n))
        hole = art.circle_mask((n, n), (25.5, 25.5), 21)
        art.layer(pic, hole, (14, 10, 24))
        art.layer(pic, art.circle_mask((n, n), (25.5, 25.5), 21, width=2), (80, 70, 90))
        if digit:
            art.layer(pic, art.text_mask((n, n), (25.5, 26), str(digit), fnt), art.CREAM)
        return pic
    colour = LOOKS[look] if look < 20 else (246, 236, 210)
    pic = ui.disc(n, colour, art.GOLD if look >= 21 else None, 2, 0.4)
    if digit:
        # The number spot of a pool ball turned towards the player.
        spot = Image.new("L", (n, n), 0)
        ImageDraw.Draw(spot).ellipse((13, 31, 38, 47), fill=255)
        art.layer(pic, art.blurred(spot, 0.6), (250, 246, 236) if look < 21 else (255, 252, 244))
        art.layer(pic, ui.ring_of(spot, 1), ui.shade(colour, -0.3))
        small = art.font("DejaVuSans-Bold.ttf", 16)
        # The digit stays a secret until the board is full.
        shown, ink = ("?", (150, 120, 80)) if look == 21 else (str(digit), (40, 20, 50))
        art.layer(pic, art.text_mask((n, n), (25.5, 39.5), shown, small), ink)
    return pic


def board(cells, boxes=False, cell=50):
    n = cells * cell + 10
    pic = ui.blank((n, n))
    outer = art.rounded_rect_mask((n, n), (0, 0, n, n), 10)
    art.layer(pic, outer, art.vertical_gradient((n, n), [(0.0, (200, 150, 70)), (1.0, (130, 84, 30))]))
    inner = art.rounded_rect_mask((n, n), (5, 5, n - 5, n - 5), 4)
    art.layer(pic, inner, art.vertical_gradient((n, n), [(0.0, (24, 70, 60)), (1.0, (12, 44, 40))]))
    lines = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(lines)
    for i in range(1, cells):
        width = 3 if boxes and i % 3 == 0 else 1
        d.line((5 + i * cell, 5, 5 + i * cell, n - 5), fill=255 if width == 3 else 90, width=width)
        d.line((5, 5 + i * cell, n - 5, 5 + i * cell), fill=255 if width == 3 else 90, width=width)
    art.layer(pic, lines, art.GOLD if boxes else (120, 170, 150))
    return pic


def shade(outer, inner, at):
    """A dark veil of outer x outer px with a clear hole of inner px at `at`."""
    pic = Image.new("RGBA", (outer, outer), (8, 6, 20, 255))
    pic.paste((0, 0, 0, 0), (at[0], at[1], at[0] + inner, at[1] + inner))
    return pic


def tray(pic, box):
    """The rack's sunken tray where the pieces wait."""
    mask = art.rounded_rect_mask(pic.size, box, 16)
    art.layer(pic, art.scaled_mask(mask, 0.45), (6, 20, 24))
    art.layer(pic, art.scaled_mask(ui.ring_of(mask, 2), 0.8), (120, 170, 150))


def keyed_corner(pic):
    """A top-left block of a colour found nowhere else: the game screen takes
    that pixel's colour as see-through, and the HUD's top panel hides it."""
    pic.paste((255, 0, 255), (0, 0, 16, 16))
    return pic


def felt():
    pic = art.vertical_gradient((1024, 768), [(0.0, art.DEEP_TEAL), (0.6, (14, 62, 58)), (1.0, art.NIGHT)])
    art.vignette(pic, 0.45)
    return pic.convert("RGBA")


def ball_backdrop():
    # The 13-cell board's cells start at (339, 87): its frame's rim is 5 px.
    pic = felt()
    pic.alpha_composite(board(13), (334, 82))
    tray(pic, (10, 94, 328, 760))
    return keyed_corner(pic.convert("RGB"))


def sudoku_backdrop():
    # The sudoku board's balls start at (291, 128) in cells of 51 px.
    pic = felt()
    pic.alpha_composite(board(9, True, 51), (286, 123))
    tray(pic, (6, 94, 280, 760))
    tray(pic, (764, 94, 1018, 760))
    return keyed_corner(pic.convert("RGB"))


def plates_backdrop():
    pic = art.vertical_gradient((1024, 768), [(0.0, (92, 30, 44)), (0.5, (120, 44, 56)), (1.0, (58, 18, 30))])
    art.glow(pic, (512, 400), (560, 360), art.CREAM, 0.10, 1.6)
    art.vignette(pic, 0.5)
    return keyed_corner(pic)


def plate(kind, size):
    w, h = size
    pic = ui.blank(size)
    if kind == 0:
        return pic
    hue = ui.PIECE_COLOURS[(kind - 1) % 12]
    m = art.rounded_rect_mask(size, (2, 2, w - 2, h - 3), min(w, h) * 0.28)
    ui.soft_shadow(pic, m, (0, 2), 2, 0.5)
    art.layer(pic, m, art.vertical_gradient(size, [(0.0, (255, 255, 252)), (1.0, (222, 220, 214))]))
    art.layer(pic, ui.ring_of(m, max(2, w // 20)), hue)
    glyph = art.emoji(PLATE_KINDS[kind - 1], int(min(w, h) * 0.64))
    ui.pasted(pic, glyph, (w / 2, h / 2 - 1))
    return pic


def stacked_plate(kind):
    n = 85
    pic = ui.blank((n, n))
    if kind == 0:
        return pic
    # A thick edge under the face shows the plate's height on the stack.
    edge = art.rounded_rect_mask((n, n), (5, 9, n - 3, n - 2), 18)
    ui.soft_shadow(pic, edge, (0, 3), 3, 0.55)
    art.layer(pic, edge, (150, 140, 130))
    face = plate(kind, (78, 76))
    pic.alpha_composite(face, (2, 1))
    return pic


def main():
    base = os.path.join(sys.argv[1], "images", "minigames")
    ball, plates = os.path.join(base, "Ball"), os.path.join(base, "Plates")
    tasks = {
        os.path.join(ball, "PoolBalls.png"): (lambda: art.strip([pool_ball(k) for k in range(32)]), ()),
        os.path.join(ball, "PoolBalls2.png"): (
            lambda: ui.grid([digit_ball(look, d) for look in range(23) for d in range(10)], 10), ()),
        os.path.join(ball, "board9.png"): (board, (9,)),
        os.path.join(ball, "board11.png"): (board, (11,)),
        os.path.join(ball, "shade11.png"): (shade, (660, 560, (51, 50))),
        os.path.join(ball, "shade9.png"): (shade, (560, 460, (49, 50))),
        os.path.join(ball, "backdrop.jpg"): (ball_backdrop, ()),
        os.path.join(ball, "sudoku.jpg"): (sudoku_backdrop, ()),
        os.path.join(plates, "backdrop.jpg"): (plates_backdrop, ()),
        os.path.join(plates, "Plates.png"): (lambda: art.strip([plate(k, (46, 44)) for k in range(22)]), ()),
        os.path.join(plates, "Plates2.png"): (lambda: art.strip([stacked_plate(k) for k in range(22)]), ()),
    }
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "balls and plates")


if __name__ == "__main__":
    main()

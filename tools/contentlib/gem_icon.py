"""The game's emblem as an icon: the rose gem with the gold 3 of the title,
on transparency. The window's icon and the desktop's icons are drawn from it
at their own sizes.
"""
import art
from PIL import Image

SCALE = 4  # drawn large and scaled down for clean edges
# The sizes its strokes, blurs and offsets below were chosen at.
DRAWN_AT = 64 * SCALE


def gem_icon(size):
    n = size * SCALE
    k = n / DRAWN_AT
    pic = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    c, r = n / 2, n * 0.44
    gem = art.circle_mask((n, n), (c, c), r)
    art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((n, n), (c, c + 6 * k), r), 6 * k), 0.6), (0, 0, 0))
    art.layer(pic, gem, art.vertical_gradient((n, n), [
        (0.0, (255, 150, 190)), (0.3, (230, 70, 120)), (0.5, (150, 30, 80)), (1.0, (90, 20, 60))]))
    art.layer(pic, art.circle_mask((n, n), (c, c), r, width=round(14 * k)), art.GOLD)
    shine = art.blurred(art.circle_mask((n, n), (c - r * 0.3, c - r * 0.4), r * 0.35), 14 * k)
    art.layer(pic, art.scaled_mask(shine, 0.45), (255, 235, 245))
    digit = art.font("DejaVuSerif-Bold.ttf", int(r * 1.55))
    three = art.text_mask((n, n), (c + 4 * k, c + 10 * k), "3", digit, stroke=round(10 * k))
    art.layer(pic, three, (70, 10, 40))
    body = art.text_mask((n, n), (c + 4 * k, c + 10 * k), "3", digit)
    art.layer(pic, body, art.vertical_gradient((n, n), [(0.0, (255, 255, 255)), (0.6, art.GOLD),
                                                          (1.0, art.AMBER)]))
    return pic.resize((size, size), Image.LANCZOS)

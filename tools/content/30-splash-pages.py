#!/usr/bin/python3
"""The two splash pages: the Brindlewick studio page and the Tanglor 3 title.

Usage: 30-splash-pages.py CONTENT_DIR
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

W, H = 1024, 768


def twilight_sky(rng, warm_centre):
    sky = art.vertical_gradient((W, H), [
        (0.0, art.NIGHT), (0.45, art.INDIGO), (0.78, art.PLUM), (1.0, (120, 48, 84))])
    art.glow(sky, warm_centre, (700, 420), art.AMBER, 0.55, 1.4)
    art.glow(sky, (warm_centre[0], warm_centre[1] + 120), (520, 260), art.ROSE, 0.35, 1.2)
    art.bokeh(sky, rng, 26, [art.GOLD, art.ROSE, (120, 160, 255)], (10, 46), (0.10, 0.30))
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.6)
        art.glow(sky, (x, y), rng.uniform(2, 4), art.CREAM, rng.uniform(0.4, 0.9), 2.0)
    return sky


def studio_page(path):
    rng = random.Random(1207)
    page = twilight_sky(rng, (512, 330))
    cx, cy = 512, 300

    # Badge: a dark disc inside a golden ring, lit from the flame inside it.
    art.glow(page, (cx, cy), 230, art.AMBER, 0.55, 1.6)
    art.shadow_under(page, art.circle_mask(page.size, (cx, cy), 126), (0, 10), 14, 0.6)
    disc = art.circle_mask(page.size, (cx, cy), 118)
    inner = art.vertical_gradient((W, H), [(0.0, art.NIGHT), (0.35, (46, 24, 70)),
                                           (0.55, (70, 30, 72)), (1.0, art.NIGHT)])
    art.paint(page, disc, inner)
    ring = art.circle_mask(page.size, (cx, cy), 122, width=10)
    ring_fill = art.vertical_gradient((W, H), [(0.0, art.CREAM), (0.33, art.GOLD),
                                               (0.45, (176, 104, 40)), (0.62, art.GOLD),
                                               (1.0, (150, 84, 34))])
    art.paint(page, ring, ring_fill)
    art.paint(page, art.circle_mask(page.size, (cx, cy), 104, width=2),
              (200, 140, 70))

    # A candle wick and its flame: the studio's name in one picture.
    candle = art.rounded_rect_mask(page.size, (cx - 22, cy + 40, cx + 22, cy + 106), 6)
    art.paint(page, candle, art.horizontal_gradient((W, H), [
        (0.0, (120, 70, 60)), (0.47, (255, 232, 210)), (0.53, (250, 220, 196)),
        (1.0, (120, 70, 60))]))
    art.paint(page, art.circle_mask(page.size, (cx, cy + 41), 22), (255, 236, 214))
    # The flame lights the top of the candle; a drip runs down its side.
    drip = art.rounded_rect_mask(page.size, (cx + 8, cy + 44, cx + 16, cy + 78), 4)
    art.paint(page, drip, (255, 240, 226))
    shade = art.vertical_gradient((W, H), [(0.0, (0, 0, 0)), (0.52, (0, 0, 0)),
                                           (0.66, (90, 40, 30)), (1.0, (90, 40, 30))])
    art.paint(page, ImageChops.multiply(candle, shade.convert("L").point(lambda v: v * 2)),
              (130, 70, 60))
    wick = art.polygon_mask(page.size, [(cx - 2, cy + 42), (cx + 2, cy + 42),
                                        (cx + 3, cy + 24), (cx - 1, cy + 22)])
    art.paint(page, wick, (40, 24, 20))
    flame = art.polygon_mask(page.size, art.flame_points(cx, cy + 34, 128, 58))
    art.glow(page, (cx, cy - 20), 120, art.AMBER, 0.9, 1.5)
    art.add_light(page, art.blurred(flame, 10), art.AMBER)
    art.paint(page, flame, art.vertical_gradient((W, H), [
        (0.0, (255, 120, 40)), (0.26, (255, 150, 50)), (0.40, art.GOLD), (0.47, art.CREAM),
        (1.0, art.CREAM)]))
    core = art.polygon_mask(page.size, art.flame_points(cx + 1, cy + 28, 60, 24))
    art.paint(page, art.blurred(core, 2), (255, 255, 244))
    for (x, y, s) in [(cx - 70, cy - 64, 11), (cx + 74, cy - 40, 8), (cx + 48, cy + 70, 6),
                      (cx - 58, cy + 58, 7)]:
        art.sparkle(page, (x, y), s, art.CREAM, 0.9)

    # Name and line below it.
    art.gradient_text(page, (cx, 500), "Brindlewick", art.font("DejaVuSerif-Bold.ttf", 88),
                      [(0.0, art.CREAM), (0.55, art.GOLD), (1.0, (226, 128, 52))],
                      outline=(58, 24, 46), outline_width=3,
                      glow_colour=art.AMBER, glow_radius=18, glow_strength=0.8,
                      shadow=(0, 6, 8, 0.6))
    label_font = art.font("DejaVuSans.ttf", 22)
    box = art.gradient_text(page, (cx, 572), "GAMES", label_font,
                            [(0.0, art.GOLD), (1.0, (230, 160, 90))], spacing=14,
                            glow_colour=art.AMBER, glow_radius=6, glow_strength=0.5)
    for x0, x1 in [(cx - 230, box[0] - 24), (box[2] + 24, cx + 230)]:
        line = Image.new("L", page.size, 0)
        ImageDraw.Draw(line).line((x0, 573, x1, 573), fill=200, width=2)
        art.paint(page, line, art.horizontal_gradient((W, H), [
            (0.0, (120, 70, 60)), (0.5, art.GOLD), (1.0, (120, 70, 60))]))
    art.vignette(page, 0.5)
    art.save(page, path)


# Objects for the piles: things a player collects and matches.
PILE_OBJECTS = ["\U0001F34E", "\U0001F352", "\U0001F34B", "\U0001F347", "\U0001F48E",
                "\U0001F41A", "\U0001F33A", "\U0001F31F", "\U0001F98B", "\U0001F344",
                "\U0001F36D", "\U0001F380", "\U0001F511", "\U0001F514", "\U0001F34F",
                "\U0001F33C", "\U0001F353", "\U0001F9E9", "\U0001F3B2", "\U0001F95D"]


def pile(page, rng, centre, count, spread, sizes):
    """A heap of objects: bigger ones at the back, each with its own shadow."""
    items = []
    for i in range(count):
        # Points in a half-ellipse, denser near the bottom middle.
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        r = math.sqrt(rng.uniform(0.0, 1.0))
        x = centre[0] + math.cos(a) * spread[0] * r
        y = centre[1] + math.sin(a) * spread[1] * r
        items.append((y, x, rng.choice(PILE_OBJECTS), rng.uniform(*sizes),
                      rng.uniform(-28, 28)))
    items.sort()
    for y, x, ch, size, turn in items:
        sprite = art.emoji(ch, int(size)).rotate(turn, Image.BICUBIC, expand=True)
        sprite = art.drop_shadowed(sprite, (3, 7), 5, 0.6)
        page.alpha_composite(sprite, (int(x - sprite.size[0] / 2), int(y - sprite.size[1] / 2)))


def tumbling(page, rng, places):
    """A few objects in mid-air above the heaps, as if just tossed up."""
    for (x, y), ch in zip(places, rng.sample(PILE_OBJECTS, len(places))):
        size = int(rng.uniform(50, 66))
        sprite = art.emoji(ch, size)
        sprite = sprite.rotate(rng.uniform(-40, 40), Image.BICUBIC, expand=True)
        sprite = art.drop_shadowed(sprite, (4, 9), 5, 0.45)
        page.alpha_composite(sprite, (int(x - sprite.size[0] / 2), int(y - sprite.size[1] / 2)))


def title_page(path):
    rng = random.Random(3303)
    sky = art.vertical_gradient((W, H), [
        (0.0, art.NIGHT), (0.35, art.DEEP_TEAL), (0.7, art.TEAL), (1.0, (40, 70, 90))])
    art.glow(sky, (512, 260), (640, 380), art.PLUM, 0.6, 1.2)
    art.glow(sky, (512, 250), (460, 260), art.AMBER, 0.45, 1.5)

    # Light rays fanning out behind the title.
    rays = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(rays)
    for k in range(18):
        a0 = k * 2 * math.pi / 18
        a1 = a0 + math.pi / 30
        d.polygon([(512, 250), (512 + 1400 * math.cos(a0), 250 + 1400 * math.sin(a0)),
                   (512 + 1400 * math.cos(a1), 250 + 1400 * math.sin(a1))], fill=60)
    rays = ImageChops.multiply(art.blurred(rays, 6), art.radial_mask((W, H), (512, 250), 620, 0.8))
    art.add_light(sky, rays, art.GOLD)
    art.bokeh(sky, rng, 22, [art.GOLD, (120, 220, 230), art.ROSE], (8, 40), (0.10, 0.28),
              (0, 0, W, 480))
    page = sky.convert("RGBA")

    # Two heaps of objects, the puzzle's matter, on either side.
    pile(page, rng, (170, 770), 34, (230, 190), (62, 96))
    pile(page, rng, (854, 770), 34, (230, 190), (62, 96))
    tumbling(page, rng, [(300, 520), (372, 470), (236, 452), (690, 488), (772, 446),
                         (640, 540)])

    rgb = page.convert("RGB")
    box = art.title_logo(rgb, (512, 260), 150)
    art.sparkle(rgb, (box[0] - 20, box[3] - 20), 9, art.CREAM, 1.0)

    art.gradient_text(rgb, (512, 392), "Untangle the piles. Match the treasures.",
                      art.font("DejaVuSans-Bold.ttf", 28),
                      [(0.0, art.CREAM), (1.0, (255, 220, 170))],
                      shadow=(0, 3, 4, 0.8), glow_colour=art.DEEP_TEAL, glow_radius=10,
                      glow_strength=0.6)
    art.gradient_text(rgb, (512, 748), "\u00A9 Brindlewick", art.font("DejaVuSans.ttf", 15),
                      [(0.0, (230, 220, 200)), (1.0, (200, 190, 170))], shadow=(0, 1, 2, 0.9))
    art.vignette(rgb, 0.45)
    art.save(rgb, path)


def main():
    content = sys.argv[1]
    pages = {os.path.join(content, "images", "splash", "brindlewick.jpg"): studio_page,
             os.path.join(content, "images", "splash", "title.jpg"): title_page}
    if art.up_to_date(list(pages), art.recipe_sources(__file__)):
        return
    for path, make in pages.items():
        make(path)


if __name__ == "__main__":
    main()

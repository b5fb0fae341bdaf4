"""Seeded landscapes for the game's picture puzzles and play-area
backgrounds: a sky of one of the palettes below, sun or moon, clouds, rows
of hills fading into the distance, sometimes water, and Noto emoji trees,
houses and flowers standing on the hills. One seed always gives the same
picture.
"""
import math
import random

from PIL import Image, ImageChops, ImageDraw

import art

# name: sky stops, light colour, far and near hill colours, water colour,
# things that grow on the hills, night (moon and stars).
PALETTES = {
    "dusk": ([(0.0, art.NIGHT), (0.35, art.INDIGO), (0.65, art.PLUM), (1.0, (230, 120, 90))],
             art.AMBER, (120, 70, 120), (40, 60, 70), (60, 50, 110), "🌲🌳🏡🌲🏮", False),
    "day": ([(0.0, (60, 130, 220)), (0.6, (140, 200, 245)), (1.0, (220, 240, 250))],
            (255, 250, 220), (130, 170, 200), (60, 150, 60), (60, 140, 200), "🌳🌲🌷🏠🌻🌳", False),
    "dawn": ([(0.0, (70, 80, 160)), (0.45, (220, 130, 150)), (0.8, (255, 200, 150)),
              (1.0, (255, 230, 190))], (255, 230, 170), (170, 120, 160), (70, 110, 80),
             (120, 120, 180), "🌳🌸🏡🌲🌼", False),
    "night": ([(0.0, (6, 8, 30)), (0.5, (20, 30, 80)), (1.0, (40, 70, 120))],
              (230, 240, 255), (40, 60, 100), (14, 30, 44), (20, 40, 80), "🌲🏰🌲🏠🌲", True),
    "autumn": ([(0.0, (90, 140, 200)), (0.6, (230, 200, 160)), (1.0, (250, 220, 170))],
               (255, 230, 170), (190, 130, 90), (150, 70, 30), (90, 120, 150), "🍁🌳🍂🏡🎃🌳", False),
    "snow": ([(0.0, (90, 130, 200)), (0.7, (190, 215, 240)), (1.0, (235, 245, 255))],
             (255, 255, 240), (170, 190, 220), (230, 240, 250), (120, 160, 210), "🌲⛄🏠🌲🎄", False),
    "desert": ([(0.0, (40, 100, 190)), (0.5, (250, 170, 90)), (1.0, (255, 220, 150))],
               (255, 240, 200), (210, 140, 90), (220, 160, 80), (60, 150, 170), "🌵🌴🐪🌵⛺", False),
    "sea": ([(0.0, (20, 90, 150)), (0.6, (110, 190, 220)), (1.0, (200, 235, 240))],
            (255, 250, 220), (90, 150, 170), (230, 210, 150), (20, 110, 150), "🌴⛵🏝️🌴🐚", False),
    "spring": ([(0.0, (120, 180, 240)), (0.7, (210, 235, 250)), (1.0, (250, 250, 230))],
               (255, 255, 220), (160, 200, 170), (110, 190, 80), (90, 170, 210), "🌷🌼🌳🦋🌸🏡", False),
}
NAMES = sorted(PALETTES)


def ridge(rng, w, base, amplitude, roughness):
    """Heights of a hill line, one per pixel column: a few sine swells plus
    a little noise."""
    waves = [(rng.uniform(0.5, 1.0) * amplitude / (k + 1), rng.uniform(0.002, 0.006) * (k + 1) ** 1.4,
              rng.uniform(0, 6.3)) for k in range(3)]
    heights = []
    for x in range(w + 1):
        y = base
        for a, f, p in waves:
            y -= a * math.sin(x * f + p)
        heights.append(y)
    # Smooth noise for rocky outlines on the far rows.
    jag = 0.0
    for x in range(w + 1):
        jag = jag * 0.8 + rng.uniform(-1, 1) * roughness
        heights[x] += jag
    return heights


def hill_mask(size, heights):
    w, h = size
    pts = [(x, heights[x]) for x in range(0, w + 1, 4)] + [(w, h + 2), (0, h + 2)]
    return art.polygon_mask(size, pts, scale=2)


def clouds(pic, rng, count, top, bottom, colour=(255, 255, 255), alpha=0.6):
    w, _ = pic.size
    layer = Image.new("L", pic.size, 0)
    d = ImageDraw.Draw(layer)
    for _ in range(count):
        cx, cy = rng.uniform(-50, w + 50), rng.uniform(top, bottom)
        length = rng.uniform(120, 320)
        for _ in range(7):
            px = cx + rng.uniform(-length / 2, length / 2)
            r = rng.uniform(18, 44) * (1 - abs(px - cx) / length)
            d.ellipse((px - r * 1.6, cy - r, px + r * 1.6, cy + r * 0.7), fill=255)
    art.add_light(pic, art.scaled_mask(art.blurred(layer, 8), alpha), colour)


LANDMARKS = "🏰 🎡 🗼 ⛪ 🏯 🗽 🌋 🏛️ 🕌 🎠".split()


def out_of(box, centre, r, size):
    """The centre of a disc of radius r moved the shortest way out of the box
    (x0, y0, x1, y1), staying whole in a picture of the given size; as it
    was when it does not touch the box."""
    x, y = centre
    x0, y0, x1, y1 = box
    if x + r < x0 or x - r > x1 or y + r < y0 or y - r > y1:
        return centre
    w, h = size
    ways = [(x - (x0 - r), (x0 - r, y)), ((x1 + r) - x, (x1 + r, y)),
            (y - (y0 - r), (x, y0 - r)), ((y1 + r) - y, (x, y1 + r))]
    ways = [(d, c) for d, c in ways if r <= c[0] <= w - r and r <= c[1] <= h - r]
    return min(ways)[1] if ways else centre


def landscape(size, seed, palette=None, things=True, water=None, landmark=None, clear=None):
    """An RGB landscape of the given size. The sun or moon keeps out of the
    box clear (x0, y0, x1, y1), where a title stands over the picture."""
    rng = random.Random(seed)
    w, h = size
    name = palette or rng.choice(NAMES)
    sky_stops, light, far, near, sea, flora, night = PALETTES[name]
    horizon = h * rng.uniform(0.42, 0.58)
    pic = art.vertical_gradient(size, [(p * horizon / h * 1.1, c) for p, c in sky_stops]
                                + [(1.0, sky_stops[-1][1])])
    # Sun or moon, with a wide glow.
    sx, sy = rng.uniform(0.15, 0.85) * w, rng.uniform(0.15, 0.4) * horizon + h * 0.05
    if clear:
        sx, sy = out_of(clear, (sx, sy), h * 0.06, size)
    art.glow(pic, (sx, sy), w * 0.5, light, 0.45, 1.3)
    if night:
        for _ in range(int(w * h / 2500)):
            x, y = rng.uniform(0, w), rng.uniform(0, horizon)
            pic.putpixel((int(x), int(y)), art.mix((200, 210, 255), (255, 255, 255), rng.random()))
        for _ in range(8):
            art.sparkle(pic, (rng.uniform(0, w), rng.uniform(0, horizon * 0.8)),
                        rng.uniform(3, 6), (230, 240, 255), 0.8)
        # A crescent: the full disc less one shifted aside.
        crescent = ImageChops.subtract(art.circle_mask(size, (sx, sy), h * 0.06),
                                       art.circle_mask(size, (sx + h * 0.028, sy - h * 0.012), h * 0.056))
        art.paint(pic, crescent, (246, 244, 226))
    else:
        art.paint(pic, art.circle_mask(size, (sx, sy), h * 0.05), art.mix(light, (255, 255, 255), 0.5))
        clouds(pic, rng, rng.randint(3, 7), h * 0.05, horizon * 0.8)
    use_water = water if water is not None else rng.random() < 0.35
    rows = rng.randint(3, 4)
    tops = []
    for i in range(rows):
        t = i / max(1, rows - 1)
        base = horizon + (h - horizon) * (0.05 + 0.55 * t) - h * 0.06
        amp = h * (0.12 - 0.05 * t)
        line = ridge(rng, w, base, amp, 1.2 * (1 - t))
        colour = art.mix(art.mix(far, sky_stops[-1][1], 0.35), near, t ** 0.8)
        mask = hill_mask(size, line)
        if use_water and i == rows - 1:
            break
        top = art.vertical_gradient(size, [(0.0, art.mix(colour, light, 0.25)), (1.0, art.mix(colour, (0, 0, 0), 0.25))])
        art.paint(pic, mask, top)
        # Light along the crest.
        crest = ImageChops.subtract(mask, ImageChops.offset(mask, 0, 3))
        art.add_light(pic, art.scaled_mask(crest, 0.18), light)
        # Sunlit patches and shade give the slopes some body.
        patches = Image.new("L", size, 0)
        d = ImageDraw.Draw(patches)
        for _ in range(10):
            px, py = rng.uniform(0, w), rng.uniform(base - amp, h)
            r = rng.uniform(40, 140)
            d.ellipse((px - r * 2, py - r * 0.5, px + r * 2, py + r * 0.5), fill=rng.randint(30, 70))
        patches = ImageChops.multiply(art.blurred(patches, 20), mask)
        art.add_light(pic, patches, light)
        tops.append(line)
    if use_water:
        level = horizon + (h - horizon) * 0.45
        band = Image.new("L", size, 0)
        ImageDraw.Draw(band).rectangle((0, level, w, h), fill=255)
        art.paint(pic, band, art.vertical_gradient(size, [(0.0, sea), (level / h, art.mix(sea, light, 0.3)),
                                                          (1.0, art.mix(sea, (0, 0, 0), 0.35))]))
        shimmer = Image.new("L", size, 0)
        d = ImageDraw.Draw(shimmer)
        for _ in range(60):
            y = rng.uniform(level + 4, h)
            x = sx + rng.gauss(0, w * 0.08 * (1 + (y - level) / h))
            d.line((x - rng.uniform(8, 30), y, x + rng.uniform(8, 30), y), fill=160, width=2)
        art.add_light(pic, art.blurred(shimmer, 1), light)
        tops.append([level] * (w + 1))
    if things and tops:
        pic = pic.convert("RGBA")
        items = []
        for row, line in enumerate(tops[1:], 1):
            t = row / max(1, len(tops) - 1)
            for _ in range(rng.randint(2, 5)):
                x = rng.uniform(0.03, 0.97) * w
                char = rng.choice(list(_glyphs(flora)))
                if use_water and row == len(tops) - 1 and char not in "⛵":
                    continue
                sz = int(h * (0.07 + 0.1 * t) * rng.uniform(0.8, 1.2))
                items.append((line[int(x)], x, char, sz))
        # Now and then one big landmark on the middle row.
        if landmark or (landmark is None and rng.random() < 0.4):
            line = tops[len(tops) // 2]
            x = rng.uniform(0.2, 0.8) * w
            items.append((line[int(x)] + 1, x, landmark or rng.choice(LANDMARKS), int(h * 0.22)))
        items.sort()
        for y, x, char, sz in items:
            sprite = art.emoji(char, sz)
            sprite = art.drop_shadowed(sprite, (2, 3), 3, 0.35)
            pad = (sprite.size[0] - sz) // 2
            pic.alpha_composite(sprite, (int(x - sprite.size[0] / 2), int(y - sz * 0.9 - pad)))
        pic = pic.convert("RGB")
    return pic


def _glyphs(text):
    """Emoji of a palette string, keeping variation selectors with their base."""
    out, current = [], ""
    for ch in text:
        if ch in "\ufe0f\u200d" and current:
            current += ch
            continue
        if current:
            out.append(current)
        current = ch
    if current:
        out.append(current)
    return out

"""Game-piece drawing shared by the recipes of the game screens: glossy
plates, tiles, balls, discs, outlined lettering and small line icons, all in
the twilight-and-gold palette of art.py.

Every function returns a new RGBA picture (or draws onto one it is given);
shapes are anti-aliased through art's masks.
"""
import colorsys
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import art

# Twelve clear piece colours, told apart by hue and by lightness, in the
# order games hand them out (red, blue, green, yellow, ...).
PIECE_COLOURS = [
    (226, 52, 60), (40, 110, 230), (46, 170, 70), (250, 200, 40), (150, 70, 200),
    (250, 130, 30), (30, 190, 200), (236, 90, 170), (130, 80, 40), (150, 210, 50),
    (90, 90, 110), (240, 240, 236),
]


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255))


def shade(colour, k):
    """Lighter (k > 0, towards white) or darker (k < 0, towards black)."""
    return art.mix(colour, (255, 255, 255), k) if k > 0 else art.mix(colour, (0, 0, 0), -k)


def blank(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def soft_shadow(pic, mask, offset=(0, 3), blur=3, opacity=0.55):
    shifted = Image.new("L", pic.size, 0)
    shifted.paste(mask, offset)
    art.layer(pic, art.scaled_mask(art.blurred(shifted, blur), opacity), (0, 0, 0))


def ring_of(mask, width):
    """The outer band of a shape: the mask less the mask shrunk by width."""
    inner = mask.filter(ImageFilter.MinFilter(width * 2 + 1))
    return ImageChops.subtract(mask, inner)


def glossy(pic, mask, colour, rim=None, rim_width=2, gloss=0.35, box=None):
    """Fills a shape with a lit-from-above ramp of colour, a rim and a
    highlight over its upper half. box: the shape's bounds (for the ramp)."""
    box = box or mask.getbbox()
    if box is None:
        return
    x0, y0, x1, y1 = box
    ramp = Image.new("RGB", pic.size, shade(colour, -0.45))
    ramp.paste(art.vertical_gradient((pic.size[0], max(1, y1 - y0)), [
        (0.0, shade(colour, 0.45)), (0.45, colour), (1.0, shade(colour, -0.4))]), (0, y0))
    art.layer(pic, mask, ramp)
    if rim is not None:
        art.layer(pic, ring_of(mask, rim_width), rim)
    if gloss:
        top = Image.new("L", pic.size, 0)
        h = (y1 - y0)
        ImageDraw.Draw(top).ellipse((x0 + (x1 - x0) * 0.12, y0 + h * 0.04,
                                     x1 - (x1 - x0) * 0.12, y0 + h * 0.52), fill=255)
        top = ImageChops.multiply(art.blurred(top, max(1, h / 14)), mask)
        art.layer(pic, art.scaled_mask(top, gloss), (255, 255, 255))


def rounded_plate(size, colour, radius=None, rim=art.GOLD, margin=4, shadow=True,
                  rim_width=3, gloss=0.3):
    """A rounded-rectangle plate filling the picture less a margin."""
    pic = blank(size)
    w, h = size
    box = (margin, margin, w - margin, h - margin - (2 if shadow else 0))
    r = radius if radius is not None else min(w, h) / 5
    mask = art.rounded_rect_mask(size, box, r)
    if shadow:
        soft_shadow(pic, mask, (0, 2), 2, 0.5)
    glossy(pic, mask, colour, rim, rim_width, gloss, box=[int(v) for v in box])
    return pic


def disc(size, colour, rim=None, rim_width=2, gloss=0.45, margin=2, shadow=True, shine=True):
    """A shaded ball or round button filling a square picture."""
    pic = blank((size, size))
    c = size / 2
    r = size / 2 - margin - (1 if shadow else 0)
    mask = art.circle_mask(pic.size, (c, c - (1 if shadow else 0)), r)
    if shadow:
        soft_shadow(pic, mask, (0, max(1, size // 30)), max(1, size / 30), 0.5)
    body = Image.new("RGB", pic.size)
    # A sphere: light from the upper left, a darker rim.
    cx, cy = c - r * 0.35, c - r * 0.4
    px = body.load()
    dark, light = shade(colour, -0.55), shade(colour, 0.35)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - cx, y - cy) / (r * 1.55)
            t = min(1.0, d)
            px[x, y] = art.ramp([(0.0, light), (0.35, colour), (1.0, dark)], t)
    art.layer(pic, mask, body)
    if rim is not None:
        art.layer(pic, ring_of(mask, rim_width), rim)
    if shine:
        spot = art.circle_mask(pic.size, (c - r * 0.38, c - r * 0.45), r * 0.28)
        art.layer(pic, art.scaled_mask(art.blurred(spot, max(1, r / 8)), gloss + 0.3),
                  (255, 255, 255))
    return pic


def outlined_text(pic, xy, text, fnt, fill, outline=(40, 16, 36), width=3, anchor="mm",
                  glow=None, glow_radius=6, shadow=True):
    """Lettering with a dark outline, an optional glow and a drop shadow;
    fill is a colour or a list of ramp stops (top to bottom)."""
    mask = art.text_mask(pic.size, xy, text, fnt, anchor)
    box = mask.getbbox()
    if box is None:
        return None
    ring = art.text_mask(pic.size, xy, text, fnt, anchor, stroke=width)
    if glow is not None:
        art.layer(pic, art.scaled_mask(art.blurred(ring, glow_radius), 1.2), glow)
    if shadow:
        soft_shadow(pic, ring, (0, max(1, width)), max(1, width / 1.5), 0.6)
    art.layer(pic, ring, outline)
    if isinstance(fill, list):
        ramp = Image.new("RGB", pic.size, fill[-1][1])
        ramp.paste(art.vertical_gradient((pic.size[0], box[3] - box[1]), fill), (0, box[1]))
        art.layer(pic, mask, ramp)
    else:
        art.layer(pic, mask, fill)
    return box


GOLD_LETTERS = [(0.0, art.CREAM), (0.45, art.GOLD), (1.0, art.AMBER)]


def star_points(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def emboss(pic, mask, base, depth=1):
    """A stamped shape: dark on its lower right edge, light on its upper left."""
    hi = Image.new("L", pic.size, 0)
    hi.paste(mask, (-depth, -depth))
    lo = Image.new("L", pic.size, 0)
    lo.paste(mask, (depth, depth))
    art.layer(pic, art.scaled_mask(lo, 0.8), shade(base, -0.5))
    art.layer(pic, art.scaled_mask(hi, 0.8), shade(base, 0.6))
    art.layer(pic, mask, base)


def silhouette(sprite, colour, alpha=1.0):
    """The shape of a sprite in one colour."""
    out = Image.new("RGBA", sprite.size, tuple(colour) + (255,))
    out.putalpha(art.scaled_mask(sprite.getchannel("A"), alpha))
    return out


def pasted(pic, sprite, centre):
    pic.alpha_composite(sprite, (int(round(centre[0] - sprite.size[0] / 2)),
                                 int(round(centre[1] - sprite.size[1] / 2))))


def grid(frames, columns):
    """Frames of one size in rows of columns, left to right, top to bottom."""
    fw, fh = frames[0].size
    rows = (len(frames) + columns - 1) // columns
    sheet = blank((fw * columns, fh * rows))
    for i, frame in enumerate(frames):
        sheet.paste(frame, ((i % columns) * fw, (i // columns) * fh))
    return sheet


def banner(size, text, size_px, fill=None, glow=art.AMBER, outline=(50, 18, 40), width=6,
           font_name="DejaVuSans-Bold.ttf"):
    """A word in big outlined, glowing letters on transparency, shrunk to fit."""
    pic = blank(size)
    fnt = art.font(font_name, size_px)
    while size_px > 10:
        box = art.text_mask(size, (size[0] / 2, size[1] / 2), text, fnt, stroke=width).getbbox()
        if box and box[0] > 8 and box[2] < size[0] - 8 and box[1] > 4 and box[3] < size[1] - 4:
            break
        size_px -= 4
        fnt = art.font(font_name, size_px)
    outlined_text(pic, (size[0] / 2, size[1] / 2), text, fnt, fill or GOLD_LETTERS, outline, width,
                  glow=glow, glow_radius=max(4, width * 2))
    return pic


def panel(size, colour=(40, 24, 70), alpha=235, radius=18, rim=art.GOLD, rim_width=3, margin=3):
    """A dark rounded panel with a golden rim, lit a little from above."""
    pic = blank(size)
    w, h = size
    box = (margin, margin, w - margin, h - margin - 3)
    mask = art.rounded_rect_mask(size, box, radius)
    soft_shadow(pic, mask, (0, 3), 3, 0.5)
    body = art.vertical_gradient(size, [(0.0, shade(colour, 0.18)), (0.5, colour), (1.0, shade(colour, -0.3))])
    art.layer(pic, art.scaled_mask(mask, alpha / 255), body)
    if rim:
        art.layer(pic, ring_of(mask, rim_width), rim)
        inner = art.rounded_rect_mask(size, (box[0] + rim_width + 2, box[1] + rim_width + 2,
                                             box[2] - rim_width - 2, box[3] - rim_width - 2),
                                      max(2, radius - rim_width - 2))
        art.layer(pic, art.scaled_mask(ring_of(inner, 1), 0.35), shade(rim, 0.5))
    return pic


def status_light(k):
    """A lamp in its socket, 40x40: 0 off, then green, yellow, orange, red."""
    colours = [None, (70, 220, 90), (250, 220, 60), (250, 150, 40), (240, 60, 60)]
    pic = blank((40, 40))
    art.layer(pic, art.circle_mask((40, 40), (20, 20), 17), (30, 30, 40))
    art.layer(pic, art.circle_mask((40, 40), (20, 20), 17, width=2), (150, 130, 90))
    if colours[k] is None:
        glass = disc(28, (60, 64, 80), gloss=0.2, shadow=False)
    else:
        halo = art.circle_mask((40, 40), (20, 20), 18)
        art.layer(pic, art.scaled_mask(art.blurred(halo, 3), 0.7), colours[k])
        glass = disc(28, colours[k], gloss=0.5, shadow=False)
    pasted(pic, glass, (20, 20))
    return pic


# The game's button looks, by frame: normal, pressed, pointer over it, disabled.
BUTTON_KINDS = ("normal", "pressed", "hover", "disabled")
TEAL_FACES = {"normal": (40, 130, 150), "pressed": (24, 90, 110), "hover": (70, 175, 195),
              "disabled": (110, 116, 122)}
ROSE_FACES = {"normal": (200, 60, 110), "pressed": (150, 40, 80), "hover": (236, 90, 140),
              "disabled": (120, 120, 120)}


def button_ink(kind):
    return art.CREAM if kind != "disabled" else (210, 210, 210)


def button_face(pic, mask, kind, faces=TEAL_FACES, rim_width=2, gloss=0.35):
    """One frame of a button: a golden halo under the pointer, a shadow, the
    lit face and its rim (grey when disabled)."""
    if kind == "hover":
        art.layer(pic, art.scaled_mask(art.blurred(mask, 4), 0.9), art.GOLD)
    soft_shadow(pic, mask, (0, 2), 2, 0.55)
    glossy(pic, mask, faces[kind], art.GOLD if kind != "disabled" else (170, 170, 160), rim_width, gloss)


def pill_button(size, label, kind, faces=TEAL_FACES, px=None):
    """A rounded button with a word on it."""
    w, h = size
    pic = blank(size)
    dy = 1 if kind == "pressed" else 0
    mask = art.rounded_rect_mask(size, (4, 3 + dy, w - 4, h - 5 + dy), (h - 8) / 2)
    button_face(pic, mask, kind, faces, 2, 0.3)
    outlined_text(pic, (w / 2, h / 2 - 1 + dy), label, art.font("DejaVuSans-Bold.ttf", px or int(h * 0.45)),
                  button_ink(kind), (10, 40, 50), 2, shadow=False)
    return pic


def button_sheet(make):
    """The four frames of a button side by side; make(kind) draws one."""
    return art.strip([make(kind) for kind in BUTTON_KINDS])

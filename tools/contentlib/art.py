"""Drawing helpers shared by the picture recipes under tools/content/.

Everything is plain Pillow so the recipes run on a stock Debian machine.
Shapes are drawn at a larger scale and reduced for smooth edges; every
random choice comes from a seeded generator so a rebuild gives the same
pixels.
"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# The palette the whole opening shares: a twilight sky warming into amber.
NIGHT = (16, 12, 38)
INDIGO = (38, 26, 84)
PLUM = (78, 34, 92)
ROSE = (168, 72, 112)
AMBER = (236, 150, 64)
GOLD = (255, 206, 102)
CREAM = (255, 244, 214)
TEAL = (22, 96, 118)
DEEP_TEAL = (10, 44, 66)


def font(name, size):
    return ImageFont.truetype(os.path.join(DEJAVU, name), size)


def up_to_date(outputs, sources):
    """True when every output exists and is newer than every source."""
    try:
        oldest = min(os.path.getmtime(p) for p in outputs)
    except OSError:
        return False
    return all(os.path.getmtime(s) < oldest for s in sources)


def recipe_sources(recipe_file):
    """The recipe itself and this helper module: a change to either rebuilds."""
    return [os.path.abspath(recipe_file), os.path.abspath(__file__)]


def save(image, path, quiet=False, **options):
    """Saves a picture and drops the game's scrambled copy of the old one.

    The game keeps a scrambled copy beside each picture it loads (the path
    with "e" appended) and prefers it afterwards, so a stale copy would hide
    the new picture.
    """
    os.makedirs(os.path.dirname(path), exist_ok=True)
    stale = path + "e"
    if os.path.exists(stale):
        os.remove(stale)
    if path.endswith(".jpg"):
        image.convert("RGB").save(path, quality=92, optimize=True)
    else:
        if image.mode == "RGBA":
            clear_corner(image)
        image.save(path, optimize=True, **options)
    if not quiet:
        print("made " + path)


def make_pictures(folder, pictures, recipe_file):
    """Draws and saves the pictures of one folder, {file name: function that
    draws it}, unless every one of them is newer than its recipe."""
    paths = [os.path.join(folder, name) for name in pictures]
    if up_to_date(paths, recipe_sources(recipe_file)):
        return
    for name, make in pictures.items():
        save(make(), os.path.join(folder, name))


def strip(frames):
    """Frames of one size side by side, left to right: a sprite sheet."""
    fw, fh = frames[0].size
    sheet = Image.new("RGBA", (fw * len(frames), fh), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        sheet.paste(frame, (i * fw, 0))
    return sheet


def clear_corner(image):
    """A fully transparent top-left pixel: the game takes that pixel as the
    colour key when a picture is shown with colour-key transparency."""
    image.putpixel((0, 0), (0, 0, 0, 0))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def ramp(stops, t):
    """Colour at t (0..1) along a list of (position, colour) stops."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def vertical_gradient(size, stops):
    w, h = size
    strip = Image.new("RGB", (1, h))
    for y in range(h):
        strip.putpixel((0, y), ramp(stops, y / max(1, h - 1)))
    return strip.resize((w, h), Image.NEAREST)


def horizontal_gradient(size, stops):
    w, h = size
    strip = Image.new("RGB", (w, 1))
    for x in range(w):
        strip.putpixel((x, 0), ramp(stops, x / max(1, w - 1)))
    return strip.resize((w, h), Image.NEAREST)


def radial_mask(size, centre, radius, falloff=1.0):
    """L mask: 255 at the centre fading to 0 at radius (elliptic when
    radius is a pair)."""
    rx, ry = radius if isinstance(radius, tuple) else (radius, radius)
    base = Image.radial_gradient("L")  # 256x256, 0 in the middle, 255 at r=128
    lut = []
    for v in range(256):
        r = v / 128.0
        k = max(0.0, 1.0 - r) ** falloff if r < 1.0 else 0.0
        lut.append(int(round(255 * k)))
    base = base.point(lut)
    blob = base.resize((max(1, int(rx * 2)), max(1, int(ry * 2))), Image.BICUBIC)
    mask = Image.new("L", size, 0)
    mask.paste(blob, (int(centre[0] - rx), int(centre[1] - ry)))
    return mask


def glow(canvas, centre, radius, colour, strength=1.0, falloff=1.6):
    """Adds a soft light to an RGB or RGBA canvas (screen-like blend)."""
    mask = radial_mask(canvas.size, centre, radius, falloff)
    if strength != 1.0:
        mask = mask.point(lambda v: min(255, int(v * strength)))
    add_light(canvas, mask, colour)


def add_light(canvas, mask, colour):
    if canvas.mode == "RGBA":
        # Light on a picture with its own alpha: lay it on as a soft colour.
        layer(canvas, mask, colour)
        return
    light = Image.new("RGB", canvas.size, colour)
    lit = ImageChops.screen(canvas.convert("RGB"), light)
    canvas.paste(Image.composite(lit, canvas, mask))


def paint(canvas, mask, colour_or_image):
    """Lays a colour (or a picture of the canvas's size) through a mask;
    on a picture with alpha the colour is composited over what is there."""
    if canvas.mode == "RGBA":
        layer(canvas, mask, colour_or_image)
        return
    if isinstance(colour_or_image, Image.Image):
        top = colour_or_image.convert(canvas.mode)
    else:
        top = Image.new(canvas.mode, canvas.size, colour_or_image)
    canvas.paste(top, (0, 0), mask)


def layer(picture, mask, colour_or_image):
    """Composites a colour (or a picture of the same size) through a mask onto
    an RGBA picture, keeping what lies under the mask's soft edges."""
    if isinstance(colour_or_image, Image.Image):
        top = colour_or_image.convert("RGBA")
    else:
        top = Image.new("RGBA", picture.size, tuple(colour_or_image) + (255,))
    top.putalpha(mask)
    picture.alpha_composite(top)


def smooth_mask(size, draw_fn, scale=4):
    """Draws a shape with draw_fn(draw, scale) at a larger scale and reduces
    it, for anti-aliased edges."""
    big = Image.new("L", (size[0] * scale, size[1] * scale), 0)
    draw_fn(ImageDraw.Draw(big), scale)
    return big.resize(size, Image.LANCZOS)


def text_mask(size, xy, text, fnt, anchor="mm", spacing=0, stroke=0):
    """L mask of a text; spacing adds pixels between letters."""
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)
    if spacing == 0:
        d.text(xy, text, font=fnt, fill=255, anchor=anchor, stroke_width=stroke,
               stroke_fill=255)
        return mask
    widths = [d.textlength(ch, font=fnt) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = xy[0] - total / 2 if anchor[0] == "m" else xy[0]
    for ch, w in zip(text, widths):
        d.text((x, xy[1]), ch, font=fnt, fill=255, anchor="l" + anchor[1],
               stroke_width=stroke, stroke_fill=255)
        x += w + spacing
    return mask


def blurred(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def scaled_mask(mask, factor):
    return mask.point(lambda v: min(255, int(v * factor)))


def shadow_under(canvas, mask, offset, blur, opacity, colour=(0, 0, 0)):
    shifted = Image.new("L", mask.size, 0)
    shifted.paste(mask, offset)
    paint(canvas, scaled_mask(blurred(shifted, blur), opacity), colour)


def bokeh(canvas, rng, count, colours, radius_range, alpha_range, area=None):
    """Out-of-focus lights: soft discs with a brighter rim."""
    w, h = canvas.size
    x0, y0, x1, y1 = area or (0, 0, w, h)
    for _ in range(count):
        r = rng.uniform(*radius_range)
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        colour = rng.choice(colours)
        a = rng.uniform(*alpha_range)
        disc = Image.new("L", canvas.size, 0)
        d = ImageDraw.Draw(disc)
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=int(160 * a))
        d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=int(255 * a),
                  width=max(1, int(r / 8)))
        add_light(canvas, blurred(disc, max(1.0, r / 10)), colour)


def sparkle(canvas, centre, size, colour, alpha=1.0):
    """A four-pointed twinkle with a small halo."""
    cx, cy = centre

    def draw(d, s):
        x, y, r, t = cx * s, cy * s, size * s, max(1.0, size * s / 7)
        d.polygon([(x, y - r), (x + t, y - t), (x + r, y), (x + t, y + t),
                   (x, y + r), (x - t, y + t), (x - r, y), (x - t, y - t)], fill=255)

    star = smooth_mask(canvas.size, draw, 2)
    glow(canvas, centre, size * 0.9, colour, 0.7 * alpha)
    add_light(canvas, scaled_mask(star, alpha), colour)


def vignette(canvas, strength=0.55):
    w, h = canvas.size
    mask = radial_mask((w, h), (w / 2, h / 2), (w * 0.78, h * 0.82), 1.0)
    dark = ImageChops.invert(mask).point(lambda v: int(v * strength))
    paint(canvas, dark, (0, 0, 0))


_emoji_font = None


def emoji_glyph(char):
    """A colour emoji as the font draws it (its 109-px strike), cropped to
    what it covers."""
    global _emoji_font
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, 109)
    im = Image.new("RGBA", (200, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((100, 80), char, font=_emoji_font, embedded_color=True, anchor="mm")
    box = im.getbbox()
    # A sequence the font cannot join comes out as two glyphs side by side.
    if box is None or box[2] - box[0] > 150:
        sys.exit("emoji %r did not render as one picture" % char)
    return im.crop(box)


def emoji_centred(char, side=128, most=124):
    """A colour emoji at its own size centred on a side x side transparent
    square; only a glyph wider or taller than most pixels is reduced."""
    im = emoji_glyph(char)
    w, h = im.size
    if max(w, h) > most:
        k = most / max(w, h)
        im = im.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)
        w, h = im.size
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.alpha_composite(im, ((side - w) // 2, (side - h) // 2))
    return square


def emoji(char, size):
    """One colour emoji picture (RGBA) scaled to size x size pixels."""
    im = emoji_glyph(char)
    side = max(im.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(im, ((side - im.size[0]) // 2, (side - im.size[1]) // 2))
    return square.resize((size, size), Image.LANCZOS)


def drop_shadowed(sprite, offset=(4, 6), blur=5, opacity=0.55):
    """The sprite on a larger transparent picture with a soft shadow under it."""
    pad = blur * 3 + max(abs(offset[0]), abs(offset[1]))
    w, h = sprite.size
    out = Image.new("RGBA", (w + pad * 2, h + pad * 2), (0, 0, 0, 0))
    shadow = Image.new("L", out.size, 0)
    shadow.paste(sprite.getchannel("A"), (pad + offset[0], pad + offset[1]))
    shadow = scaled_mask(blurred(shadow, blur), opacity)
    out.putalpha(shadow)
    out = Image.composite(Image.new("RGBA", out.size, (0, 0, 0, 255)), out, shadow)
    out.putalpha(shadow)
    out.alpha_composite(sprite, (pad, pad))
    return out


def gradient_text(canvas, xy, text, fnt, stops, anchor="mm", outline=None,
                  outline_width=0, glow_colour=None, glow_radius=0, glow_strength=1.0,
                  shadow=None, spacing=0):
    """Text filled with a vertical colour ramp, with optional outline, glow and
    drop shadow. Returns the text's bounding box."""
    mask = text_mask(canvas.size, xy, text, fnt, anchor, spacing)
    box = mask.getbbox()
    if box is None:
        return None
    if glow_colour is not None:
        halo = text_mask(canvas.size, xy, text, fnt, anchor, spacing,
                         stroke=max(2, glow_radius // 3))
        add_light(canvas, scaled_mask(blurred(halo, glow_radius), glow_strength), glow_colour)
    if shadow is not None:
        dx, dy, blur, opacity = shadow
        shadow_under(canvas, text_mask(canvas.size, xy, text, fnt, anchor, spacing,
                                       stroke=outline_width), (dx, dy), blur, opacity)
    if outline is not None and outline_width > 0:
        ring = text_mask(canvas.size, xy, text, fnt, anchor, spacing, stroke=outline_width)
        paint(canvas, ring, outline)
    fill = Image.new("RGB", canvas.size, stops[0][1])
    top, bottom = box[1], box[3]
    fill.paste(vertical_gradient((canvas.size[0], bottom - top), stops), (0, top))
    paint(canvas, mask, fill)
    return box


def rounded_rect_mask(size, box, radius, scale=4):
    def draw(d, s):
        d.rounded_rectangle([v * s for v in box], radius=radius * s, fill=255)
    return smooth_mask(size, draw, scale)


def circle_mask(size, centre, radius, scale=4, width=0):
    cx, cy = centre

    def draw(d, s):
        box = ((cx - radius) * s, (cy - radius) * s, (cx + radius) * s, (cy + radius) * s)
        if width:
            d.ellipse(box, outline=255, width=int(width * s))
        else:
            d.ellipse(box, fill=255)
    return smooth_mask(size, draw, scale)


def polygon_mask(size, points, scale=4):
    def draw(d, s):
        d.polygon([(x * s, y * s) for x, y in points], fill=255)
    return smooth_mask(size, draw, scale)


def flame_points(cx, base_y, height, width, steps=90):
    """A candle flame: round at the bottom, drawn up to a slightly leaning tip."""
    pts = []
    for i in range(steps + 1):
        t = i / steps * 2 * math.pi
        # A teardrop: the bottom half a circle, the top narrowing to a point.
        s = math.sin(t)
        c = math.cos(t)
        y = -c  # 1 at the bottom, -1 at the top
        shape = (1 - y) / 2  # 0 at the bottom .. 1 at the top
        x = s * (1 - shape ** 1.6) ** 0.9
        lean = 0.10 * shape ** 2
        pts.append((cx + (x + lean) * width / 2,
                    base_y - height / 2 + y * height / 2 - (0.0 if y > 0 else 0.0)))
    return pts


def title_logo(canvas, centre, size):
    """The game's name: "Tanglor" in glowing gold with the 3 on a round gem.
    size is the height of the letters in pixels (150 on the title page).
    Returns the bounding box of the word."""
    k = size / 150.0
    cx, cy = centre
    word_x = cx - 60 * k
    box = gradient_text(canvas, (word_x, cy), "Tanglor", font("DejaVuSerif-Bold.ttf", size),
                        [(0.0, CREAM), (0.45, GOLD), (0.75, AMBER), (1.0, (200, 90, 40))],
                        outline=(50, 18, 40), outline_width=max(2, int(6 * k)),
                        glow_colour=AMBER, glow_radius=max(4, int(24 * k)),
                        glow_strength=0.9, shadow=(0, int(10 * k), max(2, int(10 * k)), 0.7))
    gx, gy, gr = box[2] + 82 * k, cy - 24 * k, 66 * k
    glow(canvas, (gx, gy), 120 * k, ROSE, 0.8, 1.4)
    gem = circle_mask(canvas.size, (gx, gy), gr)
    shadow_under(canvas, gem, (0, int(10 * k)), max(2, int(10 * k)), 0.7)
    w, h = canvas.size
    paint(canvas, gem, _band((w, h), gy - gr, 2 * gr, [
        (0.0, (255, 150, 190)), (0.25, (230, 70, 120)), (0.40, (150, 30, 80)),
        (1.0, (90, 20, 60))]))
    paint(canvas, circle_mask(canvas.size, (gx, gy), gr, width=max(2, 5 * k)), GOLD)
    shine = blurred(circle_mask(canvas.size, (gx - 18 * k, gy - 26 * k), 26 * k), 8 * k)
    add_light(canvas, scaled_mask(shine, 0.8), (255, 230, 240))
    gradient_text(canvas, (gx + 2 * k, gy + 4 * k), "3", font("DejaVuSerif-Bold.ttf", int(104 * k)),
                  [(0.0, (255, 255, 255)), (1.0, GOLD)], outline=(70, 10, 40),
                  outline_width=max(2, int(4 * k)), shadow=(0, int(5 * k), max(2, int(5 * k)), 0.6))
    for (x, y, s) in [(box[0] + 30 * k, box[1] - 10 * k, 16 * k), (gx + 58 * k, gy - 60 * k, 12 * k),
                      (box[2] - 80 * k, box[3] + 6 * k, 10 * k)]:
        if 0 < x < w and 0 < y < h:
            sparkle(canvas, (x, y), s, CREAM, 1.0)
    return box


def _band(size, top, height, stops):
    """A canvas-sized picture with a vertical ramp laid over rows top..top+height."""
    pic = Image.new("RGB", size, stops[0][1])
    pic.paste(vertical_gradient((size[0], max(1, int(height))), stops), (0, int(top)))
    return pic

#!/usr/bin/python3
# After: 50-catalogue.py 51-shared-pieces.py
"""The game's own opening and the level chooser:

  branding/Splash1.jpg, branding/Splash2.jpg  1024x768 studio splash pages
      (1: the gloams presenting, 2: the title over the heaps of treasures)
  images/interface/Logo1..Logo4.png  220x130 studio logos that scatter when
      the menu opens (candle badge, "Brindlewick", the gem 3, "Games"); the
      farewell shows them at (345, 184), (509, 184), (301, 349) and
      (460, 384): the game's name reaches down to row 90 of its picture
      and the "GAMES" plate starts at row 64 of its own, 35 px lower, so
      that the plate stands below and right of the name, clear of it
  images/interface/Black.png         1024x768 black veil
  images/interface/ChooseLevel/panel.png   480x380 chooser panel: five
      style rows (button centres (229 + 51c, 48 + 51r), names at x 92)
  images/interface/ChooseLevel/button1..5.png  192x48: 4 frames of 48x48
      (normal, pressed, hover, disabled), the level number 1-5
  images/interface/ChooseLevel/lights.png  72x12: 6 frames of 12x12: off
      (clear), available, two flicker looks, started, solved

Usage: 55-branding.py CONTENT_DIR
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
from PIL import Image, ImageDraw  # noqa: E402

W, H = 1024, 768


def gloam_sprite(content, k, size):
    path = os.path.join(content, "images", "interface", "MainMenu", "BigGloam", "Gloam_%d.png" % k)
    badge = os.path.join(content, "images", "interface", "MainMenu", "BigGloam", "S%d.png" % k)
    pic = Image.open(path).convert("RGBA")
    pic.alpha_composite(Image.open(badge).convert("RGBA").crop((50, 0, 100, 50)), (50, 50))
    return pic.resize((size, size), Image.LANCZOS)


def splash_presents(content):
    rng = random.Random(2401)
    pic = scenes.landscape((W, H), 2401, "dusk", things=False, water=False).convert("RGBA")
    art.glow(pic, (512, 300), (520, 300), art.AMBER, 0.35, 1.4)
    # A row of gloams on the hill, the middle one holding up the studio's name.
    places = [(170, 600, 150), (330, 630, 170), (512, 610, 200), (694, 630, 170), (854, 600, 150)]
    for i, (x, y, s) in enumerate(places):
        sprite = art.drop_shadowed(gloam_sprite(content, [1, 7, 3, 10, 12][i], s), (4, 8), 6, 0.5)
        ui.pasted(pic, sprite, (x, y))
    rgb = pic.convert("RGB")
    art.gradient_text(rgb, (512, 250), "Brindlewick", art.font("DejaVuSerif-Bold.ttf", 96),
                      [(0.0, art.CREAM), (0.55, art.GOLD), (1.0, (226, 128, 52))],
                      outline=(58, 24, 46), outline_width=3, glow_colour=art.AMBER, glow_radius=18,
                      glow_strength=0.8, shadow=(0, 6, 8, 0.6))
    art.gradient_text(rgb, (512, 345), "proudly presents", art.font("DejaVuSans.ttf", 34),
                      [(0.0, art.CREAM), (1.0, (255, 220, 170))], shadow=(0, 3, 4, 0.8), spacing=4)
    for _ in range(14):
        art.sparkle(rgb, (rng.uniform(60, 964), rng.uniform(40, 440)), rng.uniform(4, 9), art.CREAM, 0.8)
    art.vignette(rgb, 0.45)
    return rgb


def splash_title(content):
    rng = random.Random(2402)
    pic = scenes.landscape((W, H), 2402, "night", things=False, water=False).convert("RGBA")
    folder = os.path.join(content, "images", "objects", "good")
    # Heaps of catalogue objects along the bottom, bigger in front.
    items = []
    for _ in range(70):
        x = rng.uniform(-20, W + 20)
        y = H - rng.uniform(0, 1) ** 1.5 * 230
        items.append((y, x, rng.randint(1, 160), rng.uniform(54, 92), rng.uniform(-30, 30)))
    for y, x, k, s, turn in sorted(items):
        sprite = Image.open(os.path.join(folder, "i%d.png" % k)).convert("RGBA")
        sprite = sprite.resize((int(s), int(s)), Image.LANCZOS).rotate(turn, Image.BICUBIC, expand=True)
        ui.pasted(pic, art.drop_shadowed(sprite, (3, 6), 4, 0.5), (x, y))
    ui.pasted(pic, art.drop_shadowed(gloam_sprite(content, 5, 180), (4, 8), 6, 0.5), (860, 470))
    ui.pasted(pic, art.drop_shadowed(gloam_sprite(content, 11, 150), (4, 8), 6, 0.5), (160, 490))
    rgb = pic.convert("RGB")
    art.title_logo(rgb, (512, 250), 150)
    art.gradient_text(rgb, (512, 385), "Find the pairs. Untangle the heaps.",
                      art.font("DejaVuSans-Bold.ttf", 30), [(0.0, art.CREAM), (1.0, (255, 220, 170))],
                      shadow=(0, 3, 4, 0.8), glow_colour=art.DEEP_TEAL, glow_radius=10, glow_strength=0.6)
    art.vignette(rgb, 0.4)
    return rgb


def logo(k):
    # Each drawing and its glow stay inside the picture: the logos stand on
    # the dark veil of the opening, where a cut edge would show.
    w, h = 220, 130
    pic = ui.blank((w, h))
    if k == 1:
        # The candle badge of the studio.
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((w, h), (110, 65), 47), 6), 0.7), art.AMBER)
        art.layer(pic, art.circle_mask((w, h), (110, 65), 44), art.vertical_gradient((w, h), [
            (0.0, art.NIGHT), (0.5, (70, 30, 72)), (1.0, art.NIGHT)]))
        art.layer(pic, art.circle_mask((w, h), (110, 65), 44, width=4), art.GOLD)
        art.layer(pic, art.rounded_rect_mask((w, h), (102, 71, 118, 97), 3), (250, 226, 200))
        flame = art.polygon_mask((w, h), art.flame_points(110, 69, 40, 19))
        art.layer(pic, art.scaled_mask(art.blurred(flame, 5), 1.0), art.AMBER)
        art.layer(pic, flame, art.vertical_gradient((w, h), [(0.0, (255, 130, 40)), (0.5, art.GOLD),
                                                             (1.0, art.CREAM)]))
    elif k == 2:
        ui.outlined_text(pic, (110, 65), "Brindlewick", art.font("DejaVuSerif-Bold.ttf", 27),
                         ui.GOLD_LETTERS, glow=art.AMBER)
    elif k == 3:
        mask_pic = ui.blank((w * 2, h * 2))
        art.title_logo(mask_pic, (222, 140), 56)
        return mask_pic.resize((w, h), Image.LANCZOS)
    else:
        plate = ui.rounded_plate((172, 54), art.PLUM, 24)
        ui.pasted(pic, plate, (112, 93))
        ui.outlined_text(pic, (112, 91), "GAMES", art.font("DejaVuSans-Bold.ttf", 28), ui.GOLD_LETTERS,
                         width=2)
    return pic


def black():
    return Image.new("RGB", (W, H), (0, 0, 0))


def chooser_panel():
    pic = ui.panel((480, 380), (36, 22, 64), 245, 20)
    rows = Image.new("L", pic.size, 0)
    d = ImageDraw.Draw(rows)
    for r in range(5):
        y = 48 + 51 * r
        d.rounded_rectangle((20, y - 23, 460, y + 23), radius=12, fill=40 if r % 2 == 0 else 22)
    art.layer(pic, rows, (255, 240, 210))
    d2 = Image.new("L", pic.size, 0)
    ImageDraw.Draw(d2).line((40, 318, 440, 318), fill=120, width=2)
    art.layer(pic, d2, art.GOLD)
    return pic


# The chooser lays each button's four lights in a slanting row across its
# lower half (centred 17 left and 2 down, 8 left and 8 down, 2 right and 2
# down, 12 right and 4 up of the button's centre): the number stands above
# them, in the upper left of the face, and the lamps sit low in their cells.
LEVEL_NUMBER_AT = (21, 13)
LAMP_DROP = 2


def level_button(label, kind):
    size = 48
    pic = ui.blank((size, size))
    down = 1 if kind == "pressed" else 0
    ui.button_face(pic, art.circle_mask(pic.size, (size / 2, size / 2 - 1 + down), 20), kind)
    ui.outlined_text(pic, (LEVEL_NUMBER_AT[0], LEVEL_NUMBER_AT[1] + down), label,
                     art.font("DejaVuSans-Bold.ttf", 17), ui.button_ink(kind), (20, 30, 40), 2, shadow=False)
    return pic


def light(k):
    colours = [None, (80, 230, 100), (170, 170, 90), (90, 140, 200), (250, 160, 40), art.GOLD]
    pic = ui.blank((12, 12))
    at = (6, 6 + LAMP_DROP)
    # Off shows nothing: a row the game does not use keeps its lamps off
    # once its buttons are hidden, and must read as an empty row.
    if k:
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((12, 12), at, 4), 1.2), 0.7), colours[k])
        ui.pasted(pic, ui.disc(8, colours[k], gloss=0.4, shadow=False, margin=0), at)
    return pic


def main():
    content = sys.argv[1]
    interface = os.path.join(content, "images", "interface")
    tasks = {
        os.path.join(content, "branding", "Splash1.jpg"): (splash_presents, (content,)),
        os.path.join(content, "branding", "Splash2.jpg"): (splash_title, (content,)),
        os.path.join(interface, "Black.png"): (black, ()),
        os.path.join(interface, "ChooseLevel", "panel.png"): (chooser_panel, ()),
        os.path.join(interface, "ChooseLevel", "lights.png"): (lambda: art.strip([light(k) for k in range(6)]), ()),
    }
    for k in range(1, 5):
        tasks[os.path.join(interface, "Logo%d.png" % k)] = (logo, (k,))
    for n in range(1, 6):
        tasks[os.path.join(interface, "ChooseLevel", "button%d.png" % n)] = (
            lambda label: ui.button_sheet(lambda kind: level_button(label, kind)), (str(n),))
    # The splash pages show the catalogue's objects and the gloams.
    here = os.path.dirname(os.path.abspath(__file__))
    sources = jobs.sources_of(__file__, jobs, ui, scenes) + [
        os.path.join(here, "50-catalogue.py"), os.path.join(here, "51-shared-pieces.py")]
    jobs.build(tasks, sources, "splash pages, logos, chooser")


if __name__ == "__main__":
    main()

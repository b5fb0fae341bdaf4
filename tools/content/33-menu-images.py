#!/usr/bin/python3
"""Pictures of the main menu, loaded behind the splash pages (cfg/images.cfg,
group "mainmenuimages"): the backdrop, the title banner, the panel the
buttons stand on, a twinkle for the banner and the buttons.

Buttons are sprite sheets of four frames in a row, in the order the button
member shows them: normal, pressed, hover, disabled.

Usage: 33-menu-images.py CONTENT_DIR
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image, ImageDraw, ImageEnhance  # noqa: E402

W, H = 1024, 768
BUTTON_W, BUTTON_H = 200, 64
# The start button stands out: larger, with a larger label.
START_W, START_H = 260, 80
PANEL_W, PANEL_H = 340, 476
LABELS = {"play": "Play", "options": "Options", "player": "Player", "rules": "Rules",
          "quit": "Quit", "back": "Back"}


def backdrop():
    rng = random.Random(4411)
    pic = art.vertical_gradient((W, H), [
        (0.0, art.NIGHT), (0.3, art.DEEP_TEAL), (0.75, art.TEAL), (1.0, (26, 60, 80))])
    art.glow(pic, (512, 330), (620, 360), art.PLUM, 0.45, 1.2)
    art.glow(pic, (512, 300), (420, 240), art.AMBER, 0.25, 1.5)
    # Loose golden threads criss-crossing the back: the tangle of the name.
    threads = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(threads)
    for _ in range(14):
        amp, wave = rng.uniform(40, 120), rng.uniform(260, 520)
        phase, y0 = rng.uniform(0, 2 * math.pi), rng.uniform(80, 700)
        tilt = rng.uniform(-0.35, 0.35)
        pts = [(x, y0 + tilt * (x - 512) + amp * math.sin(phase + x * 2 * math.pi / wave))
               for x in range(-20, W + 21, 8)]
        d.line(pts, fill=int(rng.uniform(40, 90)), width=2)
    art.add_light(pic, art.blurred(threads, 1.2), art.GOLD)
    art.add_light(pic, art.scaled_mask(art.blurred(threads, 8), 0.8), art.AMBER)
    art.bokeh(pic, rng, 18, [art.GOLD, (120, 220, 230), art.ROSE], (8, 36), (0.08, 0.22))
    # A lighter floor where the menu's crates will stand.
    floor = art.vertical_gradient((W, H), [(0.0, (0, 0, 0)), (0.72, (0, 0, 0)),
                                           (0.86, (80, 80, 80)), (1.0, (110, 110, 110))])
    art.add_light(pic, floor.convert("L"), (60, 130, 140))
    art.vignette(pic, 0.5)
    return pic


def banner():
    pic = Image.new("RGBA", (560, 210), (0, 0, 0, 0))
    art.title_logo(pic, (280, 92), 92)
    return pic


def panel():
    """A dark glass plaque with a golden rim: the menu's buttons stand on it
    and the player's name shows in its head."""
    pic = Image.new("RGBA", (PANEL_W, PANEL_H), (0, 0, 0, 0))
    x0, y0, x1, y1 = 14, 10, PANEL_W - 14, PANEL_H - 18
    plate = art.rounded_rect_mask(pic.size, (x0, y0, x1, y1), 28)
    shadow = Image.new("L", pic.size, 0)
    shadow.paste(plate, (0, 8))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 7), 0.55), (0, 0, 0))
    body = art.vertical_gradient(pic.size, [(0.0, (34, 26, 72)), (0.5, (16, 40, 64)),
                                            (1.0, (10, 28, 46))])
    art.layer(pic, art.scaled_mask(plate, 0.82), body)
    # A lighter head where the welcome line reads.
    head = art.rounded_rect_mask(pic.size, (x0 + 10, y0 + 10, x1 - 10, y0 + 58), 18)
    art.layer(pic, art.scaled_mask(head, 0.35), (90, 60, 120))
    rim = art.rounded_rect_mask(pic.size, (x0, y0, x1, y1), 28)
    inner = art.rounded_rect_mask(pic.size, (x0 + 3, y0 + 3, x1 - 3, y1 - 3), 25)
    ring = Image.eval(rim, lambda v: v)
    ring.paste(0, (0, 0), inner)
    art.layer(pic, ring, art.GOLD)
    fine = art.rounded_rect_mask(pic.size, (x0 + 8, y0 + 8, x1 - 8, y1 - 8), 21)
    fine_in = art.rounded_rect_mask(pic.size, (x0 + 9, y0 + 9, x1 - 9, y1 - 9), 20)
    line = Image.eval(fine, lambda v: v)
    line.paste(0, (0, 0), fine_in)
    art.layer(pic, art.scaled_mask(line, 0.45), art.AMBER)
    # A thin golden divider under the head, with a gem in its middle.
    cy = y0 + 66
    divider = art.horizontal_gradient((x1 - x0 - 60, 2), [
        (0.0, (0, 0, 0)), (0.5, (255, 255, 255)), (1.0, (0, 0, 0))]).convert("L")
    mask = Image.new("L", pic.size, 0)
    mask.paste(divider, (x0 + 30, cy))
    art.layer(pic, mask, art.GOLD)
    art.layer(pic, art.polygon_mask(pic.size, [(PANEL_W / 2, cy - 6), (PANEL_W / 2 + 7, cy + 1),
                                               (PANEL_W / 2, cy + 8), (PANEL_W / 2 - 7, cy + 1)]),
              art.ROSE)
    gloss = art.rounded_rect_mask(pic.size, (x0 + 6, y0 + 4, x1 - 6, y0 + 120), 24)
    art.layer(pic, art.scaled_mask(art.blurred(gloss, 10), 0.10), (255, 255, 255))
    return pic


def twinkle():
    """A four-pointed twinkle that glints on the banner."""
    pic = Image.new("RGBA", (48, 48), (0, 0, 0, 0))
    art.sparkle(pic, (24, 24), 20, art.CREAM, 1.0)
    return pic


# The plates' colours (top, middle, bottom) for each frame.
TEAL_PLATE = {"normal": ((90, 200, 210), (24, 120, 140), (12, 70, 92)),
              "pressed": ((40, 140, 156), (16, 90, 110), (8, 52, 70)),
              "hover": ((140, 236, 236), (40, 160, 176), (18, 96, 120)),
              "disabled": ((150, 160, 164), (104, 112, 118), (80, 86, 92))}
AMBER_PLATE = {"normal": ((255, 214, 140), (226, 128, 48), (150, 66, 24)),
               "pressed": ((220, 170, 100), (190, 96, 32), (120, 50, 16)),
               "hover": ((255, 236, 180), (244, 156, 70), (176, 84, 32)),
               "disabled": ((150, 160, 164), (104, 112, 118), (80, 86, 92))}


def pill(frame_kind, label, size=(BUTTON_W, BUTTON_H), font_size=22, plate_colours=TEAL_PLATE):
    """One button frame: a rounded plate with a golden rim and its label."""
    button_w, button_h = size
    pic = Image.new("RGBA", size, (0, 0, 0, 0))
    x0, y0, x1, y1 = 8, 6, button_w - 8, button_h - 10
    pressed = frame_kind == "pressed"
    if pressed:
        y0, y1 = y0 + 2, y1 + 2
    plate = art.rounded_rect_mask(pic.size, (x0, y0, x1, y1), (y1 - y0) / 2)
    shadow = Image.new("L", pic.size, 0)
    shadow.paste(plate, (0, 2 if pressed else 4))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 3), 0.6), (0, 0, 0))
    if frame_kind == "hover":
        art.layer(pic, art.scaled_mask(art.blurred(plate, 5), 0.9), art.GOLD)
    top, mid, low = plate_colours[frame_kind]
    art.layer(pic, plate, art.vertical_gradient(pic.size, [
        (0.0, top), (0.1, top), (0.5, mid), (0.85, low), (1.0, low)]))
    rim = art.rounded_rect_mask(pic.size, (x0, y0, x1, y1), (y1 - y0) / 2)
    inner = art.rounded_rect_mask(pic.size, (x0 + 3, y0 + 3, x1 - 3, y1 - 3), (y1 - y0) / 2 - 3)
    ring = Image.eval(rim, lambda v: v)
    ring.paste(0, (0, 0), inner)
    rim_colour = (170, 170, 160) if frame_kind == "disabled" else art.GOLD
    art.layer(pic, ring, rim_colour)
    gloss = art.rounded_rect_mask(pic.size, (x0 + 10, y0 + 5, x1 - 10, (y0 + y1) / 2),
                                  (y1 - y0) / 4)
    art.layer(pic, art.scaled_mask(gloss, 0.22), (255, 255, 255))
    if label:
        cy = (y0 + y1) / 2 + 1
        word = art.text_mask(pic.size, (button_w / 2, cy), label,
                             art.font("DejaVuSans-Bold.ttf", font_size))
        shade = Image.new("L", pic.size, 0)
        shade.paste(word, (1, 2))
        art.layer(pic, art.scaled_mask(art.blurred(shade, 1.2), 0.8), art.mix(low, (0, 0, 0), 0.6))
        colour = (210, 214, 214) if frame_kind == "disabled" else art.CREAM
        art.layer(pic, word, colour)
    if frame_kind == "disabled":
        alpha = pic.getchannel("A").point(lambda v: v * 3 // 4)
        pic.putalpha(alpha)
    return pic


def arrow_button(frame_kind):
    """A round button with an arrow pointing right (the game mirrors it for
    the other direction)."""
    size = 72
    pic = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    c = size / 2 - 2 + (1 if frame_kind == "pressed" else 0)
    disc = art.circle_mask(pic.size, (size / 2, c), 27)
    shadow = Image.new("L", pic.size, 0)
    shadow.paste(disc, (0, 3))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 3), 0.6), (0, 0, 0))
    if frame_kind == "hover":
        art.layer(pic, art.scaled_mask(art.blurred(disc, 5), 0.9), art.GOLD)
    face = {"normal": [(0.0, (255, 170, 200)), (0.5, (200, 50, 100)), (1.0, (110, 20, 60))],
            "pressed": [(0.0, (200, 110, 140)), (0.5, (150, 30, 76)), (1.0, (80, 14, 44))],
            "hover": [(0.0, (255, 210, 230)), (0.5, (236, 80, 130)), (1.0, (140, 30, 76))],
            "disabled": [(0.0, (170, 170, 170)), (0.5, (120, 120, 120)), (1.0, (80, 80, 80))]}
    art.layer(pic, disc, art.vertical_gradient(pic.size, face[frame_kind]))
    rim_colour = (170, 170, 160) if frame_kind == "disabled" else art.GOLD
    art.layer(pic, art.circle_mask(pic.size, (size / 2, c), 27, width=3), rim_colour)
    head = art.polygon_mask(pic.size, [(size / 2 - 8, c - 14), (size / 2 + 14, c),
                                       (size / 2 - 8, c + 14)])
    art.layer(pic, head, art.CREAM if frame_kind != "disabled" else (210, 210, 210))
    if frame_kind == "disabled":
        pic.putalpha(pic.getchannel("A").point(lambda v: v * 3 // 4))
    return pic


def sheet(make, kinds=("normal", "pressed", "hover", "disabled")):
    return art.strip([make(kind) for kind in kinds])


def main():
    folder = os.path.join(sys.argv[1], "images", "menu")
    pictures = {"background.jpg": backdrop, "banner.png": banner,
                "panel.png": panel, "twinkle.png": twinkle,
                "button-arrow.png": lambda: sheet(arrow_button),
                "button-blank.png": lambda: sheet(lambda kind: pill(kind, "")),
                "button-start.png": lambda: sheet(
                    lambda kind: pill(kind, "Play", (START_W, START_H), 30, AMBER_PLATE))}
    for key, label in LABELS.items():
        pictures["button-%s.png" % key] = (lambda text: lambda: sheet(
            lambda kind: pill(kind, text)))(label)
    art.make_pictures(folder, pictures, __file__)


if __name__ == "__main__":
    main()

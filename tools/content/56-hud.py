#!/usr/bin/python3
"""The game screens' HUD (cfg/common.cfg), under images/interface/HUD/.
Buttons are 4 frames in a row: normal, pressed, pointer over it, disabled.

  menu, skip, hint, restart, pause, help, chooseLevel, next  224x56 (4 x 56x56)
      round buttons with drawn icons; prev is next mirrored by the game
  more.png 240x40 (4 x 60x40), okButton.png 480x56 (4 x 120x56),
  chooseLevelClose.png 400x34 (4 x 100x34) the level chooser's Close
  fullTop.png      1024x56 top panel (wells for hints, score, clock)
  gloamTopArea.png 1024x100 band under it for the gloam targets
  coinTop.png      900x36: 6 frames of 150x36, 0-5 coins in the meter
  statusLight.png  200x40: 5 frames of 40x40: off, green, yellow, orange, red
  flare.png        1024x128: 8 frames of 128x128, turning golden rays
  timerBonus.png   320x70 "Time Bonus!"
  lowTextBox.png   1024x100 sayings panel
  hoverText.png    960x36: 8 frames of 120x36: Menu, Skip, Hint, Next, Prev,
                   Restart, Pause, Help
  chooseLevelDropDown.png 540x420 backing of the level chooser
and images/Sliders/pc1.jpg is made with the picture puzzles' pictures.

Usage: 56-hud.py CONTENT_DIR
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

HOVER_WORDS = ["Menu", "Skip", "Hint", "Next", "Prev", "Restart", "Pause", "Help"]


def icon_mask(name, size):
    """A white line icon, drawn four times larger and reduced."""
    s = 4
    n = size * s
    im = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(im)
    c = n / 2
    u = n / 56  # one unit of the 56-px design
    w = int(5 * u)
    if name == "menu":
        for dy in (-9, 0, 9):
            d.rounded_rectangle((c - 13 * u, c + (dy - 2.5) * u, c + 13 * u, c + (dy + 2.5) * u), radius=2 * u, fill=255)
    elif name == "skip":
        for dx in (-11, 1):
            d.polygon([(c + dx * u, c - 11 * u), (c + (dx + 11) * u, c), (c + dx * u, c + 11 * u)], fill=255)
        d.rectangle((c + 12 * u, c - 11 * u, c + 15 * u, c + 11 * u), fill=255)
    elif name == "hint":
        d.ellipse((c - 10 * u, c - 16 * u, c + 10 * u, c + 4 * u), fill=255)
        d.rectangle((c - 5 * u, c + 2 * u, c + 5 * u, c + 9 * u), fill=255)
        d.rounded_rectangle((c - 5 * u, c + 10 * u, c + 5 * u, c + 14 * u), radius=2 * u, fill=255)
    elif name == "next":
        d.polygon([(c - 6 * u, c - 13 * u), (c + 10 * u, c), (c - 6 * u, c + 13 * u)], fill=255)
        d.rectangle((c - 14 * u, c - 4 * u, c - 4 * u, c + 4 * u), fill=255)
    elif name == "restart":
        d.arc((c - 13 * u, c - 13 * u, c + 13 * u, c + 13 * u), 300, 240, fill=255, width=w)
        a = math.radians(300)
        tip = (c + 13 * u * math.cos(a), c + 13 * u * math.sin(a))
        d.polygon([(tip[0] - 9 * u, tip[1] - 5 * u), (tip[0] + 5 * u, tip[1] - 9 * u),
                   (tip[0] + 3 * u, tip[1] + 6 * u)], fill=255)
    elif name == "pause":
        for dx in (-8, 8):
            d.rounded_rectangle((c + (dx - 4) * u, c - 13 * u, c + (dx + 4) * u, c + 13 * u), radius=2 * u, fill=255)
    elif name == "help":
        fnt = art.font("DejaVuSans-Bold.ttf", int(34 * u))
        d.text((c, c + u), "?", font=fnt, fill=255, anchor="mm")
    elif name == "chooseLevel":
        for i in range(3):
            for j in range(3):
                x, y = c + (i - 1) * 10 * u, c + (j - 1) * 10 * u
                d.rounded_rectangle((x - 4 * u, y - 4 * u, x + 4 * u, y + 4 * u), radius=1.5 * u, fill=255)
    return im.resize((size, size), Image.LANCZOS)


def round_button(name, kind, size=56):
    pic = ui.blank((size, size))
    dy = 1 if kind == "pressed" else 0
    ui.button_face(pic, art.circle_mask(pic.size, (size / 2, size / 2 - 1 + dy), size / 2 - 5), kind)
    icon = Image.new("L", pic.size, 0)
    icon.paste(icon_mask(name, size), (0, dy))
    ui.soft_shadow(pic, icon, (0, 1), 1, 0.6)
    art.layer(pic, icon, ui.button_ink(kind))
    return pic


def full_top():
    size = (1024, 56)
    pic = ui.blank(size)
    art.layer(pic, Image.new("L", size, 255), art.vertical_gradient(size, [
        (0.0, (60, 40, 100)), (0.5, (38, 24, 70)), (1.0, (20, 12, 40))]))
    line = Image.new("L", size, 0)
    d = ImageDraw.Draw(line)
    d.line((0, 53, 1024, 53), fill=255, width=3)
    art.layer(pic, line, art.GOLD)
    # Recessed wells for the hint count, the score (or best time) and the
    # clock, between the left buttons and coin meter and the right buttons
    # of cfg/common.cfg.
    wells = Image.new("L", size, 0)
    d = ImageDraw.Draw(wells)
    for x0, x1 in ((396, 506), (516, 666), (676, 826)):
        d.rounded_rectangle((x0, 10, x1, 44), radius=12, fill=255)
    art.layer(pic, art.scaled_mask(wells, 0.7), (10, 6, 24))
    art.layer(pic, art.scaled_mask(ui.ring_of(wells, 1), 0.6), (150, 110, 170))
    return pic


def gloam_top():
    pic = ui.panel((1024, 100), (30, 60, 84), 230, 14)
    return pic


def coin_meter(k):
    w, h = 150, 36
    pic = ui.blank((w, h))
    back = art.rounded_rect_mask((w, h), (2, 2, w - 2, h - 2), 15)
    art.layer(pic, art.scaled_mask(back, 0.8), (14, 8, 30))
    art.layer(pic, ui.ring_of(back, 2), art.GOLD)
    for i in range(5):
        x = 19 + i * 28
        if i < k:
            ui.pasted(pic, ui.disc(24, (236, 180, 60), (140, 84, 20), 1, 0.5, 1, False), (x, 18))
        else:
            art.layer(pic, art.circle_mask((w, h), (x, 18), 10, width=1.5), (120, 100, 140))
    return pic


def flare(k):
    n = 128
    pic = ui.blank((n, n))
    rays = Image.new("L", (n * 2, n * 2), 0)
    d = ImageDraw.Draw(rays)
    for i in range(12):
        a0 = math.radians(i * 30 + k * 30 / 8)
        a1 = a0 + math.radians(10)
        d.polygon([(n, n), (n + 2 * n * math.cos(a0), n + 2 * n * math.sin(a0)),
                   (n + 2 * n * math.cos(a1), n + 2 * n * math.sin(a1))], fill=200)
    rays = rays.resize((n, n), Image.LANCZOS)
    fade = art.radial_mask((n, n), (n / 2, n / 2), n / 2, 1.2)
    from PIL import ImageChops
    art.layer(pic, ImageChops.multiply(rays, fade), art.GOLD)
    art.layer(pic, art.radial_mask((n, n), (n / 2, n / 2), n / 4, 1.5), art.CREAM)
    return pic


def hover_text(word):
    w, h = 120, 36
    pic = ui.blank((w, h))
    mask = art.rounded_rect_mask((w, h), (3, 3, w - 3, h - 4), 12)
    ui.soft_shadow(pic, mask, (0, 2), 2, 0.5)
    art.layer(pic, art.scaled_mask(mask, 0.92), (30, 20, 56))
    art.layer(pic, ui.ring_of(mask, 2), art.GOLD)
    ui.outlined_text(pic, (w / 2, h / 2 - 1), word, art.font("DejaVuSans-Bold.ttf", 18), art.CREAM,
                     (20, 10, 30), 1, shadow=False)
    return pic


def low_text_box():
    return ui.panel((1024, 100), (250, 240, 220), 235, 16, rim=art.AMBER)


def main():
    content = sys.argv[1]
    folder = os.path.join(content, "images", "interface", "HUD")
    tasks = {}
    for name in ("menu", "skip", "hint", "restart", "pause", "help", "chooseLevel", "next"):
        tasks[os.path.join(folder, name + ".png")] = (
            lambda n: ui.button_sheet(lambda kind: round_button(n, kind)), (name,))
    tasks[os.path.join(folder, "more.png")] = (lambda: ui.button_sheet(lambda k: ui.pill_button((60, 40), "More", k)), ())
    tasks[os.path.join(folder, "okButton.png")] = (lambda: ui.button_sheet(lambda k: ui.pill_button((120, 56), "OK", k)), ())
    tasks[os.path.join(folder, "chooseLevelClose.png")] = (
        lambda: ui.button_sheet(lambda k: ui.pill_button((100, 34), "Close", k)), ())
    tasks[os.path.join(folder, "fullTop.png")] = (full_top, ())
    tasks[os.path.join(folder, "gloamTopArea.png")] = (gloam_top, ())
    tasks[os.path.join(folder, "coinTop.png")] = (lambda: art.strip([coin_meter(k) for k in range(6)]), ())
    tasks[os.path.join(folder, "statusLight.png")] = (lambda: art.strip([ui.status_light(k) for k in range(5)]), ())
    tasks[os.path.join(folder, "flare.png")] = (lambda: art.strip([flare(k) for k in range(8)]), ())
    tasks[os.path.join(folder, "timerBonus.png")] = (ui.banner, ((320, 70), "Time Bonus!", 40))
    tasks[os.path.join(folder, "lowTextBox.png")] = (low_text_box, ())
    tasks[os.path.join(folder, "hoverText.png")] = (lambda: art.strip([hover_text(w) for w in HOVER_WORDS]), ())
    tasks[os.path.join(folder, "chooseLevelDropDown.png")] = (
        lambda: ui.panel((540, 420), (20, 40, 60), 240, 24, rim_width=4), ())
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "HUD")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# After: 50-catalogue.py 51-shared-pieces.py 70-lights-memory-book.py 71-balls-plates.py 72-jigsaw-gapwar.py 73-sliders.py
"""Pictures of the main-menu screen (cfg/mainmenu-screen.cfg), under
images/interface/MainMenu/:

  crate.png      1340x90 back board of a shelf the entries stand on
  crateEdge.png  1340x40 its front lip
  nameBox.png    150x30 plate under an entry's name
  doorLeft.png, doorRight.png  512x768 the info page's doors
  infoPage.jpg   1024x768 what the open doors show behind the game's card
  cardFrame.png  424x300 the part of infoPage.jpg round the card's window
      (600, 200): the window clear, so that cards slide out from under it
  Cards/<game>.jpg 380x260 one card per kind of game: tanglor, quest, lights,
      memory, story (an open book), finale (gloams in the gallery's frames),
      ball, sudoku, plates, jigsaw, gapwar, strips, and the tours:
      tourwarmup, tourmind, tourpicture, tourgrand, tourtanglor
  buttons, 4 frames of 180x56 (normal, pressed, hover, disabled):
      play, resetScores ("Rules"), otherGames ("More Games"), changePlayer
      ("Player"), changeOptions ("Options"), exitGame ("Quit"), back ("Back")
  next2.png      4 frames of 72x72, an arrow pointing right (prev2 mirrors it)

Usage: 78-menu-screen.py CONTENT_DIR
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

BUTTONS = {"play": "Play", "resetScores": "Rules", "otherGames": "More Games", "changePlayer": "Player",
           "changeOptions": "Options", "exitGame": "Quit", "back": "Back"}
# Card: title and the pictures it shows.
CARDS = {
    "tanglor": ("Tanglor", "objects"), "quest": ("The Quest", "gloams"), "lights": ("Lights", "Lights/lights.png"),
    "memory": ("Memory", "Memory/box.png"), "story": ("Story Book", "book"),
    "finale": ("Finale", "gallery"), "ball": ("Ball Lines", "Ball/PoolBalls.png"),
    "sudoku": ("Sudoku Balls", "Ball/PoolBalls2.png"), "plates": ("Plates", "Plates/Plates2.png"),
    "jigsaw": ("Jigsaw", "jigsaw"), "gapwar": ("Gap War", "GapWar/GapWarTilesA1.png"),
    "strips": ("Picture Strips", "strips"),
    "tourwarmup": ("Warm-Up Tour", "Lights/lights.png"), "tourmind": ("Mind Tour", "Memory/box.png"),
    "tourpicture": ("Picture Tour", "jigsaw"), "tourgrand": ("Grand Tour", "gloams"),
    "tourtanglor": ("Tanglor Tour", "objects"),
}


def wood(size, seed, top, bottom):
    rng = random.Random(seed)
    pic = art.vertical_gradient(size, [(0.0, top), (1.0, bottom)]).convert("RGBA")
    grain = Image.new("L", size, 0)
    d = ImageDraw.Draw(grain)
    for _ in range(size[0] // 6):
        y = rng.uniform(0, size[1])
        x = rng.uniform(-50, size[0])
        d.line((x, y, x + rng.uniform(60, 260), y + rng.uniform(-2, 2)), fill=rng.randint(20, 60), width=1)
    art.layer(pic, grain, (60, 30, 10))
    return pic


def crate():
    pic = wood((1340, 90), 5201, (150, 96, 50), (100, 60, 30))
    art.layer(pic, ui.ring_of(Image.new("L", pic.size, 255), 2), (70, 40, 20))
    return pic


def crate_edge():
    pic = wood((1340, 40), 5202, (200, 140, 80), (120, 74, 36))
    line = Image.new("L", pic.size, 0)
    ImageDraw.Draw(line).line((0, 1, 1340, 1), fill=200, width=2)
    art.layer(pic, line, art.GOLD)
    return pic


def name_box():
    return ui.rounded_plate((150, 30), (40, 24, 70), 12, art.GOLD, 2, shadow=True, rim_width=2, gloss=0.2)


def door(side):
    w, h = 512, 768
    pic = art.vertical_gradient((w, h), [(0.0, (70, 34, 90)), (0.5, (48, 22, 70)), (1.0, (26, 12, 44))]).convert("RGBA")
    for (x0, y0, x1, y1) in [(44, 44, 468, 350), (44, 400, 468, 724)]:
        m = art.rounded_rect_mask((w, h), (x0, y0, x1, y1), 16)
        ui.soft_shadow(pic, m, (0, 3), 4, 0.5)
        art.layer(pic, m, art.vertical_gradient((w, h), [(0.0, (96, 50, 116)), (1.0, (44, 20, 64))]))
        art.layer(pic, ui.ring_of(m, 3), (210, 160, 80))
    cx = w - 20 if side == "left" else 20
    knob = ui.disc(40, art.GOLD, (120, 80, 20), 2, 0.5)
    ui.pasted(pic, knob, (cx, h / 2))
    edge = Image.new("L", (w, h), 0)
    x = w - 6 if side == "left" else 0
    ImageDraw.Draw(edge).rectangle((x, 0, x + 6, h), fill=255)
    art.layer(pic, edge, (210, 160, 80))
    return pic


def info_page():
    # The moon keeps clear of the page's title, which the game writes over
    # the picture centred near (770, 178).
    pic = scenes.landscape((1024, 768), 5203, "dusk", things=False, clear=(600, 120, 940, 230))
    art.vignette(pic, 0.4)
    rgb = pic.convert("RGBA")
    card_back = ui.panel((420, 300), (40, 24, 70), 230, 18)
    rgb.alpha_composite(card_back, (600, 200))
    return rgb.convert("RGB")


def card_frame():
    pic = info_page().convert("RGBA").crop((600, 200, 1024, 500))
    window = Image.new("L", pic.size, 255)
    ImageDraw.Draw(window).rectangle((20, 19, 399, 278), fill=0)
    pic.putalpha(window)
    return pic


def gloam(images, k, size):
    g = Image.open(os.path.join(images, "interface", "MainMenu", "BigGloam", "Gloam_%d.png" % k)).convert("RGBA")
    return g.resize((size, size), Image.LANCZOS)


def open_book(images):
    """A story book lying open: two pages of lines, a gloam on the left one."""
    w, h = 280, 170
    pic = ui.blank((w, h))
    cover = art.rounded_rect_mask((w, h), (0, 6, w, h), 10)
    art.layer(pic, cover, (112, 40, 52))
    art.layer(pic, ui.ring_of(cover, 2), art.GOLD)
    for x0 in (10, w // 2 + 2):
        art.layer(pic, art.rounded_rect_mask((w, h), (x0, 0, x0 + w // 2 - 12, h - 10), 6), (248, 238, 212))
    fold = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fold).rectangle((w // 2 - 4, 0, w // 2 + 4, h - 10), fill=255)
    art.layer(pic, art.scaled_mask(art.blurred(fold, 4), 0.5), (120, 80, 50))
    lines = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(lines)
    for i in range(6):
        # The left page's first lines run beside its gloam.
        d.line((82 if i < 3 else 24, 24 + 22 * i, 124 - 12 * (i % 2), 24 + 22 * i), fill=255, width=3)
        d.line((158, 24 + 22 * i, 258 - 14 * (i % 2), 24 + 22 * i), fill=255, width=3)
    art.layer(pic, art.scaled_mask(lines, 0.6), (90, 70, 60))
    ui.pasted(pic, gloam(images, 5, 58), (46, 44))
    return pic


def gallery(images):
    """The finale's gallery: gloams in golden frames."""
    frame = Image.open(os.path.join(images, "minigames", "Finale", "frame.png")).convert("RGBA")
    w, h = 300, 170
    pic = ui.blank((w, h))
    for k, (x, y, turn) in zip((3, 9, 15), ((58, 92, 8), (150, 80, 0), (242, 92, -8))):
        framed = frame.copy()
        framed.alpha_composite(gloam(images, k, 120), (25, 24))
        framed = framed.resize((110, 110), Image.LANCZOS).rotate(turn, Image.BICUBIC, expand=True)
        ui.pasted(pic, framed, (x, y))
    return pic


def card(content, key):
    title, source = CARDS[key]
    w, h = 380, 260
    rng = random.Random(sum(map(ord, key)))
    title_font = art.font("DejaVuSans-Bold.ttf", 34)
    # The sun keeps well away from the title: beside it, it reads as a dot
    # after the last word.
    half = title_font.getlength(title) / 2 + 30
    pic = scenes.landscape((w, h), 5300 + sum(map(ord, key)), scenes.NAMES[sum(map(ord, key)) % 9],
                           things=False, clear=(w / 2 - half, 0, w / 2 + half, 80)).convert("RGBA")
    images = os.path.join(content, "images")
    if source == "objects":
        for _ in range(14):
            k = rng.randint(1, 160)
            s = rng.randint(56, 80)
            sprite = Image.open(os.path.join(images, "objects", "good", "i%d.png" % k)).convert("RGBA")
            sprite = sprite.resize((s, s), Image.LANCZOS).rotate(rng.uniform(-30, 30), Image.BICUBIC, expand=True)
            ui.pasted(pic, sprite, (rng.uniform(30, w - 30), rng.uniform(60, h - 30)))
    elif source == "gloams":
        for i, k in enumerate([2, 8, 14]):
            g = Image.open(os.path.join(images, "interface", "MainMenu", "BigGloam", "Gloam_%d.png" % k)).convert("RGBA")
            ui.pasted(pic, g.resize((110, 110), Image.LANCZOS), (80 + i * 110, 170))
    elif source in ("book", "gallery"):
        shot = open_book(images) if source == "book" else gallery(images)
        ui.pasted(pic, art.drop_shadowed(shot, (3, 5), 4, 0.5), (w / 2, h / 2 + 28))
    elif source in ("jigsaw", "strips"):
        path = os.path.join(images, "jigsaw", "pc3.jpg") if source == "jigsaw" else os.path.join(images, "Sliders", "pc5.jpg")
        shot = Image.open(path).convert("RGBA").resize((300, 190), Image.LANCZOS)
        if source == "strips":
            parts = [shot.crop((i * 30, 0, i * 30 + 30, 190)) for i in range(10)]
            rng.shuffle(parts)
            for i, p in enumerate(parts):
                shot.paste(p, (i * 30, 0))
        ui.pasted(pic, art.drop_shadowed(shot, (3, 5), 4, 0.5), (w / 2, h / 2 + 20))
    else:
        sheet = Image.open(os.path.join(images, "minigames", source)).convert("RGBA")
        sheet.thumbnail((330, 170))
        ui.pasted(pic, art.drop_shadowed(sheet, (3, 5), 4, 0.5), (w / 2, h / 2 + 25))
    frame = art.rounded_rect_mask((w, h), (0, 0, w, h), 16)
    pic.putalpha(frame)
    art.layer(pic, ui.ring_of(frame, 4), art.GOLD)
    ui.outlined_text(pic, (w / 2, 34), title, title_font, ui.GOLD_LETTERS, glow=art.PLUM)
    return pic.convert("RGB")


def arrow(kind):
    n = 72
    pic = ui.blank((n, n))
    dy = 1 if kind == "pressed" else 0
    ui.button_face(pic, art.circle_mask((n, n), (36, 35 + dy), 27), kind, ui.ROSE_FACES, 3)
    art.layer(pic, art.polygon_mask((n, n), [(28, 21 + dy), (52, 35 + dy), (28, 49 + dy)]), ui.button_ink(kind))
    return pic


def main():
    content = sys.argv[1]
    folder = os.path.join(content, "images", "interface", "MainMenu")
    tasks = {
        os.path.join(folder, "crate.png"): (crate, ()),
        os.path.join(folder, "crateEdge.png"): (crate_edge, ()),
        os.path.join(folder, "nameBox.png"): (name_box, ()),
        os.path.join(folder, "doorLeft.png"): (door, ("left",)),
        os.path.join(folder, "doorRight.png"): (door, ("right",)),
        os.path.join(folder, "infoPage.jpg"): (info_page, ()),
        os.path.join(folder, "cardFrame.png"): (card_frame, ()),
        os.path.join(folder, "next2.png"): (ui.button_sheet, (arrow,)),
    }
    for key in CARDS:
        tasks[os.path.join(folder, "Cards", key + ".jpg")] = (card, (content, key))
    for name, label in BUTTONS.items():
        tasks[os.path.join(folder, name + ".png")] = (lambda t: ui.button_sheet(lambda k: ui.pill_button((180, 56), t, k, px=24 if len(t) < 8 else 20)), (label,))
    # The cards show pictures of the games: this recipe runs after theirs.
    sources = jobs.sources_of(__file__, jobs, ui, scenes)
    jobs.build(tasks, sources, "main-menu screen")


if __name__ == "__main__":
    main()

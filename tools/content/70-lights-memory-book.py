#!/usr/bin/python3
"""Pictures of the lights puzzle, the object memory game (and the pairs
game, which borrows its boxes), the story book and the finale, under
images/minigames/:

  Lights/lights.png   540x90: 6 frames of 90x90: 0 dark, 1-5 lit in five hues
  Lights/base.png     100x100 socket under a light
  Lights/switch.png   120x72: 2 frames of 60x72: off, on; the toggle in the
                      lower part, so that one placed at y 21 shows whole
                      below the HUD's top panel
  Lights/backdrop.jpg 1024x768
  Memory/box.png      220x110: 2 frames of 110x110: plain, lit
  Memory/strike.png   100x50: 2 frames of 50x50: unused, a red cross
  Memory/xstrike.png  120x120 a big cross over a wrong box
  Memory/numbers.png  300x60: 5 frames of 60x60: digits 1-5
  Memory/counterSpot.png 180x60: 3 frames of 60x60: off, green, gold
  Memory/backdrop.jpg 1024x768
  Book/page.jpg       1024x768 the book open at one wide page: the lines run
                      from x 83 to 777 and the "more" buttons stand at 880
                      beyond a margin rule, with no fold between; the
                      chapter's title and the buttons lie on the dark band
                      below the cover (y 728 on), clear of its gold rim
  Book/topLeft.png    300x160 corner ornament: a plain round frame centred
                      at (46, 60), where the book's picture spins, and
                      "Story"
  Book/arrow.png      240x60: 4 frames of 60x60, pointing left (myPrev;
                      myNext mirrors it); at the half size the page shows
                      them, centred at y 756, they end above the screen's foot
  Book/more.png       240x60: 4 frames of 60x60, a line's "more": two
                      chevrons pointing on
  Book/gameButton.png 496x44: 4 frames of 124x44 "Close"; the button's face
                      fills the upper 34 rows, so centred at (64, 756) it
                      shows whole above the screen's foot
  Finale/frame.png    170x170 gallery frame (the menu's Finale card)
  Finale/galleryFrame.png 110x110 the same frame for the finale's closing
                      gallery (shadow1-18): its pictures stand 75 px apart in
                      rows 110 px apart, staggered, so frames of 110 do not
                      cover each other; each shows its creature in the window
  Finale/word1..4.png  "Well", "Done", "You", "Won!" 150x120, one type size
                      for all four with a thin outline, so each stands
                      clear of its neighbour in the gathered lines and its
                      picture's left edge stays empty (the last glide leaves
                      "You" 23 px short of clearing the screen)
  Finale/letter1..6.png  "B", "R", "A", "V", "O", "!" 140x160 (DejaVu Serif)
  Finale/backdrop.jpg 1024x768

Usage: 70-lights-memory-book.py CONTENT_DIR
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

W, H = 1024, 768
LIGHT_HUES = [(255, 80, 80), (255, 200, 60), (80, 220, 110), (70, 170, 255), (210, 110, 255)]


def backdrop(seed, stops, glow):
    rng = random.Random(seed)
    pic = art.vertical_gradient((W, H), stops)
    art.glow(pic, (512, 360), (620, 420), glow, 0.35, 1.3)
    art.bokeh(pic, rng, 16, [art.GOLD, (120, 220, 230), art.ROSE], (10, 40), (0.06, 0.18))
    art.vignette(pic, 0.45)
    return pic


def light(k):
    pic = ui.blank((90, 90))
    if k == 0:
        ui.pasted(pic, ui.disc(74, (50, 54, 70), (90, 90, 110), 2, 0.25), (45, 45))
        return pic
    colour = LIGHT_HUES[k - 1]
    art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((90, 90), (45, 45), 40), 6), 0.9), colour)
    ui.pasted(pic, ui.disc(74, ui.shade(colour, 0.1), ui.shade(colour, 0.5), 2, 0.6), (45, 45))
    art.layer(pic, art.scaled_mask(art.radial_mask((90, 90), (45, 45), 22, 1.2), 0.8), (255, 255, 240))
    return pic


def base():
    pic = ui.blank((100, 100))
    m = art.rounded_rect_mask((100, 100), (6, 6, 94, 94), 18)
    ui.soft_shadow(pic, m, (0, 3), 3, 0.5)
    art.layer(pic, m, art.vertical_gradient((100, 100), [(0.0, (40, 44, 70)), (1.0, (18, 20, 36))]))
    art.layer(pic, ui.ring_of(m, 2), (150, 120, 80))
    art.layer(pic, art.circle_mask((100, 100), (50, 50), 40), (10, 10, 20))
    return pic


def switch(on):
    pic = ui.blank((60, 72))
    m = art.rounded_rect_mask((60, 72), (8, 40, 52, 64), 12)
    ui.glossy(pic, m, (80, 200, 100) if on else (80, 84, 100), art.GOLD, 2, 0.3)
    ui.pasted(pic, ui.disc(26, art.CREAM, (120, 110, 90), 1, 0.5), (39 if on else 21, 52))
    return pic


def box(lit):
    pic = ui.blank((110, 110))
    colour = (250, 200, 70) if lit else (70, 90, 160)
    if lit:
        art.layer(pic, art.scaled_mask(art.blurred(art.rounded_rect_mask((110, 110), (6, 6, 104, 104), 18), 6), 1.0),
                  art.GOLD)
    m = art.rounded_rect_mask((110, 110), (8, 8, 102, 100), 16)
    ui.soft_shadow(pic, m, (0, 3), 3, 0.5)
    ui.glossy(pic, m, colour, ui.shade(colour, 0.5), 3, 0.25)
    inner = art.rounded_rect_mask((110, 110), (16, 16, 94, 92), 12)
    art.layer(pic, art.scaled_mask(inner, 0.35), (255, 255, 255) if lit else (10, 20, 50))
    return pic


def cross(size, colour, width):
    pic = ui.blank((size, size))
    s = size

    def draw(d, k):
        d.line((s * 0.22 * k, s * 0.22 * k, s * 0.78 * k, s * 0.78 * k), fill=255, width=int(width * k))
        d.line((s * 0.78 * k, s * 0.22 * k, s * 0.22 * k, s * 0.78 * k), fill=255, width=int(width * k))
    m = art.smooth_mask((s, s), draw)
    ui.soft_shadow(pic, m, (0, 2), 2, 0.6)
    art.layer(pic, m.filter(__import__("PIL.ImageFilter", fromlist=["x"]).MaxFilter(3)), (90, 10, 20))
    art.layer(pic, m, colour)
    return pic


def strike(k):
    pic = ui.blank((50, 50))
    art.layer(pic, art.circle_mask((50, 50), (25, 25), 20), (40, 30, 60))
    art.layer(pic, art.circle_mask((50, 50), (25, 25), 20, width=2), (150, 120, 80))
    if k:
        pic.alpha_composite(cross(50, (240, 60, 60), 7))
    return pic


def number(k):
    pic = ui.blank((60, 60))
    ui.pasted(pic, ui.disc(56, (60, 130, 200), art.GOLD, 2, 0.4), (30, 30))
    ui.outlined_text(pic, (30, 29), str(k), art.font("DejaVuSans-Bold.ttf", 34), art.CREAM, (10, 30, 60), 2,
                     shadow=False)
    return pic


def counter_spot(k):
    colour = [(60, 64, 80), (80, 220, 100), art.GOLD][k]
    pic = ui.blank((60, 60))
    if k:
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask((60, 60), (30, 30), 26), 4), 0.8), colour)
    ui.pasted(pic, ui.disc(48, colour, (150, 120, 80), 2, 0.45), (30, 30))
    return pic


def book_page():
    pic = art.vertical_gradient((W, H), [(0.0, (60, 30, 40)), (1.0, (30, 14, 24))]).convert("RGBA")
    # The cover, and the page stack along its right and lower edges. The
    # cover ends 6 rows above the Close button's face (centred at y 756).
    cover = art.rounded_rect_mask((W, H), (22, 26, 1002, 728), 14)
    ui.soft_shadow(pic, cover, (0, 6), 8, 0.6)
    art.layer(pic, cover, art.vertical_gradient((W, H), [(0.0, (112, 40, 52)), (1.0, (70, 24, 34))]))
    art.layer(pic, ui.ring_of(cover, 3), (200, 150, 70))
    for k in (3, 2, 1):
        edge = art.rounded_rect_mask((W, H), (44, 38, 984 + 2 * k, 720 + 2 * k), 8)
        art.layer(pic, edge, (214, 200, 170) if k % 2 else (236, 224, 196))
    page = art.rounded_rect_mask((W, H), (44, 38, 984, 720), 8)
    art.layer(pic, page, art.horizontal_gradient((W, H), [
        (0.0, (206, 188, 150)), (0.065, (246, 236, 208)), (0.5, (250, 242, 218)), (1.0, (242, 230, 202))]))
    # The binding's shadow on the left edge only, clear of the titles (x 83 on).
    binding = Image.new("L", (W, H), 0)
    ImageDraw.Draw(binding).rectangle((44, 38, 56, 720), fill=255)
    art.layer(pic, art.scaled_mask(art.blurred(binding, 6), 0.35), (90, 60, 40))
    marks = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(marks)
    # The margin rule between the lines and their "more" buttons.
    d.line((814, 60, 814, 706), fill=90, width=2)
    # A small ornament between the three lines of the page.
    for y in (322, 532):
        d.line((150, y, 430, y), fill=70, width=1)
        d.line((510, y, 790, y), fill=70, width=1)
        d.polygon([(470, y - 7), (477, y), (470, y + 7), (463, y)], fill=110)
    art.layer(pic, marks, (170, 90, 80))
    return pic.convert("RGB")


def top_left():
    pic = ui.blank((300, 160))
    # A plain round frame for the picture the book spins there.
    frame = art.circle_mask((300, 160), (46, 60), 44)
    ui.soft_shadow(pic, frame, (0, 3), 3, 0.5)
    art.layer(pic, frame, (60, 26, 60))
    art.layer(pic, ui.ring_of(frame, 5), art.GOLD)
    fnt = art.font("DejaVuSerif-Bold.ttf", 40)
    ui.outlined_text(pic, (180, 62), "Story", fnt, ui.GOLD_LETTERS, glow=art.AMBER)
    return pic


def round_button(kind, marks):
    """A rose button of 60x60 whose disc ends at row 50 (the page shows it at
    half size just above the screen's foot); marks: ink polygons."""
    pic = ui.blank((60, 60))
    dy = 1 if kind == "pressed" else 0
    ui.button_face(pic, art.circle_mask((60, 60), (30, 27 + dy), 22), kind, ui.ROSE_FACES)
    for points in marks:
        art.layer(pic, art.polygon_mask((60, 60), [(x, y + dy) for x, y in points]), ui.button_ink(kind))
    return pic


def arrow_button(kind):
    return round_button(kind, [[(38, 14), (18, 27), (38, 40)]])


def more_button(kind):
    return round_button(kind, [[(19, 16), (25, 16), (34, 27), (25, 38), (19, 38), (28, 27)],
                               [(29, 16), (35, 16), (44, 27), (35, 38), (29, 38), (38, 27)]])


def game_button(kind):
    pic = ui.blank((124, 44))
    face = ui.pill_button((124, 36), "Close", kind, px=18)
    pic.alpha_composite(face, (0, 0))
    return pic


def gallery_frame(side):
    """A golden frame round a dark window, drawn at side x side (its rim
    keeps its share of the side at any size)."""
    def at(v):
        return round(v * side / 170)
    pic = ui.blank((side, side))
    outer = art.rounded_rect_mask((side, side), (at(4), at(4), side - at(4), side - at(6)), at(6))
    ui.soft_shadow(pic, outer, (0, at(4)), at(4), 0.6)
    ui.glossy(pic, outer, (200, 150, 60), (110, 70, 20), 2, 0.4)
    inner = art.rounded_rect_mask((side, side), (at(20), at(20), side - at(20), side - at(22)), at(3))
    art.layer(pic, inner, art.vertical_gradient((side, side), [(0.0, (60, 20, 50)), (1.0, (30, 10, 30))]))
    art.layer(pic, ui.ring_of(inner, 2), (90, 50, 20))
    return pic


def finale_text(text, size, px, outline=6):
    return ui.banner(size, text, px, glow=art.ROSE, width=outline, font_name="DejaVuSerif-Bold.ttf")


def main():
    content = sys.argv[1]
    base_dir = os.path.join(content, "images", "minigames")
    lights = os.path.join(base_dir, "Lights")
    memory = os.path.join(base_dir, "Memory")
    book = os.path.join(base_dir, "Book")
    finale = os.path.join(base_dir, "Finale")
    tasks = {
        os.path.join(lights, "lights.png"): (lambda: art.strip([light(k) for k in range(6)]), ()),
        os.path.join(lights, "base.png"): (base, ()),
        os.path.join(lights, "switch.png"): (lambda: art.strip([switch(False), switch(True)]), ()),
        os.path.join(lights, "backdrop.jpg"): (backdrop, (3001, [(0.0, art.NIGHT), (0.6, art.INDIGO),
                                                                 (1.0, art.PLUM)], art.AMBER)),
        os.path.join(memory, "box.png"): (lambda: art.strip([box(False), box(True)]), ()),
        os.path.join(memory, "strike.png"): (lambda: art.strip([strike(0), strike(1)]), ()),
        os.path.join(memory, "xstrike.png"): (cross, (120, (240, 60, 60), 16)),
        os.path.join(memory, "numbers.png"): (lambda: art.strip([number(k) for k in range(1, 6)]), ()),
        os.path.join(memory, "counterSpot.png"): (lambda: art.strip([counter_spot(k) for k in range(3)]), ()),
        os.path.join(memory, "backdrop.jpg"): (backdrop, (3002, [(0.0, art.DEEP_TEAL), (0.6, art.TEAL),
                                                                 (1.0, (26, 60, 80))], art.GOLD)),
        os.path.join(book, "page.jpg"): (book_page, ()),
        os.path.join(book, "topLeft.png"): (top_left, ()),
        os.path.join(book, "arrow.png"): (ui.button_sheet, (arrow_button,)),
        os.path.join(book, "more.png"): (ui.button_sheet, (more_button,)),
        os.path.join(book, "gameButton.png"): (ui.button_sheet, (game_button,)),
        os.path.join(finale, "frame.png"): (gallery_frame, (170,)),
        os.path.join(finale, "galleryFrame.png"): (gallery_frame, (110,)),
        os.path.join(finale, "backdrop.jpg"): (lambda: scenes.landscape((W, H), 3003, "dawn", landmark="🏰"), ()),
    }
    for k, word in enumerate(["Well", "Done", "You", "Won!"], 1):
        tasks[os.path.join(finale, "word%d.png" % k)] = (finale_text, (word, (150, 120), 38, 4))
    for k, letter in enumerate("BRAVO!", 1):
        tasks[os.path.join(finale, "letter%d.png" % k)] = (finale_text, (letter, (140, 160), 140))
    sources = jobs.sources_of(__file__, jobs, ui, scenes)
    jobs.build(tasks, sources, "lights, memory, book and finale")


if __name__ == "__main__":
    main()

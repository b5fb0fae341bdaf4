#!/usr/bin/python3
"""Pictures of the dialogs, loaded behind the splash pages (cfg/images.cfg,
group "mainmenuimages"): OK and cancel buttons, check box and radio sheets,
the slider's track, fill and knob, the list box's arrows, the message icons
and the tiles of the dialog frame.

Buttons, boxes and arrows are sheets of four frames in a row, in the order
the dialog shows them: normal, pressed (checked), pointer over it, inactive.
A check box or radio button shows frame 1 when checked and also when it is
inactive and unchecked, frame 3 when inactive and checked: frame 1 is a
quiet checked box that still reads as one that cannot be changed, frame 3
the same box greyed.

The frame is a 3 x 3 sheet of 24-pixel tiles (corners, edges, interior);
its top-left pixel is the see-through colour, the interior the fill colour
the dialog takes from the sheet.

Usage: 36-dialog-widgets.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

BUTTON_W, BUTTON_H = 120, 40
BOX = 24
TILE = 24
KINDS = ("normal", "pressed", "hover", "disabled")
# The dialogs' see-through colour: the frame's corners and the fill behind it.
KEY = (255, 0, 255)
FILL = (14, 52, 70)


def plate_colours(kind):
    return {"normal": ((90, 200, 210), (24, 120, 140), (12, 70, 92)),
            "pressed": ((40, 140, 156), (16, 90, 110), (8, 52, 70)),
            "hover": ((140, 236, 236), (40, 160, 176), (18, 96, 120)),
            "disabled": ((150, 160, 164), (104, 112, 118), (80, 86, 92))}[kind]


def plate(size, box, radius, kind):
    """A rounded plate with a golden rim, in the menu's look."""
    pic = Image.new("RGBA", size, (0, 0, 0, 0))
    x0, y0, x1, y1 = box
    mask = art.rounded_rect_mask(size, box, radius)
    top, mid, low = plate_colours(kind)
    art.layer(pic, mask, art.vertical_gradient(size, [(0.0, top), (0.15, top), (0.55, mid), (1.0, low)]))
    inner = art.rounded_rect_mask(size, (x0 + 2, y0 + 2, x1 - 2, y1 - 2), max(radius - 2, 0))
    ring = mask.copy()
    ring.paste(0, (0, 0), inner)
    art.layer(pic, ring, (170, 170, 160) if kind == "disabled" else art.GOLD)
    return pic


def button(kind, label):
    pic = Image.new("RGBA", (BUTTON_W, BUTTON_H), (0, 0, 0, 0))
    dy = 1 if kind == "pressed" else 0
    box = (4, 3 + dy, BUTTON_W - 4, BUTTON_H - 5 + dy)
    shadow = Image.new("L", pic.size, 0)
    shadow.paste(art.rounded_rect_mask(pic.size, box, 14), (0, 3))
    art.layer(pic, art.scaled_mask(art.blurred(shadow, 2), 0.6), (0, 0, 0))
    if kind == "hover":
        art.layer(pic, art.scaled_mask(art.blurred(art.rounded_rect_mask(pic.size, box, 14), 4), 0.8), art.GOLD)
    pic.alpha_composite(plate(pic.size, box, 14, kind))
    word = art.text_mask(pic.size, (BUTTON_W / 2, (box[1] + box[3]) / 2 + 1), label,
                         art.font("DejaVuSans-Bold.ttf", 18))
    art.layer(pic, word, (210, 214, 214) if kind == "disabled" else art.CREAM)
    return pic


def tick(size, colour):
    mask = art.smooth_mask(size, lambda d, s: d.line(
        [(5 * s, 12 * s), (10 * s, 18 * s), (19 * s, 6 * s)], fill=255, width=int(3.2 * s), joint="curve"))
    return mask, colour


def check_box(frame):
    """0 empty, 1 checked, 2 pointer over it, 3 checked and inactive."""
    kind = {0: "normal", 1: "normal", 2: "hover", 3: "disabled"}[frame]
    pic = plate((BOX, BOX), (1, 1, BOX - 2, BOX - 2), 5, kind)
    well = art.rounded_rect_mask(pic.size, (4, 4, BOX - 5, BOX - 5), 3)
    art.layer(pic, well, (10, 40, 54) if frame != 3 else (70, 74, 78))
    if frame in (1, 3):
        mask, _ = tick(pic.size, None)
        art.layer(pic, mask, art.GOLD if frame == 1 else (190, 190, 186))
    return pic


def radio(frame):
    pic = Image.new("RGBA", (BOX, BOX), (0, 0, 0, 0))
    kind = {0: "normal", 1: "normal", 2: "hover", 3: "disabled"}[frame]
    top, mid, low = plate_colours(kind)
    disc = art.circle_mask(pic.size, (BOX / 2, BOX / 2), BOX / 2 - 1)
    art.layer(pic, disc, art.vertical_gradient(pic.size, [(0.0, top), (0.5, mid), (1.0, low)]))
    art.layer(pic, art.circle_mask(pic.size, (BOX / 2, BOX / 2), BOX / 2 - 1, width=2),
              (170, 170, 160) if kind == "disabled" else art.GOLD)
    art.layer(pic, art.circle_mask(pic.size, (BOX / 2, BOX / 2), 6.5), (10, 40, 54) if frame != 3 else (70, 74, 78))
    if frame in (1, 3):
        art.layer(pic, art.circle_mask(pic.size, (BOX / 2, BOX / 2), 4.5), art.GOLD if frame == 1 else (190, 190, 186))
    return pic


def slider_track():
    pic = Image.new("RGBA", (200, 24), (0, 0, 0, 0))
    groove = art.rounded_rect_mask(pic.size, (6, 8, 194, 16), 4)
    art.layer(pic, groove, (8, 30, 42))
    art.layer(pic, art.rounded_rect_mask(pic.size, (6, 8, 194, 10), 2), (0, 0, 0))
    return pic


def slider_fill():
    """Drawn over the track beyond the knob: the lit part of the groove."""
    pic = Image.new("RGBA", (200, 24), (0, 0, 0, 0))
    groove = art.rounded_rect_mask(pic.size, (6, 8, 194, 16), 4)
    art.layer(pic, groove, art.horizontal_gradient(pic.size, [(0.0, art.AMBER), (1.0, art.GOLD)]))
    return pic


def slider_knob():
    pic = Image.new("RGBA", (16, 24), (0, 0, 0, 0))
    pic.alpha_composite(plate(pic.size, (1, 1, 15, 23), 5, "normal"))
    art.layer(pic, art.rounded_rect_mask(pic.size, (7, 6, 9, 18), 1), art.CREAM)
    return pic


def arrow(kind, up):
    pic = Image.new("RGBA", (20, 20), (0, 0, 0, 0))
    pic.alpha_composite(plate(pic.size, (1, 1, 19, 19), 4, kind))
    points = [(5, 13), (10, 6), (15, 13)] if up else [(5, 7), (10, 14), (15, 7)]
    art.layer(pic, art.polygon_mask(pic.size, points), art.CREAM if kind != "disabled" else (210, 210, 210))
    return pic


def icon(symbol, colour):
    pic = Image.new("RGBA", (40, 40), (0, 0, 0, 0))
    art.layer(pic, art.circle_mask(pic.size, (20, 20), 18), colour)
    art.layer(pic, art.circle_mask(pic.size, (20, 20), 18, width=2), art.GOLD)
    art.layer(pic, art.text_mask(pic.size, (20, 21), symbol, art.font("DejaVuSerif-Bold.ttf", 26)), art.CREAM)
    return pic


def frame_tiles():
    """3 x 3 tiles of TILE pixels: a golden rim with rounded corners around
    the fill, the outside in the see-through colour."""
    size = 3 * TILE
    whole = Image.new("RGBA", (size, size), KEY + (255,))
    body = art.rounded_rect_mask((size, size), (1, 1, size - 2, size - 2), 14)
    art.layer(whole, body, FILL)
    ring = body.copy()
    ring.paste(0, (0, 0), art.rounded_rect_mask((size, size), (5, 5, size - 6, size - 6), 10))
    art.layer(whole, ring, art.GOLD)
    thin = art.rounded_rect_mask((size, size), (7, 7, size - 8, size - 8), 8)
    thin.paste(0, (0, 0), art.rounded_rect_mask((size, size), (8, 8, size - 9, size - 9), 7))
    art.layer(whole, art.scaled_mask(thin, 0.7), art.AMBER)
    # Keyed pictures have no soft edges: every pixel is either the key or solid.
    px = whole.load()
    for y in range(size):
        for x in range(size):
            r, g, b, a = px[x, y]
            near_key = abs(r - KEY[0]) + abs(g - KEY[1]) + abs(b - KEY[2]) < 200
            px[x, y] = KEY + (255,) if near_key else (r, g, b, 255)
    return whole.convert("RGB")


def main():
    folder = os.path.join(sys.argv[1], "images", "dialogs")
    strip = lambda make: art.strip([make(kind) for kind in KINDS])  # noqa: E731
    pictures = {
        "button-ok.png": lambda: strip(lambda kind: button(kind, "OK")),
        "button-cancel.png": lambda: strip(lambda kind: button(kind, "Cancel")),
        "button-next.png": lambda: strip(lambda kind: button(kind, "Next")),
        "button-previous.png": lambda: strip(lambda kind: button(kind, "Back")),
        "checkbox.png": lambda: art.strip([check_box(n) for n in range(4)]),
        "radio.png": lambda: art.strip([radio(n) for n in range(4)]),
        "slider-track.png": slider_track,
        "slider-fill.png": slider_fill,
        "slider-knob.png": slider_knob,
        "list-up.png": lambda: strip(lambda kind: arrow(kind, True)),
        "list-down.png": lambda: strip(lambda kind: arrow(kind, False)),
        "icons.png": lambda: art.strip([icon("i", (24, 110, 170)), icon("?", (40, 140, 110)),
                                        icon("!", (190, 90, 30))]),
        "frame.png": frame_tiles,
    }
    art.make_pictures(folder, pictures, __file__)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Pictures of the player, name-entry and options dialogs, in the look of
the dialog widgets (36-dialog-widgets.py, whose drawing they reuse): the
Play, Delete, Yes and No buttons, the round "?" button that explains high
detail, and the upright slider that scrolls the player list (its track and
its knob).

Buttons are sheets of four frames in a row: normal, pressed, pointer over
it, inactive.

Usage: 38-player-dialogs.py CONTENT_DIR
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "contentlib"))
import art  # noqa: E402
from PIL import Image  # noqa: E402

WIDGETS_RECIPE = os.path.join(HERE, "36-dialog-widgets.py")
_spec = importlib.util.spec_from_file_location("dialog_widgets", WIDGETS_RECIPE)
widgets = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(widgets)

INFO = 40
TRACK_W, TRACK_H = 20, 136
KNOB_H = 16


def info_button(kind):
    """A round plate with a question mark."""
    pic = Image.new("RGBA", (INFO, INFO), (0, 0, 0, 0))
    box = (2, 2 + (1 if kind == "pressed" else 0), INFO - 3, INFO - 3 + (1 if kind == "pressed" else 0))
    if kind == "hover":
        art.layer(pic, art.scaled_mask(art.blurred(art.circle_mask(pic.size, (INFO / 2, INFO / 2), 17), 3), 0.8),
                  art.GOLD)
    pic.alpha_composite(widgets.plate(pic.size, box, (INFO - 5) // 2, kind))
    mark = art.text_mask(pic.size, (INFO / 2, (box[1] + box[3]) / 2 + 1), "?", art.font("DejaVuSerif-Bold.ttf", 22))
    art.layer(pic, mark, (210, 214, 214) if kind == "disabled" else art.CREAM)
    return pic


def upright_track():
    """The groove the list's knob runs along, top to bottom."""
    pic = Image.new("RGBA", (TRACK_W, TRACK_H), (0, 0, 0, 0))
    art.layer(pic, art.rounded_rect_mask(pic.size, (6, 4, TRACK_W - 7, TRACK_H - 5), 4), (8, 30, 42))
    art.layer(pic, art.rounded_rect_mask(pic.size, (6, 4, 8, TRACK_H - 5), 2), (0, 0, 0))
    return pic


def upright_knob():
    pic = Image.new("RGBA", (TRACK_W, KNOB_H), (0, 0, 0, 0))
    pic.alpha_composite(widgets.plate(pic.size, (1, 1, TRACK_W - 2, KNOB_H - 2), 5, "normal"))
    art.layer(pic, art.rounded_rect_mask(pic.size, (5, 7, TRACK_W - 6, 9), 1), art.CREAM)
    return pic


def main():
    folder = os.path.join(sys.argv[1], "images", "dialogs")
    labelled = lambda label: lambda: art.strip([widgets.button(kind, label) for kind in widgets.KINDS])  # noqa: E731
    pictures = {
        "button-play.png": labelled("Play"),
        "button-delete.png": labelled("Delete"),
        "button-yes.png": labelled("Yes"),
        "button-no.png": labelled("No"),
        "button-info.png": lambda: art.strip([info_button(kind) for kind in widgets.KINDS]),
        "vslider-track.png": upright_track,
        "vslider-knob.png": upright_knob,
    }
    paths = [os.path.join(folder, name) for name in pictures]
    # The widgets' drawing is part of this recipe too.
    if art.up_to_date(paths, art.recipe_sources(__file__) + [WIDGETS_RECIPE]):
        return
    for name, make in pictures.items():
        art.save(make(), os.path.join(folder, name))


if __name__ == "__main__":
    main()

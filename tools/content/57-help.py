#!/usr/bin/python3
"""The help scenes of the game screens (cfg/help.cfg), under images/help/:

  panel.png  640x210 a light panel with an amber rim and a "?" badge at its
             top left; the scene's text (dark, 20 px, up to three lines)
             fills its middle, the button stands below it
  close.png  640x48: 4 frames of 160x48 (normal, pressed, pointer over it,
             disabled), "Got it", which ends a help on its last page
  next.png   the same with "Next", which turns to the help's next page

Usage: 57-help.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import jobs  # noqa: E402
import ui  # noqa: E402


def panel():
    pic = ui.panel((640, 210), (250, 240, 220), 240, 20, rim=art.AMBER)
    badge = ui.disc(54, art.TEAL, art.GOLD, 2, 0.45)
    ui.pasted(pic, badge, (42, 42))
    ui.outlined_text(pic, (42, 42), "?", art.font("DejaVuSans-Bold.ttf", 34), art.CREAM, (10, 40, 50), 2,
                     shadow=False)
    return pic


def button(label):
    return ui.button_sheet(lambda k: ui.pill_button((160, 48), label, k))


def main():
    folder = os.path.join(sys.argv[1], "images", "help")
    tasks = {
        os.path.join(folder, "panel.png"): (panel, ()),
        os.path.join(folder, "close.png"): (button, ("Got it",)),
        os.path.join(folder, "next.png"): (button, ("Next",)),
    }
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "help scenes")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Buttons of the games' pause menu (cfg/popup.cfg, section "pausemenu"),
under images/dialogs/pause/: four frames of 200x48 each (normal, pressed,
pointer over it, disabled), the pill buttons of the main menu's screen:

  menu ("Main Menu"), options, rules, resume, quit, restart

Usage: 79-pause-dialogs.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import jobs  # noqa: E402
import ui  # noqa: E402

BUTTONS = {"menu": "Main Menu", "options": "Options", "rules": "Rules", "resume": "Resume", "quit": "Quit",
           "restart": "Restart"}


def button(label):
    return ui.button_sheet(lambda kind: ui.pill_button((200, 48), label, kind, px=20))


def main():
    folder = os.path.join(sys.argv[1], "images", "dialogs", "pause")
    tasks = {os.path.join(folder, name + ".png"): (button, (label,)) for name, label in BUTTONS.items()}
    jobs.build(tasks, jobs.sources_of(__file__, jobs, ui), "pause menu")


if __name__ == "__main__":
    main()

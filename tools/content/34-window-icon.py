#!/usr/bin/python3
"""The window's icon (the framework sets "images/interface/mygame.png" with
the caption): the game's emblem (see contentlib/gem_icon.py) at 64 px.

Usage: 34-window-icon.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import gem_icon  # noqa: E402

SIZE = 64


def main():
    path = os.path.join(sys.argv[1], "images", "interface", "mygame.png")
    if art.up_to_date([path], art.recipe_sources(__file__) + [os.path.abspath(gem_icon.__file__)]):
        return
    art.save(gem_icon.gem_icon(SIZE), path)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The icons the desktop's menu shows for the installed game: the game's
emblem (the window's icon, see contentlib/gem_icon.py) drawn at each size of
the hicolor theme the install step gives it, as desktop/icon-<size>.png. The
game never reads them: they are installed beside the content, not in it.

Usage: 58-desktop-icons.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import gem_icon  # noqa: E402

# The sizes desktops ask for most, from a menu's list to a software centre.
SIZES = (48, 64, 128, 256)


def main():
    folder = os.path.join(sys.argv[1], "desktop")
    paths = {size: os.path.join(folder, "icon-%d.png" % size) for size in SIZES}
    if art.up_to_date(list(paths.values()), art.recipe_sources(__file__) + [os.path.abspath(gem_icon.__file__)]):
        return
    for size, path in paths.items():
        art.save(gem_icon.gem_icon(size), path)


if __name__ == "__main__":
    main()

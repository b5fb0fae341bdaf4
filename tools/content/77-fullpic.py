#!/usr/bin/python3
"""The empty game's screen (cfg/minigames/fullpic.cfg):

  images/minigames/FullPic/backdrop.jpg  1024x768 plain backdrop: deep teal
                                         to night, a soft light behind the
                                         title and darker edges

Usage: 77-fullpic.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402

W, H = 1024, 768


def backdrop():
    pic = art.vertical_gradient((W, H), [(0.0, art.DEEP_TEAL), (0.55, art.TEAL), (1.0, art.NIGHT)])
    art.glow(pic, (512, 384), (520, 300), art.CREAM, 0.12, 1.5)
    art.vignette(pic, 0.4)
    return pic


def main():
    folder = os.path.join(sys.argv[1], "images", "minigames", "FullPic")
    art.make_pictures(folder, {"backdrop.jpg": backdrop}, __file__)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The object catalogue of the main puzzle (cfg/gameobjects.cfg): every
object a colour emoji from Noto Color Emoji at the font's own 109-px
strength, centred on a 128 x 128 transparent picture.

  images/objects/good/i1..i160.png        everyday things
  images/objects/other/i1..i60.png        signs, weather and nature
  images/objects/alternates/i<n>a<k>.png  24 kinds of 2-4 looks each
  images/objects/<collection>/i<p>.png    animals 40, food 40, travel 30

Usage: 50-catalogue.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import catalogue  # noqa: E402
import jobs  # noqa: E402


def main():
    folder = os.path.join(sys.argv[1], "images", "objects")
    tasks = {}

    def add(sub, name, char):
        tasks[os.path.join(folder, sub, name)] = (art.emoji_centred, (char,))

    for k, char in enumerate(catalogue.GOOD, 1):
        add("good", "i%d.png" % k, char)
    for k, char in enumerate(catalogue.OTHER, 1):
        add("other", "i%d.png" % k, char)
    for n, looks in enumerate(catalogue.ALTERNATES, 1):
        for k, char in enumerate(looks, 1):
            add("alternates", "i%da%d.png" % (n, k), char)
    for name, chars in catalogue.COLLECTIONS.items():
        for k, char in enumerate(chars, 1):
            add(name, "i%d.png" % k, char)
    jobs.build(tasks, jobs.sources_of(__file__, catalogue, jobs), "object catalogue")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The desktop's scalable icon of the installed game: the emblem of
contentlib/gem_icon.py (the rose gem with the gold 3) as SVG, in the same
geometry and colours, as desktop/icon.svg. The 3 is DejaVu Serif Bold, from
fonts-dejavu-core, which the package depends on. The game never reads it.

Usage: 59-scalable-icon.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402

# gem_icon draws on 64 units; so does the picture here.
N = 64
C, R = N / 2, N * 0.44


def rgb(colour):
    return "#%02x%02x%02x" % colour


def icon():
    shine_x, shine_y = C - R * 0.3, C - R * 0.4
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">
  <title>Tanglor 3</title>
  <defs>
    <filter id="shadow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.5"/></filter>
    <filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3.5"/></filter>
    <linearGradient id="gem" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{g0}"/><stop offset="0.3" stop-color="{g1}"/>
      <stop offset="0.5" stop-color="{g2}"/><stop offset="1" stop-color="{g3}"/>
    </linearGradient>
    <linearGradient id="digit" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="{gold}"/>
      <stop offset="1" stop-color="{amber}"/>
    </linearGradient>
  </defs>
  <circle cx="{c}" cy="{shadow_y}" r="{r}" fill="#000000" fill-opacity="0.6" filter="url(#shadow)"/>
  <circle cx="{c}" cy="{c}" r="{r}" fill="url(#gem)"/>
  <circle cx="{c}" cy="{c}" r="{ring_r}" fill="none" stroke="{gold}" stroke-width="{ring_w}"/>
  <circle cx="{sx}" cy="{sy}" r="{sr}" fill="#ffebf5" fill-opacity="0.45" filter="url(#soft)"/>
  <text x="{tx}" y="{ty}" font-family="DejaVu Serif" font-weight="bold" font-size="{size}" text-anchor="middle"
        dominant-baseline="central" fill="url(#digit)" stroke="#460a28" stroke-width="{stroke}"
        paint-order="stroke" stroke-linejoin="round">3</text>
</svg>
""".format(n=N, c=C, r=round(R, 2), shadow_y=C + 1.5, ring_r=round(R - 1.75 / 2, 2), ring_w=1.75,
           sx=round(shine_x, 2), sy=round(shine_y, 2), sr=round(R * 0.35, 2), tx=C + 1, ty=C + 2.5,
           size=round(R * 1.55, 2), stroke=2.5,
           g0=rgb((255, 150, 190)), g1=rgb((230, 70, 120)), g2=rgb((150, 30, 80)), g3=rgb((90, 20, 60)),
           gold=rgb(art.GOLD), amber=rgb(art.AMBER))


def main():
    path = os.path.join(sys.argv[1], "desktop", "icon.svg")
    if art.up_to_date([path], art.recipe_sources(__file__)):
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(icon())
    os.replace(tmp, path)
    print("made " + path)


if __name__ == "__main__":
    main()

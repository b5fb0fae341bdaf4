#!/usr/bin/python3
"""Writes plain picture sheets of solid colours for the play scenarios.

Usage: plain-sheet.py OUT FRAME_W FRAME_H COLUMNS R,G,B... [-- OUT ...]

One colour per frame, row by row (COLUMNS to a row): a scenario that knows
the colours tells pieces apart by a single pixel. The format follows OUT's
extension (a .jpg sheet is stored at full quality, so colours stay put).
Several sheets, each after "--", are written by one run.
"""
import sys

from PIL import Image, ImageDraw


def write_sheet(args):
    if len(args) < 5:
        sys.exit(__doc__)
    out, frame_w, frame_h, columns = args[0], int(args[1]), int(args[2]), int(args[3])
    colours = [tuple(int(c) for c in text.split(",")) for text in args[4:]]
    rows = (len(colours) + columns - 1) // columns
    jpeg = out.lower().endswith((".jpg", ".jpeg"))
    sheet = Image.new("RGB" if jpeg else "RGBA", (frame_w * columns, frame_h * rows))
    draw = ImageDraw.Draw(sheet)
    for i, colour in enumerate(colours):
        x, y = (i % columns) * frame_w, (i // columns) * frame_h
        draw.rectangle([x, y, x + frame_w - 1, y + frame_h - 1], fill=colour)
    if jpeg:
        sheet.save(out, quality=100, subsampling=0)
    else:
        sheet.save(out)


def main(argv):
    jobs = [[]]
    for arg in argv[1:]:
        if arg == "--":
            jobs.append([])
        else:
            jobs[-1].append(arg)
    for job in jobs:
        write_sheet(job)


if __name__ == "__main__":
    main(sys.argv)

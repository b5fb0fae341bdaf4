#!/usr/bin/python3
"""Writes plain picture sheets of solid colours for the play scenarios.

Usage: plain-sheet.py [--keep-alpha] OUT FRAME_W FRAME_H COLUMNS R,G,B... [-- ...]

One colour per frame, row by row (COLUMNS to a row): a scenario that knows
the colours tells pieces apart by a single pixel. The format follows OUT's
extension (a .jpg sheet is stored at full quality, so colours stay put).
With --keep-alpha the sheet takes the alpha of the picture OUT replaces (when
it has one), so shaped frames (diamonds, rounded tiles) keep their outline.
Several sheets, each after "--", are written by one run.
"""
import sys

from PIL import Image, ImageDraw


def write_sheet(args):
    keep_alpha = bool(args) and args[0] == "--keep-alpha"
    if keep_alpha:
        args = args[1:]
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
    if keep_alpha and not jpeg:
        with Image.open(out) as old:
            if "A" in old.getbands():
                sheet.putalpha(old.getchannel("A").crop((0, 0) + sheet.size))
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

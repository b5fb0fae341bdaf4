#!/usr/bin/python3
"""Writes a plain picture sheet of solid colours for the play scenarios.

Usage: plain-sheet.py [--keep-alpha] OUT FRAME_W FRAME_H COLUMNS R,G,B...

One colour per frame, row by row (COLUMNS to a row): a scenario that knows
the colours tells pieces apart by a single pixel. The format follows OUT's
extension (a .jpg sheet is stored at full quality, so colours stay put).
With --keep-alpha the sheet takes the alpha of the picture OUT replaces (when
it has one), so shaped frames (diamonds, rounded tiles) keep their outline.
"""
import sys

from PIL import Image, ImageDraw


def main(argv):
    keep_alpha = len(argv) > 1 and argv[1] == "--keep-alpha"
    if keep_alpha:
        argv = argv[:1] + argv[2:]
    if len(argv) < 6:
        sys.exit(__doc__)
    out, frame_w, frame_h, columns = argv[1], int(argv[2]), int(argv[3]), int(argv[4])
    colours = [tuple(int(c) for c in text.split(",")) for text in argv[5:]]
    rows = (len(colours) + columns - 1) // columns
    sheet = Image.new("RGB", (frame_w * columns, frame_h * rows))
    draw = ImageDraw.Draw(sheet)
    for i, colour in enumerate(colours):
        x, y = (i % columns) * frame_w, (i // columns) * frame_h
        draw.rectangle([x, y, x + frame_w - 1, y + frame_h - 1], fill=colour)
    if keep_alpha:
        with Image.open(out) as old:
            if "A" in old.getbands():
                sheet.putalpha(old.getchannel("A").crop((0, 0) + sheet.size))
    if out.lower().endswith((".jpg", ".jpeg")):
        sheet.save(out, quality=100, subsampling=0)
    else:
        sheet.save(out)


if __name__ == "__main__":
    main(sys.argv)

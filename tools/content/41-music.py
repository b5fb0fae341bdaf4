#!/usr/bin/python3
"""Music: one looping piece per splash page and the menu's piece.

Each piece is written as chords, an arpeggio pattern, an optional tune and a
bass line, rendered twice in a row and cut to the second pass so that it
loops without a seam.

Usage: 41-music.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import music as m  # noqa: E402


def studio_piece():
    """Slow and warm: a candle being lit. Dmaj7, Bm7, Gmaj7, A."""
    piece = m.Piece(72)
    bars = [m.chord("D4 F#4 A4 C#5"), m.chord("B3 D4 F#4 A4"), m.chord("G3 B3 D4 F#4"),
            m.chord("A3 C#4 E4 A4")]
    piece.pads(bars)
    piece.arpeggio(bars, [0, 2, 4, 3, 5, 4, 6, 5], 0.5, "bell", 0.38, length=1.6)
    piece.bass([m.p("D3"), m.p("B2"), m.p("G2"), m.p("A2")], [0, 2.5], 0.55, piece.beat * 2.4)
    return piece, 4


def title_piece():
    """Bright and bouncy: C, G, Am, F twice, a little tune the second time."""
    piece = m.Piece(100)
    bars = [m.chord(c) for c in ["C4 E4 G4", "B3 D4 G4", "A3 C4 E4", "A3 C4 F4"]] * 2
    piece.pads(bars, 0.26)
    piece.arpeggio(bars, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, "pluck", 0.5, length=0.9)
    piece.bass([m.p(n) for n in "C3 G2 A2 F2 C3 G2 A2 F2".split()], [0, 1.5, 2.5], 0.6,
               piece.beat * 1.2)
    piece.tune([(16, "E5"), (17, "G5"), (18.5, "C6"), (20, "B5"), (21, "G5"), (22.5, "D5"),
                (24, "C5"), (25, "E5"), (26.5, "A5"), (28, "A5"), (29, "G5"), (30, "F5"),
                (30.5, "E5"), (31, "C5")], "bell", 0.45, 1.1)
    return piece, 8


def menu_piece():
    """Easy-going: F, Dm, Bb, C and round again with a gentle tune on top."""
    piece = m.Piece(84)
    bars = [m.chord(c) for c in ["F3 A3 C4 F4", "D3 F3 A3 D4", "Bb3 D4 F4", "C4 E4 G4",
                                 "F3 A3 C4 F4", "A3 C4 E4", "Bb3 D4 F4", "C4 F4 G4"]]
    piece.pads(bars, 0.24)
    piece.arpeggio(bars, [0, 2, 1, 3, None, 2, 1, 3], 0.5, "pluck", 0.45, length=1.0)
    piece.bass([m.p(n) for n in "F2 D2 Bb2 C3 F2 A2 Bb2 C3".split()], [0, 2, 3.5], 0.55,
               piece.beat * 1.4)
    piece.tune([(0, "A5"), (1.5, "C6"), (3, "A5"), (4, "F5"), (6, "D5"), (8, "D5"),
                (9.5, "F5"), (11, "Bb5"), (12, "G5"), (14, "E5"),
                (16, "C6"), (17.5, "A5"), (19, "F5"), (20, "E5"), (22, "C5"),
                (24, "D5"), (25.5, "F5"), (27, "Bb5"), (28, "A5"), (30, "G5")],
               "bell", 0.34, 1.5)
    return piece, 8


def main():
    folder = os.path.join(sys.argv[1], "music")
    pieces = {"splash-brindlewick.ogg": studio_piece, "splash-title.ogg": title_piece,
              "menu.ogg": menu_piece}
    paths = [os.path.join(folder, name) for name in pieces]
    sources = art.recipe_sources(__file__) + [os.path.abspath(m.__file__)]
    if art.up_to_date(paths, sources):
        return
    for name, make in pieces.items():
        piece, bars = make()
        piece.write(os.path.join(folder, name), bars)


if __name__ == "__main__":
    main()

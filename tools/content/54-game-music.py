#!/usr/bin/python3
"""Music of the game screens (cfg/gameorder.cfg [Music]), made like the menu
music:

  music/game21.ogg  about 90 s, calm, loops without a seam (music21: the
                    games' play music)
  music/win1.ogg    about 4 s, a short fanfare played once (winMusic1)

Usage: 54-game-music.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import music as m  # noqa: E402


def calm_piece():
    """Unhurried and thoughtful: Am, F, C, G and Dm, Am, E, ... with a slow
    tune that changes on each round. 30 bars of 3 s."""
    piece = m.Piece(80)
    rounds = [["A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4", "D4 F4 A4", "A3 C4 E4",
               "F3 A3 C4 E4", "E3 G#3 B3 E4", "A3 C4 E4", "F3 A3 C4"],
              ["C4 E4 G4", "G3 B3 D4", "A3 C4 E4", "E3 G3 B3", "F3 A3 C4", "C4 E4 G4",
               "D4 F4 A4", "G3 B3 D4 F4", "C4 E4 G4", "E3 G#3 B3"],
              ["F3 A3 C4", "G3 B3 D4", "E3 G3 B3", "A3 C4 E4", "D4 F4 A4", "G3 B3 D4",
               "C4 E4 G4", "F3 A3 C4", "D4 F4 A4", "E3 G#3 B3 E4"]]
    bars = [m.chord(c) for r in rounds for c in r]
    piece.pads(bars, 0.22)
    piece.arpeggio(bars, [0, 2, 4, 2, None, 3, 1, 2], 0.5, "pluck", 0.36, length=1.3)
    roots = [b[0] - 12 for b in bars]
    piece.bass(roots, [0, 2.5], 0.5, piece.beat * 2.2)
    tune = []
    phrases = ["E5 . D5 C5 . . B4 . C5 . . . A4 . . .", "C5 . E5 . G5 . . E5 D5 . . . B4 . . .",
               "A5 . G5 E5 . . D5 . E5 . . . C5 . . .", "D5 . F5 . A5 . G5 . F5 . E5 . D5 . . ."]
    for k in range(7):
        words = phrases[k % 4].split()
        for i, w in enumerate(words):
            if w != ".":
                tune.append((k * 16 + 4 + i, w))
    piece.tune(tune, "bell", 0.3, 1.8)
    return piece, 30


def fanfare():
    """Bright and brief: a rising call, then a held major chord."""
    piece = m.Piece(132)
    calls = [(0, "G4"), (0.5, "C5"), (1, "E5"), (1.5, "G5"), (2.5, "E5"), (3, "G5")]
    for beat, name in calls:
        piece.add(beat * piece.beat, 0.5, "pluck", m.p(name), 0.6, 0.0)
        piece.add(beat * piece.beat, 0.4, "bell", m.p(name) + 12, 0.25, 0.2)
    held = 4 * piece.beat
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        piece.add(held, 2.4, "bell", m.p(name), 0.45, (k - 1.5) * 0.3)
        piece.add(held, 2.4, "pad", m.p(name) - 12, 0.3, (k - 1.5) * 0.3)
    piece.add(held, 2.0, "bass", m.p("C3"), 0.8)
    for i in range(6):
        piece.add(held + 0.12 * i, 0.6, "bell", m.p("C6") + [0, 4, 7, 12, 7, 12][i], 0.18, 0.5 - i * 0.2)
    return piece


def main():
    folder = os.path.join(sys.argv[1], "music")
    sources = art.recipe_sources(__file__) + [os.path.abspath(m.__file__)]
    loop_path = os.path.join(folder, "game21.ogg")
    if not art.up_to_date([loop_path], sources):
        piece, bars = calm_piece()
        piece.write(loop_path, bars)
    win_path = os.path.join(folder, "win1.ogg")
    if not art.up_to_date([win_path], sources):
        fanfare().write_once(win_path, 4.2)


if __name__ == "__main__":
    main()

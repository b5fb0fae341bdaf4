#!/usr/bin/python3
"""Music: one looping piece per splash page and the menu's piece.

Each piece is written as chords, an arpeggio pattern, an optional tune and a
bass line, rendered twice in a row and cut to the second pass so that it
loops without a seam.

Usage: 41-music.py CONTENT_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import music as m  # noqa: E402

NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def p(name):
    """Pitch of a note name such as "F#4" or "Bb3", in semitones from A4."""
    base = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) - 4)


def chord(names):
    return [p(n) for n in names.split()]


class Piece:
    def __init__(self, bpm, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.notes = []

    def add(self, start, length, voice, pitch, volume, pan=0.0):
        self.notes.append(dict(start=start, length=length, voice=voice, pitch=pitch,
                               volume=volume, pan=pan))

    def pads(self, bars, volume=0.32):
        for i, tones in enumerate(bars):
            for k, tone in enumerate(tones):
                pan = (k - (len(tones) - 1) / 2) * 0.35
                self.add(i * self.bar, self.bar + 0.6, "pad", tone, volume, pan)

    def arpeggio(self, bars, pattern, step_beats, voice="pluck", volume=0.5, octave=12,
                 length=1.2):
        step = self.beat * step_beats
        for i, tones in enumerate(bars):
            ladder = tones + [t + octave for t in tones]
            for k, index in enumerate(pattern):
                if index is None:
                    continue
                pan = 0.5 * (1 if k % 2 else -1) * (index / max(1, len(ladder) - 1))
                self.add(i * self.bar + k * step, length, voice, ladder[index] + octave,
                         volume, pan)

    def bass(self, roots, beats, volume=0.7, length=None):
        for i, root in enumerate(roots):
            for b in beats:
                self.add(i * self.bar + b * self.beat, length or self.beat * 1.8, "bass",
                         root, volume)

    def tune(self, notes, voice="bell", volume=0.42, length=1.4):
        """notes: (beat from the start, note name) pairs."""
        for beat, name in notes:
            self.add(beat * self.beat, length, voice, p(name), volume, 0.1)

    def write(self, ogg, bars):
        period = bars * self.bar
        twice = [dict(n) for n in self.notes] + [dict(n, start=n["start"] + period)
                                                  for n in self.notes]
        with tempfile.TemporaryDirectory(prefix="tanglor-music-") as work:
            full = os.path.join(work, "full.wav")
            loop = os.path.join(work, "loop.wav")
            m.render(twice, full, ["lowpass", "6500", "reverb", "55", "50", "90", "100", "12",
                                   "gain", "-n", "-3"])
            m.loop_cut(full, loop, period)
            m.encode(loop, ogg, 3)


def studio_piece():
    """Slow and warm: a candle being lit. Dmaj7, Bm7, Gmaj7, A."""
    piece = Piece(72)
    bars = [chord("D4 F#4 A4 C#5"), chord("B3 D4 F#4 A4"), chord("G3 B3 D4 F#4"),
            chord("A3 C#4 E4 A4")]
    piece.pads(bars)
    piece.arpeggio(bars, [0, 2, 4, 3, 5, 4, 6, 5], 0.5, "bell", 0.38, length=1.6)
    piece.bass([p("D3"), p("B2"), p("G2"), p("A2")], [0, 2.5], 0.55, piece.beat * 2.4)
    return piece, 4


def title_piece():
    """Bright and bouncy: C, G, Am, F twice, a little tune the second time."""
    piece = Piece(100)
    bars = [chord("C4 E4 G4"), chord("B3 D4 G4"), chord("A3 C4 E4"), chord("A3 C4 F4")] * 2
    piece.pads(bars, 0.26)
    piece.arpeggio(bars, [0, 1, 2, 3, 4, 3, 2, 1], 0.5, "pluck", 0.5, length=0.9)
    piece.bass([p(n) for n in "C3 G2 A2 F2 C3 G2 A2 F2".split()], [0, 1.5, 2.5], 0.6,
               piece.beat * 1.2)
    piece.tune([(16, "E5"), (17, "G5"), (18.5, "C6"), (20, "B5"), (21, "G5"), (22.5, "D5"),
                (24, "C5"), (25, "E5"), (26.5, "A5"), (28, "A5"), (29, "G5"), (30, "F5"),
                (30.5, "E5"), (31, "C5")], "bell", 0.45, 1.1)
    return piece, 8


def menu_piece():
    """Easy-going: F, Dm, Bb, C and round again with a gentle tune on top."""
    piece = Piece(84)
    bars = [chord("F3 A3 C4 F4"), chord("D3 F3 A3 D4"), chord("Bb3 D4 F4"), chord("C4 E4 G4"),
            chord("F3 A3 C4 F4"), chord("A3 C4 E4"), chord("Bb3 D4 F4"), chord("C4 F4 G4")]
    piece.pads(bars, 0.24)
    piece.arpeggio(bars, [0, 2, 1, 3, None, 2, 1, 3], 0.5, "pluck", 0.45, length=1.0)
    piece.bass([p(n) for n in "F2 D2 Bb2 C3 F2 A2 Bb2 C3".split()], [0, 2, 3.5], 0.55,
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

#!/usr/bin/python3
"""Sounds every game screen shares, under sounds/game/:

  HUD and clock ("Common"): times-up, timer-start, one-coin (a clink of two
      decaying partials), coin-dump (a falling arpeggio of clinks), coin-start
  menu screen ("GameSounds"): whip (a whoosh), end-hit (a thud and a chime),
      disc-land (a soft landing), door-open (a sliding door),
      match-made1..3 (three rising chimes)
  coins of the mini-games: coin-placed, coin-letgo, coin-solved, coin-match
  mini-games: match2 (a match chime), mini-win (a short win flourish)

AU_BUTTON_CLICK, AU_DIALOG_SELECT, AU_BUTTONPLAY and AU_BUTTONQUIT are the
menu's own sounds/menu/click, select, play and quit.

Usage: 53-game-sounds.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import jobs  # noqa: E402
import music as m  # noqa: E402
import sfx  # noqa: E402
from sfx import Noise, Notes, note  # noqa: E402


def clink(start, pitch, volume=0.55, pan=0.0):
    """A coin: a bell partial and one 2.76 times higher, both dying fast."""
    return [note(start, 0.45, "bell", pitch, volume, pan),
            note(start, 0.25, "bell", pitch + 17.6, volume * 0.6, pan),
            note(start, 0.015, "tick", pitch + 12, volume * 0.3, pan)]


def whoosh(rng):
    return sfx.sweep(rng, 0.5, 300, 5000, 0.55)


def end_hit(rng):
    out = [0.9 * s for s in sfx.thump(0.5, 120, 45, 0.12)]
    sfx.add(out, [0.5 * s for s in sfx.burst(rng, 0.1, 0.02, 0.3)], 0)
    return out


def disc_land(rng):
    out = [0.8 * s for s in sfx.thump(0.25, 220, 110, 0.05)]
    sfx.add(out, [0.3 * s for s in sfx.burst(rng, 0.05, 0.01, 0.5)], 0)
    return out


def door_open(rng):
    """A heavy panel sliding on its rail, then stopping."""
    out = []
    low = 0.0
    n = int(1.1 * sfx.RATE)
    for i in range(n):
        t = i / n
        low += 0.04 * (rng.uniform(-1, 1) - low)
        env = min(1.0, t * 8) * (1 - t) ** 0.6
        out.append(low * env * 4)
    sfx.add(out, [0.6 * s for s in sfx.thump(0.3, 90, 50, 0.08)], 1.0)
    return out


def coin_letgo(rng):
    out = [0.7 * s for s in sfx.burst(rng, 0.04, 0.008, 0.7)]
    sfx.add(out, [0.4 * s for s in sfx.thump(0.1, 900, 700, 0.02)], 0)
    return out


SOUNDS = {
    "times-up": Notes([note(0, 0.3, "bell", m.G5, 0.6), note(0.25, 0.3, "bell", m.E5, 0.6),
                       note(0.5, 0.9, "bell", m.C5, 0.6), note(0.5, 1.2, "bass", m.C3, 0.8),
                       note(0.5, 1.2, "pad", m.C4, 0.3)], 3, True),
    "timer-start": Notes([note(0, 0.04, "tick", m.E6, 0.6), note(0.3, 0.04, "tick", m.A5, 0.6),
                          note(0.6, 0.4, "bell", m.E6, 0.5)], 5, False),
    "one-coin": Notes(clink(0, m.E6), 5, True),
    "coin-dump": Notes([x for i, p in enumerate([m.C6 + 12, m.A6, m.G6, m.E6, m.C6, m.A5])
                        for x in clink(i * 0.07, p, 0.5, (i % 2 - 0.5) * 0.6)], 4, True),
    "coin-start": Notes([note(i * 0.05, 0.5, "bell", p, 0.4, (i - 2) * 0.2)
                         for i, p in enumerate([m.C6, m.E6, m.G6, m.C6 + 12, m.E6 + 12])]
                        + [note(0, 0.6, "pad", m.C5, 0.2)], 5, True),
    "whip": Noise(whoosh, 4, False, 11),
    "end-hit": Noise(end_hit, 3, True, 12),
    "disc-land": Noise(disc_land, 6, False, 13),
    "door-open": Noise(door_open, 5, True, 14),
    "coin-placed": Notes(clink(0, m.A5, 0.5), 6, False),
    "coin-letgo": Noise(coin_letgo, 8, False, 15),
    "coin-solved": Notes([x for i, p in enumerate([m.C6, m.E6, m.G6]) for x in clink(i * 0.09, p)]
                         + [note(0.27, 0.9, "bell", m.C6 + 12, 0.5)], 4, True),
    "coin-match": Notes(clink(0, m.G6, 0.5, -0.2) + clink(0.08, m.C6 + 12, 0.5, 0.2), 5, True),
    "match2": Notes([note(0, 0.6, "bell", m.E6, 0.5), note(0.07, 0.7, "bell", m.A6, 0.5),
                     note(0, 0.4, "pluck", m.A5, 0.3)], 4, True),
    "mini-win": Notes([note(i * 0.11, 0.7, "pluck", p, 0.5, (i - 1.5) * 0.25)
                       for i, p in enumerate([m.C5, m.E5, m.G5, m.C6])]
                      + [note(0.44, 1.2, "bell", m.C6, 0.4), note(0.44, 1.2, "bell", m.E6, 0.3),
                         note(0.44, 1.4, "pad", m.C4, 0.3)], 3, True),
}
for _k, (_a, _b) in enumerate([(m.C6, m.G6), (m.D6, m.A6), (m.E6, m.B6)]):
    SOUNDS["match-made%d" % (_k + 1)] = Notes(
        [note(0, 0.5, "bell", _a, 0.55, -0.1), note(0.06, 0.6, "bell", _b, 0.5, 0.1),
         note(0, 0.3, "pluck", _a - 12, 0.3)], 4, True)


def main():
    folder = os.path.join(sys.argv[1], "sounds", "game")
    sounds = {os.path.join(folder, name + ".ogg"): s for name, s in SOUNDS.items()}
    sfx.make(sounds, jobs.sources_of(__file__, jobs, sfx, m), "game sounds")


if __name__ == "__main__":
    main()

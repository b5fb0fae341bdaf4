#!/usr/bin/python3
"""Sounds of the mini-games, under sounds/minigames/:

  clock1..12       short bell tones a semitone apart, from C5 up (AU_CLOCK_1..12)
  clock-land, clock-reset, clock-rotate, clock-win
  flatland-click, flatland-match   plates: a china tap and a chime
  gapwar-click     a wooden tick
  fifteen1..12     woody notes a semitone apart, from C4 up (AU_FIFTEEN_1..12)
  fifteen-reset
  rackem1          two billiard balls knocking; rackem2 a ball dropping in

Usage: 76-minigame-sounds.py CONTENT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import jobs  # noqa: E402
import music as m  # noqa: E402
import sfx  # noqa: E402
from sfx import Noise, Notes, note  # noqa: E402


def knock(rng):
    out = [0.8 * s for s in sfx.thump(0.15, 420, 260, 0.03)]
    sfx.add(out, [0.4 * s for s in sfx.burst(rng, 0.03, 0.006, 0.6)], 0)
    return out


def ratchet(rng, count=6, gap=0.05):
    out = []
    for k in range(count):
        sfx.add(out, [0.6 * s for s in sfx.burst(rng, 0.03, 0.004, 0.85)], k * gap)
    return out


def reset(rng):
    out = sfx.sweep(rng, 0.45, 2500, 400, 0.3)
    sfx.add(out, ratchet(rng, 4, 0.04), 0.3)
    return out


def ball_knock(rng):
    out = [0.8 * s for s in sfx.burst(rng, 0.04, 0.004, 0.95)]
    sfx.add(out, [0.6 * s for s in sfx.thump(0.06, 2400, 2000, 0.01)], 0)
    return out


def ball_drop(rng):
    out = [0.7 * s for s in sfx.thump(0.3, 180, 90, 0.06)]
    sfx.add(out, [0.3 * s for s in sfx.burst(rng, 0.06, 0.01, 0.4)], 0)
    sfx.add(out, [0.4 * s for s in sfx.thump(0.2, 160, 90, 0.05)], 0.14)
    return out


SOUNDS = {
    "clock-land": Noise(knock, 6, False, 21),
    "clock-reset": Noise(reset, 6, False, 22),
    "clock-rotate": Noise(ratchet, 8, False, 23),
    "clock-win": Notes([note(i * 0.09, 0.8, "bell", p, 0.5, (i - 2) * 0.2)
                        for i, p in enumerate([m.C5, m.E5, m.G5, m.C6, m.E6])]
                       + [note(0.45, 1.3, "pad", m.C4, 0.3)], 3, True),
    "flatland-click": Notes([note(0, 0.25, "bell", m.A6 + 5, 0.5), note(0, 0.18, "bell", m.A6 + 22.6, 0.3),
                             note(0, 0.02, "tick", m.A6, 0.3)], 7, False),
    "flatland-match": Notes([note(0, 0.5, "bell", m.E6, 0.5), note(0.07, 0.5, "bell", m.G6, 0.5),
                             note(0.14, 0.7, "bell", m.C6 + 12, 0.5)], 4, True),
    "gapwar-click": Notes([note(0, 0.05, "tick", m.C6, 0.6), note(0, 0.12, "bass", m.C5, 0.4)], 7, False),
    "fifteen-reset": Noise(reset, 6, False, 24),
    "rackem1": Noise(ball_knock, 5, False, 25),
    "rackem2": Noise(ball_drop, 5, False, 26),
}
for _k in range(12):
    SOUNDS["clock%d" % (_k + 1)] = Notes([note(0, 0.45, "bell", m.C5 + _k, 0.6),
                                          note(0, 0.3, "bell", m.C5 + _k + 12, 0.2)], 5, True)
    SOUNDS["fifteen%d" % (_k + 1)] = Notes([note(0, 0.35, "pluck", m.C4 + _k, 0.7),
                                            note(0, 0.02, "tick", m.C5 + _k, 0.2)], 5, False)


def main():
    folder = os.path.join(sys.argv[1], "sounds", "minigames")
    sounds = {os.path.join(folder, name + ".ogg"): s for name, s in SOUNDS.items()}
    sfx.make(sounds, jobs.sources_of(__file__, jobs, sfx, m), "mini-game sounds")


if __name__ == "__main__":
    main()

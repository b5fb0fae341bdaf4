#!/usr/bin/python3
"""Sounds of the main puzzle (cfg/audio.cfg group "Tanglor"), under
sounds/tanglor/:

  ting1..7           bright dings while the board is laid (a rising scale)
  rotate1..3         a piece turning: a quick swish
  letter1..5         a letter tile arriving: harp notes, one higher each
  puzzle1..5         a picture tile arriving: woody notes, one higher each
  treadmill-start, treadmill-stop   the belt's motor winding up and down
  treadmill-loop     4.000 s seamless loop of the running belt
  treadmill-attach   a piece clicking onto the belt
  suck-in1..4        the belt swallowing a piece
  mistake, click, quad, mirror, hint-flash, lap-warning
  gloam-match1..5    a gloam found: ever higher little arpeggios
  applause1..4       a crowd clapping (2.5-4 s)

Usage: 62-tanglor-sounds.py CONTENT_DIR
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import jobs  # noqa: E402
import music as m  # noqa: E402
import sfx  # noqa: E402
from sfx import Noise, Notes, note  # noqa: E402

SCALE = [m.C6, m.D6, m.E6, m.G6, m.A6, m.C6 + 12, m.D6 + 12]


def ting(k):
    p = SCALE[k]
    return Notes([note(0, 0.5, "bell", p, 0.6), note(0, 0.35, "bell", p + 12, 0.25),
                  note(0, 0.02, "tick", p + 12, 0.2)], 6, True)


def swish(k):
    def make(rng):
        out = sfx.sweep(rng, 0.22, 600 + 300 * k, 4000 + 800 * k, 0.4)
        sfx.add(out, [0.4 * s for s in sfx.burst(rng, 0.02, 0.004, 0.9)], 0.16)
        return out
    return Noise(make, 8, False, 40 + k)


def rising(voice, base, k, volume=0.6):
    p = base + [0, 2, 4, 7, 9][k]
    return Notes([note(0, 0.6, voice, p, volume), note(0.05, 0.5, "bell", p + 12, 0.25)], 6, True)


def motor(up):
    def make(rng):
        length = 0.9
        n = int(length * sfx.RATE)
        out, phase = [], 0.0
        for i in range(n):
            t = i / n
            k = t if up else 1 - t
            phase += 2 * math.pi * (40 + 80 * k) / sfx.RATE
            env = min(1.0, t * 6) * min(1.0, (1 - t) * 6)
            out.append((0.5 * math.sin(phase) + 0.25 * math.sin(2 * phase)) * env * (0.4 + 0.6 * k))
        clunk = sfx.thump(0.2, 140, 60, 0.05)
        sfx.add(out, [0.8 * s for s in clunk], 0.0 if up else length - 0.2)
        sfx.add(out, sfx.burst(rng, 0.06, 0.015, 0.3), 0.0 if up else length - 0.2)
        return out
    return Noise(make, 6, False, 60 + up)


def belt_loop(rng):
    """4 s that repeat without a seam: a hum of whole cycles and a soft clack
    for every slice that passes (every half second); tails wrap round."""
    n = 4 * sfx.RATE
    out = [0.0] * n
    for i in range(n):
        t = i / sfx.RATE
        out[i] = (0.18 * math.sin(2 * math.pi * 50 * t) + 0.08 * math.sin(2 * math.pi * 100 * t)
                  + 0.03 * math.sin(2 * math.pi * 150 * t)) * (1 + 0.15 * math.sin(2 * math.pi * 2 * t))
    for k in range(8):
        clack = sfx.burst(rng, 0.08, 0.012, 0.45)
        start = int(k * 0.5 * sfx.RATE)
        for j, s in enumerate(clack):
            out[(start + j) % n] += 0.5 * s
    return out


def attach(rng):
    out = [0.7 * s for s in sfx.burst(rng, 0.03, 0.005, 0.8)]
    sfx.add(out, [0.5 * s for s in sfx.thump(0.08, 500, 300, 0.02)], 0.0)
    sfx.add(out, [0.5 * s for s in sfx.burst(rng, 0.04, 0.008, 0.6)], 0.06)
    return out


def suck_in(k):
    def make(rng):
        out = sfx.sweep(rng, 0.35, 3000 - 400 * k, 300, 0.8)
        sfx.add(out, [0.5 * s for s in sfx.thump(0.12, 300 - 30 * k, 120, 0.04)], 0.3)
        return out
    return Noise(make, 7, False, 80 + k)


def clapping(k):
    def make(rng):
        length = [2.6, 3.2, 3.8, 3.0][k]
        out = sfx.silence(length + 0.2)
        # Hands of a crowd: many claps, thickest in the middle of the swell.
        for _ in range(int(260 * length)):
            t = rng.uniform(0, length)
            swell = math.sin(math.pi * min(1.0, t / length) ** 0.7)
            if rng.random() > swell:
                continue
            clap = sfx.burst(rng, 0.05, rng.uniform(0.006, 0.012), rng.uniform(0.5, 0.9))
            sfx.add(out, [0.35 * s for s in clap], t)
        return out
    return Noise(make, 4, True, 100 + k)


def gloam(k):
    base = m.C5 + 2 * k
    steps = [0, 4, 7, 12][:2 + min(2, k // 2)]
    notes = [note(i * 0.07, 0.5, "pluck", base + s, 0.55, (i - 1) * 0.2) for i, s in enumerate(steps)]
    notes.append(note(len(steps) * 0.07, 0.7, "bell", base + 12 + steps[-1], 0.35))
    return Notes(notes, 4, True)


SOUNDS = {
    "mistake": Notes([note(0, 0.25, "bass", m.E3, 0.8), note(0.16, 0.35, "bass", m.C3 + m.SHARP, 0.8),
                      note(0, 0.12, "tick", m.E4, 0.15)], 4, False),
    "click": Notes([note(0, 0.03, "tick", m.E6 + 5, 0.6), note(0, 0.08, "bell", m.E6 + 12, 0.2)], 8, False),
    "quad": Notes([note(i * 0.06, 0.6, "bell", p, 0.5, (i - 1.5) * 0.2)
                   for i, p in enumerate([m.C6, m.E6, m.G6, m.C6 + 12])], 4, True),
    "mirror": Notes([note(0, 0.9, "bell", m.E6, 0.45, -0.3), note(0, 0.9, "bell", m.E6 + 0.12, 0.45, 0.3),
                     note(0.1, 0.8, "bell", m.B6, 0.3), note(0, 0.6, "pluck", m.E5, 0.3)], 4, True),
    "hint-flash": Notes([note(i * 0.045, 0.4, "bell", p, 0.35, (i % 3 - 1) * 0.4)
                         for i, p in enumerate([m.A6, m.E6 + 12, m.C6 + 12, m.A6 + 12, m.E6 + 12])], 6, True),
    "lap-warning": Notes([note(0, 0.22, "bell", m.A5, 0.6), note(0.22, 0.22, "bell", m.E5, 0.6),
                          note(0.5, 0.22, "bell", m.A5, 0.6), note(0.72, 0.3, "bell", m.E5, 0.6),
                          note(0, 0.9, "pad", m.A4, 0.25)], 3, False),
    "treadmill-start": motor(True), "treadmill-stop": motor(False),
    "treadmill-loop": Noise(belt_loop, 10, False, 70, loop=True),
    "treadmill-attach": Noise(attach, 6, False, 71),
}
for _k in range(7):
    SOUNDS["ting%d" % (_k + 1)] = ting(_k)
for _k in range(3):
    SOUNDS["rotate%d" % (_k + 1)] = swish(_k)
for _k in range(5):
    SOUNDS["letter%d" % (_k + 1)] = rising("pluck", m.G5, _k)
    SOUNDS["puzzle%d" % (_k + 1)] = rising("bass", m.C4 + 12, _k, 0.8)
    SOUNDS["gloam-match%d" % (_k + 1)] = gloam(_k)
for _k in range(4):
    SOUNDS["suck-in%d" % (_k + 1)] = suck_in(_k)
    SOUNDS["applause%d" % (_k + 1)] = clapping(_k)


def main():
    folder = os.path.join(sys.argv[1], "sounds", "tanglor")
    sounds = {os.path.join(folder, name + ".ogg"): s for name, s in SOUNDS.items()}
    sfx.make(sounds, jobs.sources_of(__file__, jobs, sfx, m), "main puzzle sounds")


if __name__ == "__main__":
    main()

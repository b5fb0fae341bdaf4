"""Sound effects for the recipes under tools/content/: tunes of notes drawn
by sox (through music.py, in the voices of the menu sounds) and noises
computed here (whooshes, thuds, clacks, a crowd) from a seeded generator,
then shaped by sox and encoded to Ogg Vorbis.

A recipe describes each sound as one of
    Notes(notes, quieter, reverb)   notes: note() dicts, rendered by sox
    Noise(function, quieter, reverb) function(rng) -> list of samples -1..1
and hands {output path: sound} to make(); sounds that are up to date are
skipped, the rest are made a few at a time (each is a handful of sox runs).
"""
import array
import concurrent.futures
import math
import os
import random
import tempfile
import wave

import music as m

RATE = m.RATE


class Notes:
    def __init__(self, notes, quieter=4, reverb=False):
        self.notes, self.quieter, self.reverb = notes, quieter, reverb


class Noise:
    def __init__(self, function, quieter=4, reverb=False, seed=1, loop=False):
        self.function, self.quieter, self.reverb = function, quieter, reverb
        self.seed, self.loop = seed, loop


def note(start, length, voice, pitch, volume, pan=0.0):
    return dict(start=start, length=length, voice=voice, pitch=pitch, volume=volume, pan=pan)


def write_wav(path, samples):
    """Mono 16-bit WAV of samples in -1..1 (clipped)."""
    data = array.array("h", (int(max(-1.0, min(1.0, s)) * 32000) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(into, sound, at):
    """Mixes sound into the list into at `at` seconds (the list grows)."""
    start = int(at * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, s in enumerate(sound):
        into[start + i] += s


def burst(rng, length, decay, brightness=0.5):
    """Noise that dies away: a clap, a click, a scrape. brightness 0..1
    (low is dull and thumpy, high is hissy)."""
    n = int(length * RATE)
    out, low = [], 0.0
    a = 0.05 + 0.9 * brightness
    for i in range(n):
        low += a * (rng.uniform(-1, 1) - low)
        out.append(low * math.exp(-i / (decay * RATE)))
    return out


def sweep(rng, length, f0, f1, attack=0.3):
    """A whoosh: noise through a low-pass whose opening follows f0 -> f1,
    swelling and fading."""
    n = int(length * RATE)
    out, low, band = [], 0.0, 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        a = min(1.0, 2 * math.pi * f / RATE)
        low += a * (rng.uniform(-1, 1) - low)
        band += a * (low - band)
        env = (t / attack) if t < attack else ((1 - t) / (1 - attack)) ** 1.5
        out.append((low - band * 0.5) * env * 3)
    return out


def thump(length, f0, f1, decay):
    """A low drum-like knock: a sine whose pitch drops."""
    n = int(length * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        out.append(math.sin(phase) * math.exp(-i / (decay * RATE)))
    return out


def _finish(raw, ogg, quieter, reverb, work, loop=False):
    shaped = os.path.join(work, "shaped.wav")
    effects = []
    if reverb and not loop:
        effects += ["pad", "0", "0.3", "reverb", "30", "50", "40", "60"]
    effects += ["gain", "-n", "-%g" % quieter, "channels", "1"]
    m.run(["sox", "-R", raw, "-b", "16", "-e", "signed-integer", shaped] + effects)
    m.encode(shaped, ogg, 4, quiet=True)


def _make_one(path, sound):
    with tempfile.TemporaryDirectory(prefix="tanglor-sfx-") as work:
        raw = os.path.join(work, "raw.wav")
        if isinstance(sound, Notes):
            m.render(sound.notes, raw, [], workers=1)
        else:
            write_wav(raw, sound.function(random.Random(sound.seed)))
        _finish(raw, path, sound.quieter, sound.reverb, work, getattr(sound, "loop", False))


def make(sounds, sources, label):
    """sounds: {ogg path: Notes or Noise}."""
    import jobs
    todo = jobs.stale(list(sounds), sources)
    if not todo:
        return
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        for job in [pool.submit(_make_one, path, sounds[path]) for path in todo]:
            job.result()
    print("made %d sound(s): %s" % (len(todo), label))

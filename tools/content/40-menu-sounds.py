#!/usr/bin/python3
"""The menu's sound effects (cfg/audio.cfg, group "MenuSounds"): short
chimes and clicks drawn with sox, in the same bell and harp voices as the
music so that they sit well over it.

Usage: 40-menu-sounds.py CONTENT_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentlib"))
import art  # noqa: E402
import music as m  # noqa: E402


def n(start, length, voice, pitch, volume, pan=0.0):
    return dict(start=start, length=length, voice=voice, pitch=pitch, volume=volume, pan=pan)


# name: (notes, loudness in dB below full scale, reverb)
SOUNDS = {
    # A dialog button or menu choice: two bright notes, a fifth apart.
    "select": ([n(0.0, 0.45, "bell", m.E6, 0.6, -0.1), n(0.06, 0.5, "bell", m.B6, 0.5, 0.1),
                n(0.0, 0.3, "pluck", m.E5, 0.3)], 4, True),
    # A plain button press: a short woody tick with a little ring.
    "click": ([n(0.0, 0.035, "tick", m.E6 + 7, 0.6), n(0.0, 0.09, "bell", m.C6 + 12, 0.2)],
              6, False),
    # The pointer passing over a button: barely there.
    "hover": ([n(0.0, 0.14, "bell", m.E6 + 12, 0.4)], 14, False),
    # A key typed into a name.
    "key": ([n(0.0, 0.022, "tick", m.A6 + 12, 0.5)], 10, False),
    # Starting a game: a rising arpeggio.
    "play": ([n(0.00, 0.6, "pluck", m.C5, 0.5, -0.3), n(0.07, 0.6, "pluck", m.E5, 0.5, -0.1),
              n(0.14, 0.6, "pluck", m.G5, 0.5, 0.1), n(0.21, 0.9, "pluck", m.C6, 0.55, 0.3),
              n(0.21, 0.9, "bell", m.C6, 0.35)], 3, True),
    # Leaving: the same falling.
    "quit": ([n(0.00, 0.6, "pluck", m.G5, 0.5, 0.2), n(0.12, 0.9, "pluck", m.C5, 0.55, -0.2),
              n(0.12, 0.9, "bell", m.C5, 0.25)], 4, True),
    # Heard over and over while a volume slider is dragged.
    "slider": ([n(0.0, 0.22, "bell", m.A5, 0.5), n(0.0, 0.03, "tick", m.A6, 0.2)], 8, False),
}


def main():
    folder = os.path.join(sys.argv[1], "sounds", "menu")
    paths = [os.path.join(folder, name + ".ogg") for name in SOUNDS]
    sources = art.recipe_sources(__file__) + [os.path.abspath(m.__file__)]
    if art.up_to_date(paths, sources):
        return
    with tempfile.TemporaryDirectory(prefix="tanglor-sounds-") as work:
        for name, (notes, quieter, reverb) in SOUNDS.items():
            wav = os.path.join(work, name + ".wav")
            effects = ["pad", "0", "0.25", "reverb", "30", "50", "40", "60"] if reverb else []
            effects += ["gain", "-n", "-%d" % quieter, "channels", "1"]
            m.render(notes, wav, effects)
            out = os.path.join(work, name + "16.wav")
            m.run(["sox", "-R", wav, "-b", "16", "-e", "signed-integer", out])
            m.encode(out, os.path.join(folder, name + ".ogg"), 4)


if __name__ == "__main__":
    main()

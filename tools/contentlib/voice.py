"""Spoken voice-overs for cut scenes: espeak-ng speaks the text, sox brings
it to the game's sample rate with a short lead-in and tail, and it is stored
as Ogg Vorbis like every other sound (music.encode).

espeak-ng gives the same samples for the same text, voice and settings, so a
rebuild gives the same files.
"""
import os
import subprocess
import tempfile

import music

# A clear, unhurried narrator.
VOICE = "en-us"
SPEED = 150  # words a minute
PITCH = 45  # 0..99


def speak(text, ogg, voice=VOICE, speed=SPEED, pitch=PITCH, quality=4):
    """Speaks text into the Ogg Vorbis file ogg (folders made as needed)."""
    with tempfile.TemporaryDirectory(prefix="tanglor-voice-") as work:
        spoken = os.path.join(work, "spoken.wav")
        # The text goes in on standard input: it is never read as options.
        subprocess.run(["espeak-ng", "--stdin", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", spoken],
                       input=text.encode("utf-8"), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wav = os.path.join(work, "voice.wav")
        music.run(["sox", "-R", spoken, "-r", str(music.RATE), "-c", "1", "-b", "16", "-e", "signed-integer", wav,
                   "highpass", "70", "gain", "-n", "-2", "pad", "0.05", "0.2"])
        music.encode(wav, ogg, quality)

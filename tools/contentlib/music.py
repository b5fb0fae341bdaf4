"""Sound and music helpers for the recipes under tools/content/: notes drawn
with sox's synthesiser, mixed, and encoded to Ogg Vorbis with oggenc.

Pitches are semitones from A4 (440 Hz), as sox writes them ("%3" is C5).
Everything runs with sox's repeatable mode and a fixed Ogg serial number, so
a rebuild gives the same files.
"""
import concurrent.futures
import os
import shutil
import subprocess
import tempfile

RATE = 22050  # the game opens its audio device at 22050 Hz
SERIAL = 20071207

# Chord tones in semitones from A4.
C3, D3, E3, F3, G3, A3, B3 = -21, -19, -17, -16, -14, -12, -10
C4, D4, E4, F4, G4, A4, B4 = -9, -7, -5, -4, -2, 0, 2
C5, D5, E5, F5, G5, A5, B5 = 3, 5, 7, 8, 10, 12, 14
C6, D6, E6, F6, G6, A6, B6 = 15, 17, 19, 20, 22, 24, 26
FLAT = -1
SHARP = 1


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox_note(path, start, length, voice, pitch, volume, pan=0.0):
    """Renders one note into a stereo float WAV, silent until start seconds
    (see note_effects)."""
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "2", "-e", "floating-point", "-b", "32", path]
        + note_effects(start, length, voice, pitch, volume, pan))


def note_effects(start, length, voice, pitch, volume, pan=0.0):
    """sox's synthesiser and effects that render one note, silent until start
    seconds.

    voice: "pluck" (harp-like), "bell" (soft glockenspiel), "pad" (slow
    string-like swell), "bass" (round low note), "tick" (tiny click).
    pan: -1 left .. 1 right.
    """
    freq = "%%%g" % pitch
    if voice == "pluck":
        synth = ["synth", "%.4f" % length, "pluck", freq]
        shape = ["fade", "q", "0.004", "%.4f" % length, "%.4f" % (length * 0.7)]
    elif voice == "bell":
        synth = ["synth", "%.4f" % length, "sine", freq]
        shape = ["fade", "p", "0.002", "%.4f" % length, "%.4f" % (length * 0.95)]
    elif voice == "pad":
        synth = ["synth", "%.4f" % length, "triangle", freq]
        shape = ["lowpass", "1400", "fade", "h", "%.4f" % min(0.6, length / 3),
                 "%.4f" % length, "%.4f" % min(0.9, length / 2)]
    elif voice == "bass":
        synth = ["synth", "%.4f" % length, "triangle", freq]
        shape = ["lowpass", "420", "fade", "q", "0.01", "%.4f" % length, "%.4f" % (length * 0.6)]
    elif voice == "tick":
        synth = ["synth", "%.4f" % length, "square", freq]
        shape = ["lowpass", "3500", "fade", "q", "0", "%.4f" % length, "%.4f" % (length * 0.95)]
    else:
        raise ValueError(voice)
    left = volume * min(1.0, 1.0 - pan)
    right = volume * min(1.0, 1.0 + pan)
    return synth + shape + ["remix", "1v%.3f" % left, "1v%.3f" % right, "pad", "%.4f" % start]


def render(notes, out_wav, effects=(), segment=4.0, workers=2):
    """Mixes notes (a list of sox_note keyword dicts, start in seconds) into
    one stereo WAV, then applies sox effects.

    Notes are mixed a segment of time at a time and the segments are then
    laid at their places, so no note file carries long leading silence. A
    note that sounds alike at the same place of its segment (a piece played
    twice, a bar repeated) is rendered once and its file mixed wherever it
    sounds: sox's repeatable mode gives the same samples for the same
    command, and a third of a piece's notes are such repeats.
    """
    work = tempfile.mkdtemp(prefix="tanglor-audio-")
    try:
        groups = {}
        for note in notes:
            groups.setdefault(int(note["start"] // segment), []).append(note)
        jobs = []
        rendered = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            for index, group in sorted(groups.items()):
                for i, note in enumerate(group):
                    local = dict(note, start=note["start"] - index * segment)
                    key = tuple(note_effects(**local))
                    if key not in rendered:
                        path = os.path.join(work, "s%03d_n%03d.wav" % (index, i))
                        rendered[key] = (path, pool.submit(sox_note, path, **local))
                    jobs.append((index, rendered[key][0]))
            for _, job in rendered.values():
                job.result()
        segments = []
        for index in sorted(groups):
            paths = [path for i, path in jobs if i == index]
            mixed = mix_in_groups(paths, work, "s%03d" % index)
            placed = os.path.join(work, "placed%03d.wav" % index)
            run(["sox", "-R", mixed, "-e", "floating-point", "-b", "32", placed,
                 "pad", "%.4f" % (index * segment)])
            segments.append(placed)
        whole = mix_in_groups(segments, work, "all")
        run(["sox", "-R", whole, "-e", "floating-point", "-b", "32", out_wav] + list(effects))
    finally:
        shutil.rmtree(work)


def mix_in_groups(paths, work, name, group=48):
    """sox -m over many files, a group at a time. Every input gets the same
    fixed level (sox would otherwise divide by the number of inputs, and
    groups of different sizes would come out at different loudness); the
    final gain of a piece normalises it."""
    level = 0
    while len(paths) > 1:
        merged = []
        for i in range(0, len(paths), group):
            chunk = paths[i:i + group]
            if len(chunk) == 1:
                merged.append(chunk[0])
                continue
            out = os.path.join(work, "%s_mix%d_%d.wav" % (name, level, i))
            inputs = []
            for path in chunk:
                inputs += ["-v", "0.3", path]
            run(["sox", "-R", "-m"] + inputs + ["-e", "floating-point", "-b", "32", out])
            merged.append(out)
        paths = merged
        level += 1
    return paths[0]


def loop_cut(in_wav, out_wav, period):
    """Keeps the second pass of a piece rendered twice: its start holds the
    ringing tails of the first pass, so the file loops without a seam."""
    run(["sox", "-R", in_wav, "-e", "signed-integer", "-b", "16", out_wav,
         "trim", "%.4f" % period, "%.4f" % period])


# The stored form of the game's Ogg files: "ZibS" where the capture pattern
# "OggS" belongs, as a player's game (indevelopment=0) keeps them. The game
# reads either and never writes its content, so the files are made so here.
STORED_MAGIC = b"ZibS"


def encode(wav, ogg, quality=4, quiet=False):
    """Ogg Vorbis with a fixed stream serial number, in its stored form."""
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    tmp = ogg + ".tmp"
    run(["oggenc", "-Q", "-q", str(quality), "--serial", str(SERIAL), "-o", tmp, wav])
    with open(tmp, "r+b") as f:
        if f.read(4) != b"OggS":
            raise SystemExit("oggenc made no Ogg file: " + ogg)
        f.seek(0)
        f.write(STORED_MAGIC)
    os.replace(tmp, ogg)
    if not quiet:
        print("made " + ogg)


# Pieces: chords, an arpeggio pattern, an optional tune and a bass line,
# rendered twice in a row and cut to the second pass so they loop without a seam.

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
            render(twice, full, ["lowpass", "6500", "reverb", "55", "50", "90", "100", "12",
                                 "gain", "-n", "-3"], workers=os.cpu_count() or 2)
            loop_cut(full, loop, period)
            encode(loop, ogg, 3)

    def write_once(self, ogg, seconds):
        """A piece that plays once (a fanfare): its ringing tail kept, cut
        at seconds."""
        with tempfile.TemporaryDirectory(prefix="tanglor-music-") as work:
            full = os.path.join(work, "full.wav")
            once = os.path.join(work, "once.wav")
            render(self.notes, full, ["pad", "0", "2", "lowpass", "6500", "reverb", "45", "50",
                                      "80", "100", "10", "gain", "-n", "-2"],
                   workers=os.cpu_count() or 2)
            run(["sox", "-R", full, "-e", "signed-integer", "-b", "16", once, "trim", "0",
                 "%.3f" % seconds, "fade", "t", "0", "%.3f" % seconds, "0.6"])
            encode(once, ogg, 3)

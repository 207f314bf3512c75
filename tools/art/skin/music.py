#!/usr/bin/env python3
"""Background music for the default music folder: short pieces for plucked
strings, composed here from a chord progression, a finger-picking pattern and
a melody drawn with a fixed seed, synthesised note by note with sox's pluck,
mixed here, given some room with sox's reverb and encoded with lame.

Usage: music.py OUT_DIR     (writes OUT_DIR/*.mp3; the same files every run)
"""
import array
import os
import random
import subprocess
import sys
import tempfile

RATE = 22050

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def chord_tones(name):
    """MIDI notes of a chord in the octave above C3 (48): root, third, fifth."""
    minor = name.endswith("m")
    root = NOTE[name[:-1] if minor else name]
    return [48 + root, 48 + root + (3 if minor else 4), 48 + root + 7]


class Synth:
    """Plucked notes from sox, kept by pitch, length and loudness."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.cache = {}

    def note(self, midi, seconds, tone):
        key = (midi, round(seconds, 3), tone)
        if key not in self.cache:
            path = os.path.join(self.tmp, "n.raw")
            subprocess.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
                            "-t", "raw", path, "synth", "%.3f" % seconds, "pluck", "%.3f" % freq(midi),
                            "lowpass", str(tone), "fade", "l", "0.003", "%.3f" % seconds, "%.3f" % (seconds * 0.85)],
                           check=True)
            samples = array.array("h")
            with open(path, "rb") as f:
                samples.frombytes(f.read())
            if sys.byteorder != "little":
                samples.byteswap()
            self.cache[key] = samples
        return self.cache[key]


class Track:
    def __init__(self, seconds):
        self.left = array.array("d", bytes(8 * int(seconds * RATE + RATE)))
        self.right = array.array("d", bytes(8 * int(seconds * RATE + RATE)))

    def add(self, samples, start, gain, pan):
        at = int(start * RATE)
        gl, gr = gain * (1 - pan), gain * (1 + pan)
        left, right = self.left, self.right
        end = min(len(samples), len(left) - at)
        for i in range(end):
            v = samples[i]
            left[at + i] += v * gl
            right[at + i] += v * gr


def melody_phrase(piece, rng, first_bar, start_note):
    """Eight bars of melody over the progression from first_bar: notes of the
    scale moving mostly by step, chord tones preferred and stressed at the bar
    line; the last bar holds a chord tone. Returns [(midi, beats)] per bar."""
    scale = [NOTE[n] for n in piece["scale"]]
    prog = piece["chords"]
    last = start_note
    bars = []
    for k in range(8):
        tones = [x % 12 for x in chord_tones(prog[(first_bar + k) % len(prog)])]
        # Over a chord with a tone foreign to the scale (E major in A minor)
        # that tone replaces the scale's neighbour it alters (G# for G).
        bar_scale = [next((t for t in tones if t not in scale and (t - p) % 12 in (1, 11)), p) for p in scale]
        rhythm = [piece["beats"]] if k == 7 else rng.choice(piece["rhythms"])
        notes = []
        for j, length in enumerate(rhythm):
            candidates = []
            for m in range(last - 5, last + 6):
                if (m % 12) not in bar_scale or not 64 <= m <= 84:
                    continue
                chordal = (m % 12) in tones
                if (j == 0 or k == 7) and not chordal:
                    continue
                weight = (4.0 if chordal else 1.0) / (1 + abs(m - last))
                candidates.append((m, weight))
            r = rng.random() * sum(w for _, w in candidates)
            for m, w in candidates:
                r -= w
                if r <= 0:
                    break
            notes.append((m, length))
            last = m
        bars.append(notes)
    return bars


def compose(piece, rng):
    """Note events (start seconds, midi, length seconds, voice) of a piece:
    four bars of picking alone, a phrase A, a phrase B, A again, and a close."""
    beat = 60.0 / piece["tempo"]
    bar_len = piece["beats"] * beat
    prog = piece["chords"]
    tonic = 72 + NOTE[piece["scale"][0]] - (12 if NOTE[piece["scale"][0]] > 4 else 0)
    phrase_a = melody_phrase(piece, rng, 4, tonic)
    phrase_b = melody_phrase(piece, rng, 12, phrase_a[-1][-1][0])
    melody = [None] * 4 + phrase_a + phrase_b + phrase_a + [None, None]
    events = []
    for bar, notes in enumerate(melody):
        closing = bar >= len(melody) - 2
        t = bar * bar_len
        tones = chord_tones(prog[0] if closing else prog[bar % len(prog)])
        events.append((t, tones[0] - 12, bar_len * 1.1, "bass"))
        step = bar_len / len(piece["pattern"])
        for k, idx in enumerate(piece["pattern"]):
            if closing and bar == len(melody) - 1 and k > 0:
                break
            pick = [tones[1], tones[2], tones[0] + 12, tones[1] + 12][idx]
            events.append((t + k * step, pick, step * 3.2, "pick"))
        if notes:
            s = 0.0
            for m, length in notes:
                events.append((t + s * beat, m, length * beat * 1.6, "melody"))
                s += length
        if bar == len(melody) - 1:
            events.append((t, tonic, bar_len * 2, "melody"))
    return events, len(melody) * bar_len + 3.0


PIECES = [
    {"name": "evening", "tempo": 92, "beats": 3, "scale": ["A", "B", "C", "D", "E", "F", "G"],
     "chords": ["Am", "F", "C", "G", "Am", "Dm", "E", "Am"],
     "pattern": [2, 0, 1, 3, 1, 0], "rhythms": [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [1, 2], [3]],
     "seed": 7},
    {"name": "garden", "tempo": 80, "beats": 4, "scale": ["D", "E", "F#", "G", "A", "B", "C#"],
     "chords": ["D", "Bm", "G", "A", "D", "G", "Em", "A"],
     "pattern": [0, 1, 2, 1, 3, 1, 2, 1], "rhythms": [[1, 1, 2], [2, 1, 1], [1, 1, 1, 1], [1.5, 0.5, 2], [4]],
     "seed": 11},
    {"name": "river", "tempo": 100, "beats": 3, "scale": ["E", "F#", "G", "A", "B", "C", "D"],
     "chords": ["Em", "C", "G", "D", "Em", "Am", "B", "Em"],
     "pattern": [0, 2, 1, 3, 2, 1], "rhythms": [[1, 1, 1], [2, 1], [1, 0.5, 0.5, 1], [3]],
     "seed": 23},
]

VOICES = {"bass": (0.22, -0.25, 1800), "pick": (0.16, 0.2, 2600), "melody": (0.34, -0.05, 3600)}


def render(piece, out_dir, tmp):
    rng = random.Random(piece["seed"])
    events, seconds = compose(piece, rng)
    synth = Synth(tmp)
    track = Track(seconds)
    for start, midi, length, voice in sorted(events):
        gain, pan, tone = VOICES[voice]
        track.add(synth.note(midi, min(length, 3.0), tone), start, gain, pan)
    peak = max(max(abs(v) for v in track.left), max(abs(v) for v in track.right))
    scale = 0.9 * 32767 / peak
    pcm = array.array("h")
    for l, r in zip(track.left, track.right):
        pcm.append(int(l * scale))
        pcm.append(int(r * scale))
    if sys.byteorder != "little":
        pcm.byteswap()
    raw = os.path.join(tmp, "mix.raw")
    with open(raw, "wb") as f:
        f.write(pcm.tobytes())
    wav = os.path.join(tmp, "mix.wav")
    subprocess.run(["sox", "-R", "-t", "raw", "-r", str(RATE), "-c", "2", "-b", "16", "-e", "signed-integer", raw,
                    wav, "reverb", "35", "50", "70", "gain", "-n", "-1.5", "fade", "t", "0.05",
                    "%.2f" % seconds, "2.5"], check=True)
    mp3 = os.path.join(out_dir, piece["name"] + ".mp3")
    subprocess.run(["lame", "--quiet", "-V", "6", "--noreplaygain", wav, mp3], check=True)
    print("%s: %.0f s, %d bytes" % (mp3, seconds, os.path.getsize(mp3)))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for piece in PIECES:
            render(piece, out_dir, tmp)


if __name__ == "__main__":
    main(sys.argv[1])

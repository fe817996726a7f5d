#!/usr/bin/env python3
"""Synthesises the game's built-in audio and packs the music into bundles.

Writes, under the content folder (assets/content by default):
    Sounds/button_click.wav, Sounds/piece_place.wav   effects (SFXConfig)
    Music/track_01.bundle, Music/track_02.bundle,
    Music/game_complete.bundle                        music (BGMConfig), one WAV each

and under the content server's folder (content-server by default):
    Music/track_03.bundle                             a track only the server has

Everything is mono, 16-bit, 22050 Hz and computed here from sines, envelopes
and a seeded noise source, so running it again gives the same bytes:

    python3 tools/make_audio.py [--content assets/content] [--server content-server]

Only the Python standard library and Qt's rcc (through tools/pack_bundle.py)
are needed.
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TOOLS = os.path.dirname(os.path.abspath(__file__))


def note(name):
    """Frequency of a note such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


class Buffer:
    """A mono mix. A looping buffer wraps sounds that run past its end to its
    start, so the track loops without a seam."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, values):
        first = int(round(start * RATE))
        size = len(self.samples)
        for i, value in enumerate(values):
            index = first + i
            if index >= size:
                if not self.loop:
                    break
                index %= size
            self.samples[index] += value

    def normalise(self, peak):
        loudest = max(abs(v) for v in self.samples) or 1.0
        self.samples = [v * peak / loudest for v in self.samples]

    def fade_out(self, seconds):
        count = int(seconds * RATE)
        size = len(self.samples)
        for i in range(count):
            self.samples[size - count + i] *= 1.0 - i / count

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in self.samples)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)


def tone(freq, seconds, harmonics=(1.0,), attack=0.005, decay=None, release=0.05, vibrato=0.0):
    """A note: sine partials under an attack / exponential decay / release envelope."""
    count = int(seconds * RATE)
    release_count = max(1, int(release * RATE))
    values = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            envelope *= math.exp(-t / decay)
        if i > count - release_count:
            envelope *= (count - i) / release_count
        wobble = 1.0 + vibrato * math.sin(2 * math.pi * 5.0 * t)
        phase = 2 * math.pi * freq * wobble * t
        values.append(envelope * sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics)))
    return values


def pluck(freq, seconds, decay=0.35):
    return tone(freq, seconds, harmonics=(1.0, 0.45, 0.2, 0.08), attack=0.003, decay=decay, release=0.03)


def pad(freq, seconds):
    return tone(freq, seconds, harmonics=(1.0, 0.3, 0.1), attack=0.25, release=0.3, vibrato=0.002)


def bass(freq, seconds):
    return tone(freq, seconds, harmonics=(1.0, 0.5, 0.15), attack=0.01, decay=0.6, release=0.08)


def scaled(values, gain):
    return [v * gain for v in values]


def button_click():
    """A short, bright tick: a fast-decaying high tone over a burst of noise."""
    noise = random.Random(1)
    seconds = 0.06
    out = Buffer(seconds)
    out.add(0.0, tone(1850.0, seconds, harmonics=(1.0, 0.3), attack=0.0008, decay=0.012, release=0.01))
    out.add(0.0, [noise.uniform(-1, 1) * math.exp(-i / (RATE * 0.004)) * 0.5 for i in range(int(0.02 * RATE))])
    out.normalise(0.8)
    return out


def piece_place():
    """A soft wooden knock: a low tone that drops in pitch, with a small click on top."""
    noise = random.Random(2)
    seconds = 0.16
    count = int(seconds * RATE)
    values = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        freq = 160.0 + 140.0 * math.exp(-t / 0.02)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, t / 0.002) * math.exp(-t / 0.045)
        values.append(envelope * (math.sin(phase) + 0.35 * math.sin(2.7 * phase)))
    out = Buffer(seconds)
    out.add(0.0, values)
    out.add(0.0, [noise.uniform(-1, 1) * math.exp(-i / (RATE * 0.002)) * 0.4 for i in range(int(0.01 * RATE))])
    out.fade_out(0.02)
    out.normalise(0.8)
    return out


def loop_track(tempo, chords, melody, arpeggio_pattern):
    """Two bars of four beats that loop: a pad and a bass per chord (two beats
    each), plucked eighth-note arpeggios, and a melody of (beat, note, beats)."""
    beat = 60.0 / tempo
    out = Buffer(8 * beat, loop=True)
    for index, chord in enumerate(chords):
        start = index * 2 * beat
        freqs = [note(n) for n in chord]
        for f in freqs:
            out.add(start, scaled(pad(f, 2 * beat), 0.12))
        out.add(start, scaled(bass(freqs[0] / 2, 2 * beat), 0.35))
        for step, voice in enumerate(arpeggio_pattern):
            out.add(start + step * beat / 2, scaled(pluck(freqs[voice] * 2, beat * 1.5), 0.16))
    for at, name, length in melody:
        out.add(at * beat, scaled(tone(note(name), length * beat, harmonics=(1.0, 0.25, 0.1), attack=0.02,
                                       decay=length * beat, release=0.08, vibrato=0.003), 0.3))
    out.normalise(0.6)
    return out


def track_01():
    """Morning Light: C major, bright and moving."""
    chords = [("C3", "E3", "G3"), ("A2", "C3", "E3"), ("F2", "A2", "C3"), ("G2", "B2", "D3")]
    melody = [(0, "E5", 1), (1, "G5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5),
              (4, "F5", 1), (5, "E5", 1), (6, "D5", 1.5), (7.5, "G4", 0.5)]
    return loop_track(96, chords, melody, (0, 1, 2, 1))


def track_02():
    """Evening Calm: A minor, slower and softer."""
    chords = [("A2", "C3", "E3"), ("F2", "A2", "C3"), ("C3", "E3", "G3"), ("E2", "G#2", "B2")]
    melody = [(0, "C5", 2), (2, "A4", 1), (3, "B4", 1), (4, "C5", 1.5), (5.5, "D5", 0.5), (6, "B4", 2)]
    return loop_track(80, chords, melody, (0, 2, 1, 2))


def track_03():
    """Night Walk: D dorian, unhurried, with a walking bass."""
    chords = [("D3", "F3", "A3"), ("G2", "B2", "D3"), ("A2", "C3", "E3"), ("D3", "F3", "A3")]
    melody = [(0, "A4", 1.5), (1.5, "C5", 0.5), (2, "B4", 1), (3, "G4", 1),
              (4, "A4", 1), (5, "E5", 1), (6, "D5", 2)]
    return loop_track(88, chords, melody, (0, 2, 1, 2))


def game_complete():
    """A short fanfare: a rising arpeggio into a held major chord."""
    out = Buffer(3.5)
    for index, name in enumerate(("C5", "E5", "G5", "C6")):
        out.add(index * 0.14, scaled(pluck(note(name), 0.6, decay=0.25), 0.5))
    for name in ("C4", "E4", "G4", "C5", "E5"):
        out.add(0.56, scaled(tone(note(name), 2.9, harmonics=(1.0, 0.4, 0.15), attack=0.02, decay=1.1,
                                  release=0.4, vibrato=0.003), 0.25))
    out.add(0.56, scaled(bass(note("C2"), 2.9), 0.5))
    out.fade_out(0.3)
    out.normalise(0.6)
    return out


EFFECTS = {"button_click": button_click, "piece_place": piece_place}
MUSIC = {"track_01": track_01, "track_02": track_02, "game_complete": game_complete}
# Tracks the game does not ship: they reach the player from the content server.
SERVED_MUSIC = {"track_03": track_03}


def write_bundles(work, folder, tracks):
    for track, make in tracks.items():
        clip = os.path.join(work, track + ".wav")
        make().write(clip)
        bundle = os.path.join(folder, "Music", track + ".bundle")
        subprocess.run([sys.executable, os.path.join(TOOLS, "pack_bundle.py"), "-o", bundle, clip], check=True)
        print(bundle)


def main():
    parser = argparse.ArgumentParser(description="Synthesise the built-in effects and music bundles.")
    parser.add_argument("--content", default=os.path.join(TOOLS, "..", "assets", "content"),
                        help="the content folder to write into (default: assets/content)")
    parser.add_argument("--server", default=os.path.join(TOOLS, "..", "content-server"),
                        help="the content server's folder to write into (default: content-server)")
    args = parser.parse_args()
    content = os.path.abspath(args.content)
    server = os.path.abspath(args.server)

    for name, make in EFFECTS.items():
        path = os.path.join(content, "Sounds", name + ".wav")
        make().write(path)
        print(path)

    with tempfile.TemporaryDirectory() as work:
        write_bundles(work, content, MUSIC)
        write_bundles(work, server, SERVED_MUSIC)


if __name__ == "__main__":
    main()

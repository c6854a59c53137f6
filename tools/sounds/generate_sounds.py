#!/usr/bin/env python3
"""Synthesises the game's sounds as 16-bit mono WAV files, by resource path.

    generate_sounds.py --output <generated resources folder>   writes every sound
    generate_sounds.py --list                                   prints the files it writes

Everything is made here from tones and noise (standard library only, fixed random seed), so
the build downloads nothing and makes the same files every time.
"""

import argparse
import array
import math
import os
import random
import sys
import wave

RATE = 44100
PEAK = 0.8 * 32767


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(frequency, seconds, decay=0.0, attack=0.004, harmonics=(1.0,), sweep_to=None):
    """A tone with a short attack and an exponential decay (decay: 1/seconds)."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = frequency if sweep_to is None else frequency + (sweep_to - frequency) * (i / count)
        phase += 2.0 * math.pi * f / RATE
        value = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics))
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        envelope *= math.exp(-decay * t)
        # A few milliseconds of fade at the end, so no sound ends in a click.
        envelope *= min(1.0, (count - i) / (0.003 * RATE))
        out.append(value * envelope)
    return out


def noise(seconds, rng, decay=0.0, smoothing=0.0, attack=0.002, swell=False):
    """Noise, smoothed by a one-pole low-pass (0: white), with an attack and a decay."""
    count = int(seconds * RATE)
    out = []
    low = 0.0
    for i in range(count):
        t = i / RATE
        low = smoothing * low + (1.0 - smoothing) * rng.uniform(-1.0, 1.0)
        if swell:
            envelope = math.sin(math.pi * i / count)
        else:
            envelope = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(low * envelope)
    return out


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


def join(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def note(name):
    semitones = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = semitones[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((base + 12 * (int(rest) - 4)) / 12.0)


def normalised(samples, peak=PEAK):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s / top * peak for s in samples]


def music(chords, beat, bass_octave=2):
    """A loop of pad chords and a bass line; every note fades out inside its beat, so the loop's
    end meets its start without a click."""
    bars = []
    for chord in chords:
        pad = mix(*[tone(note(n), beat * 4, decay=0.6, attack=0.05, harmonics=(1.0, 0.3)) for n in chord])
        root = chord[0][:-1] + str(bass_octave)
        bass = join(*[tone(note(root), beat, decay=4.0, attack=0.01, harmonics=(1.0, 0.5, 0.2))
                      for _ in range(4)])
        arp = join(*[tone(note(chord[i % len(chord)][:-1] + "5"), beat / 2, decay=7.0, attack=0.005)
                     for i in range(8)])
        bars.append(mix([0.5 * s for s in pad], bass, [0.35 * s for s in arp]))
    return normalised(join(*bars), 0.6 * 32767)


def sounds():
    rng = random.Random(1234)
    made = {}
    made["Sounds/UI/UI-Tap"] = normalised(mix(
        tone(1800, 0.045, decay=90, attack=0.001, harmonics=(1.0, 0.3)),
        [0.3 * s for s in noise(0.01, rng, decay=400, smoothing=0.3)]))
    made["Sounds/UI/UI-Tap-Boosters"] = normalised(join(
        tone(1200, 0.04, decay=60, attack=0.001, harmonics=(1.0, 0.4)),
        tone(1800, 0.05, decay=60, attack=0.001, harmonics=(1.0, 0.4))))
    made["Sounds/UI/Coin-Purchased"] = normalised(join(
        tone(note("B5"), 0.08, decay=20, attack=0.002, harmonics=(1.0, 0.5, 0.25)),
        tone(note("E6"), 0.35, decay=9, attack=0.002, harmonics=(1.0, 0.5, 0.25))))
    made["Sounds/UI/Pack-Purchased"] = normalised(join(
        *[tone(note(n), 0.09, decay=12, attack=0.003, harmonics=(1.0, 0.4)) for n in ("C5", "E5", "G5")],
        tone(note("C6"), 0.4, decay=6, attack=0.003, harmonics=(1.0, 0.4))))
    made["Sounds/UI/Level-Up"] = normalised(join(
        *[tone(note(n), 0.12, decay=8, attack=0.004, harmonics=(1.0, 0.5, 0.3))
          for n in ("G4", "C5", "E5", "G5")],
        mix(*[tone(note(n), 0.7, decay=3, attack=0.004, harmonics=(1.0, 0.5, 0.3)) for n in ("C5", "E5", "G5", "C6")])))
    made["Sounds/UI/Upgrade"] = normalised(tone(400, 0.35, decay=2, attack=0.01, harmonics=(1.0, 0.3), sweep_to=1200))
    made["Sounds/Board/Whoosh"] = normalised(noise(0.35, rng, smoothing=0.85, swell=True))
    made["Sounds/Board/Castle-Hit"] = normalised(mix(
        tone(90, 0.3, decay=12, attack=0.002, harmonics=(1.0, 0.6, 0.3), sweep_to=55),
        [0.6 * s for s in noise(0.12, rng, decay=35, smoothing=0.6)]))
    made["Sounds/Music/Home-Screen"] = music(
        [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")], 0.5)
    made["Sounds/Music/Gameplay"] = music(
        [("D4", "F4", "A4"), ("A#3", "D4", "F4"), ("C4", "E4", "G4"), ("A3", "C#4", "E4")], 0.4)
    return made


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", (max(-32768, min(32767, int(round(s)))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


NAMES = [
    "Sounds/UI/UI-Tap", "Sounds/UI/UI-Tap-Boosters", "Sounds/UI/Coin-Purchased",
    "Sounds/UI/Pack-Purchased", "Sounds/UI/Level-Up", "Sounds/UI/Upgrade", "Sounds/Board/Whoosh",
    "Sounds/Board/Castle-Hit", "Sounds/Music/Home-Screen", "Sounds/Music/Gameplay",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", help="the generated resources folder")
    parser.add_argument("--list", action="store_true", help="print the files written, relative to it")
    args = parser.parse_args()
    if args.list:
        print(";".join(name + ".wav" for name in NAMES))
        return 0
    if not args.output:
        parser.error("--output is needed")
    made = sounds()
    assert sorted(made) == sorted(NAMES), "NAMES and sounds() disagree"
    for name in NAMES:
        write(os.path.join(args.output, name + ".wav"), made[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())

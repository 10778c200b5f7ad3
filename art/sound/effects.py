"""The sound effects that no instrument plays. Each is a function that returns mono samples."""

import numpy as np
from scipy import signal

RATE = 44100
EFFECTS = {}


def effect(make):
    EFFECTS[make.__name__] = make
    return make


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def struck(samples):
    """A quick attack, and a decay to silence at the end."""
    progress = np.linspace(0, 1, len(samples))
    return samples * np.minimum(np.arange(len(samples)) / 60, 1) * np.exp(-5 * progress) * (1 - progress)


def swelling(samples, peak=0.5):
    return samples * np.sin(np.interp(np.linspace(0, 1, len(samples)), [0, peak, 1], [0, np.pi / 2, np.pi])) ** 2


def glide(seconds, *pitches, harmonics=(1,)):
    count = int(seconds * RATE)
    phase = 2 * np.pi * np.cumsum(np.interp(np.linspace(0, len(pitches) - 1, count), range(len(pitches)), pitches)) / RATE
    return sum(level * np.sin(phase * number) for number, level in enumerate(harmonics, 1))


def band(samples, low, high):
    filtered = signal.sosfilt(signal.butter(2, [low, high], "bandpass", fs=RATE, output="sos"), samples)
    return filtered / filtered.std() / 2


def hiss(seconds, low, high, seed=0):
    return band(np.random.default_rng(seed).normal(size=int(seconds * RATE)), low, high)


def mix(*parts):
    """Adds up parts of (start in seconds, level, samples)."""
    mixed = np.zeros(max(int(start * RATE) + len(samples) for start, _, samples in parts))
    for start, level, samples in parts:
        mixed[int(start * RATE) :][: len(samples)] += level * samples
    return mixed


def ringing(seconds, pitch, partials):
    return mix(*((0, level, struck(glide(seconds / ratio**0.6, pitch * ratio))) for ratio, level in partials))


def knock(pitch, seconds=0.09):
    wood = ringing(seconds, pitch, [(1, 1), (2.3, 0.45), (3.9, 0.2)])
    return mix((0, 1, wood), (0, 0.3, struck(hiss(0.02, pitch * 2, pitch * 6))))


def bell(pitch, seconds):
    return ringing(seconds, pitch, [(1, 1), (1.004, 0.4), (2.01, 0.3), (2.76, 0.22), (4.1, 0.07)])


def thud(pitch, seconds):
    body = struck(glide(seconds, pitch * 1.7, pitch, pitch * 0.8, pitch * 0.7, harmonics=(1, 0.4, 0.15)))
    return mix((0, 1, body), (0, 0.4, struck(hiss(seconds * 0.7, 150, 1100))))


def gust(seconds, low, high):
    pitches = np.geomspace(low, high, 5)
    bands = [swelling(hiss(seconds * 0.6, pitch * 0.7, pitch * 1.4, n)) for n, pitch in enumerate(pitches)]
    return mix(*((n * seconds * 0.1, 1 - abs(n - 2) * 0.2, samples) for n, samples in enumerate(bands)))


def clapping(seconds):
    random = np.random.default_rng(1)
    claps = []
    for person in range(16):
        pitch, level = random.uniform(700, 1700), random.uniform(0.4, 1)
        for start in np.arange(random.uniform(0, 0.25), seconds, random.uniform(0.17, 0.26)):
            clap = struck(hiss(0.07, pitch * 0.7, pitch * 2, len(claps)))
            claps.append((start + random.uniform(0, 0.02), level, clap))
    return swelling(mix(*claps), 0.2)


@effect
def click():
    return knock(880, 0.07)


@effect
def button():
    return mix((0, 1, struck(glide(0.09, 430, 700, 760))), (0, 0.4, knock(1100, 0.04)))


@effect
def insert():
    return mix((0, 0.7, knock(660, 0.05)), (0.055, 1, knock(990, 0.07)))


@effect
def woosh():
    return gust(0.34, 450, 2200)


@effect
def woosh_building():
    return gust(0.45, 1300, 280)


@effect
def lift_building():
    return mix((0, 0.6, knock(300)), (0.01, 1, swelling(glide(0.17, 260, 360, 620, harmonics=(1, 0.2)), 0.3)))


@effect
def move_building():
    return knock(620, 0.04)


@effect
def flip_building():
    return mix((0, 0.6, gust(0.2, 700, 2400)), (0.02, 0.5, swelling(glide(0.15, 400, 700, 520))), (0.17, 1, knock(540)))


@effect
def drop_building():
    return mix((0, 1, thud(130, 0.24)), (0, 0.6, knock(330)), (0.12, 0.25, knock(390)))


@effect
def impact():
    return mix((0, 1, thud(95, 0.42)), (0, 0.5, knock(240, 0.16)))


@effect
def build():
    blows = [(0.17 * n, 0.8, knock(pitch, 0.14)) for n, pitch in enumerate((392, 440, 494))]
    return mix((0, 0.6, thud(120, 0.2)), *blows, (0.52, 0.4, bell(1568, 0.45)))


@effect
def construction():
    rasp = 0.6 + 0.4 * glide(0.2, 60, 90, 70)
    strokes = [(0.21 * n, 0.4, swelling(rasp * hiss(0.2, 900 + 500 * (n % 2), 3200, n))) for n in range(4)]
    return mix(*strokes, *((0.9 + 0.18 * n, 1, knock(430 + 15 * n, 0.13)) for n in range(3)))


@effect
def demolish():
    random = np.random.default_rng(2)
    rubble = [(start, 0.6 * (1 - start), knock(random.uniform(180, 700))) for start in random.uniform(0.03, 0.8, 24)]
    return mix((0, 1, thud(80, 0.5)), (0, 0.7, struck(hiss(1.1, 80, 1200))), (0.2, 0.6, thud(110, 0.3)), *rubble)


@effect
def balloon():
    return mix((0, 0.6, struck(hiss(0.04, 600, 4000))), (0, 1, struck(glide(0.13, 380, 950, 1250))))


@effect
def cash_register():
    coins = [(0.16 + 0.045 * n, 0.16, bell(pitch, 0.12)) for n, pitch in enumerate((3300, 3900, 3520, 4200))]
    return mix((0, 0.7, knock(520)), (0.05, 0.4, struck(hiss(0.08, 1500, 5000))), (0.1, 0.7, bell(1976, 0.7)), *coins)


@effect
def store_bell():
    return mix(*((0.09 * n, 0.8**n, bell(pitch, 0.7)) for n, pitch in enumerate((1568, 1976, 1568, 1976))))


@effect
def car_horn():
    def toot(seconds):
        chord = sum(glide(seconds, pitch, harmonics=(1, 0.7, 0.5, 0.3, 0.15, 0.08)) for pitch in (392, 494))
        return chord * signal.windows.tukey(len(chord), 0.03 / seconds)

    return mix((0, 1, toot(0.1)), (0.16, 1, toot(0.2)))


@effect
def truck():
    firing = glide(1.3, 34, 58, 46, 66, 72, harmonics=[1 / n**0.7 for n in range(1, 22)])
    return swelling(band(firing, 90, 700) + 0.25 * hiss(1.3, 200, 1400) * abs(firing) / 2, 0.3)


@effect
def applause():
    return clapping(2.0)


@effect
def crowd_cheer():
    random = np.random.default_rng(3)
    voices = []
    for person in range(30):
        seconds, pitch = random.uniform(0.8, 1.4), random.uniform(170, 400)
        course = pitch * np.array([0.8, 1.1, 1.2, 1.22, 1.18, 1.1, 0.95, 0.8]) * random.uniform(0.96, 1.04, 8)
        cords = glide(seconds, *course, harmonics=[1 / n for n in range(1, 12)]) + 0.3 * hiss(seconds, 300, 3500, person)
        vowel = band(cords, 600, 900) + 0.55 * band(cords, 1150, 1600) + 0.15 * band(cords, 2400, 3000)
        voices.append((random.uniform(0, 0.3), 0.2, swelling(vowel, 0.25)))
    return mix(*voices, (0.2, 0.6, clapping(1.6)))

"""Renders the music and the effects, evens out their loudness and stores them as Ogg Vorbis."""

import re

import numpy as np
from scipy import ndimage
from scipy.io import wavfile

from baking import ART, CONTENT, run
from sound.effects import EFFECTS, RATE

SOURCES = ["sound/*"]

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
MUSIC_SECONDS = 64 * 3 * 60 / 96
LONGEST_JINGLE_SECONDS = 2.2

# In decibels below full scale. An effect's loudness is that of its loudest twentieth of a second.
MUSIC_LOUDNESS, EFFECT_LOUDNESS, HIGHEST_PEAK = -26, -17, -4
# What is heard all the time stays in the background.
QUIETER = {"move_building": 11, "click": 4, "button": 3, "insert": 4, "woosh": 5, "woosh_building": 4, "pling": 3}


def amplitude(decibels):
    return 10 ** (decibels / 20)


def play(work, score):
    """Yields the title and the stereo samples of each tune in an ABC file."""
    for number, title in re.findall(r"^X:(\d+)\nT:(\w+)", score.read_text(), re.MULTILINE):
        midi, wave = work / f"{title}.mid", work / f"{title}_played.wav"
        report = run("abc2midi", score, number, "-o", midi)
        if "Error" in report or "Warning" in report:
            raise ValueError(f"{score.name}: {report}")
        room = "-o", "synth.reverb.room-size=0.6", "-o", "synth.reverb.level=0.7", "-C", "0"
        run("fluidsynth", "-ni", *room, "-r", RATE, "-O", "s32", "-F", wave, SOUND_FONT, midi)
        yield title, wavfile.read(wave)[1] / 2**31


def looped(samples):
    length = round(MUSIC_SECONDS * RATE)
    loop, tail = samples[:length].copy(), samples[length:]
    loop[: len(tail)] += tail * np.linspace(1, 0, len(tail))[:, None]
    return loop * amplitude(MUSIC_LOUDNESS) / loop.std()


def levelled(name, samples):
    audible = np.flatnonzero(abs(samples) > abs(samples).max() * amplitude(-50))
    samples = samples[max(audible[0] - 20, 0) : audible[-1]][: int(LONGEST_JINGLE_SECONDS * RATE)]
    samples = samples * np.minimum(np.linspace(6, 0, len(samples)), 1)
    loudness = np.sqrt(ndimage.uniform_filter1d(samples**2, RATE // 20, mode="constant").max())
    wanted = amplitude(EFFECT_LOUDNESS - QUIETER.get(name, 0))
    return samples * min(wanted / loudness, amplitude(HIGHEST_PEAK) / abs(samples).max())


def store(work, name, samples):
    wave, ogg = work / f"{name}.wav", CONTENT / "sounds" / f"{name}.ogg"
    ogg.parent.mkdir(exist_ok=True)
    wavfile.write(wave, RATE, (samples * 32767).round().astype(np.int16))
    run("oggenc", "--quiet", "--quality", 4, "--serial", 1, "--output", ogg, wave)
    peak = float(re.search(r"Pk lev dB\s+(\S+)", run("sox", ogg, "-n", "stats"))[1])
    if peak > -1:
        raise ValueError(f"{ogg.name} peaks at {peak} dB")


def bake(work):
    for name, samples in play(work, ART / "sound/music.abc"):
        store(work, name, looped(samples))
    for name, samples in play(work, ART / "sound/jingles.abc"):
        store(work, name, levelled(name, samples.mean(axis=1)))
    for name, make in EFFECTS.items():
        store(work, name, levelled(name, make()))

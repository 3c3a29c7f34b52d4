"""The five sounds: 22050 Hz, 16-bit mono, peak at half of full scale (about -6 dBFS)."""

import io
import math
import struct
import wave

RATE = 22050
PEAK = 0.5


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_tone(buf, start, length, freq, partials=((1, 1.0),), attack=0.005, decay=None,
             release=0.02, glide_to=None, vibrato=0.0, amp=1.0):
    """Mix one note into buf.

    freq glides exponentially to glide_to over the note if given; the phase is
    integrated so the glide has no steps. The note has its own attack and
    release ramps, so notes can start and stop anywhere without clicking.
    """
    first = int(round(start * RATE))
    count = min(int(round(length * RATE)), len(buf) - first)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / length)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        env = amp
        if t < attack:
            env *= 0.5 - 0.5 * math.cos(math.pi * t / attack)
        if decay:
            env *= math.exp(-t / decay)
        left = length - t
        if left < release:
            env *= 0.5 - 0.5 * math.cos(math.pi * max(left, 0.0) / release)
        buf[first + i] += env * sum(a * math.sin(k * phase) for k, a in partials)


def finish(buf, fade_in=0.003, fade_out=0.010):
    """Fade both ends and scale the loudest sample to PEAK."""
    n = len(buf)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(fi):
        buf[i] *= i / fi
    for i in range(fo):
        buf[n - 1 - i] *= i / fo
    top = max(abs(s) for s in buf) or 1.0
    return [s * PEAK / top for s in buf]


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767)))))
                      for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


def note(name):
    """Equal-tempered frequency of a note such as 'C5' or 'Eb4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (-1 if "b" in name[1:-1] else 0) + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def sound_oper():
    # A player move: a soft, very short downward blip that stays out of the way.
    buf = silence(0.040)
    add_tone(buf, 0.0, 0.040, 1300.0, glide_to=800.0, attack=0.002, decay=0.012,
             release=0.008, partials=((1, 1.0), (2, 0.12)))
    return finish(buf, 0.002, 0.006)


def sound_addm():
    # A row removed: a bright chime that sweeps up an octave and rings a fifth above.
    buf = silence(0.250)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
    add_tone(buf, 0.0, 0.070, 660.0, glide_to=1320.0, attack=0.004, release=0.015,
             partials=bell)
    add_tone(buf, 0.055, 0.195, 1320.0, attack=0.015, decay=0.090, release=0.040,
             partials=bell)
    add_tone(buf, 0.090, 0.160, 1980.0, attack=0.010, decay=0.070, release=0.040,
             partials=((1, 1.0), (2, 0.2)), amp=0.5)
    return finish(buf)


def sound_pass():
    # A speed-up: a rising major arpeggio, the last note left to ring.
    buf = silence(0.500)
    timbre = ((1, 1.0), (2, 0.3), (3, 0.15))
    for start, length, name in ((0.00, 0.15, "C5"), (0.13, 0.15, "E5"), (0.26, 0.24, "G5")):
        add_tone(buf, start, length, note(name), partials=timbre, attack=0.006,
                 decay=0.25, release=0.03)
    add_tone(buf, 0.26, 0.24, note("C6"), partials=((1, 1.0),), attack=0.01, decay=0.12,
             release=0.05, amp=0.25)
    return finish(buf)


def sound_over():
    # Game over: a slow minor descent ending on a low note that sags and wavers.
    buf = silence(0.900)
    hollow = ((1, 1.0), (3, 1 / 9), (5, 1 / 25))
    for start, length, name in ((0.00, 0.19, "G4"), (0.18, 0.19, "F4"), (0.36, 0.19, "Eb4")):
        add_tone(buf, start, length, note(name), partials=hollow, attack=0.008,
                 decay=0.5, release=0.04)
    add_tone(buf, 0.54, 0.36, note("C4"), glide_to=note("C4") * 0.97, partials=hollow,
             attack=0.008, decay=0.4, release=0.12, vibrato=0.008)
    return finish(buf, 0.003, 0.020)


def sound_default():
    # The stand-in for a sound that cannot be played: a plain, neutral beep.
    buf = silence(0.150)
    add_tone(buf, 0.0, 0.150, 700.0, partials=((1, 1.0), (2, 0.15)), attack=0.008,
             release=0.025)
    return finish(buf)


SOUNDS = {
    "OPER.WAV": sound_oper,
    "ADDM.WAV": sound_addm,
    "PASS.WAV": sound_pass,
    "OVER.WAV": sound_over,
    "default.wav": sound_default,
}

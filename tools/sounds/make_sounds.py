#!/usr/bin/python3
"""Synthesises the game's 27 sound clips (26 effects and the music loop).

Everything is made from sines, noise and simple filters with numpy, from fixed
seeds, so running the script again writes the same bytes. Output: 44100 Hz,
16-bit PCM, mono WAV files named after the sounds.

    tools/sounds/make_sounds.py [--out DIR] [--only NAME ...]
"""

import argparse
import os
import sys
import wave
import zlib

import numpy as np

SR = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "GameRes", "Sound"))

# Loudness targets (K-weighted RMS of the loud part, dB). UI ticks sit below the
# rewards, and the music sits well below everything so effects read over it.
LOUD_UI = -21.0
LOUD_TICK = -21.0
LOUD_FX = -18.0
LOUD_BIG = -17.0
LOUD_MUSIC = -30.0
PEAK_CEILING_DB = -1.2


# ---------------------------------------------------------------- basics

def n_samples(sec):
    return int(round(sec * SR))


def times(dur):
    return np.arange(n_samples(dur)) / SR


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'F#5' -> frequency in Hz."""
    return midi_hz(note_midi(name))


def note_midi(name):
    pc = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def phase_of(freq, n):
    """Running phase of an oscillator whose frequency may change per sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = np.empty(n)
    ph[0] = 0.0
    np.cumsum(f[:-1], out=ph[1:])
    return ph * (2.0 * np.pi / SR)


def smooth_ramp(n, length):
    """0 -> 1 raised-cosine ramp over `length` samples, then 1."""
    r = np.ones(n)
    m = min(n, max(1, length))
    r[:m] = 0.5 - 0.5 * np.cos(np.pi * np.arange(m) / m)
    return r


def fade_edges(x, fade_in, fade_out):
    x = x.copy()
    a = min(len(x), n_samples(fade_in))
    if a > 0:
        x[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    b = min(len(x), n_samples(fade_out))
    if b > 0:
        x[-b:] *= 0.5 + 0.5 * np.cos(np.pi * (np.arange(b) + 1) / b)
    return x


def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack/decay/sustain/release with smooth segments; the release ends at n."""
    env = np.zeros(n)
    a, d, r = n_samples(attack), n_samples(decay), n_samples(release)
    h = n - r if hold is None else n_samples(hold)
    h = max(0, min(h, n))
    idx = np.arange(n)
    up = idx < a
    env[up] = 0.5 - 0.5 * np.cos(np.pi * idx[up] / max(a, 1))
    dd = (idx >= a) & (idx < h)
    k = (idx[dd] - a) / max(d, 1)
    env[dd] = sustain + (1.0 - sustain) * np.exp(-3.0 * k)
    level = env[h - 1] if h > 0 else 0.0
    rr = idx >= h
    kk = (idx[rr] - h) / max(n - h, 1)
    env[rr] = level * (0.5 + 0.5 * np.cos(np.pi * kk))
    return env


class Track:
    """A mono buffer that grows as sounds are placed into it."""

    def __init__(self, dur=0.0):
        self.buf = np.zeros(n_samples(dur))

    def add(self, sig, at, gain=1.0):
        # a short taper, so a part cut off while still ringing never clicks
        sig = fade_edges(sig, 0.0, 0.01)
        i = n_samples(at)
        end = i + len(sig)
        if end > len(self.buf):
            self.buf = np.concatenate([self.buf, np.zeros(end - len(self.buf))])
        self.buf[i:end] += gain * sig
        return self


# ---------------------------------------------------------------- filters

def lowpass(f, fc, order=2):
    return 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(f, fc, order=2):
    with np.errstate(divide="ignore"):
        g = 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-9)) ** (2 * order))
    return g


def bandpass(f, lo, hi, order=2):
    return highpass(f, lo, order) * lowpass(f, hi, order)


def peak(f, fc, bw):
    return 1.0 / (1.0 + ((f - fc) / (0.5 * bw)) ** 2)


def spectral_filter(x, gain_fn, circular=False):
    """Zero-phase filter through the FFT. `circular` treats x as one period."""
    n = len(x)
    m = n if circular else 1 << int(np.ceil(np.log2(n + SR // 10)))
    spectrum = np.fft.rfft(x, m)
    spectrum *= gain_fn(np.fft.rfftfreq(m, 1.0 / SR))
    return np.fft.irfft(spectrum, m)[:n]


def tv_filter(x, gain_fn, frame=1024):
    """Time-varying filter: gain_fn(freqs, t) applied frame by frame (WOLA)."""
    hop = frame // 4
    win = np.sqrt(0.5 - 0.5 * np.cos(2 * np.pi * np.arange(frame) / frame))
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros_like(pad)
    freqs = np.fft.rfftfreq(frame, 1.0 / SR)
    for start in range(0, len(pad) - frame, hop):
        seg = pad[start:start + frame] * win
        t = (start + frame / 2 - frame) / SR
        spectrum = np.fft.rfft(seg) * gain_fn(freqs, t)
        out[start:start + frame] += np.fft.irfft(spectrum, frame) * win
    return out[frame:frame + len(x)] / 2.0


def make_ir(rng, t60=1.2, length=None, bright=6000.0, predelay=0.012, damp=0.45):
    """A small hall: early taps plus a noise tail whose highs die sooner."""
    length = length or t60 * 1.1
    n = n_samples(length)
    t = np.arange(n) / SR
    noise = rng.standard_normal(n)
    low = spectral_filter(noise, lambda f: lowpass(f, 1800.0, 2))
    high = noise - low
    tail = low * 10 ** (-3 * t / t60) + 0.7 * high * 10 ** (-3 * t / (t60 * damp))
    tail = spectral_filter(tail, lambda f: lowpass(f, bright, 1) * highpass(f, 120.0, 1))
    tail *= smooth_ramp(n, n_samples(0.02))
    for d, g in ((0.011, 0.5), (0.019, -0.35), (0.027, 0.3), (0.041, -0.22), (0.053, 0.18)):
        tail[n_samples(d)] += g * np.sqrt(np.mean(tail[:n_samples(0.08)] ** 2)) * 6
    ir = np.concatenate([np.zeros(n_samples(predelay)), tail])
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir, circular=False):
    if circular:
        n = len(x)
        h = np.zeros(n)
        h[:len(ir)] = ir
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)
    m = 1 << int(np.ceil(np.log2(len(x) + len(ir))))
    return np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[:len(x) + len(ir) - 1]


def reverb(x, rng, wet, t60=1.0, bright=6000.0, predelay=0.012):
    ir = make_ir(rng, t60=t60, bright=bright, predelay=predelay)
    wet_sig = convolve(x, ir)
    out = wet_sig * wet
    out[:len(x)] += x
    return out


# ---------------------------------------------------------------- voices

def modal(f0, dur, modes, attack=0.002, pitch=None, vibrato=None, rng=None):
    """Sum of decaying partials. modes: (ratio, amplitude, decay tau in s)."""
    n = n_samples(dur)
    t = np.arange(n) / SR
    f = np.full(n, float(f0))
    if pitch is not None:
        f *= pitch(t)
    if vibrato is not None:
        f *= vibrato(t)
    ph = phase_of(f, n)
    out = np.zeros(n)
    for i, (ratio, amp, tau) in enumerate(modes):
        if ratio * f0 * 1.05 > 0.45 * SR or amp == 0.0:
            continue
        start = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += amp * np.sin(ratio * ph + start) * np.exp(-t / tau)
    out *= smooth_ramp(n, n_samples(attack))
    return fade_edges(out, 0.0, min(0.03, 0.2 * dur))


def pluck(f0, dur, tau=1.2, pos=0.18, bright=1.0, partials=14, inharm=0.00015,
          attack=0.0025, pitch=None, vibrato=None):
    """A plucked string (guzheng/harp-like): partials shaped by the pluck point,
    higher partials decaying faster."""
    modes = []
    for k in range(1, partials + 1):
        amp = abs(np.sin(np.pi * k * pos)) / k ** (1.35 - 0.35 * bright)
        ratio = k * np.sqrt(1.0 + inharm * k * k)
        modes.append((ratio, amp, tau / (1.0 + 0.55 * (k - 1) / bright)))
    return modal(f0, dur, modes, attack=attack, pitch=pitch, vibrato=vibrato)


def marimba(f0, dur, tau=0.45, hard=0.6):
    modes = [(1.0, 1.0, tau), (3.93, 0.22 * hard, tau * 0.22), (9.54, 0.06 * hard, tau * 0.06)]
    return modal(f0, dur, modes, attack=0.0015)


def glock(f0, dur, tau=0.5, shine=1.0):
    modes = [(1.0, 1.0, tau), (2.76, 0.32 * shine, tau * 0.3),
             (5.40, 0.13 * shine, tau * 0.12), (8.93, 0.05 * shine, tau * 0.06)]
    return modal(f0, dur, modes, attack=0.0008)


def chime(f0, dur, tau=0.6):
    """Clean celesta-like tone: mostly harmonic, soft attack glint."""
    modes = [(1.0, 1.0, tau), (2.0, 0.22, tau * 0.45), (3.0, 0.07, tau * 0.25),
             (4.07, 0.05, tau * 0.1), (6.8, 0.025, 0.01)]
    return modal(f0, dur, modes, attack=0.001)


def additive(freq, n, amps_fn, kmax, rng=None):
    """Harmonic oscillator; amps_fn(k, f_k) gives each harmonic's amplitude
    (scalar or per-sample array)."""
    ph = phase_of(freq, n)
    fmean = float(np.mean(freq)) if np.ndim(freq) else float(freq)
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        if k * fmean > 0.42 * SR:
            break
        start = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += amps_fn(k, k * np.asarray(freq)) * np.sin(k * ph + start)
    return out


def brass(f0, dur, level_env, bright=1.0, scoop=0.02, vib_depth=0.004, rng=None, pitch=None):
    """Soft synth brass: harmonics swell with loudness, a small pitch scoop."""
    n = n_samples(dur)
    t = np.arange(n) / SR
    f = f0 * (1.0 - scoop * np.exp(-t / 0.03))
    if pitch is not None:
        f = f * pitch(t)
    vib = 1.0 + vib_depth * np.sin(2 * np.pi * 5.2 * t) * smooth_ramp(n, n_samples(0.25))
    f = f * vib
    e = np.clip(level_env, 0.0, None)

    def amps(k, fk):
        return (1.0 / k ** 0.9) * e ** (1.0 + 0.32 * (k - 1) / bright) * lowpass(fk, 4500.0, 2)

    return additive(f, n, amps, 16, rng)


VOWELS = {
    # (frequency, bandwidth, amplitude) for the first formants
    "a": [(800, 110, 1.0), (1150, 120, 0.55), (2900, 160, 0.22), (3900, 200, 0.08)],
    "o": [(480, 90, 1.0), (820, 100, 0.45), (2830, 150, 0.06), (3800, 200, 0.03)],
    "u": [(330, 70, 1.0), (730, 90, 0.22), (2530, 180, 0.03), (3500, 200, 0.01)],
    "e": [(450, 80, 1.0), (1900, 150, 0.35), (2600, 170, 0.2), (3500, 200, 0.06)],
    "ae": [(660, 100, 1.0), (1700, 140, 0.4), (2400, 160, 0.2), (3500, 200, 0.06)],
}


def formant_gain(fk, vowel_a, vowel_b, mix):
    g = 0.0
    for (fa, ba, aa), (fb, bb, ab) in zip(VOWELS[vowel_a], VOWELS[vowel_b]):
        fc = fa + (fb - fa) * mix
        bw = ba + (bb - ba) * mix
        am = aa + (ab - aa) * mix
        g = g + am * peak(fk, fc, bw * 1.6)
    return g


def voice(f_curve, level_env, vowel_a, vowel_b="a", mix=None, rng=None, breath=0.0, tilt=0.7):
    """A sung/shouted voice by additive synthesis through vowel formants."""
    n = len(f_curve)
    mix = np.zeros(n) if mix is None else mix
    e = np.clip(level_env, 0.0, None)

    def amps(k, fk):
        return formant_gain(fk, vowel_a, vowel_b, mix) / k ** tilt * e

    out = additive(f_curve, n, amps, 40, rng)
    if breath > 0.0 and rng is not None:
        noise = spectral_filter(rng.standard_normal(n), lambda f: formant_gain(f, vowel_a, vowel_a, 0.0))
        out += breath * noise * e
    return out


def noise_burst(rng, dur, lo, hi, tau, attack=0.001, order=2):
    n = n_samples(dur)
    t = np.arange(n) / SR
    x = rng.standard_normal(n) * np.exp(-t / tau) * smooth_ramp(n, n_samples(attack))
    # filtered after shaping, so the onset stays inside the band as well
    return fade_edges(spectral_filter(x, lambda f: bandpass(f, lo, hi, order)), 0.0, 0.1 * dur)


def crackle(rng, dur, count, start, spread, lo=1500.0, hi=7000.0, size=(0.5, 1.0), decay_spread=None):
    """Sparse little crackles, as from burning sparks."""
    tr = Track(dur)
    for _ in range(count):
        at = start + rng.exponential(spread)
        if at > dur - 0.02:
            continue
        g = rng.uniform(*size)
        if decay_spread:
            g *= np.exp(-(at - start) / decay_spread)
        m = n_samples(0.004)
        grain = rng.standard_normal(m) * np.exp(-np.arange(m) / (SR * 0.0008)) * smooth_ramp(m, 8)
        tr.add(grain, at, g)
    return spectral_filter(tr.buf[:n_samples(dur)], lambda f: bandpass(f, lo, hi, 3))


def sweep(f_start, f_end, dur, curve="exp"):
    t = np.linspace(0.0, 1.0, n_samples(dur))
    if curve == "exp":
        return f_start * (f_end / f_start) ** t
    return f_start + (f_end - f_start) * t


# ---------------------------------------------------------------- loudness

def k_weight(x):
    shelf = lambda f: 1.0 + (10 ** (4.0 / 20) - 1.0) * f ** 2 / (f ** 2 + 1500.0 ** 2)
    return spectral_filter(x, lambda f: highpass(f, 60.0, 2) * shelf(f))


def active_loudness_db(x, window=0.1, gate_db=20.0):
    """Energy mean of the 100 ms windows within gate_db of the loudest one,
    after a K-like weighting: close to how loud a short effect feels."""
    y = k_weight(x)
    w = max(1, min(len(y), n_samples(window)))
    c = np.concatenate([[0.0], np.cumsum(y * y)])
    hop = max(1, n_samples(0.01))
    ms = (c[w::hop] - c[:-w:hop]) / w
    ms = ms[ms > 0]
    top = ms.max()
    return 10 * np.log10(np.mean(ms[ms >= top * 10 ** (-gate_db / 10)]))


def finish(x, target_db, fade_out=0.08, floor_db=-48.0):
    """Remove DC, trim the inaudible tail, fade the ends and set the loudness."""
    x = spectral_filter(x, lambda f: highpass(f, 30.0, 2))
    thresh = np.max(np.abs(x)) * 10 ** (floor_db / 20)
    loud = np.nonzero(np.abs(x) > thresh)[0]
    x = x[:loud[-1] + n_samples(0.01)]
    x = fade_edges(x, 0.0008, fade_out)
    x *= 10 ** ((target_db - active_loudness_db(x)) / 20)
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    p = np.max(np.abs(x))
    if p > ceiling:
        x *= ceiling / p
    return x


# ---------------------------------------------------------------- effects

def button01(rng):
    """A soft rounded pop: a quick downward blip with a tiny tap on top."""
    dur = 0.13
    n = n_samples(dur)
    t = np.arange(n) / SR
    f = 560.0 * (1.0 + 0.8 * np.exp(-t / 0.010))
    body = np.sin(phase_of(f, n)) * np.exp(-t / 0.030)
    body += 0.18 * np.sin(2 * phase_of(f, n)) * np.exp(-t / 0.015)
    tap = noise_burst(rng, dur, 1800, 5000, 0.0025)
    x = fade_edges(body * smooth_ramp(n, n_samples(0.0015)), 0.0, 0.03) + 0.25 * tap
    return reverb(x, rng, 0.08, t60=0.4)


def button(rng):
    """A hollow wooden knock, higher and drier than the pop."""
    dur = 0.12
    x = modal(1050.0, dur, [(1.0, 1.0, 0.030), (2.57, 0.35, 0.012), (4.9, 0.12, 0.005)],
              attack=0.0008, pitch=lambda t: 1.0 - 0.03 * (1 - np.exp(-t / 0.02)))
    x += 0.22 * noise_burst(rng, dur, 600, 3500, 0.004)
    return reverb(x, rng, 0.06, t60=0.3)


def choose(rng):
    """A tiny glassy tick; shorter than the 85 ms between two ticks."""
    dur = 0.055
    x = modal(1900.0, dur, [(1.0, 1.0, 0.011), (2.71, 0.22, 0.004)], attack=0.0006)
    x += 0.08 * noise_burst(rng, dur, 3500, 9000, 0.0012)
    return x


def combo(rng):
    """A quick rising run in a soft square-ish tone with a bell on top."""
    tr = Track(0.9)
    notes = ["D5", "E5", "F#5", "A5", "B5", "D6"]
    for i, nm in enumerate(notes):
        n = n_samples(0.35)
        t = np.arange(n) / SR
        env = np.exp(-t / (0.07 if i < len(notes) - 1 else 0.16))
        tone = additive(note(nm), n, lambda k, fk: (1.0 / k if k % 2 else 0.12 / k) * lowpass(fk, 3200.0, 2), 9)
        tr.add(tone * env * smooth_ramp(n, n_samples(0.002)), 0.055 * i, 0.55 + 0.08 * i)
    tr.add(glock(note("D7"), 0.6, tau=0.25), 0.055 * (len(notes) - 1) + 0.01, 0.25)
    return reverb(tr.buf, rng, 0.18, t60=0.8)


def diamond(rng):
    """Sparkles: scattered high glockenspiel pings over a thin shimmer."""
    dur = 1.1
    tr = Track(dur)
    scale = ["D7", "E7", "F#7", "A7", "B7", "D8", "A6", "B6", "F#6"]
    at = 0.0
    for i in range(13):
        nm = scale[int(rng.integers(len(scale)))]
        g = 0.9 * np.exp(-at / 0.45) * rng.uniform(0.6, 1.0)
        tr.add(glock(note(nm) * rng.uniform(0.997, 1.003), 0.5, tau=0.18, shine=0.6), at, g)
        at += rng.uniform(0.025, 0.07)
    n = n_samples(dur)
    t = np.arange(n) / SR
    shimmer = spectral_filter(rng.standard_normal(n), lambda f: bandpass(f, 6000, 12000, 2))
    shimmer *= np.sin(np.pi * np.clip(t / 0.7, 0, 1)) ** 2 * (1 + 0.5 * np.sin(2 * np.pi * 23 * t))
    tr.add(0.05 * shimmer, 0.0)
    return reverb(tr.buf, rng, 0.25, t60=1.0, bright=9000)


def exp01(rng):
    """A soft 'poof': a puff of noise that darkens, with a low thump."""
    dur = 0.6
    n = n_samples(dur)
    t = np.arange(n) / SR
    puff = rng.standard_normal(n) * np.exp(-t / 0.09) * smooth_ramp(n, n_samples(0.004))
    puff = tv_filter(puff, lambda f, tt: lowpass(f, 300.0 + 2700.0 * np.exp(-max(tt, 0) / 0.07), 3)
                     * highpass(f, 150.0, 1))
    thump = np.sin(phase_of(45.0 + 90.0 * np.exp(-t / 0.03), n)) * np.exp(-t / 0.07)
    x = 0.8 * puff + 0.9 * thump * smooth_ramp(n, n_samples(0.003))
    return reverb(x, rng, 0.12, t60=0.6)


def exp04(rng):
    """The slot 'ding'. Loud only for its first ~0.12 s: the next slot restarts
    the clip 0.15 s later, and by then it has fallen about 20 dB, so the cut
    is masked; the last slot of a group lets the soft tail ring."""
    dur = 0.7
    n = n_samples(dur)
    t = np.arange(n) / SR
    f0 = note("D6")
    env = 0.88 * np.exp(-t / 0.045) + 0.12 * np.exp(-t / 0.28)
    x = np.sin(phase_of(f0, n)) * env
    x += 0.16 * np.sin(phase_of(2 * f0, n) + 0.3) * np.exp(-t / 0.05)
    x += 0.05 * np.sin(phase_of(3 * f0, n) + 1.1) * np.exp(-t / 0.03)
    x += 0.05 * np.sin(phase_of(4.16 * f0, n)) * np.exp(-t / 0.008)
    x *= smooth_ramp(n, n_samples(0.0008))
    return reverb(x, rng, 0.10, t60=0.5, bright=8000)


def fail(rng):
    """A round 'bwomp' that slides down and closes like a muted horn."""
    dur = 0.75
    n = n_samples(dur)
    t = np.arange(n) / SR
    f = 330.0 * (0.72 + 0.28 * np.exp(-t / 0.22))
    env = adsr(n, 0.02, 0.2, 0.6, 0.25, hold=0.45)
    x = additive(f, n, lambda k, fk: (1.0 / k) * (1.0 if k % 2 else 0.35), 12)
    x *= env
    x = tv_filter(x, lambda fr, tt: lowpass(fr, 500.0 + 1800.0 * np.exp(-max(tt, 0) / 0.25), 2))
    return reverb(x, rng, 0.12, t60=0.6)


def fall(rng):
    """A slide whistle falling, then a soft landing."""
    dur = 0.9
    n = n_samples(dur)
    t = np.arange(n) / SR
    glide = n_samples(0.55)
    f = np.concatenate([sweep(1400.0, 330.0, 0.55), np.full(n - glide, 330.0)])
    f *= 1.0 + 0.012 * np.sin(2 * np.pi * 9.0 * t)
    env = np.zeros(n)
    env[:glide] = adsr(glide, 0.03, 0.3, 0.8, 0.08)
    whistle = np.sin(phase_of(f, n)) + 0.06 * np.sin(2 * phase_of(f, n))
    whistle *= env
    whistle += 0.03 * spectral_filter(rng.standard_normal(n), lambda fr: bandpass(fr, 1000, 3000)) * env
    land = np.zeros(n)
    i = n_samples(0.56)
    m = n - i
    tt = np.arange(m) / SR
    land[i:] = (np.sin(phase_of(70.0 + 80.0 * np.exp(-tt / 0.02), m)) * np.exp(-tt / 0.06)
                * smooth_ramp(m, n_samples(0.002)))
    land[i:] += 0.5 * noise_burst(rng, m / SR, 80, 900, 0.025, order=4)
    x = 0.5 * whistle + 0.9 * land
    return reverb(x, rng, 0.12, t60=0.6)


def boom(rng, dur, depth=1.0, f_lo=42.0):
    n = n_samples(dur)
    t = np.arange(n) / SR
    body = np.sin(phase_of(f_lo + 60.0 * np.exp(-t / 0.05), n)) * np.exp(-t / 0.18)
    rumble = noise_burst(rng, dur, 40, 700, 0.16, attack=0.003)
    crack = noise_burst(rng, dur, 500, 4000, 0.012, attack=0.0008)
    return depth * (0.8 * body + 0.9 * rumble + 0.35 * crack) * smooth_ramp(n, n_samples(0.002))


def fireworks(rng):
    """A volley of three bursts at different distances, crackling after."""
    dur = 2.3
    tr = Track(dur)
    for at, g, tone in ((0.0, 0.6, 6000.0), (0.42, 1.0, 9000.0), (0.78, 0.8, 7000.0)):
        b = boom(rng, 1.2, g)
        b = spectral_filter(b, lambda f, fc=tone: lowpass(f, fc, 1))
        tr.add(b, at)
        tr.add(crackle(rng, 1.4, 70, 0.08, 0.35, size=(0.3, 1.0), decay_spread=0.6), at, 0.5 * g)
    return reverb(tr.buf[:n_samples(dur)], rng, 0.35, t60=1.4, bright=5000, predelay=0.03)


def new_firework1(rng):
    """One deep burst opening into a long glittering fizz."""
    dur = 2.0
    n = n_samples(dur)
    t = np.arange(n) / SR
    x = boom(rng, dur, 1.0, f_lo=38.0)
    glitter = crackle(rng, dur, 450, 0.06, 0.45, lo=2500.0, hi=8000.0, size=(0.2, 0.8))
    glitter *= smooth_ramp(n, n_samples(0.15)) * np.exp(-np.maximum(t - 0.3, 0) / 0.5)
    fizz = spectral_filter(rng.standard_normal(n), lambda f: bandpass(f, 4000, 8000))
    fizz *= smooth_ramp(n, n_samples(0.2)) * np.exp(-np.maximum(t - 0.25, 0) / 0.4)
    x = x + 0.7 * glitter + 0.04 * fizz
    return reverb(x, rng, 0.35, t60=1.5, bright=6000, predelay=0.03)


def new_firework2(rng):
    """A rising whistle, a bright pop, then falling sparkle pings."""
    dur = 2.0
    tr = Track(dur)
    rise = 0.62
    n = n_samples(rise)
    t = np.arange(n) / SR
    f = sweep(650.0, 2300.0, rise) * (1.0 + 0.01 * np.sin(2 * np.pi * 11 * t))
    env = adsr(n, 0.08, 0.1, 1.0, 0.03) * (0.5 + 0.5 * t / rise)
    whistle = (np.sin(phase_of(f, n)) + 0.1 * np.sin(2 * phase_of(f, n))) * env
    whistle += 0.05 * spectral_filter(rng.standard_normal(n), lambda fr: bandpass(fr, 1500, 5000)) * env
    tr.add(0.35 * whistle, 0.0)
    tr.add(noise_burst(rng, 0.5, 300, 6000, 0.03, attack=0.0008), rise)
    tr.add(0.6 * boom(rng, 0.8, 0.6, f_lo=60.0), rise)
    at = rise + 0.04
    for i in range(16):
        nm = ["A6", "B6", "D7", "E7", "F#7", "A7"][int(rng.integers(6))]
        g = 0.35 * np.exp(-(at - rise) / 0.5)
        ping = glock(note(nm), 0.5, tau=0.15, shine=0.5)
        m = len(ping)
        ping *= 1.0 - 0.06 * np.arange(m) / m  # sparks drifting down
        tr.add(ping, at, g)
        at += rng.uniform(0.03, 0.08)
    return reverb(tr.buf[:n_samples(dur)], rng, 0.3, t60=1.3, bright=7000, predelay=0.03)


def gl_fail(rng):
    """A gentle falling 'aww': four muted-horn notes, the last one sagging."""
    tr = Track(2.2)
    seq = [("G4", 0.0, 0.30), ("F#4", 0.30, 0.30), ("F4", 0.60, 0.30), ("E4", 0.90, 1.0)]
    for i, (nm, at, length) in enumerate(seq):
        last = i == len(seq) - 1
        n = n_samples(length + 0.12)
        t = np.arange(n) / SR
        env = adsr(n, 0.035, 0.25, 0.7 if last else 0.8, 0.35 if last else 0.1)
        sag = None
        if last:
            env *= np.exp(-np.maximum(t - 0.4, 0) / 0.6)
            sag = lambda tt: ((1.0 - 0.025 * np.clip((tt - 0.35) / 0.6, 0, 1))
                              * (1.0 + 0.012 * np.sin(2 * np.pi * 5.0 * tt) * np.clip((tt - 0.15) / 0.4, 0, 1)))
        x = brass(note(nm), n / SR, env, bright=0.7, scoop=0.015, vib_depth=0.0, rng=rng, pitch=sag)
        # the mute opens at each onset and closes again: the 'wah'
        x = tv_filter(x, lambda fr, tt: lowpass(fr, 500.0 + 1500.0 * np.exp(-max(tt, 0) / 0.18), 2) + 0.05)
        tr.add(x, at, 0.8)
    return reverb(tr.buf, rng, 0.2, t60=1.0)


def gl_huanhu(rng):
    """A small crowd cheering: voices shouting 'yay' with claps and a whistle."""
    dur = 2.4
    total = n_samples(dur)
    tr = Track(dur)
    vowels = ["a", "ae", "e", "o", "a"]
    for i in range(26):
        start = rng.uniform(0.0, 0.25)
        length = rng.uniform(1.2, 1.9)
        n = n_samples(length)
        t = np.arange(n) / SR
        female = rng.random() < 0.5
        f0 = rng.uniform(230, 380) if female else rng.uniform(130, 210)
        contour = 1.0 + 0.25 * (1 - np.exp(-t / 0.08)) - 0.12 * t / length
        jitter = spectral_filter(rng.standard_normal(n), lambda f: lowpass(f, 6.0, 2))
        jitter /= np.max(np.abs(jitter)) + 1e-9
        vib = 1.0 + rng.uniform(0.006, 0.02) * np.sin(2 * np.pi * rng.uniform(4.5, 7.0) * t + rng.uniform(0, 6))
        f = f0 * contour * vib * (1.0 + 0.02 * jitter)
        env = adsr(n, rng.uniform(0.05, 0.12), 0.3, 0.75, rng.uniform(0.3, 0.6))
        va = vowels[int(rng.integers(len(vowels)))]
        vb = ["e", "a", "ae"][int(rng.integers(3))]
        mix = np.clip((t - 0.1) / (length * 0.8), 0, 1)
        # shouting: a flatter source and more breath than singing
        v = voice(f, env, va, vb, mix, rng, breath=0.3, tilt=0.3)
        tr.add(v, start, rng.uniform(0.5, 1.0))
    claps = Track(dur)
    for _ in range(55):
        at = rng.uniform(0.1, 2.0)
        g = rng.uniform(0.4, 1.0) * (1.0 if at < 1.5 else (2.0 - at) * 2)
        c = noise_burst(rng, 0.06, 900, 3500, 0.008, attack=0.0005)
        c2 = noise_burst(rng, 0.05, 1000, 3000, 0.006, attack=0.0005)
        claps.add(c, at, g).add(c2, at + 0.004, 0.6 * g)
    whistle_n = n_samples(0.55)
    wt = np.arange(whistle_n) / SR
    wf = np.concatenate([sweep(1800.0, 2700.0, 0.2), sweep(2700.0, 2500.0, 0.35)])[:whistle_n]
    whistle = np.sin(phase_of(wf * (1 + 0.004 * np.sin(2 * np.pi * 7 * wt)), whistle_n)) \
        * adsr(whistle_n, 0.03, 0.2, 0.8, 0.2)
    tr.add(0.05 * whistle, 0.35)
    x = tr.buf[:total] / 26 * 4 + 0.5 * claps.buf[:total]
    t = np.arange(total) / SR
    x *= np.clip(1.0 - (t - 1.6) / 0.8, 0, 1) ** 1.5
    return reverb(x, rng, 0.3, t60=1.2, bright=5000, predelay=0.02)


def gl_win(rng):
    """The level-won fanfare: a brass run into a bright D major chord with bells."""
    tr = Track(2.8)
    run = [("A4", 0.00, 0.11), ("D5", 0.12, 0.11), ("F#5", 0.24, 0.11), ("A5", 0.36, 0.26),
           ("F#5", 0.64, 0.12), ("D6", 0.78, 1.25)]
    for nm, at, length in run:
        n = n_samples(length + 0.15)
        long = length > 1
        env = adsr(n, 0.018, 0.15, 0.8 if long else 0.7, 0.5 if long else 0.1)
        tr.add(brass(note(nm), n / SR, env, vib_depth=0.005 if long else 0.0, rng=rng), at, 0.5)
        tr.add(marimba(note(nm), 0.6, tau=0.3), at, 0.35)
    for nm in ("D4", "A4", "D5", "F#5", "A5"):
        n = n_samples(1.4)
        env = adsr(n, 0.03, 0.3, 0.75, 0.55)
        tr.add(brass(note(nm), 1.4, env, bright=0.8, vib_depth=0.003, rng=rng), 0.78, 0.22)
    for i, nm in enumerate(["D6", "F#6", "A6", "D7", "F#7", "A7"]):
        tr.add(glock(note(nm), 1.0, tau=0.45, shine=0.7), 0.80 + 0.05 * i, 0.22)
    n = n_samples(1.6)
    t = np.arange(n) / SR
    cym = spectral_filter(rng.standard_normal(n), lambda f: bandpass(f, 6000, 14000)) * np.exp(-t / 0.45)
    cym = spectral_filter(cym, lambda f: lowpass(f, 9000.0, 2))
    tr.add(cym * smooth_ramp(n, n_samples(0.004)), 0.78, 0.03)
    return reverb(tr.buf, rng, 0.22, t60=1.3)


def gl_word01_en(rng):
    """A small choir: a short 'oh' chord blooming into a bright 'aah'."""
    tr = Track(1.6)
    for chord, at, length, va, vb, g in ((["A3", "D4", "F#4", "A4"], 0.0, 0.32, "o", "o", 0.7),
                                         (["D4", "A4", "D5", "F#5"], 0.28, 1.15, "o", "a", 1.0)):
        for nm in chord:
            for _ in range(2):
                n = n_samples(length)
                t = np.arange(n) / SR
                vib = 1.0 + 0.007 * np.sin(2 * np.pi * rng.uniform(5.0, 6.0) * t + rng.uniform(0, 6))
                f = note(nm) * rng.uniform(0.997, 1.003) * vib
                env = adsr(n, 0.06, 0.2, 0.85, 0.3 if length > 1 else 0.08)
                mix = np.clip(t / 0.25, 0, 1)
                tr.add(voice(f, env, va, vb, mix, rng, breath=0.04), at + rng.uniform(0, 0.015), g)
    tr.add(glock(note("D7"), 0.8, tau=0.3, shine=0.5), 0.3, 0.15)
    return reverb(tr.buf, rng, 0.3, t60=1.4)


def gl_word02(rng):
    """'Ta-da!': two brass chord stabs, short then long, with a cymbal swell."""
    tr = Track(1.5)
    for chord, at, length in ((["A4", "C#5", "E5", "A5"], 0.0, 0.12), (["D5", "F#5", "A5", "D6"], 0.16, 0.75)):
        for nm in chord:
            n = n_samples(length + 0.2)
            env = adsr(n, 0.012, 0.1, 0.8, 0.2 if length < 0.5 else 0.45)
            tr.add(brass(note(nm), n / SR, env, bright=1.2, vib_depth=0.004 if length > 0.5 else 0.0,
                         rng=rng), at, 0.3)
        tr.add(brass(note(chord[0]) / 2, (length + 0.2), adsr(n_samples(length + 0.2), 0.012, 0.1, 0.8, 0.3),
                     bright=0.7, rng=rng), at, 0.35)
    n = n_samples(1.0)
    t = np.arange(n) / SR
    cym = spectral_filter(rng.standard_normal(n), lambda f: bandpass(f, 5000, 13000)) * np.exp(-t / 0.3)
    cym = spectral_filter(cym, lambda f: lowpass(f, 9000.0, 2))
    tr.add(cym * smooth_ramp(n, n_samples(0.003)), 0.16, 0.025)
    return reverb(tr.buf, rng, 0.2, t60=1.0)


def good_effect(rng):
    """Two marimba notes going up a fourth."""
    tr = Track(0.8)
    tr.add(marimba(note("A5"), 0.6, tau=0.25, hard=0.8), 0.0, 0.8)
    tr.add(marimba(note("D6"), 0.7, tau=0.35, hard=0.8), 0.09, 1.0)
    tr.add(marimba(note("D5"), 0.7, tau=0.35, hard=0.5), 0.09, 0.35)
    return reverb(tr.buf, rng, 0.15, t60=0.7)


def new_drop(rng):
    """A water drop: a quick upward 'plip'."""
    dur = 0.22
    n = n_samples(dur)
    t = np.arange(n) / SR
    f = 480.0 * (1.0 + 2.2 * (1 - np.exp(-t / 0.018)))
    x = np.sin(phase_of(f, n)) * np.exp(-t / 0.035) * smooth_ramp(n, n_samples(0.003))
    x += 0.25 * np.sin(phase_of(f * 1.5, n)) * np.exp(-t / 0.02) * smooth_ramp(n, n_samples(0.006))
    return reverb(x, rng, 0.18, t60=0.5, bright=7000)


def new_exp(rng):
    """A magic whoosh that rises into a pop and a sparkling chord."""
    tr = Track(1.1)
    rise = 0.3
    n = n_samples(rise + 0.05)
    t = np.arange(n) / SR
    whoosh = rng.standard_normal(n) * (np.clip(t / rise, 0, 1) ** 2) * smooth_ramp(n, n_samples(0.02))
    whoosh = fade_edges(whoosh, 0.0, 0.05)
    whoosh = tv_filter(whoosh, lambda f, tt: peak(f, 400.0 * (12.0 ** np.clip(tt / rise, 0, 1)), 600.0
                                                      + 1500.0 * np.clip(tt / rise, 0, 1)))
    tr.add(0.6 * whoosh, 0.0)
    m = n_samples(0.08)
    tm = np.arange(m) / SR
    pop = np.sin(phase_of(600.0 * (1 + 1.4 * (1 - np.exp(-tm / 0.01))), m)) * np.exp(-tm / 0.02)
    tr.add(0.9 * pop * smooth_ramp(m, n_samples(0.001)), rise)
    for i, nm in enumerate(["D6", "A6", "D7", "F#7"]):
        tr.add(glock(note(nm), 0.7, tau=0.28, shine=0.6), rise + 0.02 + 0.03 * i, 0.35)
    return reverb(tr.buf, rng, 0.22, t60=1.0, bright=8000)


def new_win(rng):
    """A harp glissando up two octaves of the pentatonic scale to a strummed chord."""
    tr = Track(2.2)
    gliss = ["D4", "E4", "F#4", "A4", "B4", "D5", "E5", "F#5", "A5", "B5", "D6"]
    for i, nm in enumerate(gliss):
        tr.add(pluck(note(nm), 1.0, tau=0.6, pos=0.3, bright=0.8, partials=10), 0.045 * i,
               0.35 + 0.03 * i)
    at = 0.045 * len(gliss) + 0.05
    for i, nm in enumerate(["D4", "A4", "D5", "F#5", "A5", "D6"]):
        tr.add(pluck(note(nm), 1.6, tau=0.9, pos=0.25, bright=0.9, partials=12), at + 0.02 * i, 0.5)
    tr.add(glock(note("D7"), 1.0, tau=0.4, shine=0.5), at + 0.12, 0.25)
    tr.add(glock(note("A7"), 1.0, tau=0.35, shine=0.5), at + 0.2, 0.15)
    return reverb(tr.buf, rng, 0.25, t60=1.4)


def nice_effect(rng):
    """A glockenspiel chord strummed upward over a soft warm swell."""
    tr = Track(1.2)
    for i, nm in enumerate(["D6", "F#6", "A6", "D7"]):
        tr.add(glock(note(nm), 0.9, tau=0.35, shine=0.8), 0.03 * i, 0.55)
    n = n_samples(0.9)
    t = np.arange(n) / SR
    swell = np.zeros(n)
    for nm in ("D5", "A5", "F#5"):
        swell += np.sin(phase_of(note(nm) * (1 + 0.002 * np.sin(2 * np.pi * 4 * t)), n))
    swell *= adsr(n, 0.08, 0.2, 0.6, 0.5)
    tr.add(swell, 0.0, 0.12)
    return reverb(tr.buf, rng, 0.22, t60=1.0, bright=8000)


def one_fall(rng):
    """One tile landing: a low wooden 'tok'."""
    dur = 0.3
    x = modal(330.0, dur, [(1.0, 1.0, 0.06), (2.61, 0.35, 0.018), (4.9, 0.12, 0.006)], attack=0.001,
              pitch=lambda t: 1.0 - 0.05 * (1 - np.exp(-t / 0.03)))
    x += 0.35 * noise_burst(rng, dur, 100, 1500, 0.01)
    return reverb(x, rng, 0.1, t60=0.4)


def win(rng):
    """A short music-box tune: two quick notes up and a ringing high note."""
    tr = Track(1.7)
    for nm, at, g in (("A5", 0.0, 0.7), ("B5", 0.1, 0.7), ("D6", 0.2, 0.8), ("A6", 0.36, 1.0)):
        tr.add(chime(note(nm), 1.2, tau=0.5 if nm != "A6" else 0.8), at, g)
    tr.add(chime(note("F#6"), 1.1, tau=0.7), 0.37, 0.45)
    tr.add(chime(note("D5"), 1.1, tau=0.7), 0.36, 0.4)
    tr.add(glock(note("D8"), 0.6, tau=0.2, shine=0.4), 0.40, 0.1)
    return reverb(tr.buf, rng, 0.22, t60=1.1)


def wrong_word(rng):
    """A gentle 'uh-uh': two soft low notes stepping down with a muffled thud.
    The heart on screen breaks 0.25 s after this starts, on the second note."""
    tr = Track(0.7)
    for nm, at, length in (("B3", 0.0, 0.16), ("G#3", 0.24, 0.26)):
        n = n_samples(length)
        t = np.arange(n) / SR
        f = note(nm) * (1.0 - 0.01 * t / length)
        x = additive(f, n, lambda k, fk: (1.0 / k ** 1.4) * lowpass(fk, 1300.0, 2), 10)
        env = adsr(n, 0.006, 0.08, 0.6, 0.06 if length < 0.2 else 0.14)
        tr.add(x * env, at, 0.8)
        thud = modal(95.0, 0.15, [(1.0, 1.0, 0.04), (2.3, 0.3, 0.015)], attack=0.002)
        tr.add(thud, at, 0.5)
    return reverb(tr.buf, rng, 0.1, t60=0.5)


def heart_break(rng):
    """A crack: a snap, a glassy tone bending down and little shards."""
    tr = Track(0.9)
    for at, g in ((0.0, 1.0), (0.007, 0.6), (0.019, 0.45)):
        tr.add(noise_burst(rng, 0.06, 1200, 7000, 0.004, attack=0.0004), at, 0.6 * g)
    glass = modal(1500.0, 0.6, [(1.0, 1.0, 0.12), (2.32, 0.5, 0.06), (3.9, 0.25, 0.03)], attack=0.001,
                  pitch=lambda t: 1.0 - 0.12 * (1 - np.exp(-t / 0.08)))
    tr.add(glass, 0.0, 0.3)
    for i in range(7):
        at = 0.06 + rng.uniform(0, 0.32)
        f = rng.uniform(2500, 5200)
        tr.add(modal(f, 0.15, [(1.0, 1.0, 0.02), (2.7, 0.3, 0.008)], attack=0.0005), at,
               0.18 * np.exp(-at / 0.25))
    tr.add(modal(140.0, 0.2, [(1.0, 1.0, 0.05)], attack=0.002), 0.0, 0.3)
    return reverb(tr.buf, rng, 0.12, t60=0.6)


# ---------------------------------------------------------------- music

BPM = 90.0
BEAT = 60.0 / BPM
EIGHTH = BEAT / 2
BARS = 12
LOOP_SECONDS = BARS * 4 * BEAT  # 32 s

# Each bar: bass root (midi), pad voicing (midi).
CHORDS = [
    (50, [57, 62, 64, 66]),  # D add9
    (47, [57, 59, 62, 66]),  # Bm7
    (43, [55, 59, 62, 66]),  # Gmaj7
    (45, [57, 62, 64, 67]),  # A7sus4
    (50, [62, 64, 66, 69]),  # D add9, higher
    (47, [59, 62, 66, 69]),  # Bm7
    (52, [55, 59, 62, 64]),  # Em7
    (45, [57, 62, 64, 67]),  # A7sus4
    (43, [59, 62, 66, 69]),  # Gmaj9
    (42, [57, 61, 64, 66]),  # F#m7
    (52, [55, 59, 62, 66]),  # Em9
    (45, [57, 62, 64, 67]),  # A7sus4, back to D
]

# The guzheng melody, in D major pentatonic: (note, length in eighths).
# A leading '~' presses the string up into the note from a step below.
MELODY = [
    [("A4", 2), ("B4", 1), ("D5", 1), ("~E5", 3), ("D5", 1)],
    [("F#5", 2), ("E5", 1), ("D5", 1), ("B4", 4)],
    [("A4", 2), ("B4", 1), ("D5", 1), ("B4", 2), ("A4", 1), ("F#4", 1)],
    [("~A4", 6), (None, 2)],
    [("A5", 2), ("F#5", 1), ("E5", 1), ("~F#5", 3), ("A5", 1)],
    [("B5", 2), ("A5", 1), ("F#5", 1), ("E5", 4)],
    [("D5", 2), ("E5", 1), ("F#5", 1), ("E5", 2), ("D5", 1), ("B4", 1)],
    [("~E5", 6), (None, 2)],
    [("~B5", 3), ("A5", 1), ("F#5", 2), ("E5", 2)],
    [("A5", 3), ("F#5", 1), ("E5", 2), ("F#5", 2)],
    [("E5", 2), ("D5", 1), ("B4", 1), ("D5", 2), ("E5", 2)],
    [("D5", 3), ("E5", 1), ("~D5", 4)],
]

# Pentatonic sweeps into the next phrase: (bar, eighth, notes).
GLISSANDI = [
    (3, 6, ["D4", "E4", "F#4", "A4", "B4", "D5", "E5", "F#5"]),
    (11, 7, ["A3", "B3", "D4", "E4", "F#4"]),
]


def guzheng(f0, length, press=False, rng=None):
    """A guzheng-like pluck; long notes get the left-hand vibrato, pressed
    notes slide up a step into pitch."""
    tau = 1.1 if f0 < 700 else 0.8
    # long enough for the string to ring down to -40 dB: the loop folds every tail over
    dur = max(length + 2.5, 4.6 * tau)
    press_ratio = 2 ** (-2 / 12)

    def pitch(t):
        p = np.ones_like(t)
        if press:
            p *= press_ratio + (1 - press_ratio) * (1 - np.exp(-t / 0.035))
        return p

    def vib(t):
        if length < 0.9:
            return np.ones_like(t)
        depth = 0.006 * np.clip((t - 0.35) / 0.5, 0, 1)
        return 1.0 + depth * np.sin(2 * np.pi * 5.5 * t)

    tone = pluck(f0, dur, tau=tau, pos=0.16, bright=0.9, partials=14,
                 inharm=0.0002, attack=0.002, pitch=pitch, vibrato=vib)
    # a whisper of string noise at the pluck
    n = len(tone)
    if rng is not None:
        tone += 0.04 * noise_burst(rng, n / SR, 1500, 6000, 0.006)
    return tone


def pad_note(f0, length, rng):
    n = n_samples(length + 1.6)
    t = np.arange(n) / SR
    env = adsr(n, 0.9, 0.5, 0.85, 1.6)
    breathe = 1.0 + 0.12 * np.sin(2 * np.pi * 0.2 * t + rng.uniform(0, 6))
    x = np.zeros(n)
    for cents in (-5.0, 4.0):
        f = f0 * 2 ** (cents / 1200)
        x += np.sin(phase_of(f, n) + rng.uniform(0, 6))
        x += 0.18 * np.sin(2 * phase_of(f, n) + rng.uniform(0, 6))
        x += 0.05 * np.sin(3 * phase_of(f, n) + rng.uniform(0, 6))
    return x * env * breathe


def bass_note(f0, length):
    dur = length + 0.4
    n = n_samples(dur)
    x = modal(f0, dur, [(1.0, 1.0, 0.9), (2.0, 0.55, 0.45), (3.0, 0.3, 0.25), (4.0, 0.12, 0.12)],
              attack=0.008)
    return x * adsr(n, 0.008, 0.1, 1.0, 0.35)


def bk01(rng):
    """The background loop: 12 bars at 90 bpm, guzheng melody over marimba
    arpeggios, a soft pad and a round bass. Tails that run past the end are
    folded back into the start, so the last sample flows into the first."""
    total = n_samples(LOOP_SECONDS)
    mel, arp, pad, bass, spark = Track(LOOP_SECONDS), Track(LOOP_SECONDS), Track(LOOP_SECONDS), \
        Track(LOOP_SECONDS), Track(LOOP_SECONDS)
    bar_len = 4 * BEAT

    def late():
        return abs(rng.normal(0.0, 0.006))

    for b, (root, voicing) in enumerate(CHORDS):
        t0 = b * bar_len
        # melody
        pos = 0
        for name, length in MELODY[b]:
            if name is not None:
                press = name.startswith("~")
                f0 = note(name.lstrip("~"))
                g = rng.uniform(0.85, 1.0) * (1.0 if pos % 2 == 0 else 0.85)
                mel.add(guzheng(f0, length * EIGHTH, press, rng), t0 + pos * EIGHTH + late(), g)
            pos += length
        # arpeggio: quarters in the first phrase, eighths afterwards
        order = [0, 2, 1, 3, 2, 1, 3, 2]
        step = 2 if b < 4 else 1
        for e in range(0, 8, step):
            m = voicing[order[e % 8]]
            g = (0.9 if e % 2 == 0 else 0.6) * rng.uniform(0.85, 1.0)
            arp.add(marimba(midi_hz(m), 2.5, tau=0.5, hard=0.45), t0 + e * EIGHTH + late(), g)
        # pad and bass
        for m in voicing:
            pad.add(pad_note(midi_hz(m), bar_len, rng), t0)
        # legato: each bass note is held into the next one, so no bar line drops to a gap
        bass.add(bass_note(midi_hz(root), 2 * BEAT), t0 + late())
        fifth = root + 7 if b % 2 == 0 else root + 12
        bass.add(bass_note(midi_hz(fifth), 2 * BEAT), t0 + 2 * BEAT + late(), 0.7)
        # a few wind-chime sparkles at the start of each phrase
        if b % 4 == 0:
            at = t0 + 0.02
            for _ in range(4):
                nm = ["D7", "E7", "F#7", "A7", "B7"][int(rng.integers(5))]
                spark.add(glock(note(nm), 0.8, tau=0.3, shine=0.4), at, rng.uniform(0.4, 0.7))
                at += rng.uniform(0.06, 0.14)
    for b, e, notes in GLISSANDI:
        at = b * bar_len + e * EIGHTH
        span = EIGHTH * 0.9
        for i, nm in enumerate(notes):
            mel.add(pluck(note(nm), 1.5, tau=0.7, pos=0.2, bright=0.8, partials=10),
                    at + span * i / len(notes), 0.25 + 0.25 * i / len(notes))

    def folded(track):
        buf = track.buf
        out = buf[:total].copy()
        extra = buf[total:]
        while len(extra):
            k = min(len(extra), total)
            out[:k] += extra[:k]
            extra = extra[k:]
        return out

    x = (1.0 * folded(mel) + 0.42 * folded(arp) + 0.055 * folded(pad) + 0.42 * folded(bass)
         + 0.2 * folded(spark))
    # the hall is applied around the circle too, so its tail also wraps
    ir = make_ir(rng, t60=1.8, bright=5500, predelay=0.02)
    x = x + 0.28 * convolve(x, ir, circular=True)
    x = spectral_filter(x, lambda f: highpass(f, 35.0, 2), circular=True)
    x *= 10 ** ((LOUD_MUSIC - 10 * np.log10(np.mean(k_weight(x) ** 2))) / 20)
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    if np.max(np.abs(x)) > ceiling:
        x *= ceiling / np.max(np.abs(x))
    return loop_start_in_steady_sound(x)


def seam_step_db(x, at, windows=(0.02, 0.05)):
    """How far the level jumps across sample `at` of the circular signal x: the
    largest RMS difference (dB) between the window just before and the one just
    after, over the window lengths given."""
    worst = 0.0
    for w in windows:
        n = n_samples(w)
        before = np.take(x, np.arange(at - n, at), mode="wrap")
        after = np.take(x, np.arange(at, at + n), mode="wrap")
        level = lambda y: 10 * np.log10(np.mean(y * y) + 1e-20)
        worst = max(worst, abs(level(before) - level(after)))
    return worst


def spectral_distance(x, at, size=4096):
    """RMS difference (dB) of the log spectra of the `size` samples before and
    after sample `at` of the circular signal x, over about 100 Hz to 20 kHz."""
    def log_spectrum(y):
        return 20 * np.log10(np.abs(np.fft.rfft(y * np.hanning(len(y)))) + 1e-9)
    a = log_spectrum(np.take(x, np.arange(at - size, at), mode="wrap"))
    b = log_spectrum(np.take(x, np.arange(at, at + size), mode="wrap"))
    band = slice(10, 1900)
    return np.sqrt(np.mean((a[band] - b[band]) ** 2))


def loop_start_in_steady_sound(x, earliest=0.04, latest=0.60):
    """Turn the loop so that its file starts on an upward zero crossing where
    the sound is steady: after the first downbeat's attacks, while the first
    chord rings. The music is one period of a continuous signal, so the seam
    can lie anywhere; at a note onset the level would leap by 6 dB within
    20 ms, here it runs on as between any two samples (no level step, and the
    spectrum changes no more than at the same moment of the other bars), and a
    cold start begins on the first chord rather than in the quiet before it."""
    lo, hi = n_samples(earliest), n_samples(latest)
    idx = np.arange(lo, hi)
    cand = idx[(x[idx - 1] < 0) & (x[idx] >= 0)]
    if len(cand) == 0:
        return x
    bar = n_samples(4 * BEAT)

    def steady(p):
        others = [spectral_distance(x, p + k * bar) for k in range(1, BARS)]
        return spectral_distance(x, p) <= np.median(others)

    coarse = [int(p) for p in cand[::20] if steady(int(p))] or [int(cand[0])]
    best = min(coarse, key=lambda p: seam_step_db(x, p))
    near = cand[np.abs(cand - best) <= n_samples(0.01)]
    best = min((int(p) for p in near if steady(int(p))), key=lambda p: seam_step_db(x, p), default=best)
    return np.roll(x, -best)


# ---------------------------------------------------------------- output

SOUNDS = [
    ("Bk01_Sound", bk01, None),
    ("Button01_Sound", button01, LOUD_UI),
    ("Button_Sound", button, LOUD_UI),
    ("Choose_Sound", choose, LOUD_TICK),
    ("Combo_Sound", combo, LOUD_FX),
    ("DiamondEffect_Sound", diamond, LOUD_FX),
    ("Exp01_Sound", exp01, LOUD_FX),
    ("Exp04_Sound", exp04, LOUD_FX),
    ("Fail_Sound", fail, LOUD_FX),
    ("Fall_Sound", fall, LOUD_FX),
    ("Fireworks_Sound", fireworks, LOUD_BIG),
    ("GL_Fail_Sound", gl_fail, LOUD_BIG),
    ("GL_HuanHu_Sound", gl_huanhu, LOUD_BIG),
    ("GL_NewFirework1_Sound", new_firework1, LOUD_BIG),
    ("GL_NewFirework2_Sound", new_firework2, LOUD_BIG),
    ("GL_Win_Sound", gl_win, LOUD_BIG),
    ("GL_Word01_En_Sound", gl_word01_en, LOUD_BIG),
    ("GL_Word02_Sound", gl_word02, LOUD_BIG),
    ("GoodEffect_Sound", good_effect, LOUD_FX),
    ("New_Drop_Sound", new_drop, LOUD_FX),
    ("New_Exp_Sound", new_exp, LOUD_FX),
    ("NewWin_Sound", new_win, LOUD_BIG),
    ("NiceEffect_Sound", nice_effect, LOUD_FX),
    ("OneFall_Sound", one_fall, LOUD_FX),
    ("Win_Sound", win, LOUD_BIG),
    ("WrongWord01_Sound", wrong_word, LOUD_FX),
    ("HeartBreak_Sound", heart_break, LOUD_FX),
]


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="output folder (default: %(default)s)")
    ap.add_argument("--only", nargs="*", help="make only these sounds")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name, make, target in SOUNDS:
        if args.only and name not in args.only:
            continue
        x = make(rng_for(name))
        if target is not None:
            x = finish(x, target)
        write_wav(os.path.join(args.out, name + ".wav"), x)
        print("%-24s %6.2f s  peak %6.1f dBFS  loudness %6.1f dB" % (
            name, len(x) / SR, 20 * np.log10(np.max(np.abs(x))), active_loudness_db(x)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

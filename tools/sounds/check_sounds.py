#!/usr/bin/python3
"""Measures the sound clips: format, duration, peak and RMS (from sox), the
loudness measure the generator normalises to, and the loop seam of the music.

    tools/sounds/check_sounds.py [DIR]

Exits non-zero when a clip has the wrong format, clips above -1 dBFS, the
music loop has a step at its seam (in samples, in high-frequency energy, in
spectrum, or in level: sox's RMS of the last and the first 20 and 50 ms), or an
effect is not clearly louder than the music bed. CTest runs it on the committed
clips as SoundsCheck; without sox or numpy it exits 77 (skipped).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True  # keep the tools folder free of caches
try:
    import numpy as np
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_sounds  # noqa: E402
except ImportError:
    np = None

MUSIC = "Bk01_Sound"
# The level may not leap across the seam by more than this (sox RMS, last
# against first 20 and 50 ms of the file).
SEAM_LEVEL_MAX_DB = 1.5
# Every effect's RMS sits at least this far above the music's, so none is
# masked by the bed it plays over.
EFFECT_OVER_MUSIC_DB = 6.0


def read_wav(path):
    with wave.open(path, "rb") as w:
        fmt = (w.getframerate(), w.getsampwidth(), w.getnchannels())
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    return fmt, data


def sox_stats(path, effects=()):
    """Peak and RMS level in dBFS as sox reports them, of the clip or of the
    part of it that the sox effects (e.g. a trim) leave."""
    out = subprocess.run(["sox", path, "-n", *effects, "stats"], capture_output=True, text=True,
                         check=True).stderr
    vals = {}
    for line in out.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2:
            vals[parts[0].strip()] = parts[1]
    return float(vals["Pk lev dB"]), float(vals["RMS lev dB"])


def seam_levels(path):
    """sox RMS of the last and the first 20 and 50 ms: what a listener hears on
    either side of the seam."""
    levels = {}
    for ms in (20, 50):
        sec = "%.3f" % (ms / 1000.0)
        levels[ms] = (sox_stats(path, ["trim", "-" + sec])[1], sox_stats(path, ["trim", "0", sec])[1])
    return levels


def seam_report(path):
    """Plays the loop twice in a row (joined by sox) and compares the join with
    the rest of the music."""
    with tempfile.TemporaryDirectory() as tmp:
        doubled = os.path.join(tmp, "twice.wav")
        subprocess.run(["sox", path, path, doubled], check=True)
        _, x = read_wav(doubled)
    n = len(x) // 2
    step = np.abs(np.diff(x))
    seam_step = abs(x[n] - x[n - 1])
    local = step[n - 441:n + 441]
    # a click is a burst of energy above 8 kHz; compare the 5 ms around the
    # join with every other 5 ms of the music
    sr = make_sounds.SR
    hf = make_sounds.spectral_filter(x, lambda f: make_sounds.highpass(f, 8000.0, 4))
    w = int(0.005 * sr)
    hf_energy = np.convolve(hf * hf, np.ones(w) / w, mode="same")
    seam_hf = hf_energy[n - w:n + w].max()
    # spectral continuity: the 4096 samples before the join against the 4096
    # after it, compared with the same distance one bar, two bars ... later:
    # at the same moment of every other bar of the loop.
    def distance(i):
        return make_sounds.spectral_distance(x, i)

    bar = int(round(4 * make_sounds.BEAT * sr))
    bar_lines = np.array([distance(k * bar) for k in range(1, make_sounds.BARS)])
    return {
        "first": x[0], "last": x[n - 1],
        "seam_step": seam_step,
        "median_step": np.median(step), "p99_step": np.percentile(step, 99), "max_step": step.max(),
        "local_median_step": np.median(local),
        "seam_hf_db": 10 * np.log10(seam_hf + 1e-20),
        "hf_median_db": 10 * np.log10(np.median(hf_energy) + 1e-20),
        "hf_p99_db": 10 * np.log10(np.percentile(hf_energy, 99) + 1e-20),
        "seam_lsd": distance(n),
        "lsd_median": np.median(bar_lines), "lsd_max": bar_lines.max(),
    }


def main(argv):
    if np is None or shutil.which("sox") is None:
        print("skipped: sox or python3-numpy missing (scripts/setup --tools)")
        return 77
    folder = argv[0] if argv else make_sounds.DEFAULT_OUT
    ok = True
    total = 0
    rms_of = {}
    print("| Sound | Duration (s) | Peak (dBFS) | RMS (dBFS) | Loudness (dB) |")
    print("|---|---:|---:|---:|---:|")
    for name, _, _ in make_sounds.SOUNDS:
        path = os.path.join(folder, name + ".wav")
        if not os.path.exists(path):
            print("missing: " + path)
            ok = False
            continue
        total += os.path.getsize(path)
        fmt, x = read_wav(path)
        if fmt != (44100, 2, 1):
            print("%s: wrong format %r" % (name, fmt))
            ok = False
        pk, rms = sox_stats(path)
        if pk > -1.0:
            print("%s: peak %.2f dBFS is above -1 dBFS" % (name, pk))
            ok = False
        loud = make_sounds.active_loudness_db(x)
        rms_of[name] = rms
        print("| %s | %.3f | %.1f | %.1f | %.1f |" % (name, len(x) / 44100.0, pk, rms, loud))
    print("\nTotal size: %d bytes (%.2f MB)" % (total, total / 1e6))

    music = os.path.join(folder, MUSIC + ".wav")
    if os.path.exists(music):
        s = seam_report(music)
        print("\nLoop seam of %s (the file joined to itself):" % MUSIC)
        print("  first sample %+.6f, last sample %+.6f" % (s["first"], s["last"]))
        print("  step at the join %.6f; steps elsewhere: median %.6f, 99th percentile %.6f, max %.6f;"
              " median within 10 ms of the join %.6f"
              % (s["seam_step"], s["median_step"], s["p99_step"], s["max_step"], s["local_median_step"]))
        print("  energy above 8 kHz around the join %.1f dB; elsewhere median %.1f dB, 99th percentile %.1f dB"
              % (s["seam_hf_db"], s["hf_median_db"], s["hf_p99_db"]))
        print("  spectral distance across the join %.2f dB; at the same moment of the other 11 bars median %.2f dB, max %.2f dB"
              % (s["seam_lsd"], s["lsd_median"], s["lsd_max"]))
        jump = 0.0
        for ms, (last, first) in sorted(seam_levels(music).items()):
            print("  RMS of the last %d ms %.1f dBFS, of the first %d ms %.1f dBFS: %.1f dB apart"
                  % (ms, last, ms, first, abs(first - last)))
            jump = max(jump, abs(first - last))
        if (s["seam_step"] > s["p99_step"] or s["seam_hf_db"] > s["hf_p99_db"] or s["seam_lsd"] > s["lsd_max"]
                or jump > SEAM_LEVEL_MAX_DB):
            print("  the seam stands out")
            ok = False

    if MUSIC in rms_of:
        bed = rms_of[MUSIC]
        effects = {k: v for k, v in rms_of.items() if k != MUSIC}
        quietest = min(effects, key=effects.get)
        print("\nMix: music bed RMS %.1f dBFS; quietest effect %s %.1f dBFS, %.1f dB above it"
              % (bed, quietest, effects[quietest], effects[quietest] - bed))
        for name, rms in sorted(effects.items()):
            if rms - bed < EFFECT_OVER_MUSIC_DB:
                print("  %s is only %.1f dB above the music (at least %.1f wanted)" % (name, rms - bed,
                                                                                    EFFECT_OVER_MUSIC_DB))
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Small mono synthesiser on plain Python lists of floats (full scale = 1.0).

Everything here is deterministic: noise comes from random.Random objects that
the caller seeds, so a rerun writes the same samples.
"""

import math
import random

SR = 44100  # samples per second of every sound we write
TAU = 2.0 * math.pi


def n_samples(seconds):
    return int(round(seconds * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * n_samples(seconds)


# ---------------------------------------------------------------------------
# Mixing


def mix_into(dst, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at at_seconds.

    With wrap=True the part of src that runs past the end of dst continues at
    its start, which is how a loop keeps its note tails across the seam.
    """
    start = n_samples(at_seconds)
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(start + i) % n] += v * gain
    else:
        if len(src) + start > n:
            dst.extend([0.0] * (len(src) + start - n))
        for i, v in enumerate(src):
            dst[start + i] += v * gain
    return dst


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def scale(buf, gain):
    return [v * gain for v in buf]


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def normalize(buf, peak_dbfs):
    p = peak(buf)
    if p == 0.0:
        raise ValueError("cannot normalise a silent sound")
    g = 10.0 ** (peak_dbfs / 20.0) / p
    return [v * g for v in buf]


def fade(buf, fade_in=0.003, fade_out=0.01):
    """Raised-cosine fades so a sound starts and stops without a click."""
    out = list(buf)
    fi = min(n_samples(fade_in), len(out))
    fo = min(n_samples(fade_out), len(out))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def trim_silence(buf, threshold=0.0005):
    """Drops near-silent samples at both ends (keeps one sample of lead-in)."""
    first = next((i for i, v in enumerate(buf) if abs(v) > threshold), 0)
    last = next((i for i in range(len(buf) - 1, -1, -1) if abs(buf[i]) > threshold), len(buf) - 1)
    return buf[max(0, first - 1):last + 1]


def remove_dc(buf):
    """First-order DC blocker; synthesised noise and asymmetric pulses drift otherwise."""
    out = []
    x1 = 0.0
    y1 = 0.0
    r = 0.995
    for x in buf:
        y = x - x1 + r * y1
        x1 = x
        y1 = y
        out.append(y)
    return out


# ---------------------------------------------------------------------------
# Envelopes (lists of gains, one per sample)


def env_exp(seconds, tau, attack=0.002):
    """Fast linear attack, then exponential decay with time constant tau."""
    n = n_samples(seconds)
    a = max(1, n_samples(attack))
    out = []
    for i in range(n):
        t = i / SR
        g = math.exp(-max(0.0, t - attack) / tau)
        if i < a:
            g *= i / a
        out.append(g)
    return out


def env_adsr(seconds, attack, decay, sustain, release):
    """ADSR over a note of the given length; the release starts at the end of
    the note minus release, so the returned list is exactly `seconds` long."""
    n = n_samples(seconds)
    a = max(1, n_samples(attack))
    d = max(1, n_samples(decay))
    r = max(1, n_samples(release))
    hold_end = max(a, n - r)
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= hold_end:
            g *= max(0.0, 1.0 - (i - hold_end) / r)
        out.append(g)
    return out


def apply_env(buf, env):
    return [v * g for v, g in zip(buf, env)]


# ---------------------------------------------------------------------------
# Oscillators. `freq` is a number or a function of time in seconds.


def _blep(t, dt):
    """PolyBLEP correction that band-limits a unit step at phase 0."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(wave, freq, seconds, duty=0.5, phase=0.0, vibrato=None):
    """One oscillator. wave: sine, triangle, saw, pulse.

    vibrato=(rate_hz, depth_semitones, delay_seconds) bends the pitch gently.
    """
    n = n_samples(seconds)
    out = []
    ph = phase
    fixed = not callable(freq)
    for i in range(n):
        t = i / SR
        f = freq if fixed else freq(t)
        if vibrato is not None:
            rate, depth, delay = vibrato
            if t > delay:
                ramp = min(1.0, (t - delay) / 0.15)
                f *= 2.0 ** (ramp * depth * math.sin(TAU * rate * (t - delay)) / 12.0)
        dt = f / SR
        if wave == "sine":
            v = math.sin(TAU * ph)
        elif wave == "triangle":
            v = 4.0 * abs(ph - 0.5) - 1.0
        elif wave == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        elif wave == "pulse":
            # minus the pulse's mean, so a narrow pulse carries no DC offset
            v = (1.0 if ph < duty else -1.0) + _blep(ph, dt) - _blep((ph - duty) % 1.0, dt) - (2.0 * duty - 1.0)
        else:
            raise ValueError("unknown wave " + wave)
        out.append(v)
        ph += dt
        ph -= math.floor(ph)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def glide(f0, f1, seconds, curve="exp"):
    """Pitch that moves from f0 to f1 over `seconds`, then stays at f1."""
    if curve == "exp":
        ratio = f1 / f0

        def f(t):
            return f0 * ratio ** min(1.0, t / seconds)
    else:

        def f(t):
            return f0 + (f1 - f0) * min(1.0, t / seconds)
    return f


# ---------------------------------------------------------------------------
# Filters


def lowpass1(buf, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / SR)
    out = []
    y = 0.0
    for x in buf:
        y += a * (x - y)
        out.append(y)
    return out


def highpass1(buf, cutoff):
    lp = lowpass1(buf, cutoff)
    return [x - l for x, l in zip(buf, lp)]


def svf(buf, cutoff, q=0.707, mode="lp", block=32):
    """State-variable filter (trapezoidal, stable at any cutoff).

    cutoff may be a function of time; its coefficients are refreshed every
    `block` samples. mode: lp, bp (unity peak gain), hp.
    """
    fixed = not callable(cutoff)
    k = 1.0 / q
    ic1 = 0.0
    ic2 = 0.0
    out = []
    a1 = a2 = a3 = 0.0
    for i, x in enumerate(buf):
        if i % block == 0 or i == 0:
            fc = cutoff if fixed else cutoff(i / SR)
            fc = min(max(fc, 10.0), SR * 0.45)
            g = math.tan(math.pi * fc / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = x - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out.append(v2)
        elif mode == "bp":
            out.append(k * v1)
        else:
            out.append(x - k * v1 - v2)
    return out


def echo(buf, delay_seconds, feedback, mix, wrap=False, taps=6):
    """Feedback echo. With wrap=True the repeats circle round the buffer (loops)."""
    out = list(buf)
    d = n_samples(delay_seconds)
    n = len(buf)
    g = mix
    for k in range(1, taps + 1):
        off = d * k
        if not wrap and off >= n:
            break
        for i, v in enumerate(buf):
            j = i + off
            if wrap:
                out[j % n] += v * g
            elif j < n:
                out[j] += v * g
        g *= feedback
    return out


# ---------------------------------------------------------------------------
# Instruments shared by the effects and the tune


def bell(freq, seconds, partials=((1.0, 1.0, 1.0), (2.76, 0.45, 0.45), (5.40, 0.25, 0.25), (8.93, 0.12, 0.15)),
         tau=0.35):
    """Struck metal: inharmonic sine partials, the higher ones dying sooner.

    partials: (ratio, amplitude, relative decay)."""
    out = [0.0] * n_samples(seconds)
    for ratio, amp, rel in partials:
        f = freq * ratio
        if f >= 10000.0:
            continue  # partials this high only hiss on a phone speaker
        part = apply_env(osc("sine", f, seconds), env_exp(seconds, tau * rel, attack=0.001))
        for i, v in enumerate(part):
            out[i] += v * amp
    return out


def brass(freq, seconds, voices=3, detune=0.08, bright=2600.0, scoop=0.5, vibrato=(5.5, 0.12, 0.2)):
    """Saw ensemble through a lowpass that opens on the attack, with a small pitch scoop."""
    out = [0.0] * n_samples(seconds)
    for v in range(voices):
        cents = (v - (voices - 1) / 2.0) * detune
        f0 = freq * 2.0 ** (cents / 12.0)

        def fr(t, f0=f0):
            # starts half a semitone flat and slides up in 40 ms
            return f0 * 2.0 ** (-scoop / 12.0 * max(0.0, 1.0 - t / 0.04))

        part = osc("saw", fr, seconds, phase=(0.31 * v) % 1.0, vibrato=vibrato)
        for i, s in enumerate(part):
            out[i] += s / voices

    def cutoff(t):
        return freq * 1.5 + bright * min(1.0, t / 0.05) * math.exp(-t / 0.6)

    out = svf(out, cutoff, q=0.9)
    return apply_env(out, env_adsr(seconds, 0.012, 0.12, 0.75, min(0.12, seconds * 0.4)))


def kick(seconds=0.22, f_hi=150.0, f_lo=48.0):
    body = osc("sine", lambda t: f_lo + (f_hi - f_lo) * math.exp(-t / 0.03), seconds)
    return apply_env(body, env_exp(seconds, 0.09, attack=0.001))


def snare(rng, seconds=0.16):
    tone = apply_env(osc("sine", glide(240.0, 180.0, 0.05), seconds), env_exp(seconds, 0.04, attack=0.001))
    hiss = svf(noise(seconds, rng), 3500.0, q=0.8, mode="bp")
    hiss = apply_env(hiss, env_exp(seconds, 0.05, attack=0.001))
    return [0.55 * a + 0.9 * b for a, b in zip(tone, hiss)]


def hihat(rng, seconds=0.05, tau=0.012):
    h = svf(noise(seconds, rng), 7000.0, q=0.7, mode="hp")
    return apply_env(h, env_exp(seconds, tau, attack=0.0005))


def wood(freq, seconds=0.12, tau=0.025, rng=None, contact=0.6):
    """A wood block knock: a few damped modes plus a short noise contact of gain `contact`."""
    modes = ((1.0, 1.0), (2.23, 0.45), (4.1, 0.2))
    out = [0.0] * n_samples(seconds)
    for ratio, amp in modes:
        part = apply_env(osc("sine", freq * ratio, seconds), env_exp(seconds, tau / ratio ** 0.5, attack=0.0005))
        for i, v in enumerate(part):
            out[i] += v * amp
    if rng is not None:
        click = svf(noise(0.008, rng), freq * 3.0, q=0.7, mode="bp")
        click = apply_env(click, env_exp(0.008, 0.002, attack=0.0002))
        for i, v in enumerate(click):
            out[i] += contact * v
    return out


def new_rng(name):
    """A noise source seeded from the sound's name, so every sound is stable on its own."""
    seed = 0
    for ch in name.encode("utf-8"):
        seed = (seed * 131 + ch) % 2 ** 32
    return random.Random(seed)

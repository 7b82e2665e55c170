"""The game's sound effects, one function per clip.

Each function returns raw samples; the build trims, fades and normalises them.
"""

import math

from dsp import (SR, apply_env, bell, brass, concat, env_adsr, env_exp, glide, hihat, kick, midi_hz,
                 mix_into, new_rng, noise, osc, silence, svf, wood, lowpass1, highpass1, n_samples)

# Note numbers used below (C4 = 60).
C4, D4, E4, F4, G4, A4, B4 = 60, 62, 64, 65, 67, 69, 71
C5, D5, E5, F5, G5, A5, B5 = 72, 74, 76, 77, 79, 81, 83
C6, D6, E6, F6, G6, A6, B6 = 84, 86, 88, 89, 91, 93, 95
C7, E7, G7 = 96, 100, 103


def _sum(*layers):
    n = max(len(l) for l in layers)
    out = [0.0] * n
    for layer in layers:
        for i, v in enumerate(layer):
            out[i] += v
    return out


def _sparkle(rng, seconds, density=60.0, root=C5):
    """Tiny high bell grains on the notes of the root's major chord, two octaves up,
    scattered over `seconds`: the glitter on a win."""
    notes = [root + o for o in (24, 28, 31, 36)]
    out = silence(seconds)
    t = 0.0
    while t < seconds - 0.15:
        f = midi_hz(rng.choice(notes))
        grain = apply_env(osc("sine", f, 0.12), env_exp(0.12, 0.03, attack=0.001))
        fade_out = max(0.0, 1.0 - t / seconds)
        mix_into(out, grain, t, 0.18 * fade_out * rng.uniform(0.5, 1.0))
        t += rng.expovariate(density)
    return out


def _chord_hit(notes, seconds, tone):
    out = silence(seconds)
    for n in notes:
        mix_into(out, tone(midi_hz(n), seconds), 0.0, 1.0 / len(notes))
    return out


# ---------------------------------------------------------------------------
# UI


def ui_click():
    """Soft rounded tap for every panel button: a short falling sine with a felt-like thud."""
    rng = new_rng("ui_click")
    body = apply_env(osc("sine", glide(1250.0, 700.0, 0.03), 0.07), env_exp(0.07, 0.014, attack=0.0008))
    thud = apply_env(osc("sine", 220.0, 0.05), env_exp(0.05, 0.01, attack=0.0008))
    tick = apply_env(lowpass1(noise(0.01, rng), 5000.0), env_exp(0.01, 0.0015, attack=0.0002))
    return _sum(scale_(body, 0.8), scale_(thud, 0.35), scale_(tick, 0.25))


def level_select_click():
    """Brighter two-step 'bip-bloop' upward pop for the level buttons."""
    a = apply_env(osc("triangle", glide(700.0, 1050.0, 0.04), 0.07), env_exp(0.07, 0.03, attack=0.001))
    b = apply_env(osc("pulse", midi_hz(G6), 0.14, duty=0.25), env_exp(0.14, 0.04, attack=0.001))
    b = lowpass1(b, 4500.0)
    out = silence(0.2)
    mix_into(out, a, 0.0, 0.8)
    mix_into(out, b, 0.055, 0.45)
    mix_into(out, bell(midi_hz(G6), 0.14, tau=0.05), 0.055, 0.3)
    return out


def triangle_arrow_blip():
    """Quick upward triangle-wave blip for the language arrows."""
    a = apply_env(osc("triangle", glide(520.0, 1400.0, 0.07), 0.11), env_adsr(0.11, 0.003, 0.04, 0.6, 0.05))
    return a


def triple_chime_1():
    """Three rising glockenspiel notes C-E-G then a high C: cheerful 'ding-ding-ding!'."""
    out = silence(0.9)
    for i, n in enumerate((C6, E6, G6)):
        mix_into(out, bell(midi_hz(n), 0.5, tau=0.25), 0.07 * i, 0.7)
    mix_into(out, bell(midi_hz(C7), 0.7, tau=0.3), 0.21, 0.8)
    mix_into(out, _sparkle(new_rng("triple1"), 0.6, density=40.0), 0.2, 0.7)
    return out


def triple_chime_2():
    """A different triple: marimba-like G-B-D climbing to a major-sixth shimmer."""
    marimba = ((1.0, 1.0, 1.0), (3.93, 0.35, 0.3), (9.2, 0.08, 0.12))
    out = silence(0.9)
    for i, n in enumerate((G5, B5, D6)):
        mix_into(out, bell(midi_hz(n), 0.4, partials=marimba, tau=0.2), 0.085 * i, 0.75)
    for n in (G6, E6):
        mix_into(out, bell(midi_hz(n), 0.6, partials=marimba, tau=0.28), 0.255, 0.5)
    tr = apply_env(osc("triangle", glide(midi_hz(D6), midi_hz(G6), 0.06), 0.3), env_exp(0.3, 0.1, attack=0.003))
    mix_into(out, tr, 0.255, 0.25)
    return out


# ---------------------------------------------------------------------------
# Whole-level results


def win_fanfare():
    """Bright major brass fanfare: G-G-G-C up the triad, held C major with timpani and glitter."""
    out = silence(2.7)
    notes = ((G4, 0.0, 0.13), (G4, 0.15, 0.13), (G4, 0.30, 0.13), (C5, 0.45, 0.30),
             (E5, 0.78, 0.16), (G5, 0.96, 0.16))
    for n, at, dur in notes:
        mix_into(out, brass(midi_hz(n), dur), at, 0.55)
        mix_into(out, brass(midi_hz(n + 12), dur, voices=2, bright=3500.0), at, 0.18)
    # the final chord: C major spread over two octaves
    for n in (C5, E5, G5, C6):
        mix_into(out, brass(midi_hz(n), 1.5, bright=3200.0), 1.15, 0.3)
    for n in (C6, E6, G6):
        mix_into(out, bell(midi_hz(n), 1.2, tau=0.4), 1.15, 0.12)
    timp = apply_env(osc("sine", glide(110.0, 98.0, 0.2), 0.9), env_exp(0.9, 0.25, attack=0.002))
    mix_into(out, timp, 1.15, 0.5)
    for at in (0.0, 0.15, 0.30, 0.45):
        mix_into(out, apply_env(osc("sine", 98.0, 0.3), env_exp(0.3, 0.08)), at, 0.3)
    mix_into(out, _sparkle(new_rng("win"), 1.4, density=30.0), 1.2, 0.9)
    return out


def fail_trombone():
    """Sad trombone: four sliding steps down a semitone each, the last one long and wobbling."""
    out = silence(2.3)
    steps = ((58, 0.0, 0.34), (57, 0.38, 0.34), (56, 0.76, 0.34), (55, 1.14, 1.05))
    for n, at, dur in steps:
        f = midi_hz(n - 12)
        vib = (5.0, 0.35, 0.25) if dur > 0.5 else None
        tone = osc("saw", glide(f * 1.03, f, 0.06), dur, vibrato=vib)
        tone = _sum(tone, scale_(osc("pulse", glide(f * 1.03, f, 0.06), dur, duty=0.3, vibrato=vib), 0.4))

        # the "wah": the filter opens and closes like a plunger mute on each note
        def cutoff(t, dur=dur):
            open_ = math.sin(math.pi * min(1.0, t / dur))
            return 350.0 + 1400.0 * open_

        tone = svf(tone, cutoff, q=2.0)
        tone = apply_env(tone, env_adsr(dur, 0.03, 0.1, 0.85, min(0.25, dur * 0.5)))
        # the last note droops in pitch as it fades
        if dur > 0.5:
            tail = n_samples(0.35)
            for i in range(tail):
                tone[len(tone) - tail + i] *= 1.0 - 0.3 * i / tail
        mix_into(out, tone, at, 0.8)
    return out


# ---------------------------------------------------------------------------
# Eating


def crunch_bite():
    """Crisp side-dish bite: a cluster of short band-passed noise cracks."""
    rng = new_rng("crunch")
    out = silence(0.42)
    t = 0.0
    burst = 0
    while t < 0.3:
        length = rng.uniform(0.008, 0.03)
        crack = noise(length, rng)
        centre = rng.uniform(1800.0, 5200.0)
        crack = svf(crack, centre, q=1.4, mode="bp")
        crack = apply_env(crack, env_exp(length, length * 0.3, attack=0.0004))
        loud = (1.0 if burst < 3 else 0.6) * rng.uniform(0.5, 1.0) * math.exp(-t / 0.2)
        mix_into(out, crack, t, loud)
        # low chew thump under the first cracks
        if burst in (0, 4):
            th = apply_env(osc("sine", glide(180.0, 90.0, 0.04), 0.07), env_exp(0.07, 0.018, attack=0.001))
            mix_into(out, th, t, 0.45)
        t += rng.uniform(0.006, 0.035) if burst % 4 else rng.uniform(0.05, 0.08)
        burst += 1
    return highpass1(out, 120.0)


def gulp():
    """Swallow: a soft throat thump, then a rising 'glug' bubble."""
    out = silence(0.45)
    thump = apply_env(osc("sine", glide(140.0, 70.0, 0.06), 0.12), env_exp(0.12, 0.035, attack=0.004))
    mix_into(out, thump, 0.0, 0.6)

    def bubble(f0, f1, dur):
        b = osc("sine", glide(f0, f1, dur * 0.8), dur)
        return apply_env(b, env_adsr(dur, 0.008, dur * 0.3, 0.6, dur * 0.5))

    mix_into(out, bubble(170.0, 430.0, 0.09), 0.09, 0.7)
    mix_into(out, bubble(230.0, 520.0, 0.07), 0.2, 0.35)
    return lowpass1(out, 2500.0)


def diner_idle():
    """The diner at rest between bites: slow, soft breaths through the nose with a faint
    contented hum on the out-breath. A seamless 4-second loop, meant to sit quietly under
    the music."""
    rng = new_rng("diner_idle")
    seconds = 4.0
    out = silence(seconds)
    for start in (0.0, 2.0):
        breath = svf(noise(1.6, rng), 700.0, q=0.9, mode="bp")
        breath = apply_env(breath, env_adsr(1.6, 0.55, 0.3, 0.7, 0.75))
        mix_into(out, breath, start + 0.1, 0.5, wrap=True)
        hum = osc("sine", glide(196.0, 185.0, 0.9), 0.9, vibrato=(4.0, 0.03, 0.1))
        hum = apply_env(hum, env_adsr(0.9, 0.25, 0.2, 0.6, 0.45))
        mix_into(out, hum, start + 0.95, 0.18, wrap=True)
    return lowpass1(out, 1800.0)


def lets_eat():
    """Dinner-bell start: an upward swoosh that lands on a bright C major hit with a bell."""
    rng = new_rng("lets_eat")
    out = silence(1.0)
    sw = svf(noise(0.28, rng), lambda t: 500.0 * 12.0 ** (t / 0.28), q=1.5, mode="bp")
    sw = apply_env(sw, env_adsr(0.28, 0.2, 0.02, 1.0, 0.06))
    mix_into(out, sw, 0.0, 0.35)
    run = (C5, E5, G5)
    for i, n in enumerate(run):
        pl = apply_env(osc("pulse", midi_hz(n), 0.08, duty=0.25), env_exp(0.08, 0.04))
        mix_into(out, lowpass1(pl, 5000.0), 0.06 + 0.07 * i, 0.3)
    hit = _chord_hit((C5, E5, G5, C6), 0.6, lambda f, d: brass(f, d, bright=3800.0, scoop=0.0))
    mix_into(out, hit, 0.27, 0.7)
    mix_into(out, bell(midi_hz(C7), 0.7, tau=0.25), 0.27, 0.35)
    mix_into(out, bell(midi_hz(G6), 0.6, tau=0.2), 0.27, 0.25)
    mix_into(out, kick(0.25), 0.27, 0.4)
    return out


# ---------------------------------------------------------------------------
# Court


def gavel():
    """Three wooden gavel knocks on the bench, the last one hardest."""
    rng = new_rng("gavel")
    out = silence(0.85)
    for at, loud in ((0.0, 0.7), (0.2, 0.75), (0.4, 1.0)):
        knock = wood(420.0, 0.2, tau=0.022, rng=rng, contact=1.6)
        body = apply_env(osc("sine", glide(170.0, 110.0, 0.05), 0.2), env_exp(0.2, 0.035, attack=0.0008))
        mix_into(out, knock, at, 0.6 * loud)
        mix_into(out, body, at, 0.7 * loud)
    return out


def verdict_perfect():
    """Brightest stinger: fast rising major arpeggio to a sparkling high chord."""
    out = silence(1.0)
    for i, n in enumerate((C6, E6, G6, C7)):
        mix_into(out, bell(midi_hz(n), 0.5, tau=0.22), 0.05 * i, 0.55)
    for n in (E6, G6, C7):
        mix_into(out, bell(midi_hz(n), 0.8, tau=0.3), 0.2, 0.3)
    lead = apply_env(osc("pulse", midi_hz(C6), 0.55, duty=0.25, vibrato=(6.0, 0.15, 0.15)),
                     env_adsr(0.55, 0.005, 0.1, 0.5, 0.25))
    mix_into(out, lowpass1(lead, 6000.0), 0.2, 0.2)
    mix_into(out, _sparkle(new_rng("perfect"), 0.7, density=50.0), 0.2, 1.0)
    return out


def verdict_general():
    """Plain, friendly two-note 'ding-dong' (a fourth up), no glitter."""
    out = silence(0.85)
    mix_into(out, bell(midi_hz(G5), 0.5, tau=0.2), 0.0, 0.6)
    mix_into(out, bell(midi_hz(C6), 0.7, tau=0.25), 0.16, 0.6)
    soft = apply_env(osc("triangle", midi_hz(C5), 0.6), env_adsr(0.6, 0.01, 0.15, 0.4, 0.3))
    mix_into(out, soft, 0.16, 0.3)
    return out


def verdict_barely():
    """Grudging 'meh': a reedy, slightly sour falling minor third that sags at the end."""
    out = silence(1.05)

    def reed(n, dur, sag):
        f = midi_hz(n)

        def fr(t):
            return f * 2.0 ** (-sag * max(0.0, t - dur * 0.5) / dur / 12.0)

        a = osc("pulse", fr, dur, duty=0.18, vibrato=(4.0, 0.2, 0.1))
        b = osc("pulse", lambda t: fr(t) * 1.006, dur, duty=0.18, phase=0.4)
        r = svf(_sum(a, b), 1300.0, q=1.2)
        return apply_env(r, env_adsr(dur, 0.02, 0.08, 0.7, dur * 0.4))

    mix_into(out, reed(E5, 0.32, 0.0), 0.0, 0.5)
    mix_into(out, reed(C5 + 1, 0.65, 1.0), 0.34, 0.5)  # C#5: a hair off the expected note
    return out


def qte_lost_buzzer():
    """Low, rough wrong-answer buzzer: two detuned square waves beating against each other."""
    out = silence(0.62)
    a = osc("pulse", 110.0, 0.6, duty=0.5)
    b = osc("pulse", 116.5, 0.6, duty=0.45, phase=0.25)
    c = osc("saw", 55.0, 0.6)
    buzz = _sum(scale_(a, 0.4), scale_(b, 0.4), scale_(c, 0.25))
    buzz = svf(buzz, 1800.0, q=0.8)
    buzz = apply_env(buzz, env_adsr(0.6, 0.006, 0.05, 0.9, 0.09))
    mix_into(out, buzz, 0.0, 1.0)
    return out


def qte_tap_tick():
    """Short, dry high tick for taps in the mini-games."""
    rng = new_rng("tick")
    return wood(1900.0, 0.06, tau=0.008, rng=rng)


def qte_button_press():
    """Chunky plastic button: a click, then a short rounded 'boop'."""
    rng = new_rng("button")
    out = silence(0.13)
    click = apply_env(svf(noise(0.008, rng), 3000.0, q=1.0, mode="bp"), env_exp(0.008, 0.002, attack=0.0002))
    boop = apply_env(osc("sine", glide(520.0, 380.0, 0.05), 0.11), env_exp(0.11, 0.03, attack=0.002))
    boop2 = apply_env(osc("sine", glide(1040.0, 760.0, 0.05), 0.11), env_exp(0.11, 0.018, attack=0.002))
    mix_into(out, click, 0.0, 0.5)
    mix_into(out, boop, 0.004, 0.75)
    mix_into(out, boop2, 0.004, 0.2)
    return out


def _trial_stinger(root, phrase, chord, hold, glitter, name):
    """Brass 'trial passed' stinger in the key of `root`; the later trials get longer and higher."""
    total = phrase[-1][1] + phrase[-1][2] + hold + 0.25
    out = silence(total)
    for n, at, dur in phrase:
        mix_into(out, brass(midi_hz(root + n), dur), at, 0.5)
        mix_into(out, bell(midi_hz(root + n + 24), dur + 0.2, tau=0.15), at, 0.1)
    land = phrase[-1][1] + phrase[-1][2] + 0.02
    for n in chord:
        mix_into(out, brass(midi_hz(root + n), hold, bright=3400.0), land, 0.32)
    mix_into(out, apply_env(osc("sine", glide(midi_hz(root - 24) * 1.2, midi_hz(root - 24), 0.1), hold),
                            env_exp(hold, 0.3)), land, 0.45)
    if glitter:
        mix_into(out, _sparkle(new_rng(name), hold, density=glitter, root=root), land, 0.9)
    return out


def trial_first():
    """First court won: a short 'ta-daa' in C."""
    return _trial_stinger(C5, ((0, 0.0, 0.12), (7, 0.14, 0.2)), (0, 4, 7), 0.65, 0, "trial1")


def trial_second():
    """Second court won: a three-step climb in D, higher and fuller."""
    return _trial_stinger(D5, ((0, 0.0, 0.11), (4, 0.13, 0.11), (7, 0.26, 0.2)), (0, 4, 7, 12), 0.8, 15.0,
                          "trial2")


def trial_third():
    """Third court won: the grandest, a four-step run in E with a full chord and glitter."""
    return _trial_stinger(E5, ((0, 0.0, 0.1), (4, 0.12, 0.1), (7, 0.24, 0.1), (12, 0.36, 0.28)),
                          (0, 4, 7, 12, 16), 1.2, 35.0, "trial3")


def scale_(buf, gain):
    return [v * gain for v in buf]

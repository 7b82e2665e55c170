"""The menu and meal music: a cheerful 16-bar chiptune loop in C major at 120 BPM.

The whole loop is rendered into one circular buffer: a note (or an echo) that
rings past the last bar continues at the start, so the last sample flows into
the first and the loop has no seam.
"""

from dsp import (SR, apply_env, env_adsr, echo, hihat, kick, lowpass1, midi_hz, mix_into, new_rng, osc,
                 snare, svf)

BPM = 120.0
EIGHTH = 60.0 / BPM / 2.0  # seconds
BAR = 8 * EIGHTH
BARS = 16

# Chord of each bar: (name, bass root, chord tones for the off-beat stabs).
CHORDS = [
    ("C", 48, (60, 64, 67)), ("Am", 45, (57, 60, 64)), ("F", 41, (57, 60, 65)), ("G", 43, (55, 59, 62)),
    ("C", 48, (60, 64, 67)), ("Am", 45, (57, 60, 64)), ("F", 41, (57, 60, 65)), ("G", 43, (55, 59, 62)),
    ("F", 41, (57, 60, 65)), ("G", 43, (55, 59, 62)), ("Em", 40, (55, 59, 64)), ("Am", 45, (57, 60, 64)),
    ("Dm", 38, (57, 62, 65)), ("G", 43, (55, 59, 62)), ("C", 48, (60, 64, 67)), ("G7", 43, (55, 59, 65)),
]

# The melody, bar by bar: (note or None for a rest, length in eighths); each bar holds 8 eighths.
E5, F5, G5, A5, B5 = 76, 77, 79, 81, 83
C5, D5 = 72, 74
C6, D6, E6 = 84, 86, 88
MELODY = [
    [(G5, 1), (E5, 1), (G5, 1), (C6, 1), (B5, 1), (A5, 1), (G5, 2)],
    [(A5, 1), (E5, 1), (A5, 1), (C6, 1), (B5, 2), (A5, 2)],
    [(F5, 1), (A5, 1), (C6, 1), (A5, 1), (G5, 1), (F5, 1), (E5, 2)],
    [(D5, 1), (E5, 1), (F5, 1), (G5, 1), (A5, 2), (B5, 2)],
    [(C6, 2), (G5, 1), (E5, 1), (G5, 2), (C6, 2)],
    [(C6, 1), (B5, 1), (A5, 2), (E5, 2), (A5, 2)],
    [(A5, 1), (G5, 1), (F5, 2), (C5, 2), (F5, 2)],
    [(G5, 3), (F5, 1), (E5, 2), (D5, 2)],
    [(A5, 2), (A5, 1), (G5, 1), (A5, 2), (C6, 2)],
    [(B5, 2), (B5, 1), (A5, 1), (G5, 2), (D5, 2)],
    [(E5, 1), (G5, 1), (B5, 2), (G5, 1), (B5, 1), (E6, 2)],
    [(C6, 2), (B5, 1), (A5, 1), (E5, 4)],
    [(F5, 1), (A5, 1), (D6, 2), (C6, 1), (A5, 1), (F5, 2)],
    [(G5, 1), (B5, 1), (D6, 2), (B5, 1), (G5, 1), (D5, 2)],
    [(E5, 1), (G5, 1), (C6, 1), (E6, 1), (D6, 2), (C6, 2)],
    [(B5, 2), (G5, 1), (A5, 1), (B5, 1), (D6, 1), (None, 2)],
]

BASS_STEPS = (0, 12, 7, 12, 0, 12, 7, 12)  # semitones above the root, one per eighth


def _lead_note(note, eighths):
    dur = eighths * EIGHTH * 0.88
    vib = (5.5, 0.18, 0.18) if eighths >= 2 else None
    tone = osc("pulse", midi_hz(note), dur, duty=0.25, vibrato=vib)
    tone = lowpass1(tone, 5500.0)
    return apply_env(tone, env_adsr(dur, 0.004, 0.08, 0.65, 0.04))


def _bass_note(note):
    dur = EIGHTH * 0.8
    f = midi_hz(note)
    tri = osc("triangle", f, dur)
    edge = lowpass1(osc("pulse", f, dur, duty=0.5), 700.0)
    tone = [a + 0.35 * b for a, b in zip(tri, edge)]
    return apply_env(tone, env_adsr(dur, 0.003, 0.05, 0.8, 0.03))


def _stab(notes):
    dur = EIGHTH * 0.45
    out = [0.0] * int(round(dur * SR))
    for n in notes:
        tone = osc("pulse", midi_hz(n), dur, duty=0.5)
        for i, v in enumerate(tone):
            out[i] += v / len(notes)
    out = lowpass1(out, 2600.0)
    return apply_env(out, env_adsr(dur, 0.002, 0.03, 0.6, 0.03))


def _circular_dc_block(buf):
    """DC blocker run over two laps of the loop, keeping the second: its filter
    state at the start is the state at the end, so the seam stays continuous."""
    n = len(buf)
    x1 = 0.0
    y1 = 0.0
    out = [0.0] * n
    for lap in range(2):
        for i in range(n):
            x = buf[i]
            y = x - x1 + 0.999 * y1
            x1 = x
            y1 = y
            if lap == 1:
                out[i] = y
    return out


def render():
    for bar, notes in enumerate(MELODY):
        assert sum(e for _, e in notes) == 8, "bar %d of the melody is not 8 eighths long" % (bar + 1)
    assert len(MELODY) == BARS and len(CHORDS) == BARS

    total = int(round(BARS * BAR * SR))
    rng = new_rng("tune")
    lead = [0.0] * total
    rhythm = [0.0] * total
    kick_hit = kick()
    for bar in range(BARS):
        t0 = bar * BAR
        _, root, chord = CHORDS[bar]
        # melody
        t = t0
        for note, eighths in MELODY[bar]:
            if note is not None:
                mix_into(lead, _lead_note(note, eighths), t, 1.0, wrap=True)
            t += eighths * EIGHTH
        # bass, stabs and drums
        for step in range(8):
            t = t0 + step * EIGHTH
            mix_into(rhythm, _bass_note(root + BASS_STEPS[step]), t, 0.55, wrap=True)
            if step % 2 == 1:
                mix_into(rhythm, _stab(chord), t, 0.22, wrap=True)
            if step in (0, 4) or (step == 7 and bar % 4 == 3):
                mix_into(rhythm, kick_hit, t, 0.8, wrap=True)
            if step in (2, 6):
                mix_into(rhythm, snare(rng), t, 0.45, wrap=True)
            accent = 0.12 if step % 2 == 1 else 0.07
            mix_into(rhythm, hihat(rng), t, accent, wrap=True)
        if bar == BARS - 1:
            # a snare roll on the last beat leads back into bar one
            for k in range(4):
                mix_into(rhythm, snare(rng, 0.1), t0 + 6 * EIGHTH + k * EIGHTH / 2, 0.2 + 0.06 * k, wrap=True)

    # a dotted-eighth echo on the lead, circling round the loop
    lead = echo(lead, 3 * EIGHTH / 2, feedback=0.35, mix=0.22, wrap=True, taps=4)
    mix = [0.42 * a + b for a, b in zip(lead, rhythm)]
    return _circular_dc_block(mix)

"""Writes every clip of data/AudioData.csv to assets/MC/{kind}/{list}/{clip}.{wav|ogg}.

Run through tools/make_sounds.sh, which checks the tools first. Usage:
    build.py REPO_ROOT [CLIP_NAME ...]
With clip names, only those clips are rebuilt.
"""

import array
import math
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
import effects  # noqa: E402
import tune  # noqa: E402

SR = dsp.SR
MAX_PEAK_DBFS = -1.0  # nothing we ship may peak above this


def speech(voice, text, speed, pitch):
    """Speaks `text` with espeak-ng and returns the samples resampled to SR."""

    def render():
        with tempfile.TemporaryDirectory() as tmp:
            raw = os.path.join(tmp, "speech.wav")
            subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text],
                           check=True)
            return _sox_decode(raw, extra=["highpass", "70"])

    return render


# kind, list, clip -> (recipe, file extension, peak in dBFS).
# The musical pieces are stored as Ogg Vorbis to keep the assets small; short
# effects stay WAV so their attacks are sample-exact.
RECIPES = {
    ("BGM", "BGM_游戏中", "BGM_游戏中"): (tune.render, "ogg", -3.0),
    ("SFX", "SFX_UI", "SFX_按钮通用"): (effects.ui_click, "wav", -6.0),
    ("SFX", "SFX_UI", "SFX_选关按钮"): (effects.level_select_click, "wav", -4.0),
    ("SFX", "SFX_UI", "SFX_语言切换三角按钮"): (effects.triangle_arrow_blip, "wav", -5.0),
    # The Chinese dictionary of espeak-ng reads the tone number of 文 aloud in
    # English ("wen two"), so 中文 is given to the Mandarin voice as phonemes.
    ("SFX", "SFX_UI", "SFX_说中文"): (speech("cmn", "[[ts.'ong55 w'u@35n]]", 150, 60), "wav", -1.5),
    # The Japanese voice reads kana only; 日本語 is written in hiragana.
    ("SFX", "SFX_UI", "SFX_说日语"): (speech("ja", "にほんご", 150, 60), "wav", -1.5),
    ("SFX", "SFX_UI", "SFX_一键三连1"): (effects.triple_chime_1, "wav", -2.0),
    ("SFX", "SFX_UI", "SFX_一键三连2"): (effects.triple_chime_2, "wav", -2.0),
    ("SFX", "SFX_游戏胜利", "SFX_游戏胜利"): (effects.win_fanfare, "ogg", -2.0),
    ("SFX", "SFX_游戏失败", "SFX_游戏失败"): (effects.fail_trombone, "ogg", -2.0),
    ("SFX", "SFX_吃饭", "SFX_吃小菜"): (effects.crunch_bite, "wav", -2.0),
    ("SFX", "SFX_吃饭", "SFX_吞咽"): (effects.gulp, "wav", -2.0),
    ("SFX", "SFX_吃饭", "SFX_开始干饭"): (effects.lets_eat, "wav", -2.0),
    ("SFX", "SFX_法庭", "SFX_进入法庭"): (effects.gavel, "wav", -1.5),
    ("SFX", "SFX_法庭", "SFX_完美"): (effects.verdict_perfect, "wav", -2.0),
    ("SFX", "SFX_法庭", "SFX_一般"): (effects.verdict_general, "wav", -2.5),
    ("SFX", "SFX_法庭", "SFX_勉强"): (effects.verdict_barely, "wav", -3.0),
    ("SFX", "SFX_法庭", "SFX_失败"): (effects.qte_lost_buzzer, "wav", -3.0),
    ("SFX", "SFX_QTE", "SFX_点击"): (effects.qte_tap_tick, "wav", -6.0),
    ("SFX", "SFX_QTE", "SFX_点击按钮"): (effects.qte_button_press, "wav", -4.0),
    ("SFX", "SFX_QTE", "SFX_一审通过"): (effects.trial_first, "ogg", -2.0),
    ("SFX", "SFX_QTE", "SFX_二审通过"): (effects.trial_second, "ogg", -2.0),
    ("SFX", "SFX_QTE", "SFX_监督再审通过"): (effects.trial_third, "ogg", -2.0),
}

# Clips that a scene object plays on its own source rather than through a named list: they have
# no row in the audio table. The diner's idle sound is a loop kept well under the music.
SCENE_RECIPES = {
    ("SFX", "Diner", "CfSFX_idle"): (effects.diner_idle, "ogg", -20.0),
}


def read_table(path):
    """(kind, list, clip) of every row, in the same dialect the game reads."""
    rows = []
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")[1:]
    for number, line in enumerate(lines, start=2):
        if not line.strip():
            continue
        fields = [x.strip() for x in line.split(",")]
        if len(fields) < 5:
            sys.exit("%s:%d: expected 5 fields (id, kind, list, clip, volume), got %d" % (path, number, len(fields)))
        rows.append((fields[1], fields[2], fields[3]))
    return rows


def _sox_decode(path, extra=()):
    out = subprocess.run(["sox", "-R", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r",
                          str(SR), "-L", "-"] + list(extra), check=True, stdout=subprocess.PIPE).stdout
    samples = array.array("f")
    samples.frombytes(out)
    if sys.byteorder != "little":
        samples.byteswap()
    return list(samples)


def _write_wav(path, samples):
    frames = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples))
    if sys.byteorder != "little":
        frames.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames.tobytes())


def _write_ogg(path, samples, quality):
    data = array.array("f", samples)
    if sys.byteorder != "little":
        data.byteswap()
    subprocess.run(["sox", "-R", "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(SR),
                    "-L", "-", "-C", str(quality), path], input=data.tobytes(), check=True)


def finish(samples, kind, peak_dbfs, loop=False):
    """Effects: trimmed, DC-free, faded at both ends. Music and loops: left whole, so the loop
    stays intact."""
    if kind == "SFX" and not loop:
        samples = dsp.trim_silence(dsp.remove_dc(samples))
        samples = dsp.fade(samples, fade_in=0.001, fade_out=0.012)
    return dsp.normalize(samples, peak_dbfs)


def dbfs(x):
    return 20.0 * math.log10(x) if x > 0 else float("-inf")


def build(root, only):
    table = read_table(os.path.join(root, "data", "AudioData.csv"))
    missing = [r for r in table if r not in RECIPES]
    if missing:
        sys.exit("no recipe for these rows of data/AudioData.csv: " + ", ".join("/".join(r) for r in missing))
    unused = [r for r in RECIPES if r not in table]
    if unused:
        print("note: recipes without a row in data/AudioData.csv (not built): " +
              ", ".join("/".join(r) for r in unused))

    report = []
    failed = []
    recipes = dict(RECIPES)
    recipes.update(SCENE_RECIPES)
    for key in table + list(SCENE_RECIPES):
        kind, list_name, clip = key
        if only and clip not in only:
            continue
        recipe, ext, peak_dbfs = recipes[key]
        folder = os.path.join(root, "assets", "MC", kind, list_name)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, clip + "." + ext)
        # The loader tries .ogg before .wav: never leave the other one behind.
        for other in ("ogg", "wav"):
            stale = os.path.join(folder, clip + "." + other)
            if other != ext and os.path.exists(stale):
                os.remove(stale)

        samples = finish(recipe(), kind, peak_dbfs, loop=key in SCENE_RECIPES)
        if ext == "wav":
            _write_wav(path, samples)
        else:
            quality = 4 if kind == "BGM" else 5
            _write_ogg(path, samples, quality)
            # Lossy coding can overshoot the peak a little: back off until it fits.
            for _ in range(4):
                decoded_peak = dsp.peak(_sox_decode(path))
                if dbfs(decoded_peak) <= peak_dbfs + 0.5:
                    break
                samples = dsp.scale(samples, 10.0 ** ((peak_dbfs - dbfs(decoded_peak)) / 20.0))
                _write_ogg(path, samples, quality)

        decoded = _sox_decode(path)
        p = dbfs(dsp.peak(decoded))
        seconds = len(decoded) / SR
        seam = abs(decoded[-1] - decoded[0])
        report.append((os.path.relpath(path, root), seconds, p, os.path.getsize(path), seam))
        if p > MAX_PEAK_DBFS:
            failed.append("%s peaks at %.2f dBFS" % (clip, p))

    total = 0
    for rel, seconds, p, size, seam in report:
        total += size
        print("%-48s %6.2f s  peak %6.2f dBFS  %7d bytes  |last-first| %.4f" % (rel, seconds, p, size, seam))
    print("total %d bytes in %d files" % (total, len(report)))
    if failed:
        sys.exit("too loud: " + "; ".join(failed))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build(os.path.abspath(sys.argv[1]), set(sys.argv[2:]))

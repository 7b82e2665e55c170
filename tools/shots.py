#!/usr/bin/env python3
"""Renders every scene and panel of the game for review, and one contact sheet of them all.

Each run plays an automation script on the fixed clock with a fixed --seed, so the same pictures
come out every time: the menu's in a real window (--fixed-clock), the play scene's headless (drawn
in software). Each is repeated in Chinese and Japanese and at 1920x1080 and 1440x1080 (4:3).
Needs a display (./dev shots starts a virtual one) and Pillow.

  tools/shots.py [--game build/release/carbcourt] [--out build/shots] [--only NAME...]

Writes build/shots/<shot>_<lang>_<size>.png and build/shots/contact-sheet.png.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = os.path.join(ROOT, "assets", "fonts", "NotoSansCJKsc-subset.otf")
LANGUAGES = ["cn", "jp"]
SIZES = [(1920, 1080), (1440, 1080)]
MENU = "MainMenu/Canvas"
LEVELS = ["简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"]


def taps(start, every, count):
    return [(start + every * i, "tap 960 620") for i in range(count)]


def court_opening():
    """The first level: brisk bites fill the gauge and the court opens at ~511."""
    return taps(150, 8, 46)


class Run:
    """One start of the game: its options, its script lines (frame, command) and the shots it
    takes (frame, name, caption). A run may need another's data folder (after)."""

    def __init__(self, name, options, lines, shots, after=None, tables=None, headless=False):
        self.name = name
        self.options = options
        self.lines = lines
        self.shots = shots
        self.after = after
        self.tables = tables
        self.headless = headless


def runs():
    out = []
    # The splash is fully in from 0.5 s until it fades out at 0.75 s (the menu loads at 1.5 s).
    # Headless: a fresh window spends its first frames coming up, so the fade would be caught
    # at a different point in each.
    out.append(Run("load", [], [], [(40, "01_loading", "Loading")], headless=True))
    menu = [
        (50, f"click {MENU}/Button/1/Button_Start"),
        (90, "key tap escape"),
        (100, f"click {MENU}/Button/1/Button_Setting"),
        # The privacy note pops up two seconds after the menu first starts: agree to it, where its
        # button is (a tap, not a click, as it may come a frame later in one window than another).
        (125, "tap 1150 648"),
        (140, "key tap escape"),
        (150, f"click {MENU}/Button/1/Button_Teach"),
        (190, "key tap escape"),
        (200, f"click {MENU}/Button/1/Button_SL"),
        (240, "key tap escape"),
        (250, "key tap escape"),
    ]
    out.append(Run("menu", ["--scene", "Main"], menu, [
        (40, "02_menu_start", "Menu: start page"),
        (80, "03_level_list", "Level list (fresh)"),
        (130, "05_settings", "Settings"),
        (180, "06_teaching", "Teaching"),
        (230, "07_triple_action", "Triple action"),
        (280, "08_quit_question", "Quit question"),
    ]))
    # The privacy note, two seconds into the first menu of a run (headless: in a window that loses
    # its focus the menu's time stands still and the note comes later).
    out.append(Run("privacy", ["--scene", "Main"], [], [(150, "05_privacy_note", "Privacy note")], headless=True))
    # The extras: the home screen, the sign-in calendar, the prize wheel and the stamina screen.
    extras = "AdMore/主页/BK"
    out.append(Run("extras", ["--scene", "Main"], [
        (130, f"click {MENU}/Splansh2024/poPre/BK/Agree"),
        (140, f"click {MENU}/Button/Button_Extras"),
        (180, f"click {extras}/Button_签到"),
        (220, "click AdMore/签到/BK/Button_Close"),
        (230, f"click {extras}/Button_抽奖"),
        (270, "click AdMore/抽奖/主抽奖/关闭"),
        (280, f"click {extras}/Button_体力"),
    ], [
        (170, "40_extras_home", "Extras: home"),
        (210, "41_extras_signin", "Extras: sign-in"),
        (260, "42_extras_wheel", "Extras: prize wheel"),
        (310, "43_extras_stamina", "Extras: stamina"),
    ], headless=True))
    # The court guide on the teaching page: locked behind its video badge, then the guide itself
    # once the simulated host has played the video (it stays unlocked for later runs).
    guide = f"{MENU}/TeachPanel/BK/庭审攻略"
    out.append(Run("guide", ["--scene", "Main", "--host", "sim"], [
        (125, "tap 1150 648"),
        (150, f"click {MENU}/Button/1/Button_Teach"),
        (200, f"click {guide}/VideoBtn"),
        (300, f"click {guide}"),
    ], [
        (190, "09_court_guide_locked", "Court guide: watch to unlock"),
        (330, "09_court_guide_open", "Court guide: unlocked"),
    ]))
    # The play scene's runs go headless (drawn in software): under a virtual screen with no window
    # manager the window loses its focus at times and the meal stops on the pause panel, and the
    # pile settles a few frames differently, so the plea click would miss.
    for i, level in enumerate(LEVELS):
        lines = taps(150, 30, 4)
        shots = [(100, f"1{i}_play_{i + 1}_ready", f"Play {level}: Ready"),
                 (270, f"1{i}_play_{i + 1}_eat", f"Play {level}: Eat")]
        if i == 0:
            lines.append((280, "click GamePlayUI/Button/Button_Pause"))
            shots.append((320, "20_pause", "Pause"))
        out.append(Run(f"play{i}", ["--level", level], lines, shots, headless=True))
    # The teaching page at the table, opened from the eating panel.
    out.append(Run("teach", ["--level", "简单"], [(160, "click GamePlayUI/EatPanel/Button_Teach")],
                   [(200, "25_teach_at_table", "Teaching page at the table")], headless=True))
    # Paced bites win the first level; the next run opens the level list on what it saved.
    out.append(Run("win", ["--level", "简单"], taps(150, 30, 52), [(1800, "21_win", "Win")], headless=True))
    out.append(Run("won", ["--scene", "Main"], [(40, f"click {MENU}/Button/1/Button_Start")],
                   [(80, "04_level_list_won", "Level list (first level won)")], after="win"))
    # Left untouched, the last level runs out of time (42 s, on a coarser clock step).
    out.append(Run("time", ["--level", "登仙", "--dt", "0.05"], [], [(870, "22_failed_time", "Failed: time")],
                   headless=True))
    # With no trials left, the first full gauge ends the meal.
    out.append(Run("coma", ["--level", "简单"], taps(150, 8, 49), [(900, "23_failed_coma", "Failed: carb coma")],
                   tables={"PlayerData.csv": ("简单,0,20,40,60,80,3,5,0.5,鸡蛋,3,50,60,65,3,",
                                              "简单,0,20,40,60,80,3,5,0.5,鸡蛋,3,50,60,65,0,")},
                   headless=True))
    # The court: the plea, then the first game its Perfect plea draws, one seed per kind of game.
    plea = court_opening() + [(540, "click Tribunal/Canvas/Button/Background/Button_完美")]
    out.append(Run("court", ["--level", "简单", "--seed", "3"], plea, [
        (530, "30_plea", "Plea dialogue"),
        (660, "32_qte_rail", "QTE: rail up and down"),
    ], headless=True))
    for seed, run, shot, caption in ((1, "press", "31_qte_press", "QTE: press"),
                                     (9, "cursor", "33_qte_cursor", "QTE: cursor"),
                                     (6, "dial", "34_qte_dial", "QTE: dial"),
                                     (11, "rail_across", "35_qte_rail_across", "QTE: rail across")):
        out.append(Run(run, ["--level", "简单", "--seed", str(seed)], plea, [(660, shot, caption)], headless=True))
    # A pause in the middle of a court game, from the button where the court puts it.
    out.append(Run("court_pause", ["--level", "简单", "--seed", "3"],
                   plea + [(640, "click GamePlayUI/Button/Button_Pause")],
                   [(620, "36_qte_with_pause", "QTE: pause button beside the board"),
                    (680, "37_pause_in_court", "Pause in court")], headless=True))
    out.append(Run("lost", ["--level", "简单", "--seed", "3"], plea, [(1330, "24_failed_court", "Failed: court lost")],
                   headless=True))
    return out


def prepare_tables(run, folder):
    if not run.tables:
        return []
    tables = os.path.join(folder, "tables")
    shutil.copytree(os.path.join(ROOT, "data"), tables)
    for name, (old, new) in run.tables.items():
        path = os.path.join(tables, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if old not in text:
            raise SystemExit(f"shots: {name} has no row '{old}'")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))
    return ["--tables", tables]


def play(game, run, lang, size, out_dir, work):
    """Plays one run; returns the shot files it wrote, or raises with the game's errors."""
    w, h = size
    tag = f"{lang}_{w}x{h}"
    folder = os.path.join(work, f"{run.name}_{tag}")
    os.makedirs(folder, exist_ok=True)
    data = os.path.join(folder, "data")
    if run.after:
        shutil.copytree(os.path.join(work, f"{run.after}_{tag}", "data"), data)
    extra = []  # --lang opens every scene, the menu too, in the run's language
    if run.headless:
        extra.append((1, f"window {w} {h}"))
    lines = sorted(extra + run.lines + [(frame, f"screenshot {os.path.join(out_dir, f'{name}_{tag}.png')}")
                                for frame, name, _ in run.shots], key=lambda line: line[0])
    last = max(frame for frame, _, _ in run.shots)
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        for frame, command in lines:
            f.write(f"at {frame} {command}\n")
        f.write(f"at {last + 1} quit\n")
    options = ["--seed", "7"] if "--seed" not in run.options else []
    display = ["--headless"] if run.headless else ["--fixed-clock"]
    command = [game] + display + ["--window", f"{w}x{h}", "--lang", lang, "--data-dir", data,
               "--script", script] + options + run.options + prepare_tables(run, folder)
    result = subprocess.run(command, capture_output=True, text=True, timeout=900)
    if result.returncode != 0:
        last = (result.stderr.strip().splitlines() or [""])[-1]
        raise RuntimeError(f"{run.name} ({tag}) ended with {result.returncode}: {last}")
    return [(name, caption, lang, size) for _, name, caption in run.shots]


def contact_sheet(out_dir, shots):
    """One picture: every shot in its four versions side by side, with a caption under each."""
    font = ImageFont.truetype(FONT, 22)
    tile_h = 216
    caption_h = 34
    pad = 12
    widths = [round(tile_h * w / h) for w, h in SIZES]
    variants = [(lang, size, width) for size, width in zip(SIZES, widths) for lang in LANGUAGES]
    group_w = sum(width + pad for _, _, width in variants)
    per_row = 2
    # Every shot of every run, also of runs left out this time (their earlier pictures, if any).
    captions = {name: caption for run in runs() for _, name, caption in run.shots}
    names = sorted(captions)
    rows = (len(names) + per_row - 1) // per_row
    sheet_w = pad + per_row * (group_w + pad)
    sheet_h = pad + rows * (tile_h + caption_h + pad)
    sheet = Image.new("RGB", (sheet_w, sheet_h), (255, 244, 220))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        x = pad + (i % per_row) * (group_w + pad)
        y = pad + (i // per_row) * (tile_h + caption_h + pad)
        for lang, (w, h), width in variants:
            path = os.path.join(out_dir, f"{name}_{lang}_{w}x{h}.png")
            if os.path.exists(path):
                with Image.open(path) as image:
                    sheet.paste(image.convert("RGB").resize((width, tile_h), Image.LANCZOS), (x, y))
            else:
                draw.rectangle((x, y, x + width - 1, y + tile_h - 1), fill=(229, 72, 77))
            label = captions[name] if lang == LANGUAGES[0] and (w, h) == SIZES[0] else ""
            draw.text((x + 4, y + tile_h + 4), f"{label} {lang.upper()} {w}×{h}".strip(), font=font,
                      fill=(74, 44, 26))
            x += width + pad
    path = os.path.join(out_dir, "contact-sheet.png")
    sheet.save(path)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "carbcourt"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "shots"))
    parser.add_argument("--only", nargs="*", help="run names to play (default: all)")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("DEV_JOBS", os.cpu_count() or 2)))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("shots: no display; run it through ./dev shots, which starts a virtual one")
    os.makedirs(args.out, exist_ok=True)
    chosen = [r for r in runs() if not args.only or r.name in args.only or r.after in (args.only or [])]
    shots = []
    failures = []
    with tempfile.TemporaryDirectory(prefix="carbcourt-shots.") as work:
        # Runs that need another's saved progress go in a second wave.
        for wave in ([r for r in chosen if not r.after], [r for r in chosen if r.after]):
            with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
                jobs = [pool.submit(play, args.game, run, lang, size, args.out, work)
                        for run in wave for lang in LANGUAGES for size in SIZES]
                for job in jobs:
                    try:
                        shots += job.result()
                    except (RuntimeError, subprocess.TimeoutExpired) as e:
                        failures.append(str(e))
    missing = [f"{n}_{lang}_{w}x{h}.png" for n, _, lang, (w, h) in shots
               if not os.path.exists(os.path.join(args.out, f"{n}_{lang}_{w}x{h}.png"))]
    print(f"shots: {len(shots)} pictures in {os.path.relpath(args.out, ROOT)}/, "
          f"contact sheet {os.path.relpath(contact_sheet(args.out, shots), ROOT)}")
    for line in failures + [f"shots: not written: {m}" for m in missing]:
        print(line, file=sys.stderr)
    return 1 if failures or missing else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Writes the diner: its part pictures (SVG sources) and its skeleton.

    assets/src/Diner/Parts/<part>.svg   one SVG per part, rendered and packed by
                                        tools/build_art.py as the sprites of the atlas
                                        "Diner/Parts" (on the shared page Pages/Table)
    assets/Diner/diner.json             the skeleton (docs/skeleton-format.md)

Everything is measured in canvas pixels at 1920x1080 here and written in skeleton units of
100 px (1 unit = 1 world unit at 100 pixels per unit). The skeleton's origin (the root bone)
is meant to sit on the bowl's pivot, the centre of its rim: the diner sits behind the bowl.

The poses are written as where the hands (and the chopstick tips) should be; a two-bone solver
turns them into arm angles. Rerun after editing, then run tools/build_art.py:

    /usr/bin/python3 tools/make_diner.py
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PARTS_DIR = os.path.join(ROOT, "assets", "src", "Diner", "Parts")
SKELETON = os.path.join(ROOT, "assets", "Diner", "diner.json")
ATLAS = "Diner/Parts"  # regions are the names of its sprites
UNIT = 100.0  # px per skeleton unit

INK = "#3B2A20"
SKIN, SKIN_SHADE, CHEEK = "#FFD9B8", "#E8B994", "#FF9E8A"
HAIR, HAIR_LIGHT = "#2E2A2A", "#4F4747"
SHIRT, SHIRT_SHADE = "#5B8DEF", "#4A74C4"
EYE_WHITE, SHINE = "#FBF8F2", "#FFFDF6"
MOUTH_IN, TONGUE = "#8E3B3B", "#F07F7F"
STICK, STICK_SHADE = "#E0B04A", "#B98A2E"
GLOOM, SWEAT = "#9C95E6", "#8FD3F4"

# --- Part pictures ------------------------------------------------------------------------

PARTS = {}  # name -> (width px, height px, svg body)


def part(name, width, height, body):
    PARTS[name] = (width, height, body)


def svg(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n'
    )


def capsule(length, thickness, fill, shade, cuff=None):
    """A limb piece lying along x, rounded at both ends, shade on its lower half."""
    r = thickness / 2
    w, h = length, thickness
    pad = 4
    body = (
        f'<defs><clipPath id="c"><rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="{r - pad}"/></clipPath></defs>'
        f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="{r - pad}" fill="{fill}"/>'
        f'<rect x="0" y="{h * 0.62}" width="{w}" height="{h}" fill="{shade}" clip-path="url(#c)"/>'
    )
    if cuff:
        body += f'<rect x="{w - pad - 26}" y="0" width="22" height="{h}" fill="{cuff}" clip-path="url(#c)"/>'
    body += (
        f'<rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" rx="{r - pad}" fill="none" '
        f'stroke="{INK}" stroke-width="6"/>'
    )
    return body


def make_parts():
    # Torso: a blue shirt with a white V collar; the shoulders round off at the top corners.
    part("torso", 430, 330, f'''
  <defs><clipPath id="t"><path d="M30 330 L30 120 C30 52 90 22 150 18 L280 18 C340 22 400 52 400 120 L400 330 Z"/></clipPath></defs>
  <path d="M30 330 L30 120 C30 52 90 22 150 18 L280 18 C340 22 400 52 400 120 L400 330 Z" fill="{SHIRT}"/>
  <g clip-path="url(#t)">
    <path d="M300 18 C360 40 400 80 400 140 L400 330 L320 330 C340 250 340 120 300 18 Z" fill="{SHIRT_SHADE}"/>
    <path d="M215 150 L215 330" stroke="{SHIRT_SHADE}" stroke-width="5"/>
    <circle cx="215" cy="190" r="7" fill="{EYE_WHITE}" stroke="{INK}" stroke-width="3"/>
    <circle cx="215" cy="240" r="7" fill="{EYE_WHITE}" stroke="{INK}" stroke-width="3"/>
  </g>
  <path d="M30 330 L30 120 C30 52 90 22 150 18 L280 18 C340 22 400 52 400 120 L400 330" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <!-- neck and the V opening, whose bottom is at (215, 150) -->
  <path d="M160 14 L215 150 L270 14 Z" fill="{SKIN}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M170 14 Q215 60 260 14 Z" fill="{SKIN_SHADE}"/>
  <path d="M150 12 L215 150 L168 128 L128 48 Z" fill="{EYE_WHITE}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M280 12 L215 150 L262 128 L302 48 Z" fill="{EYE_WHITE}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>''')

    # Head: a wide round face with ears; the hair is separate (back and fringe).
    part("face", 440, 350, f'''
  <ellipse cx="30" cy="190" rx="26" ry="34" fill="{SKIN}" stroke="{INK}" stroke-width="6"/>
  <ellipse cx="410" cy="190" rx="26" ry="34" fill="{SKIN_SHADE}" stroke="{INK}" stroke-width="6"/>
  <defs><clipPath id="f"><path d="M220 8 C340 8 412 80 412 190 C412 290 330 342 220 342 C110 342 28 290 28 190 C28 80 100 8 220 8 Z"/></clipPath></defs>
  <path d="M220 8 C340 8 412 80 412 190 C412 290 330 342 220 342 C110 342 28 290 28 190 C28 80 100 8 220 8 Z" fill="{SKIN}"/>
  <path d="M330 40 C390 90 400 180 390 240 C370 310 300 342 220 342 C300 320 360 260 360 170 C360 110 350 70 330 40 Z" fill="{SKIN_SHADE}" clip-path="url(#f)"/>
  <path d="M220 8 C340 8 412 80 412 190 C412 290 330 342 220 342 C110 342 28 290 28 190 C28 80 100 8 220 8 Z" fill="none" stroke="{INK}" stroke-width="6"/>''')

    part("hair_back", 470, 330, f'''
  <path d="M235 6 C370 6 462 90 462 200 C462 262 450 296 420 318 Q400 326 380 312 L90 312 Q70 326 50 318 C20 296 8 262 8 200 C8 90 100 6 235 6 Z" fill="{HAIR}" stroke="{INK}" stroke-width="6"/>''')

    part("hair_front", 460, 230, f'''
  <path d="M230 48 C340 44 432 100 448 196 C420 170 392 150 360 142 C366 160 364 176 356 190 C330 160 296 140 256 134 C262 150 258 164 250 176 C222 146 182 134 142 136 C146 152 140 166 130 178 C108 158 76 152 44 160 C30 170 20 184 12 200 C22 104 118 52 230 48 Z" fill="{HAIR}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M216 52 C230 24 262 8 298 10 C280 20 268 36 262 52" fill="{HAIR}" stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>
  <path d="M110 100 C150 76 200 68 246 70" fill="none" stroke="{HAIR_LIGHT}" stroke-width="12" stroke-linecap="round"/>''')

    # Arms: upper arms and forearms are shirt sleeves along x; hands are round mittens.
    part("upper_arm", 170, 70, capsule(170, 70, SHIRT, SHIRT_SHADE))
    part("forearm", 150, 64, capsule(150, 64, SHIRT, SHIRT_SHADE, cuff=EYE_WHITE))
    part("hand", 80, 80, f'''
  <circle cx="40" cy="40" r="34" fill="{SKIN}" stroke="{INK}" stroke-width="6"/>
  <path d="M40 74 A34 34 0 0 0 74 40 L60 40 A20 20 0 0 1 40 60 Z" fill="{SKIN_SHADE}"/>
  <path d="M22 30 Q36 20 50 28" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
  <circle cx="40" cy="40" r="34" fill="none" stroke="{INK}" stroke-width="6"/>''')
    part("chopsticks", 200, 26, f'''
  <path d="M6 6 L194 10 L194 13 L6 14 Z" fill="{STICK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M6 13 L192 17 L192 20 L6 22 Z" fill="{STICK_SHADE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>''')

    # Eyes, per expression: whites, pupils, highlights, lids, and closed eyes for blinks.
    def eye_white(rx, ry):
        return f'<ellipse cx="40" cy="45" rx="{rx}" ry="{ry}" fill="{EYE_WHITE}" stroke="{INK}" stroke-width="5"/>'

    part("eye_white", 80, 90, eye_white(34, 40))
    part("eye_white_wide", 80, 90, eye_white(36, 42) + f'<ellipse cx="40" cy="45" rx="36" ry="42" fill="none" stroke="{GLOOM}" stroke-width="2" stroke-opacity="0.6"/>')
    part("pupil", 50, 58, f'''
  <ellipse cx="25" cy="29" rx="21" ry="25" fill="{INK}"/>
  <ellipse cx="25" cy="36" rx="13" ry="13" fill="#6B4A3A"/>''')
    part("pupil_small", 28, 30, f'<ellipse cx="14" cy="15" rx="10" ry="11" fill="{INK}"/>')
    part("pupil_dot", 20, 20, f'<circle cx="10" cy="10" r="6.5" fill="{INK}"/>')
    part("highlight", 24, 24, f'<circle cx="12" cy="12" r="9" fill="{SHINE}"/>')
    part("highlight_small", 14, 14, f'<circle cx="7" cy="7" r="5" fill="{SHINE}"/>')
    part("lid_half", 84, 94, f'''
  <path d="M4 47 C4 18 20 3 42 3 C64 3 80 18 80 47 Z" fill="{SKIN}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M4 47 L80 47" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>''')
    part("lid_third", 84, 94, f'''
  <path d="M4 34 C8 12 22 3 42 3 C62 3 76 12 80 34 Z" fill="{SKIN}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M6 34 Q42 44 78 34" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>''')
    part("eye_closed", 80, 90, f'<path d="M8 50 Q40 70 72 50" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    part("eye_happy", 80, 90, f'<path d="M8 58 Q40 24 72 58" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    part("eye_tired_closed", 80, 90, f'<path d="M8 46 L72 46" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')

    # Brows: one bar each; the expressions tilt and move them.
    part("brow", 76, 26, f'<path d="M10 16 Q38 4 66 14" fill="none" stroke="{HAIR}" stroke-width="12" stroke-linecap="round"/>')
    part("brow_flat", 76, 26, f'<path d="M10 13 L66 13" fill="none" stroke="{HAIR}" stroke-width="12" stroke-linecap="round"/>')

    # Mouths, per expression, and the shared ones of eating.
    part("mouth_smile", 100, 60, f'''
  <path d="M10 10 Q50 18 90 10 Q86 52 50 54 Q14 52 10 10 Z" fill="{MOUTH_IN}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M26 44 Q50 30 74 44 Q62 53 50 53 Q38 53 26 44 Z" fill="{TONGUE}"/>''')
    part("mouth_worried", 90, 40, f'<path d="M10 24 Q22 10 34 22 Q46 34 58 20 Q70 8 80 22" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    part("mouth_flat", 80, 30, f'<path d="M10 12 Q40 20 70 18" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    part("mouth_o", 50, 50, f'<ellipse cx="25" cy="25" rx="15" ry="18" fill="{MOUTH_IN}" stroke="{INK}" stroke-width="5"/>')
    part("mouth_slack", 80, 70, f'''
  <path d="M12 14 Q40 8 68 14 Q66 62 40 62 Q14 62 12 14 Z" fill="{MOUTH_IN}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M22 50 Q40 38 58 50 Q50 60 40 60 Q30 60 22 50 Z" fill="{TONGUE}"/>''')
    part("mouth_open", 100, 90, f'''
  <path d="M12 14 Q50 4 88 14 Q92 80 50 84 Q8 80 12 14 Z" fill="{MOUTH_IN}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M20 14 Q50 8 80 14 L78 24 Q50 20 22 24 Z" fill="{EYE_WHITE}"/>
  <path d="M26 66 Q50 50 74 66 Q64 80 50 80 Q36 80 26 66 Z" fill="{TONGUE}"/>''')
    part("mouth_chew_a", 80, 40, f'''
  <path d="M12 18 Q26 30 40 20 Q54 30 68 18" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>''')
    part("mouth_chew_b", 80, 40, f'''
  <path d="M14 22 Q40 8 66 22" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
  <ellipse cx="40" cy="28" rx="8" ry="5" fill="{MOUTH_IN}" stroke="{INK}" stroke-width="4"/>''')
    part("mouth_content", 90, 40, f'<path d="M12 12 Q45 40 78 12" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')

    part("cheek", 70, 40, f'<ellipse cx="35" cy="20" rx="30" ry="15" fill="{CHEEK}" fill-opacity="0.75"/>')
    part("cheek_faint", 70, 40, f'<ellipse cx="35" cy="20" rx="26" ry="12" fill="{CHEEK}" fill-opacity="0.35"/>')

    def drop(cx, cy, s):
        return (f'<path d="M{cx} {cy - 22 * s} C{cx + 14 * s} {cy - 2 * s} {cx + 16 * s} {cy + 8 * s} {cx} {cy + 14 * s} '
                f'C{cx - 16 * s} {cy + 8 * s} {cx - 14 * s} {cy - 2 * s} {cx} {cy - 22 * s} Z" fill="{SWEAT}" stroke="{INK}" stroke-width="4"/>'
                f'<ellipse cx="{cx - 4 * s}" cy="{cy + 2 * s}" rx="{3 * s}" ry="{5 * s}" fill="{SHINE}"/>')

    part("sweat_1", 60, 70, drop(30, 34, 1.2))
    part("sweat_2", 110, 90, drop(34, 36, 1.3) + drop(82, 58, 0.9))
    part("sweat_3", 120, 100, drop(40, 42, 1.6) + drop(94, 66, 1.0))

    def gloom(count, shade):
        lines = "".join(
            f'<path d="M{30 + i * (220 / max(1, count - 1))} 12 L{30 + i * (220 / max(1, count - 1))} {70 - abs(i - (count - 1) / 2) * 10}" '
            f'stroke="{GLOOM}" stroke-width="7" stroke-linecap="round" stroke-opacity="0.8"/>'
            for i in range(count))
        back = f'<ellipse cx="140" cy="30" rx="130" ry="40" fill="{GLOOM}" fill-opacity="0.35"/>' if shade else ""
        return back + lines

    part("gloom_light", 280, 90, gloom(4, False))
    part("gloom_heavy", 280, 90, gloom(6, True))
    part("drool", 30, 60, f'''
  <path d="M8 4 C8 20 6 34 10 46 C14 56 24 56 24 44 C24 30 22 16 22 4 Z" fill="#CFEFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>''')


def write_parts():
    os.makedirs(PARTS_DIR, exist_ok=True)
    wanted = set()
    for name, (w, h, body) in sorted(PARTS.items()):
        path = os.path.join(PARTS_DIR, name + ".svg")
        wanted.add(name + ".svg")
        text = svg(w, h, body.strip("\n"))
        if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for name in sorted(os.listdir(PARTS_DIR)):
        if name.endswith(".svg") and name not in wanted:
            os.remove(os.path.join(PARTS_DIR, name))
    with open(os.path.join(PARTS_DIR, "atlas.json"), "w", encoding="utf-8") as f:
        f.write('{"page": "Pages/Table"}\n')  # drawn in one batch with the room behind it


# --- Skeleton -------------------------------------------------------------------------------

SHOULDER = {"R": (-172.0, 196.0), "L": (172.0, 196.0)}  # in body space; R is the diner's right
UPPER, FORE = 110.0, 100.0  # upper arm and forearm lengths
STICK_REACH = 180.0  # from the hand's centre to the chopstick tips
HEAD_Y = 222.0
JAW = (0.0, 58.0)

BONES = [
    # name, parent, x, y, rotation
    ("root", None, 0, 0, 0),
    ("body", "root", 0, 0, 0),
    ("head", "body", 0, HEAD_Y, 0),
    ("jaw", "head", JAW[0], JAW[1], 0),
    ("cheek_L", "head", 128, 88, 0),
    ("cheek_R", "head", -128, 88, 0),
    ("brow_L", "head", 86, 200, 0),
    ("brow_R", "head", -86, 200, 0),
    ("eye_L", "head", 84, 138, 0),
    ("pupil_L", "eye_L", 0, -4, 0),
    ("highlight_L", "pupil_L", -8, 11, 0),
    ("eye_R", "head", -84, 138, 0),
    ("pupil_R", "eye_R", 0, -4, 0),
    ("highlight_R", "pupil_R", -8, 11, 0),
    ("arm_L", "body", SHOULDER["L"][0], SHOULDER["L"][1], 0),
    ("forearm_L", "arm_L", UPPER, 0, 0),
    ("hand_L", "forearm_L", FORE, 0, 0),
    ("arm_R", "body", SHOULDER["R"][0], SHOULDER["R"][1], 0),
    ("forearm_R", "arm_R", UPPER, 0, 0),
    ("hand_R", "forearm_R", FORE, 0, 0),
    ("chopsticks", "hand_R", 0, 0, 0),
    # Height markers for choosing the bite: a side dish at or above a marker (less half a unit)
    # gets that marker's bite, from the highest down; below hight_3 the low bite.
    ("hight_1", "root", 0, 100, 0),
    ("hight_2", "root", 0, 50, 0),
    ("hight_3", "root", 0, 0, 0),
    ("hight_4", "root", 0, -50, 0),
]

# name, bone, setup attachment
SLOTS = [
    ("hair_back", "head", "hair_back"),
    ("torso", "body", "torso"),
    ("face", "head", "face"),
    ("cheek_L", "cheek_L", "cheek"),
    ("cheek_R", "cheek_R", "cheek"),
    ("eye_white_L", "eye_L", "eye_white"),
    ("pupil_L", "pupil_L", "pupil"),
    ("highlight_L", "highlight_L", "highlight"),
    ("lid_L", "eye_L", "lid"),
    ("eye_white_R", "eye_R", "eye_white"),
    ("pupil_R", "pupil_R", "pupil"),
    ("highlight_R", "highlight_R", "highlight"),
    ("lid_R", "eye_R", "lid"),
    ("mouth", "jaw", "mouth"),
    ("drool", "jaw", "drool"),
    ("hair_front", "head", "hair_front"),
    ("brow_L", "brow_L", "brow"),
    ("brow_R", "brow_R", "brow"),
    ("gloom", "head", "gloom"),
    ("sweat", "head", "sweat"),
    ("arm_L", "arm_L", "upper_arm"),
    ("forearm_L", "forearm_L", "forearm"),
    ("hand_L", "hand_L", "hand"),
    ("arm_R", "arm_R", "upper_arm"),
    ("forearm_R", "forearm_R", "forearm"),
    ("chopsticks", "chopsticks", "chopsticks"),
    ("hand_R", "hand_R", "hand"),
]


def att(region, x=0.0, y=0.0, rotation=0.0, scale=1.0):
    """An attachment showing a part at its drawn size; parts drawn for the left side are
    symmetric, so the right side uses the same picture."""
    w, h, _ = PARTS[region]
    a = {"region": region, "width": round(w * scale / UNIT, 4), "height": round(h * scale / UNIT, 4)}
    if x:
        a["x"] = round(x / UNIT, 4)
    if y:
        a["y"] = round(y / UNIT, 4)
    if rotation:
        a["rotation"] = rotation
    return a


def default_skin():
    return {
        "hair_back": {"hair_back": att("hair_back", 0, 186)},
        "torso": {"torso": att("torso", 0, 70)},
        "face": {"face": att("face", 0, 160)},
        "eye_white_L": {"eye_white": att("eye_white"), "blink": att("eye_closed"), "happy": att("eye_happy")},
        "eye_white_R": {"eye_white": att("eye_white"), "blink": att("eye_closed"), "happy": att("eye_happy")},
        "pupil_L": {"pupil": att("pupil")},
        "pupil_R": {"pupil": att("pupil")},
        "brow_L": {"brow": att("brow", rotation=-4)},
        "brow_R": {"brow": att("brow", rotation=4)},
        "mouth": {
            "mouth": att("mouth_smile"),
            "open": att("mouth_open", 0, -10),
            "chew_a": att("mouth_chew_a"),
            "chew_b": att("mouth_chew_b"),
            "content": att("mouth_content"),
        },
        "hair_front": {"hair_front": att("hair_front", 0, 282)},
        "arm_L": {"upper_arm": att("upper_arm", UPPER / 2)},
        "forearm_L": {"forearm": att("forearm", FORE / 2 - 4)},
        "hand_L": {"hand": att("hand")},
        "arm_R": {"upper_arm": att("upper_arm", UPPER / 2)},
        "forearm_R": {"forearm": att("forearm", FORE / 2 - 4)},
        "hand_R": {"hand": att("hand")},
        "chopsticks": {"chopsticks": att("chopsticks", STICK_REACH - 100 + 6, -6)},
    }


def expression_skins():
    """The five stress grades: a relaxed smile, growing unease, world-weariness, a glassy stare
    and the glassy stare plus: drooping lids, pupils drifting apart, drool and gloom."""
    both = lambda slot, name, left, right: {f"{slot}_L": {name: left}, f"{slot}_R": {name: right}}

    def merge(*parts):
        out = {}
        for p in parts:
            for slot, atts in p.items():
                out.setdefault(slot, {}).update(atts)
        return out

    def brows(region, tilt, dy=0.0):
        # tilt > 0 lifts the inner ends (worry); < 0 lowers them (annoyance)
        return both("brow", "brow", att(region, 0, dy, -tilt), att(region, 0, dy, tilt))

    def eyes(white="eye_white", pupil="pupil", highlight="highlight", lid=None, pupil_dx=(0, 0), pupil_dy=0):
        out = merge(
            both("eye_white", "eye_white", att(white), att(white)),
            {"pupil_L": {"pupil": att(pupil, pupil_dx[0], pupil_dy)}, "pupil_R": {"pupil": att(pupil, pupil_dx[1], pupil_dy)}},
        )
        if highlight:
            out = merge(out, both("highlight", "highlight", att(highlight), att(highlight)))
        if lid:
            out = merge(out, both("lid", "lid", att(lid, 0, 2), att(lid, 0, 2)))
        return out

    cheeks = lambda region: both("cheek", "cheek", att(region), att(region))
    mouth = lambda region, **kw: {"mouth": {"mouth": att(region, **kw)}}
    sweat = lambda region, x, y: {"sweat": {"sweat": att(region, x, y)}}
    gloom = lambda region: {"gloom": {"gloom": att(region, 0, 236)}}

    return {
        "表情/1轻松微笑": merge(eyes(), brows("brow", -4, 4), cheeks("cheek"), mouth("mouth_smile")),
        "表情/2逐渐焦灼": merge(
            eyes(pupil_dy=2), brows("brow", 16, 6), cheeks("cheek"), mouth("mouth_worried"), sweat("sweat_1", 168, 250)),
        "表情/3神情厌世": merge(
            eyes(lid="lid_half", pupil_dy=-6), brows("brow_flat", 0, -10), cheeks("cheek_faint"),
            mouth("mouth_flat", y=4), sweat("sweat_1", 172, 236),
            {"eye_white_L": {"blink": att("eye_tired_closed")}, "eye_white_R": {"blink": att("eye_tired_closed")}}),
        "表情/4目光呆滞": merge(
            eyes(white="eye_white_wide", pupil="pupil_small", highlight=None), brows("brow_flat", 6, 10),
            mouth("mouth_o", y=-6), sweat("sweat_2", 160, 246), gloom("gloom_light")),
        "表情/5目光呆滞Plus": merge(
            eyes(white="eye_white_wide", pupil="pupil_dot", highlight=None, lid="lid_third", pupil_dx=(12, -12), pupil_dy=-4),
            brows("brow_flat", 20, 2), mouth("mouth_slack", y=-10), sweat("sweat_3", 156, 240),
            gloom("gloom_heavy"), {"drool": {"drool": att("drool", 26, -44)}},
            {"eye_white_L": {"blink": att("eye_tired_closed")}, "eye_white_R": {"blink": att("eye_tired_closed")}}),
    }


# --- Poses ---------------------------------------------------------------------------------


def solve_arm(side, hand, hand_angle, body_offset=(0.0, 0.0), body_rotation=0.0):
    """Arm rotations (shoulder, elbow, wrist; each relative to its parent) that put the hand's
    centre at `hand` (root space, px) turned to `hand_angle` (degrees, world). The elbow bends
    outward and down, away from the body."""
    # root space -> body space
    c, s = math.cos(math.radians(-body_rotation)), math.sin(math.radians(-body_rotation))
    hx, hy = hand[0] - body_offset[0], hand[1] - body_offset[1]
    hx, hy = c * hx - s * hy, s * hx + c * hy
    sx, sy = SHOULDER[side]
    dx, dy = hx - sx, hy - sy
    d = min(max(math.hypot(dx, dy), abs(UPPER - FORE) + 1e-3), UPPER + FORE - 1e-3)
    base = math.degrees(math.atan2(dy, dx))
    inner = math.degrees(math.acos((UPPER * UPPER + d * d - FORE * FORE) / (2 * UPPER * d)))
    elbow = 180 - math.degrees(math.acos((UPPER * UPPER + FORE * FORE - d * d) / (2 * UPPER * FORE)))
    # Right arm (left on screen): elbow below-outside means turning the upper arm clockwise of
    # the shoulder-hand line when the hand is to its right, and so on; pick the bend whose
    # elbow lies farther from the body's centre line.
    candidates = []
    for sign in (1, -1):
        a1 = base + sign * inner
        ex = sx + UPPER * math.cos(math.radians(a1))
        ey = sy + UPPER * math.sin(math.radians(a1))
        candidates.append((abs(ex) - 0.4 * ey, a1, -sign * elbow))
    _, a1, a2 = max(candidates)
    wrist = hand_angle - body_rotation - a1 - a2
    return a1, a2, wrist


def near(angle, reference):
    while angle - reference > 180:
        angle -= 360
    while angle - reference < -180:
        angle += 360
    return angle


class Pose:
    """One key pose: where both hands are, how the chopsticks point, and the body's offsets."""

    def __init__(self, right, stick, left, left_angle=-20.0, body=(0.0, 0.0), body_rot=0.0, body_scale=(1.0, 1.0),
                 head=(0.0, 0.0), head_rot=0.0, jaw=(0.0, 0.0), brows=(0.0, 0.0), cheeks=1.0):
        self.right, self.stick, self.left, self.left_angle = right, stick, left, left_angle
        self.body, self.body_rot, self.body_scale = body, body_rot, body_scale
        self.head, self.head_rot, self.jaw, self.brows, self.cheeks = head, head_rot, jaw, brows, cheeks

    def tip(self):
        a = math.radians(self.stick)
        return (self.right[0] + STICK_REACH * math.cos(a), self.right[1] + STICK_REACH * math.sin(a))


def tip_pose(tip, stick, **kw):
    """A pose with the chopstick tips at `tip` (root space, px)."""
    a = math.radians(stick)
    return Pose(right=(tip[0] - STICK_REACH * math.cos(a), tip[1] - STICK_REACH * math.sin(a)), stick=stick, **kw)


IDLE_RIGHT, IDLE_STICK = (-150.0, 104.0), 62.0
IDLE_LEFT = (150.0, 96.0)
IDLE = Pose(IDLE_RIGHT, IDLE_STICK, IDLE_LEFT)
IDLE_LEFT_ANGLE = -20.0
SETUP_ARMS = {"R": solve_arm("R", IDLE_RIGHT, IDLE_STICK), "L": solve_arm("L", IDLE_LEFT, IDLE_LEFT_ANGLE)}
MOUTH = (HEAD_Y + JAW[1])  # mouth height in root space


def timelines(keys, mouth=None, eyes=None, pupils=None, duration=None):
    """keys: [(time, Pose)]. Returns the animation's bone timelines (deltas to the setup pose)."""
    bones = {}

    def add(bone, kind, t, value):
        bones.setdefault(bone, {}).setdefault(kind, []).append({"time": round(t, 4), "value": value})

    arms = {"R": [], "L": []}
    for t, p in keys:
        arms["R"].append(solve_arm("R", p.right, p.stick, p.body, p.body_rot))
        arms["L"].append(solve_arm("L", p.left, p.left_angle, p.body, p.body_rot))
    for side in ("R", "L"):
        rest = SETUP_ARMS[side]
        for j, bone in enumerate((f"arm_{side}", f"forearm_{side}", f"hand_{side}")):
            # Each angle the short way from the idle pose's, so a loop ends where it began and
            # no limb spins round between two keys.
            values = [near(a[j], rest[j]) for a in arms[side]]
            for (t, _), v in zip(keys, values):
                add(bone, "rotate", t, round(v, 2))
    for t, p in keys:
        add("body", "translate", t, [round(p.body[0] / UNIT, 4), round(p.body[1] / UNIT, 4)])
        add("body", "rotate", t, round(p.body_rot, 2))
        add("body", "scale", t, [round(p.body_scale[0], 4), round(p.body_scale[1], 4)])
        add("head", "translate", t, [round(p.head[0] / UNIT, 4), round(p.head[1] / UNIT, 4)])
        add("head", "rotate", t, round(p.head_rot, 2))
        add("jaw", "translate", t, [round(p.jaw[0] / UNIT, 4), round(p.jaw[1] / UNIT, 4)])
        add("brow_L", "translate", t, [0, round(p.brows[0] / UNIT, 4)])
        add("brow_R", "translate", t, [0, round(p.brows[1] / UNIT, 4)])
        add("cheek_L", "scale", t, [round(p.cheeks, 3), round(p.cheeks, 3)])
        add("cheek_R", "scale", t, [round(p.cheeks, 3), round(p.cheeks, 3)])
    # Drop timelines that never move, so the animation writes only what it animates.
    for bone in list(bones):
        for kind in list(bones[bone]):
            values = [json.dumps(k["value"]) for k in bones[bone][kind]]
            rest = json.dumps([1, 1] if kind == "scale" else [0, 0] if kind == "translate" else 0)
            if all(v == rest for v in values) and bone not in ("body",):
                del bones[bone][kind]
        if not bones[bone]:
            del bones[bone]
    animation = {"bones": bones}
    slots = {}
    if mouth:
        slots["mouth"] = {"attachment": [{"time": t, "value": v} for t, v in mouth]}
    if eyes:
        for side in ("L", "R"):
            slots[f"eye_white_{side}"] = {"attachment": [{"time": t, "value": v} for t, v in eyes]}
    if pupils:
        for side in ("L", "R"):
            for slot in (f"pupil_{side}", f"highlight_{side}", f"lid_{side}"):
                shown = "pupil" if slot.startswith("pupil") else "highlight" if slot.startswith("highlight") else "lid"
                slots[slot] = {"attachment": [{"time": t, "value": (shown if v else None)} for t, v in pupils]}
    if slots:
        animation["slots"] = slots
    if duration is not None:
        animation["duration"] = duration
    return animation


def blink(at, length=0.12):
    return [(at, "blink"), (round(at + length, 3), "eye_white")], [(at, False), (round(at + length, 3), True)]


def animations():
    anims = {}

    # Hands together before the meal: the chopsticks rest across the thumbs, eyes shut happily,
    # a small bow; then back to holding the chopsticks, ready.
    together = Pose((-26, 150), 0.0, (26, 150), left_angle=180.0, head=(0, -4), head_rot=0)
    bow = Pose((-24, 142), 0.0, (24, 142), left_angle=180.0, body=(0, -4), body_rot=0, body_scale=(1.0, 0.985),
               head=(0, -12), head_rot=0, brows=(4, 4))
    anims["1合掌"] = timelines(
        [(0.0, IDLE), (0.35, together), (0.7, bow), (1.5, bow), (1.85, together), (2.25, IDLE)],
        mouth=[(0.0, "mouth"), (0.35, "content"), (1.85, "mouth")],
        eyes=[(0.0, "eye_white"), (0.35, "happy"), (1.85, "eye_white")],
        pupils=[(0.0, True), (0.35, False), (1.85, True)],
    )

    # Idle: slow breathing (the body swells, the head rides on it), a blink.
    inhale = Pose((IDLE_RIGHT[0], IDLE_RIGHT[1] + 5), IDLE_STICK + 2, (IDLE_LEFT[0], IDLE_LEFT[1] + 5),
                  body_scale=(1.01, 1.03), head=(0, 4), head_rot=-1.5)
    eyes, pupils = blink(1.7)
    anims["3_待机"] = timelines([(0.0, IDLE), (1.2, inhale), (2.4, IDLE)], eyes=eyes, pupils=pupils)

    # Chewing loop: the jaw works, the cheeks puff, the head nods with it.
    def chew(down, head_rot):
        return Pose(IDLE_RIGHT, IDLE_STICK, IDLE_LEFT, head=(0, -3 if down else 0), head_rot=head_rot,
                    jaw=(0, -9 if down else 0), cheeks=1.14 if down else 1.0)
    eyes, pupils = blink(0.55, 0.1)
    anims["5咀嚼循环"] = timelines(
        [(0.0, chew(False, 0)), (0.2, chew(True, 2)), (0.4, chew(False, 0)), (0.6, chew(True, -2)), (0.8, chew(False, 0))],
        mouth=[(0.0, "chew_a"), (0.2, "chew_b"), (0.4, "chew_a"), (0.6, "chew_b")],
        eyes=eyes, pupils=pupils,
    )

    # Bites: reach the chopsticks to the food's height, bring it up to the mouth, shut it and
    # chew. Played four times as fast as written, and looped while the taps keep coming, so
    # each starts and ends in the idle pose.
    def bite(tip, stick, lean, extra_reach=None, extra_mouth=None):
        reach = tip_pose(tip, stick, left=IDLE_LEFT, **lean)
        wind = tip_pose((tip[0] - 10, tip[1] + 40), stick + 6, left=IDLE_LEFT, **(extra_reach or {}))
        to_mouth = tip_pose((-26, MOUTH + 2), 14.0, left=IDLE_LEFT, head_rot=-3, **(extra_mouth or {}))
        chewing = Pose(IDLE_RIGHT, IDLE_STICK, IDLE_LEFT, jaw=(0, -8), cheeks=1.16, head=(0, -3))
        return timelines(
            [(0.0, IDLE), (0.25, wind), (0.5, reach), (0.65, reach), (1.0, to_mouth), (1.2, chewing), (1.6, IDLE)],
            mouth=[(0.0, "mouth"), (0.3, "open"), (1.05, "chew_a"), (1.25, "chew_b"), (1.45, "chew_a")],
        )

    anims["6闭嘴咀嚼_高顶了_眉毛"] = bite(
        (-14, 150), -30.0, {"head": (0, 6), "head_rot": 4, "brows": (18, 18), "body": (0, 6), "body_scale": (1.0, 1.03)},
        extra_reach={"brows": (12, 12), "head": (0, 4)})
    anims["6闭嘴咀嚼_高_下巴"] = bite(
        (-14, 96), -40.0, {"head": (0, -2), "head_rot": -4, "jaw": (0, -12)}, extra_reach={"jaw": (0, -8)})
    anims["6闭嘴咀嚼_中_领开口底"] = bite(
        (-14, 36), -55.0, {"head": (0, -10), "head_rot": -6, "body": (0, -10), "body_scale": (1.0, 0.97)})
    anims["6闭嘴咀嚼_低_盘子中"] = bite(
        (-20, -36), -65.0, {"head": (0, -22), "head_rot": -9, "body": (0, -34), "body_rot": -3, "body_scale": (1.02, 0.94)},
        extra_reach={"body": (0, -16)})
    return anims


def skeleton():
    bones = []
    for name, parent, x, y, rotation in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = round(x / UNIT, 4)
        if y:
            b["y"] = round(y / UNIT, 4)
        if rotation:
            b["rotation"] = rotation
        bones.append(b)
    # Setup pose of the arms: the idle pose.
    setup = {}
    for side in ("R", "L"):
        a1, a2, a3 = SETUP_ARMS[side]
        setup[f"arm_{side}"], setup[f"forearm_{side}"], setup[f"hand_{side}"] = a1, a2, a3
    for b in bones:
        if b["name"] in setup:
            b["rotation"] = round(setup[b["name"]], 2)
    slots = [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS]
    skins = {"default": default_skin()}
    skins.update(expression_skins())
    anims = animations()
    # Animation rotations are written as absolute arm angles above; make them deltas.
    for anim in anims.values():
        for bone, lines in anim["bones"].items():
            if bone in setup and "rotate" in lines:
                for key in lines["rotate"]:
                    key["value"] = round(key["value"] - round(setup[bone], 2), 2)
    return {"name": "diner", "atlas": ATLAS, "bones": bones, "slots": slots, "skins": skins, "animations": anims}


def main():
    make_parts()
    write_parts()
    data = skeleton()
    os.makedirs(os.path.dirname(SKELETON), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    with open(SKELETON, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"make_diner: {len(PARTS)} parts, {len(data['bones'])} bones, {len(data['skins'])} skins, "
          f"{len(data['animations'])} animations")


if __name__ == "__main__":
    main()

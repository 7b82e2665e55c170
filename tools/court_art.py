"""Court/Room (courtroom and cast), Court/Dialog (plea dialogue, result, count-down) and
Court/QTE (the five quick-time games: rails, prompt points, press button, dial, cursor track,
progress ring and the gesture hints)."""

import math

from svgkit import (ACCENT, COBALT, COURT_WALL, COURT_WOOD, DANGER, GOLD, OK, OUTLINE, PANEL,
                    PANEL_EDGE, RICE, STOMACH, TIE, arc_path, arrow_head, circle, ellipse, fmt,
                    grey, group, line, path, poly, rect, shade, star_points, tint)
from ui_parts import LOOKS, clip_defs, pill_button, rice_bowl, sparkle, star
from ui_game import gavel

SEAL_RED = "#C8332B"
CN_LACQUER = "#D8413A"
JP_VERMILION = "#E8603C"
WALL_SOFT = "#8A3A36"
WOOD_LIGHT = "#8A5634"


def hand(cx, cy, s=1.0, angle=0):
    """A cartoon pointing hand (glove-like), fingertip at cx, cy, pointing up before rotation."""
    sk, sh = "#FFE3CC", shade("#FFE3CC")
    parts = [
        rect(-16, 0, 32, 86, 16, fill=sk, stroke=OUTLINE, sw=6),          # index finger
        rect(-40, 54, 92, 90, 30, fill=sk, stroke=OUTLINE, sw=6),         # palm
        rect(14, 50, 26, 46, 13, fill=sk, stroke=OUTLINE, sw=5),          # curled fingers
        rect(34, 60, 24, 42, 12, fill=sk, stroke=OUTLINE, sw=5),
        rect(-58, 82, 40, 26, 13, fill=sk, stroke=OUTLINE, sw=5,
             transform="rotate(-30 -38 95)"),                                # thumb
        rect(-34, 120, 78, 20, 10, fill=sh),
        rect(-34, 136, 86, 34, 10, fill=PANEL, stroke=OUTLINE, sw=5),     # cuff
        rect(-8, 10, 8, 30, 4, fill="#FFFDF6", opacity=0.7),
    ]
    return group(parts, transform="translate(%s %s) rotate(%s) scale(%s)" % (
        fmt(cx), fmt(cy), fmt(angle), fmt(s)))


def double_arrow(x0, y0, x1, y1, colour=PANEL, sw=22):
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    out = [line(x0, y0, x1, y1, stroke=OUTLINE, sw=sw + 12)]
    out.append(arrow_head(x1 + 10 * math.cos(math.radians(ang)),
                          y1 + 10 * math.sin(math.radians(ang)), ang, sw * 2.6, fill=OUTLINE))
    out.append(arrow_head(x0 - 10 * math.cos(math.radians(ang)),
                          y0 - 10 * math.sin(math.radians(ang)), ang + 180, sw * 2.6,
                          fill=OUTLINE))
    out.append(line(x0, y0, x1, y1, stroke=colour, sw=sw))
    out.append(arrow_head(x1, y1, ang, sw * 1.9, fill=colour))
    out.append(arrow_head(x0, y0, ang + 180, sw * 1.9, fill=colour))
    return "".join(out)


# --- the courtroom and the cast ----------------------------------------------------------------

def courtroom():
    W, H = 1920, 1080
    wall, wall_dark = WALL_SOFT, shade(WALL_SOFT)
    wood, wood_dark = "#74462E", shade("#74462E")
    out = [rect(0, 0, W, H, fill=wall)]
    # wall panels
    for x in range(40, W, 240):
        out.append(rect(x, 80, 190, 520, 22, fill=shade(wall, 0.92)))
        out.append(rect(x + 14, 94, 162, 20, 10, fill=tint(wall, 0.12), opacity=0.6))
    # curtains behind the bench
    out.append(path("M560 0 L1360 0 L1360 40 C1200 110 720 110 560 40 Z", fill=shade(wall, 0.7)))
    for x0, x1, k in ((470, 640, 1), (1280, 1450, -1)):
        out.append(path("M%d 0 L%d 0 C%d 220 %d 420 %d 640 L%d 640 C%d 420 %d 200 %d 0 Z" % (
            x0, x1, x1 - 10 * k, x1 + 20 * k, x1 - 30 * k if k > 0 else x1, x0, x0 + 10 * k,
            x0 - 10 * k, x0), fill="#6E2222"))
        for i in range(1, 4):
            xx = x0 + (x1 - x0) * i / 4.0
            out.append(path("M%s 10 C%s 220 %s 420 %s 630" % (fmt(xx), fmt(xx - 8), fmt(xx + 10),
                                                              fmt(xx)),
                            stroke=shade("#6E2222", 0.75), sw=8))
        out.append(rect(x0 - 10, 300, x1 - x0 + 20, 26, 13, fill=GOLD, opacity=0.85))
    # emblem: a rice grain on a balance, in a gold disc
    cx, cy = 960, 230
    out += [
        circle(cx, cy, 150, fill=shade(GOLD, 0.75)),
        circle(cx, cy, 136, fill=GOLD),
        circle(cx, cy, 112, fill="#F0CB6E"),
        line(cx, cy - 70, cx, cy + 70, stroke=shade(GOLD, 0.6), sw=12),
        line(cx - 80, cy - 40, cx + 80, cy - 40, stroke=shade(GOLD, 0.6), sw=12),
        path("M%d %d l-30 60 h60 Z" % (cx - 80, cy - 40), fill="none", stroke=shade(GOLD, 0.6),
             sw=7),
        path("M%d %d l-30 60 h60 Z" % (cx + 80, cy - 40), fill="none", stroke=shade(GOLD, 0.6),
             sw=7),
        ellipse(cx - 80, cy + 24, 34, 10, fill=shade(GOLD, 0.6)),
        ellipse(cx + 80, cy + 24, 34, 10, fill=shade(GOLD, 0.6)),
        ellipse(cx, cy - 82, 20, 30, fill="#FFFDF6"),
        rect(cx - 50, cy + 70, 100, 16, 8, fill=shade(GOLD, 0.6)),
    ]
    # wainscot and floor
    out += [
        rect(0, 600, W, 34, fill="#8F5A38"),
        rect(0, 634, W, 200, fill=wood),
    ]
    for x in range(0, W, 160):
        out.append(rect(x + 14, 652, 132, 160, 16, fill=shade(wood, 0.9)))
    out.append(rect(0, 834, W, 246, fill="#A97E5A"))
    for y in (870, 930, 1000):
        out.append(rect(0, y, W, 5, fill=shade("#A97E5A", 0.88)))
    for i, x in enumerate(range(-80, W, 260)):
        y = 870 if i % 2 else 930
        out.append(rect(x, y, 5, 60 if y == 870 else 70, fill=shade("#A97E5A", 0.88)))
    out.append(rect(0, 834, W, 10, fill=shade(wood, 0.8)))
    # soft light from the upper left
    out.append('<rect width="%d" height="%d" fill="url(#light)"/>' % (W, H))
    defs = ('<radialGradient id="light" cx="0.3" cy="0.1" r="0.9">'
            '<stop offset="0" stop-color="#FFE9C8" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#2A1410" stop-opacity="0.25"/></radialGradient>')
    return W, H, "".join(out), defs


def judge_bench():
    W, H = 1000, 340
    wood = COURT_WOOD
    out = [
        rect(20, 40, W - 40, H - 50, 18, fill=wood, stroke=OUTLINE, sw=6),
        rect(0, 10, W, 56, 20, fill=shade(wood, 1.18), stroke=OUTLINE, sw=6),
        rect(16, 18, W - 32, 14, 7, fill="#FFFDF6", opacity=0.25),
    ]
    for x in (70, 390, 710):
        out.append(rect(x, 100, 220, 190, 20, fill=shade(wood), stroke=OUTLINE, sw=4))
        out.append(rect(x + 16, 116, 188, 158, 14, fill="none", stroke=shade(wood, 1.2), sw=4))
    out.append(circle(W / 2.0, 195, 56, fill=GOLD, stroke=OUTLINE, sw=5))
    out.append(ellipse(W / 2.0, 195, 18, 28, fill="#FFFDF6", stroke=OUTLINE, sw=4))
    return W, H, "".join(out)


def judge(gavel_in_hand=False):
    """The rice-cooker judge: a round cooker with a lid, a stern little face, a judge's collar."""
    W, H = 420, 440
    cx = W / 2.0
    body, body_sh = "#F3EEE6", shade("#F3EEE6")
    lid = "#E7E1D7"
    out = [
        ellipse(cx, 420, 170, 18, fill=OUTLINE, opacity=0.25),
        # arms
        rect(18, 250, 70, 34, 17, fill=body_sh, stroke=OUTLINE, sw=6, transform="rotate(-20 53 267)"),
        rect(W - 88, 250, 70, 34, 17, fill=body_sh, stroke=OUTLINE, sw=6,
             transform="rotate(20 %s 267)" % fmt(W - 53)),
        # body
        path("M70 170 C70 120 350 120 350 170 L360 360 C360 420 60 420 60 360 Z", fill=body,
             stroke=OUTLINE, sw=6),
        path("M290 160 C330 170 345 200 350 260 L355 360 C350 395 320 405 280 410 C320 370 "
             "320 240 290 160 Z", fill=body_sh),
        # robe collar: black robe bib with white jabot
        path("M120 300 L210 270 L300 300 L300 410 C250 420 170 420 120 410 Z", fill="#2C2430",
             stroke=OUTLINE, sw=5),
        path("M185 280 L210 330 L235 280 Z", fill="#FFFDF6", stroke=OUTLINE, sw=4),
        path("M195 320 L210 370 L225 320 Z", fill="#FFFDF6", stroke=OUTLINE, sw=4),
        # lid
        path("M58 170 C58 70 362 70 362 170 C362 190 58 190 58 170 Z", fill=lid, stroke=OUTLINE,
             sw=6),
        path("M80 130 C110 95 170 84 210 84", stroke="#FFFDF6", sw=10, opacity=0.8),
        rect(160, 52, 100, 36, 18, fill="#9AA3AD", stroke=OUTLINE, sw=6),
        rect(172, 58, 50, 10, 5, fill="#FFFDF6", opacity=0.6),
        # steam vent with a puff
        circle(292, 118, 12, fill="#9AA3AD", stroke=OUTLINE, sw=4),
        path("M292 96 c-16 -18 14 -30 0 -52 c-12 -16 10 -26 4 -40", stroke="#FFFDF6", sw=12,
             opacity=0.9),
        # face
        path("M130 206 L176 218", stroke=OUTLINE, sw=10),
        path("M290 206 L244 218", stroke=OUTLINE, sw=10),
        ellipse(160, 240, 14, 18, fill=OUTLINE),
        ellipse(260, 240, 14, 18, fill=OUTLINE),
        circle(165, 234, 5, fill="#FFFFFF"),
        circle(265, 234, 5, fill="#FFFFFF"),
        path("M190 272 q20 -10 40 0", stroke=OUTLINE, sw=7),
        ellipse(128, 262, 14, 8, fill="#FF9E8A", opacity=0.7),
        ellipse(292, 262, 14, 8, fill="#FF9E8A", opacity=0.7),
        # control panel lamps on the front
        rect(150, 344, 120, 0.1, 0, fill="none"),
    ]
    return W, H, "".join(out)


def stomach(expr="angry"):
    """The plaintiff: a pink stomach in a navy tie with a briefcase."""
    W, H = 440, 500
    pink, pink_sh = STOMACH, shade(STOMACH)
    out = [ellipse(220, 482, 150, 16, fill=OUTLINE, opacity=0.25)]
    # legs
    for x in (170, 260):
        out.append(rect(x - 14, 380, 28, 80, 14, fill=pink_sh, stroke=OUTLINE, sw=6))
        out.append(ellipse(x + 6, 462, 30, 16, fill=TIE, stroke=OUTLINE, sw=5))
    # the stomach: a bean with the oesophagus at the top right
    body = ("M300 40 C300 20 340 20 340 40 L340 110 C420 150 420 300 350 360 C290 410 150 420 "
            "100 370 C40 310 60 220 120 190 C170 165 230 200 270 150 C290 125 300 100 300 80 Z")
    out += [
        path(body, fill=pink, stroke=OUTLINE, sw=6),
        path("M360 170 C400 230 390 320 340 360 C300 392 220 405 160 395 C260 380 350 320 360 "
             "170 Z", fill=pink_sh),
        path("M120 220 C150 200 190 215 220 205", stroke="#FFFFFF", sw=10, opacity=0.6),
        # shirt collar and tie
        path("M210 214 L250 238 L290 214 L290 250 L210 250 Z", fill="#FFFDF6", stroke=OUTLINE,
             sw=5),
        path("M238 240 L262 240 L268 256 L250 266 L232 256 Z", fill=TIE, stroke=OUTLINE, sw=5),
        path("M236 262 L264 262 L278 350 L250 378 L222 350 Z", fill=TIE, stroke=OUTLINE, sw=5),
        path("M244 272 L256 272 L262 320", stroke="#3A4F82", sw=5),
    ]
    # face
    if expr == "angry":
        out += [path("M150 250 L196 266", stroke=OUTLINE, sw=10),
                path("M344 250 L300 266", stroke=OUTLINE, sw=10),
                ellipse(176, 290, 13, 17, fill=OUTLINE), ellipse(318, 290, 13, 17, fill=OUTLINE),
                circle(180, 284, 5, fill="#FFFFFF"), circle(322, 284, 5, fill="#FFFFFF"),
                path("M220 336 q30 -22 58 0", stroke=OUTLINE, sw=8)]
    elif expr == "shocked":
        out += [path("M150 248 q22 -18 46 -4", stroke=OUTLINE, sw=9),
                path("M344 248 q-22 -18 -46 -4", stroke=OUTLINE, sw=9),
                circle(176, 290, 20, fill="#FFFFFF", stroke=OUTLINE, sw=5),
                circle(318, 290, 20, fill="#FFFFFF", stroke=OUTLINE, sw=5),
                circle(176, 292, 7, fill=OUTLINE), circle(318, 292, 7, fill=OUTLINE),
                ellipse(250, 342, 20, 26, fill="#8E2B2B", stroke=OUTLINE, sw=6),
                path("M380 200 c-12 20 -12 34 0 38 c12 -4 12 -18 0 -38 Z", fill="#9DD3F5",
                     stroke=OUTLINE, sw=4)]
    else:  # smug
        out += [path("M150 262 L196 258", stroke=OUTLINE, sw=9),
                path("M344 262 L300 258", stroke=OUTLINE, sw=9),
                path("M160 292 q16 -10 32 0", stroke=OUTLINE, sw=8),
                path("M302 292 q16 -10 32 0", stroke=OUTLINE, sw=8),
                path("M214 328 q36 30 72 -4", stroke=OUTLINE, sw=8)]
    out += [ellipse(146, 318, 18, 10, fill="#FF6F86", opacity=0.7),
            ellipse(348, 318, 18, 10, fill="#FF6F86", opacity=0.7)]
    # arm holding the briefcase
    out += [
        path("M110 300 C70 320 60 350 70 380", stroke=OUTLINE, sw=30),
        path("M110 300 C70 320 60 350 70 380", stroke=pink_sh, sw=18),
        rect(14, 380, 130, 96, 14, fill="#7A4A2A", stroke=OUTLINE, sw=6),
        rect(14, 380, 130, 24, 10, fill=shade("#7A4A2A", 1.15), stroke=OUTLINE, sw=5),
        path("M54 380 L54 362 C54 352 104 352 104 362 L104 380", stroke=OUTLINE, sw=8),
        rect(70, 398, 18, 16, 4, fill=GOLD, stroke=OUTLINE, sw=4),
        circle(70, 378, 18, fill=pink, stroke=OUTLINE, sw=5),
    ]
    # the other arm, pointing (an accusation)
    out += [path("M360 280 C400 270 420 250 428 226", stroke=OUTLINE, sw=30),
            path("M360 280 C400 270 420 250 428 226", stroke=pink_sh, sw=18),
            circle(428, 222, 16, fill=pink, stroke=OUTLINE, sw=5)]
    return W, H, "".join(out)


def dock():
    """The dock's front rail: the diner stands behind it."""
    W, H = 640, 380
    wood = "#7C4A2E"
    out = [
        ellipse(W / 2.0, H - 14, 300, 14, fill=OUTLINE, opacity=0.25),
        rect(20, 120, W - 40, H - 140, 16, fill=wood, stroke=OUTLINE, sw=6),
        rect(0, 96, W, 44, 20, fill=shade(wood, 1.2), stroke=OUTLINE, sw=6),
        rect(14, 104, W - 28, 10, 5, fill="#FFFDF6", opacity=0.3),
    ]
    for x in range(60, W - 40, 90):
        out.append(rect(x, 150, 40, H - 190, 14, fill=shade(wood), stroke=OUTLINE, sw=4))
    out += [
        rect(W / 2.0 - 120, 170, 240, 84, 14, fill=GOLD, stroke=OUTLINE, sw=5),
        rect(W / 2.0 - 104, 184, 208, 56, 10, fill=shade(GOLD, 0.9)),
    ]
    # posts
    for x in (0, W - 44):
        out.append(rect(x, 40, 44, H - 60, 14, fill=shade(wood, 1.1), stroke=OUTLINE, sw=6))
        out.append(circle(x + 22, 40, 26, fill=GOLD, stroke=OUTLINE, sw=6))
    return W, H, "".join(out)


def diner_portrait():
    W = H = 260
    c = W / 2.0
    skin, hair, shirt = "#FFD9B8", "#2E2A2A", "#5B8DEF"
    out = [
        circle(c, c, 122, fill=PANEL, stroke=OUTLINE, sw=6),
        '<clipPath id="p"><circle cx="%s" cy="%s" r="116"/></clipPath>' % (fmt(c), fmt(c)),
        group([
            rect(40, 200, 180, 90, 50, fill=shirt, stroke=OUTLINE, sw=6),
            circle(c, 130, 74, fill=skin, stroke=OUTLINE, sw=6),
            path("M56 128 C50 60 100 40 130 44 C170 40 214 62 206 128 C190 100 170 92 150 96 "
                 "C130 86 100 92 90 110 C80 100 70 110 56 128 Z", fill=hair, stroke=OUTLINE, sw=6),
            ellipse(104, 140, 9, 12, fill=OUTLINE), ellipse(156, 140, 9, 12, fill=OUTLINE),
            circle(107, 136, 3.5, fill="#FFFFFF"), circle(159, 136, 3.5, fill="#FFFFFF"),
            path("M92 118 L116 124 M168 118 L144 124", stroke=OUTLINE, sw=6),
            ellipse(88, 166, 12, 7, fill="#FF9E8A"), ellipse(172, 166, 12, 7, fill="#FF9E8A"),
            path("M116 176 q14 -10 28 0", stroke=OUTLINE, sw=6),
            path("M196 100 c-10 16 -10 28 0 30 c10 -2 10 -14 0 -30 Z", fill="#9DD3F5",
                 stroke=OUTLINE, sw=4),
        ], clip_path="url(#p)"),
        circle(c, c, 122, fill="none", stroke=OUTLINE, sw=6),
    ]
    return W, H, "".join(out)


def portrait_of(svg_w, svg_h, svg_body, scale, dx, dy):
    W = H = 260
    c = W / 2.0
    return "".join([
        circle(c, c, 122, fill=PANEL, stroke=OUTLINE, sw=6),
        '<clipPath id="p"><circle cx="%s" cy="%s" r="116"/></clipPath>' % (fmt(c), fmt(c)),
        group(group(svg_body, transform="translate(%s %s) scale(%s)" % (fmt(dx), fmt(dy),
                                                                         fmt(scale))),
              clip_path="url(#p)"),
        circle(c, c, 122, fill="none", stroke=OUTLINE, sw=6),
    ])


# --- plea dialogue --------------------------------------------------------------------------------

def seal(d, glyph_svg=""):
    """A square vermilion seal with a worn edge; the character (engine label or outline) on top."""
    out = [rect(8, 12, d - 16, d - 16, 22, fill=OUTLINE, opacity=0.3)]
    out.append(rect(6, 6, d - 16, d - 16, 22, fill=SEAL_RED, stroke=OUTLINE, sw=6))
    out.append(rect(20, 20, d - 44, d - 44, 12, fill="none", stroke="#F6E2C8", sw=6))
    # worn specks along the inner frame
    for i, (x, y) in enumerate(((30, 60), (d - 40, 40), (50, d - 36), (d - 56, d - 50),
                                (d / 2.0, 22))):
        out.append(circle(x, y, 4 + i % 2, fill=SEAL_RED))
    out.append(glyph_svg)
    return "".join(out)


def plea_panel():
    """The charge's card: the header band with the seals, then one line of the charge. Short, so
    the plaintiff and the dock stay in view under it."""
    W, H = 1560, 310
    out = [
        rect(10, 40, W - 20, H - 46, 48, fill=OUTLINE, opacity=0.3),
        rect(6, 24, W - 12, H - 48, 48, fill=PANEL_EDGE, stroke=OUTLINE, sw=6),
        rect(24, 42, W - 48, H - 84, 34, fill=PANEL),
        # dark red header band that carries the two seals
        path("M24 76 C24 56 40 42 60 42 L%d 42 C%d 42 %d 56 %d 76 L%d 150 L24 150 Z" % (
            W - 60, W - 40, W - 24, W - 24, W - 24), fill=COURT_WALL),
        rect(24, 150, W - 48, 10, fill=GOLD),
        rect(48, 54, W - 96, 14, 7, fill="#FFFDF6", opacity=0.18),
        # gold corner studs
    ]
    for x in (60, W - 60):
        out.append(circle(x, 96, 14, fill=GOLD, stroke=OUTLINE, sw=4))
    # speech tail toward the plaintiff (left)
    out.append(path("M160 %d L90 %d L250 %d Z" % (H - 40, H + 0 - 6, H - 40), fill=PANEL_EDGE,
                    stroke=OUTLINE, sw=6))
    out.append(rect(140, H - 62, 140, 24, 0, fill=PANEL))
    # dialogue line area
    out.append(rect(70, 172, W - 140, 84, 26, fill=PANEL_EDGE, opacity=0.35))
    return W, H, "".join(out)


def plea_button(look):
    W, H = 980, 124
    defs, body, (cx, cy) = pill_button(W, H, "#FFE3AE", look, radius=36)
    mark = COURT_WALL if look != "disabled" else grey(COURT_WALL)
    art = [circle(70, cy, 30, fill=mark, stroke=OUTLINE, sw=5),
           group(gavel(0, 0, 0.36, -35), transform="translate(72 %s)" % fmt(cy - 2))]
    return W, H, body + "".join(art), defs


def plea_mask():
    """Shown over a taken answer: the face turns court red with a gold check seal."""
    W, H = 980, 124
    _, _, (cx, cy) = pill_button(W, H, "#FFE3AE", "pressed", radius=36)
    bh = H - 10 - 12
    out = [rect(5, cy - bh / 2.0, W - 10, bh, 36, fill=COURT_WALL, opacity=0.88, stroke=OUTLINE,
                sw=6)]
    out.append(circle(W - 76, cy, 40, fill=GOLD, stroke=OUTLINE, sw=5))
    out.append(path("M%s %s l14 16 l28 -30" % (fmt(W - 98), fmt(cy + 2)), stroke=OUTLINE,
                    sw=10))
    return W, H, "".join(out)


def result_panel():
    W, H = 1100, 360
    out = [
        rect(20, 40, W - 40, H - 50, 40, fill=OUTLINE, opacity=0.3),
        rect(14, 24, W - 28, H - 48, 40, fill=GOLD, stroke=OUTLINE, sw=6),
        rect(34, 44, W - 68, H - 88, 28, fill=COURT_WALL, stroke=OUTLINE, sw=5),
        rect(54, 64, W - 108, H - 128, 20, fill="none", stroke=shade(GOLD, 0.85), sw=4,
             stroke_dasharray="2 14", stroke_linecap="round"),
        rect(60, 56, W - 120, 16, 8, fill="#FFFDF6", opacity=0.15),
    ]
    for x in (34, W - 34):
        out.append(circle(x, H / 2.0 - 12, 30, fill=GOLD, stroke=OUTLINE, sw=5))
        out.append(circle(x, H / 2.0 - 12, 12, fill=shade(GOLD, 0.75)))
    return W, H, "".join(out)


def verdict(win):
    W = H = 240
    c = W / 2.0
    if win:
        out = [circle(c, c, 100, fill=OK, stroke=OUTLINE, sw=6),
               circle(c, c, 80, fill="none", stroke="#FFFDF6", sw=5, opacity=0.6),
               path("M%s %s l30 32 l56 -64" % (fmt(c - 46), fmt(c + 2)), stroke=OUTLINE, sw=30),
               path("M%s %s l30 32 l56 -64" % (fmt(c - 46), fmt(c + 2)), stroke="#FFFDF6", sw=16),
               sparkle(c + 90, c - 84, 20), sparkle(c - 92, c - 70, 14)]
    else:
        out = [circle(c, c, 100, fill=DANGER, stroke=OUTLINE, sw=6),
               circle(c, c, 80, fill="none", stroke="#FFFDF6", sw=5, opacity=0.6),
               path("M%s %s L%s %s M%s %s L%s %s" % (fmt(c - 44), fmt(c - 44), fmt(c + 44),
                                                     fmt(c + 44), fmt(c + 44), fmt(c - 44),
                                                     fmt(c - 44), fmt(c + 44)),
                    stroke=OUTLINE, sw=32),
               path("M%s %s L%s %s M%s %s L%s %s" % (fmt(c - 44), fmt(c - 44), fmt(c + 44),
                                                     fmt(c + 44), fmt(c + 44), fmt(c - 44),
                                                     fmt(c - 44), fmt(c + 44)),
                    stroke="#FFFDF6", sw=18)]
    return W, H, "".join(out)


def countdown_badge():
    W = H = 240
    c = W / 2.0
    out = [
        circle(c, c + 8, 104, fill=OUTLINE, opacity=0.3),
        circle(c, c, 104, fill=GOLD, stroke=OUTLINE, sw=6),
        circle(c, c, 86, fill=COURT_WALL, stroke=OUTLINE, sw=5),
        path(arc_path(c, c, 95, 200, 250), stroke="#FFFDF6", sw=6, opacity=0.6),
    ]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(circle(c + 95 * math.cos(a), c + 95 * math.sin(a), 4 if i % 3 else 6,
                          fill=shade(GOLD, 0.6)))
    return W, H + 0, "".join(out)


# --- quick-time games -----------------------------------------------------------------------------

def rail(length, vertical):
    T = 96
    L = length
    out = [
        rect(4, 10, L - 8, T - 14, (T - 14) / 2.0, fill=OUTLINE, opacity=0.3),
        rect(4, 4, L - 8, T - 16, (T - 16) / 2.0, fill=COURT_WOOD, stroke=OUTLINE, sw=6),
        rect(26, (T - 12) / 2.0 - 12, L - 52, 24, 12, fill="#3F2418"),
        rect(34, (T - 12) / 2.0 - 8, L - 68, 6, 3, fill="#FFFDF6", opacity=0.18),
    ]
    for k in range(1, 12):
        x = 26 + (L - 52) * k / 12.0
        out.append(circle(x, (T - 12) / 2.0, 3.5, fill=GOLD, opacity=0.8))
    for x in (4 + (T - 16) / 2.0, L - 4 - (T - 16) / 2.0):
        out.append(circle(x, (T - 12) / 2.0, 16, fill=GOLD, stroke=OUTLINE, sw=4))
    body = "".join(out)
    if vertical:
        return T, L, group(body, transform="translate(%d 0) rotate(90)" % T)
    return L, T, body


def knob(vertical):
    d = 180
    c = d / 2.0
    out = [
        circle(c, c + 8, 56, fill=OUTLINE, opacity=0.3),
        circle(c, c, 56, fill=ACCENT, stroke=OUTLINE, sw=6),
        circle(c, c, 38, fill=shade(ACCENT), stroke=OUTLINE, sw=4),
        ellipse(c - 20, c - 26, 14, 8, fill="#FFFDF6", opacity=0.6,
                transform="rotate(-30 %s %s)" % (fmt(c - 20), fmt(c - 26))),
    ]
    for k in (-12, 0, 12):
        if vertical:
            out.append(line(c - 16, c + k, c + 16, c + k, stroke=PANEL, sw=5))
        else:
            out.append(line(c + k, c - 16, c + k, c + 16, stroke=PANEL, sw=5))
    for ang in ((90, 270) if vertical else (0, 180)):
        x = c + 84 * math.cos(math.radians(ang))
        y = c + 84 * math.sin(math.radians(ang))
        out.append(arrow_head(x, y, ang, 30, fill=OUTLINE))
        out.append(arrow_head(x - 4 * math.cos(math.radians(ang)),
                              y - 4 * math.sin(math.radians(ang)), ang, 20, fill=PANEL))
    return d, d, "".join(out)


def prompt_point(lit=True):
    d = 170
    c = d / 2.0
    col = GOLD if lit else "#B9AFA3"
    out = [
        circle(c, c, 78, fill=col, opacity=0.25),
        circle(c, c, 62, fill="none", stroke=OUTLINE, sw=14),
        circle(c, c, 62, fill="none", stroke=col, sw=8),
        circle(c, c, 36, fill="none", stroke=col, sw=6, stroke_dasharray="10 9"),
        circle(c, c, 16, fill=col, stroke=OUTLINE, sw=4),
    ]
    for i in range(4):
        a = math.radians(45 + i * 90)
        out.append(sparkle(c + 74 * math.cos(a), c + 74 * math.sin(a), 10))
    return d, d, "".join(out)


def press_button(lang, down):
    d = 420
    c = d / 2.0
    base = CN_LACQUER if lang == "cn" else JP_VERMILION
    ring = GOLD if lang == "cn" else "#F4F7FB"
    plinth = "#4A3A48" if lang == "cn" else "#2F4A7A"
    top = 150 if not down else 176
    out = [
        ellipse(c, 330, 190, 70, fill=OUTLINE, opacity=0.3),
        ellipse(c, 300, 184, 76, fill=shade(plinth), stroke=OUTLINE, sw=6),
        rect(c - 184, 236, 368, 64, fill=shade(plinth)),
        ellipse(c, 236, 184, 76, fill=plinth, stroke=OUTLINE, sw=6),
        path("M%s 300 L%s 236 M%s 300 L%s 236" % (fmt(c - 184), fmt(c - 184), fmt(c + 184),
                                                   fmt(c + 184)), stroke=OUTLINE, sw=6),
        ellipse(c, 236, 150, 56, fill=shade(plinth, 0.7)),
    ]
    # the cap: a squat cylinder, shorter when pressed
    h = 236 - top
    out += [
        rect(c - 132, top, 264, h, fill=shade(base)),
        ellipse(c, 236, 132, 48, fill=shade(base), stroke=OUTLINE, sw=6),
        rect(c - 132, top, 264, h, fill=shade(base)),
        path("M%s %s L%s 236 M%s %s L%s 236" % (fmt(c - 132), fmt(top), fmt(c - 132),
                                                fmt(c + 132), fmt(top), fmt(c + 132)),
             stroke=OUTLINE, sw=6),
        ellipse(c, top, 132, 48, fill=base, stroke=OUTLINE, sw=6),
        ellipse(c, top, 104, 36, fill="none", stroke=ring, sw=6),
    ]
    if lang == "jp":
        for i in range(10):
            a = math.radians(i * 36)
            x, y = c + 118 * math.cos(a), top + 42 * math.sin(a)
            out.append(circle(x, y, 4, fill=ring))
    # the gesture on the face: a finger pressing down
    out.append(path("M%s %s l0 30" % (fmt(c), fmt(top - 26)), stroke=OUTLINE, sw=0.1))
    out.append(arrow_head(c, top + 14, 90, 40, fill=OUTLINE))
    out.append(arrow_head(c, top + 8, 90, 26, fill=PANEL))
    if not down:
        out.append(ellipse(c - 60, top - 16, 34, 10, fill="#FFFDF6", opacity=0.55))
    else:
        for ang in (200, 240, 300, 340):
            a = math.radians(ang)
            out.append(line(c + 170 * math.cos(a), top + 60 * math.sin(a) - 10,
                            c + 200 * math.cos(a), top + 74 * math.sin(a) - 10,
                            stroke=GOLD, sw=8))
    return d, d, "".join(out)


def dial():
    """The turning dial (rotates with the pointer): a big kitchen-timer knob with a grip."""
    d = 420
    c = d / 2.0
    out = [
        circle(c, c + 10, 190, fill=OUTLINE, opacity=0.3),
        circle(c, c, 190, fill="#F3EEE6", stroke=OUTLINE, sw=6),
    ]
    for i in range(24):
        a = math.radians(i * 15)
        r0, r1 = 166, 180 if i % 2 else 156
        out.append(line(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a),
                        c + r1 * math.sin(a), stroke=GREY_T, sw=5))
    out += [
        circle(c, c, 140, fill=ACCENT, stroke=OUTLINE, sw=6),
        path(sector_d(c, c, 140, 90, 270), fill=shade(ACCENT)),
        circle(c, c, 140, fill="none", stroke=OUTLINE, sw=6),
        # grip bar across the knob, pointing right at rotation 0 (the pointer's angle)
        rect(c - 130, c - 30, 260, 60, 30, fill=PANEL, stroke=OUTLINE, sw=6),
        rect(c - 118, c - 22, 236, 14, 7, fill="#FFFDF6", opacity=0.7),
        circle(c + 96, c, 14, fill=DANGER, stroke=OUTLINE, sw=4),
        circle(c, c, 22, fill=GOLD, stroke=OUTLINE, sw=5),
        ellipse(c - 60, c - 96, 30, 12, fill="#FFFDF6", opacity=0.5,
                transform="rotate(-35 %s %s)" % (fmt(c - 60), fmt(c - 96))),
    ]
    return d, d, "".join(out)


GREY_T = "#B9AFA3"


def sector_d(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    return "M%s %s A%s %s 0 0 1 %s %s Z" % (fmt(x0), fmt(y0), fmt(r), fmt(r), fmt(x1), fmt(y1))


def circle_hint(d=560):
    """Clockwise arrows around the dial: the gesture of the turning game."""
    c = d / 2.0
    r = d / 2.0 - 34
    out = []
    for a0 in (-80, 40, 160):
        a1 = a0 + 95
        out.append(path(arc_path(c, c, r, a0, a1), stroke=OUTLINE, sw=30))
        ex, ey = c + r * math.cos(math.radians(a1)), c + r * math.sin(math.radians(a1))
        out.append(arrow_head(ex + 24 * math.cos(math.radians(a1 + 90)),
                              ey + 24 * math.sin(math.radians(a1 + 90)), a1 + 95, 54,
                              fill=OUTLINE))
    for a0 in (-80, 40, 160):
        a1 = a0 + 95
        out.append(path(arc_path(c, c, r, a0, a1), stroke=PANEL, sw=16))
        ex, ey = c + r * math.cos(math.radians(a1)), c + r * math.sin(math.radians(a1))
        out.append(arrow_head(ex + 18 * math.cos(math.radians(a1 + 90)),
                              ey + 18 * math.sin(math.radians(a1 + 90)), a1 + 95, 38,
                              fill=PANEL))
    return d, d, "".join(out)


def progress_ring(d, fill, thick):
    c = d / 2.0
    r = d / 2.0 - thick / 2.0 - 6
    if fill:
        return d, d, "".join([
            circle(c, c, r, fill="none", stroke=OUTLINE, sw=thick + 10),
            circle(c, c, r, fill="none", stroke=OK, sw=thick),
            circle(c, c, r + thick * 0.22, fill="none", stroke="#8FE3A8", sw=thick * 0.22),
            circle(c, c, r - thick * 0.28, fill="none", stroke=shade(OK), sw=thick * 0.16),
        ])
    return d, d, "".join([
        circle(c, c, r, fill="none", stroke=OUTLINE, sw=thick + 10, opacity=0.85),
        circle(c, c, r, fill="none", stroke="#5A3A30", sw=thick),
        circle(c, c, r, fill="none", stroke="#7A5646", sw=thick * 0.3,
               stroke_dasharray="4 18", stroke_linecap="round"),
    ])


def cursor_track():
    W, H = 1200, 120
    defs = ('<linearGradient id="t" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#5A3A30"/><stop offset="0.5" stop-color="#7A4A36"/>'
            '<stop offset="1" stop-color="#5A3A30"/></linearGradient>')
    out = [
        rect(4, 12, W - 8, H - 16, 40, fill=OUTLINE, opacity=0.3),
        rect(4, 4, W - 8, H - 16, 40, fill=COURT_WOOD, stroke=OUTLINE, sw=6),
        rect(28, 24, W - 56, H - 56, 24, fill="url(#t)", stroke=OUTLINE, sw=4),
        rect(40, 30, W - 80, 8, 4, fill="#FFFDF6", opacity=0.15),
    ]
    for k in range(0, 21):
        x = 28 + (W - 56) * k / 20.0
        out.append(line(x, H - 36, x, H - 26 - (10 if k % 5 == 0 else 4), stroke=GOLD, sw=4))
    return W, H, "".join(out), defs


def hit_area():
    W, H = 210, 130
    return W, H, "".join([
        rect(4, 4, W - 8, H - 8, 18, fill=OK, opacity=0.55),
        rect(4, 4, W - 8, H - 8, 18, fill="none", stroke="#CFF5D9", sw=6),
        rect(4, 4, W - 8, H - 8, 18, fill="none", stroke=OUTLINE, sw=3, opacity=0.6),
        line(W / 2.0, 14, W / 2.0, H - 14, stroke="#FFFDF6", sw=5, stroke_dasharray="8 10"),
        poly([(W / 2.0 - 16, 4), (W / 2.0 + 16, 4), (W / 2.0, 22)], fill="#FFFDF6"),
        poly([(W / 2.0 - 16, H - 4), (W / 2.0 + 16, H - 4), (W / 2.0, H - 22)], fill="#FFFDF6"),
    ])


def cursor():
    """The moving cursor: a chopstick-like needle with a head, pivot at its centre."""
    W, H = 80, 200
    c = W / 2.0
    return W, H, "".join([
        poly([(c - 26, 6), (c + 26, 6), (c, 50)], fill=DANGER, stroke=OUTLINE, sw=6),
        rect(c - 9, 40, 18, 120, 9, fill=PANEL, stroke=OUTLINE, sw=5),
        rect(c - 4, 48, 5, 100, 2.5, fill="#FFFDF6"),
        poly([(c - 26, H - 6), (c + 26, H - 6), (c, H - 50)], fill=DANGER, stroke=OUTLINE, sw=6),
    ])


def qte_board():
    """The card behind every quick-time game, with a pill for the time (the name plate is its own
    picture, so a game whose pieces cross the top edge's middle can stand it aside)."""
    W, H = 1440, 900
    out = [
        rect(10, 24, W - 20, H - 30, 48, fill=OUTLINE, opacity=0.3),
        rect(6, 8, W - 12, H - 20, 48, fill="#3A2420", stroke=OUTLINE, sw=6, opacity=0.82),
        rect(22, 24, W - 44, H - 52, 36, fill="none", stroke=GOLD, sw=4, opacity=0.6),
        # time pill at the top right
        rect(W - 300, 40, 240, 96, 48, fill=PANEL, stroke=OUTLINE, sw=6),
    ]
    # little hourglass in the time pill
    hx, hy = W - 252, 60
    out += [path("M%d %d L%d %d L%d %d L%d %d Z" % (hx - 16, hy, hx + 16, hy, hx - 16, hy + 56,
                                                     hx + 16, hy + 56),
                 fill="#BFE3F2", stroke=OUTLINE, sw=4),
            rect(hx - 22, hy - 6, 44, 10, 4, fill=COURT_WOOD, stroke=OUTLINE, sw=3),
            rect(hx - 22, hy + 52, 44, 10, 4, fill=COURT_WOOD, stroke=OUTLINE, sw=3)]
    return W, H, "".join(out)


def name_plate():
    """The game's name plate: court red with a gold rule, 600 wide, for the longest name at 56 px."""
    W, H = 606, 116
    out = [
        rect(3, 3, 600, 110, 30, fill=COURT_WALL, stroke=OUTLINE, sw=6),
        rect(23, 15, 560, 14, 7, fill="#FFFDF6", opacity=0.2),
        rect(3, 99, 600, 8, 4, fill=GOLD),
    ]
    return W, H, "".join(out)


def build(sprites, glyphs):
    R, C, D, Q, B = "Court/Room", "Court/Cast", "Court/Dialog", "Court/QTE", "Court/QTEBoard"
    W, H, svg, defs = courtroom()
    sprites.add(R, "courtroom", W, H, svg, defs=defs)
    sprites.add(R, "judge_bench", *judge_bench(), pivot=(0.5, 0))
    sprites.add(C, "judge", *judge(), pivot=(0.5, 0.05))
    w, h, svg = gavel_sprite()
    sprites.add(C, "gavel", w, h, svg, pivot=(0.88, 0.5))
    sprites.add(C, "gavel_block", 170, 70, "".join([
        ellipse(85, 52, 78, 14, fill=OUTLINE, opacity=0.25),
        rect(10, 14, 150, 40, 14, fill="#8A5530", stroke=OUTLINE, sw=5),
        rect(20, 20, 130, 8, 4, fill="#FFFDF6", opacity=0.3)]), pivot=(0.5, 0.1))
    for expr in ("angry", "shocked", "smug"):
        w, h, svg = stomach(expr)
        sprites.add(C, "plaintiff" if expr == "angry" else "plaintiff_" + expr, w, h, svg,
                    pivot=(0.5, 0.03))
    sprites.add(R, "dock", *dock(), pivot=(0.5, 0))

    # Plea dialogue (screen-space canvas).
    sprites.add(D, "plea_panel", *plea_panel())
    sprites.add(D, "seal", 180, 180, seal(180))
    for lang, chars in (("cn", "开庭"), ("jp", "開廷")):
        g = glyphs[lang]
        for ch, key in zip(chars, ("kai", "ting")):
            glyph = (g.char(ch, 84, 84, 118, fill="none", stroke=OUTLINE, stroke_width=10,
                            stroke_linejoin="round") +
                     g.char(ch, 84, 84, 118, fill="#FFF4DC"))
            sprites.add(D, "seal_%s_%s" % (key, lang), 180, 180, seal(180, glyph))
    for look in LOOKS:
        w, h, svg, defs = plea_button(look)
        sprites.add(D, "plea_button_" + look, w, h, svg, defs=defs)
    sprites.add(D, "plea_mask", *plea_mask())
    w, h, svg = stomach("shocked")
    sprites.add(D, "portrait_plaintiff", 260, 260, portrait_of(w, h, svg, 0.78, -65, -86))
    sprites.add(D, "portrait_diner", *diner_portrait())
    sprites.add(D, "result_panel", *result_panel())
    sprites.add(D, "verdict_win", *verdict(True))
    sprites.add(D, "verdict_lose", *verdict(False))
    sprites.add(D, "countdown_badge", *countdown_badge())

    # Quick-time games (world sprites, 100 px per unit).
    sprites.add(B, "qte_board", *qte_board())
    sprites.add(B, "name_plate", *name_plate())
    sprites.add(Q, "rail_h", *rail(900, False))
    sprites.add(Q, "rail_v", *rail(880, True))  # inside the board, end studs at the range's ends
    sprites.add(Q, "knob_h", *knob(False))
    sprites.add(Q, "knob_v", *knob(True))
    sprites.add(Q, "prompt_point", *prompt_point(True))
    for lang in ("cn", "jp"):
        sprites.add(Q, "press_up_" + lang, *press_button(lang, False))
        sprites.add(Q, "press_down_" + lang, *press_button(lang, True))
    sprites.add(Q, "dial", *dial())
    sprites.add(Q, "dial_hint", *circle_hint())
    for size, thick, tag in ((600, 44, ""), (220, 26, "_small")):
        atlas = B if size > 300 else Q
        sprites.add(atlas, "ring_bg" + tag, *progress_ring(size, False, thick))
        sprites.add(atlas, "ring_fill" + tag, *progress_ring(size, True, thick))
    w, h, svg, defs = cursor_track()
    sprites.add(Q, "cursor_track", w, h, svg, defs=defs)
    sprites.add(Q, "hit_area", *hit_area())
    sprites.add(Q, "cursor", *cursor())
    # Gesture hints: a hand with the move it asks for.
    sprites.add(Q, "hint_drag_h", 420, 300, double_arrow(60, 70, 360, 70) +
                hand(210, 110, 0.9, 0))
    sprites.add(Q, "hint_drag_v", 300, 420, double_arrow(70, 60, 70, 360) +
                hand(190, 150, 0.9, -20))
    taps = "".join(path(arc_path(150, 80, r, 200, 340), stroke=PANEL, sw=8, opacity=o)
                   for r, o in ((40, 1.0), (62, 0.7)))
    sprites.add(Q, "hint_tap", 300, 320, taps + hand(150, 90, 1.0, 0))
    sprites.add(Q, "hint_circle", 320, 320, group(circle_hint(320)[2]) + hand(190, 150, 0.8, 20))


def gavel_sprite():
    W, H = 230, 130
    return W, H, group(gavel(0, 0, 1.7, 0), transform="translate(%s %s)" % (fmt(90),
                                                                             fmt(H / 2.0)))

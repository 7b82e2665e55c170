"""UI/Menu (title, start button, level cards, settings pieces, triple-action), UI/MenuBackground,
UI/Teach (the how-to-play pages per language), UI/Load (loading pictures) and UI/LoadSpinner."""

import math

from svgkit import (ACCENT, COBALT, COURT_WALL, DANGER, GOLD, OK, OUTLINE, PANEL, PANEL_EDGE,
                    RICE, RICE_SHADOW, SKY, STOMACH, TIE, arc_path, arrow_head, circle, ellipse,
                    fmt, grey, group, line, path, poly, rect, shade, star_points, tint)
from ui_parts import LOOKS, chopsticks, panel, pill_button, rice_bowl, sparkle, star
from ui_game import alarm_clock, dish_face, gavel, gauge
from court_art import hand, seal

TITLES = {"cn": "干饭法庭", "jp": "ごはん裁判"}
LEVELS = ("简单", "常规", "猎奇", "疯狂", "炼狱", "登仙")
LEVEL_COLOURS = ("#7CCB6B", "#F2B84B", "#B98AD9", "#FF8A3D", "#E5484D", "#7FB6E8")


def grain(cx, cy, s, rot, fill=RICE, sw=4):
    return ellipse(cx, cy, 16 * s, 10 * s, fill=fill, stroke=OUTLINE, sw=sw,
                   transform="rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy)))


def title(glyphs, lang):
    W, H = 1240, 440
    text = TITLES[lang]
    g = glyphs[lang]
    n = len(text)
    size = 230 if n <= 4 else 200
    step = size * 1.0
    x0 = W / 2.0 - step * (n - 1) / 2.0
    out = []
    # a bowl and a gavel behind the letters
    out.append(group(rice_bowl(0, 0, 3.2), transform="translate(%s 330)" % fmt(W / 2.0)))
    out.append(group(gavel(0, 0, 1.8, -30), transform="translate(%s 120)" % fmt(W - 150)))
    layers = []
    for i, ch in enumerate(text):
        cx = x0 + i * step
        cy = 215 + (-14 if i % 2 else 10)
        rot = (-5, 4, -3, 5, -4)[i % 5]
        tr = "rotate(%d %s %s)" % (rot, fmt(cx), fmt(cy))
        layers.append((cx, cy, tr, ch))
    for cx, cy, tr, ch in layers:  # thick dark outline and drop
        out.append(group(g.char(ch, cx, cy + 14, size, fill=OUTLINE, stroke=OUTLINE,
                                stroke_width=34, stroke_linejoin="round"), transform=tr))
    for cx, cy, tr, ch in layers:  # cream rim
        out.append(group(g.char(ch, cx, cy, size, fill=PANEL, stroke=PANEL, stroke_width=18,
                                stroke_linejoin="round"), transform=tr))
    for i, (cx, cy, tr, ch) in enumerate(layers):
        colour = (ACCENT, "#F2B84B", ACCENT, DANGER, "#F2B84B")[i % 5] if lang == "cn" else \
            (ACCENT, "#F2B84B", DANGER, ACCENT, "#F2B84B")[i % 5]
        out.append(group(g.char(ch, cx, cy, size, fill=colour, stroke=OUTLINE, stroke_width=5,
                                stroke_linejoin="round"), transform=tr))
    out += [sparkle(110, 90, 30), sparkle(W - 90, 300, 24), sparkle(180, 360, 18)]
    return W, H, "".join(out)


# The title's width on the loading screen (its box there is 800 x 284 canvas px).
LOAD_TITLE_WIDTH = 800
LOAD_SMALL_WIDTH = 1280  # the loading screen's background for the window a launch opens


def scaled(picture, width):
    """A (w, h, body) picture drawn at `width` px wide, its height in proportion."""
    w, h, body = picture
    scale = width / float(w)
    return width, int(round(h * scale)), group(body, transform="scale(%.6f)" % scale)


def start_button(look):
    W, H = 560, 190
    defs, body, (cx, cy) = pill_button(W, H, OK, look)
    bowl = group(rice_bowl(0, 0, 0.9), transform="translate(92 %s)" % fmt(cy + 4))
    if look == "disabled":
        bowl = ""
    return W, H, body + bowl, defs


def level_card(i):
    W, H = 320, 420
    colour = LEVEL_COLOURS[i]
    out = [
        rect(8, 20, W - 16, H - 24, 36, fill=OUTLINE, opacity=0.25),
        rect(6, 6, W - 12, H - 22, 36, fill=colour, stroke=OUTLINE, sw=6),
        rect(22, 22, W - 44, 262, 24, fill=PANEL, stroke=OUTLINE, sw=5),
        rect(22, 298, W - 44, 86, 22, fill=shade(colour), stroke=OUTLINE, sw=5),
        rect(34, 306, W - 68, 14, 7, fill="#FFFDF6", opacity=0.3),
    ]
    cx = W / 2.0
    # the picture of the level
    if i == 0:    # easy: a calm bowl
        out.append(rice_bowl(cx, 170, 1.6, face="happy"))
    elif i == 1:  # normal: a bowl with a fried egg on top
        out.append(rice_bowl(cx, 180, 1.6))
        out.append(ellipse(cx, 130, 52, 26, fill="#FFFDF6", stroke=OUTLINE, sw=5))
        out.append(circle(cx + 6, 126, 16, fill="#FFB020", stroke=OUTLINE, sw=4))
    elif i == 2:  # odd: natto strings
        out.append(rice_bowl(cx, 180, 1.6))
        for k in range(5):
            out.append(ellipse(cx - 40 + k * 20, 132 + (k % 2) * 6, 12, 9, fill="#B07A3A",
                               stroke=OUTLINE, sw=3))
        for k in range(3):
            out.append(path("M%s 128 C%s 70 %s 60 %s 40" % (fmt(cx - 30 + k * 30),
                                                            fmt(cx - 50 + k * 30),
                                                            fmt(cx + k * 20), fmt(cx + 20 + k * 10)),
                            stroke="#E9E1CF", sw=3))
    elif i == 3:  # crazy: a tall heap
        out.append(path("M%s 180 C%s 40 %s 40 %s 180 Z" % (fmt(cx - 80), fmt(cx - 40),
                                                          fmt(cx + 40), fmt(cx + 80)),
                        fill=RICE, stroke=OUTLINE, sw=5))
        out.append(rice_bowl(cx, 180, 1.6, full=False))
        out.append(sparkle(cx + 90, 70, 18))
        out.append(sparkle(cx - 92, 100, 14))
    elif i == 4:  # purgatory: chili and flames
        for k, (dx, h) in enumerate(((-70, 90), (0, 130), (70, 90))):
            out.append(path("M%s 200 C%s %s %s %s %s %s C%s %s %s %s %s 200 Z" % (
                fmt(cx + dx - 40), fmt(cx + dx - 50), fmt(200 - h * 0.6), fmt(cx + dx - 10),
                fmt(200 - h * 0.8), fmt(cx + dx), fmt(200 - h), fmt(cx + dx + 10),
                fmt(200 - h * 0.8), fmt(cx + dx + 50), fmt(200 - h * 0.6), fmt(cx + dx + 40)),
                fill="#FF8A3D", stroke=OUTLINE, sw=5))
            out.append(path("M%s 200 C%s %s %s %s %s 200 Z" % (
                fmt(cx + dx - 20), fmt(cx + dx - 20), fmt(200 - h * 0.5), fmt(cx + dx + 20),
                fmt(200 - h * 0.5), fmt(cx + dx + 20)), fill="#FFD24A"))
        out.append(rice_bowl(cx, 190, 1.6))
    else:         # ascension: a halo, wings and clouds
        out.append(ellipse(cx, 70, 60, 16, fill="none", stroke=OUTLINE, sw=14))
        out.append(ellipse(cx, 70, 60, 16, fill="none", stroke=GOLD, sw=7))
        for k in (-1, 1):
            out.append(path("M%s 150 C%s 90 %s 80 %s 100 C%s 110 %s 130 %s 150 Z" % (
                fmt(cx + k * 60), fmt(cx + k * 110), fmt(cx + k * 140), fmt(cx + k * 130),
                fmt(cx + k * 120), fmt(cx + k * 110), fmt(cx + k * 60)),
                fill="#FFFDF6", stroke=OUTLINE, sw=5))
        out.append(rice_bowl(cx, 175, 1.6, face="happy"))
        for k in (-1, 1):
            out.append(ellipse(cx + k * 90, 250, 50, 20, fill="#EAF3FB", stroke=OUTLINE, sw=4))
    # difficulty: one to six chili marks along the picture's bottom
    n = i + 1
    for k in range(n):
        x = cx - (n - 1) * 19 + k * 38
        out.append(path("M%s 252 c8 -4 18 4 14 16 c-4 12 -18 14 -24 4 c6 -2 10 -8 10 -20 Z" % fmt(
            x - 4), fill=DANGER, stroke=OUTLINE, sw=3))
        out.append(path("M%s 252 l6 -8" % fmt(x + 2), stroke=OK, sw=4))
    return W, H, "".join(out)


def level_lock():
    W, H = 320, 420
    cx = W / 2.0
    return W, H, "".join([
        rect(6, 6, W - 12, H - 22, 36, fill="#2E2430", opacity=0.62),
        path("M%s 200 L%s 160 C%s 100 %s 100 %s 160 L%s 200" % (
            fmt(cx - 44), fmt(cx - 44), fmt(cx - 44), fmt(cx + 44), fmt(cx + 44), fmt(cx + 44)),
            stroke=OUTLINE, sw=30),
        path("M%s 200 L%s 160 C%s 100 %s 100 %s 160 L%s 200" % (
            fmt(cx - 44), fmt(cx - 44), fmt(cx - 44), fmt(cx + 44), fmt(cx + 44), fmt(cx + 44)),
            stroke="#C9C0B4", sw=16),
        rect(cx - 70, 190, 140, 110, 22, fill=GOLD, stroke=OUTLINE, sw=6),
        rect(cx - 58, 200, 116, 16, 8, fill="#FFFDF6", opacity=0.45),
        circle(cx, 236, 14, fill=OUTLINE),
        rect(cx - 6, 240, 12, 32, 6, fill=OUTLINE),
    ])


def flag(lang):
    W, H = 220, 160
    out = [rect(10, 14, W - 20, H - 24, 18, fill=OUTLINE, opacity=0.25)]
    if lang == "cn":
        out.append(rect(6, 6, W - 20, H - 24, 18, fill="#DE2910", stroke=OUTLINE, sw=6))
        out.append(poly(star_points(48, 44, 24, 9.5), fill="#FFDE00"))
        for (x, y, a) in ((84, 20, 20), (98, 36, 45), (98, 60, 0), (84, 76, 20)):
            out.append(poly(star_points(x, y, 8, 3.2, 5, -90 + a), fill="#FFDE00"))
    else:
        out.append(rect(6, 6, W - 20, H - 24, 18, fill="#FAFAF7", stroke=OUTLINE, sw=6))
        out.append(circle(6 + (W - 20) / 2.0, 6 + (H - 24) / 2.0, 40, fill="#BC002D"))
    out.append(rect(16, 14, W - 40, 12, 6, fill="#FFFFFF", opacity=0.3))
    return W, H, "".join(out)


def lang_arrow(direction, look):
    W, H = 120, 140
    base = ACCENT if look != "disabled" else grey(ACCENT)
    dy = 8 if look == "pressed" else 0
    k = 1 if direction == "right" else -1
    cx = W / 2.0
    pts = [(cx - 34 * k, 20), (cx + 40 * k, 62), (cx - 34 * k, 104)]
    out = [poly([(x, y + 12) for x, y in pts], fill=shade(base, 0.62), stroke=OUTLINE, sw=8),
           poly([(x, y + dy) for x, y in pts], fill=base, stroke=OUTLINE, sw=8)]
    if look != "pressed" and look != "disabled":
        out.append(poly([(cx - 24 * k, 36), (cx - 2 * k, 50), (cx - 24 * k, 62)],
                        fill="#FFFDF6", opacity=0.5))
    return W, H, "".join(out)


def thumb(cx, cy, s, fill):
    return group([
        rect(-44, -6, 30, 62, 10, fill=shade(fill), stroke=OUTLINE, sw=6),
        path("M-10 -6 L6 -46 C10 -58 30 -56 28 -40 L22 -14 L44 -14 C58 -14 60 0 54 8 "
             "L44 48 C42 56 36 58 28 58 L-10 58 Z", fill=fill, stroke=OUTLINE, sw=6),
    ], transform="translate(%s %s) scale(%s)" % (fmt(cx), fmt(cy), fmt(s)))


def coin(cx, cy, r, fill=GOLD):
    return "".join([
        circle(cx, cy + 5, r, fill=shade(fill, 0.7), stroke=OUTLINE, sw=5),
        circle(cx, cy, r, fill=fill, stroke=OUTLINE, sw=5),
        circle(cx, cy, r * 0.68, fill="none", stroke=shade(fill), sw=5),
        rect(cx - r * 0.14, cy - r * 0.38, r * 0.28, r * 0.76, r * 0.1, fill=shade(fill)),
        ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.2, r * 0.1, fill="#FFFDF6", opacity=0.6,
                transform="rotate(-40 %s %s)" % (fmt(cx - r * 0.4), fmt(cy - r * 0.45))),
    ])


def sl_icon(kind, lit):
    d = 180
    c = d / 2.0
    fills = {"like": "#FF6F86", "coin": GOLD, "fav": "#F2B84B"}
    f = fills[kind] if lit else "#C9C0B4"
    out = [circle(c, c + 6, 80, fill=OUTLINE, opacity=0.2),
           circle(c, c, 80, fill=PANEL if lit else "#EDE8E0", stroke=OUTLINE, sw=6)]
    if kind == "like":
        out.append(thumb(c + 4, c - 4, 0.95, f))
    elif kind == "coin":
        out.append(coin(c, c - 2, 46, f))
    else:
        out.append(star(c, c + 2, 54, f))
    if lit:
        out += [sparkle(c + 62, c - 58, 14), sparkle(c - 64, c - 50, 10)]
    return d, d, "".join(out)


def sl_button(look):
    d = 320
    c = d / 2.0
    base = "#FF6F86" if look != "disabled" else grey("#FF6F86")
    dy = 10 if look == "pressed" else 0
    out = [circle(c, c + 16, 140, fill=shade(base, 0.62), stroke=OUTLINE, sw=6),
           circle(c, c + dy, 140, fill=base, stroke=OUTLINE, sw=6),
           circle(c, c + dy, 112, fill="none", stroke="#FFFDF6", sw=6, opacity=0.5,
                  stroke_dasharray="16 14")]
    # three small icons in a triangle: like, coin, favourite
    out.append(thumb(c, c - 50 + dy, 0.6, PANEL))
    out.append(coin(c - 52, c + 40 + dy, 30, PANEL_EDGE))
    out.append(star(c + 54, c + 40 + dy, 36, PANEL_EDGE, sw=5))
    if look == "normal":
        out.append(ellipse(c - 66, c - 76, 30, 14, fill="#FFFDF6", opacity=0.5,
                           transform="rotate(-40 %s %s)" % (fmt(c - 66), fmt(c - 76))))
    return d, d, "".join(out)


def menu_background():
    W, H = 1920, 1080
    wall = "#F7E3C4"
    out = [rect(0, 0, W, H, fill=wall)]
    # soft stripes
    for x in range(0, W, 120):
        out.append(rect(x, 0, 60, 700, fill="#F2D9B4", opacity=0.6))
    # hanging noren curtain with rice-grain dots at the top
    out.append(path("M0 0 L%d 0 L%d 150 L0 150 Z" % (W, W), fill="#C7524A"))
    for x in range(0, W, 240):
        out.append(path("M%d 150 L%d 230 C%d 240 %d 240 %d 230 L%d 150 Z" % (
            x + 4, x + 4, x + 4, x + 236, x + 236, x + 236), fill="#C7524A"))
        out.append(line(x + 2, 0, x + 2, 230, stroke=shade("#C7524A"), sw=4))
        out.append(ellipse(x + 120, 90, 26, 16, fill="#F7E3C4", opacity=0.85))
    # window with a view of the sky on the left
    out += [rect(150, 300, 420, 330, 30, fill="#A9D4EF"),
            rect(150, 300, 420, 330, 30, fill="none", stroke="#B98A5C", sw=18),
            line(360, 300, 360, 630, stroke="#B98A5C", sw=12),
            line(150, 465, 570, 465, stroke="#B98A5C", sw=12),
            ellipse(260, 400, 60, 22, fill="#FFFFFF", opacity=0.8),
            ellipse(470, 540, 70, 24, fill="#FFFFFF", opacity=0.8)]
    # shelf with jars and a rice cooker on the right
    out.append(rect(1160, 330, 640, 26, 10, fill="#B98A5C"))
    out.append(rect(1200, 240, 90, 90, 20, fill="#E9E1CF"))
    out.append(rect(1200, 230, 90, 24, 10, fill="#C7524A"))
    out.append(rect(1330, 260, 70, 70, 18, fill="#D9E8D0"))
    out.append(path("M1640 330 C1640 240 1780 240 1780 330 Z", fill="#F3EEE6"))
    out.append(rect(1690, 236, 40, 16, 8, fill="#B0B7BE"))
    # counter/table in front
    out.append(rect(0, 760, W, 320, fill="#C98B4F"))
    out.append(rect(0, 740, W, 40, fill="#A86E3A"))
    for y in (840, 930, 1020):
        out.append(path("M0 %d C480 %d 1440 %d %d %d" % (y, y - 14, y + 14, W, y), stroke="#B67B43",
                        sw=6))
    # a big steaming bowl on the table, chopsticks resting
    out.append(ellipse(1480, 900, 330, 44, fill="#8E5E33", opacity=0.5))
    out.append(group(rice_bowl(0, 0, 5.6), transform="translate(1480 700)"))
    out.append(chopsticks(1150, 610, 1000, 880, 3.0))
    for x in (1380, 1480, 1580):
        out.append(path("M%d 470 c-40 -40 40 -70 0 -110" % x, stroke="#FFFFFF", sw=20,
                        opacity=0.55))
    # floating grains
    for i, (x, y, r) in enumerate(((90, 820, 20), (260, 950, -30), (620, 880, 50), (820, 1000, 10),
                                   (700, 720, -60), (380, 700, 35))):
        out.append(grain(x, y, 1.6, r, sw=3))
    # soft vignette
    defs = ('<radialGradient id="v" cx="0.5" cy="0.45" r="0.75">'
            '<stop offset="0.6" stop-color="#3B2A20" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#3B2A20" stop-opacity="0.28"/></radialGradient>')
    out.append('<rect width="%d" height="%d" fill="url(#v)"/>' % (W, H))
    return W, H, "".join(out), defs


def keycap(cx, cy, w, h):
    return "".join([
        rect(cx - w / 2.0, cy - h / 2.0 + 10, w, h, 18, fill=shade("#E9E1CF", 0.7), stroke=OUTLINE,
             sw=5),
        rect(cx - w / 2.0, cy - h / 2.0, w, h, 18, fill="#F4F1EA", stroke=OUTLINE, sw=5),
        path("M%s %s l0 14 l%s 0 l0 -14" % (fmt(cx - w * 0.3), fmt(cy - 6), fmt(w * 0.6)),
             stroke=OUTLINE, sw=6),
    ])


def teach_page(lang):
    """How to play, in three pictures: tap to eat, side dish by key or button, full gauge means
    court. The page's single caption (the level-one teaching line) goes in the strip at the bottom."""
    W, H = 1300, 760
    out = [rect(0, 0, W, H, 40, fill=PANEL)]
    tiles = ((40, "#FFE3AE"), (460, "#FFD9C4"), (880, "#F6D5D5"))
    for x, col in tiles:
        out.append(rect(x, 40, 380, 480, 30, fill=col, stroke=OUTLINE, sw=5))
    for x in (420, 840):
        out.append(arrow_head(x + 36, 280, 0, 34, fill=ACCENT))
    # 1: tap -> a bite
    out.append(rice_bowl(230, 380, 2.4))
    out.append(chopsticks(340, 140, 250, 300, 1.4))
    out.append(hand(150, 130, 0.9, -15))
    out.append(path(arc_path(140, 120, 44, 200, 340), stroke=ACCENT, sw=8))
    out.append(path(arc_path(140, 120, 66, 210, 330), stroke=ACCENT, sw=6, opacity=0.6))
    # 2: the side dish, by the key or the dish button of this language
    w, h, face = dish_face(lang, False, False)
    out.append(group(face, transform="translate(%s 110) scale(0.9)" % fmt(650 - 108)))
    out.append(keycap(650, 430, 260, 90))
    out.append(circle(650, 356, 18, fill=ACCENT, stroke=OUTLINE, sw=4))
    out.append(rect(639, 353, 22, 6, 3, fill=PANEL))
    # 3: full gauge -> court
    (fw, fh, fsvg), (lw, lh, lsvg, defs) = gauge(420, 96, True)
    out.append(group(fsvg, transform="translate(930 80)"))
    out.append(group(lsvg, transform="translate(%s %s)" % (fmt(930 + (96 - lw) / 2.0 - 3),
                                                           fmt(80 + (420 - lh) / 2.0 - 3))))
    out.append(group(gavel(0, 0, 1.6, -35), transform="translate(1150 220)"))
    out.append(group(seal(150), transform="translate(1080 330)"))
    out.append(poly(star_points(1090, 140, 36, 16, 8), fill=GOLD, stroke=OUTLINE, sw=4))
    # caption strip for the engine's text
    out.append(rect(40, 550, W - 80, 170, 30, fill=PANEL_EDGE, opacity=0.45))
    # language-flavoured corner pattern
    if lang == "cn":
        for x, y in ((20, 20), (W - 20, 20), (20, H - 20), (W - 20, H - 20)):
            out.append(rect(x - 12, y - 12, 24, 24, 4, fill=DANGER,
                            transform="rotate(45 %s %s)" % (fmt(x), fmt(y))))
    else:
        for x, y in ((26, 26), (W - 26, 26), (26, H - 26), (W - 26, H - 26)):
            out.append(circle(x, y, 14, fill="none", stroke="#3D5A98", sw=5))
            out.append(circle(x, y, 6, fill="#3D5A98"))
    return W, H, "".join(out), defs


def spinner():
    d = 180
    c = d / 2.0
    out = []
    for i in range(10):
        a = i * 36.0
        x, y = c + 62 * math.cos(math.radians(a - 90)), c + 62 * math.sin(math.radians(a - 90))
        op = 0.25 + 0.75 * (i / 9.0)
        out.append(group(grain(x, y, 1.3, a, fill=RICE, sw=4), opacity=fmt(op)))
    return d, d, "".join(out)


def load_background():
    W, H = 1920, 1080
    out = [rect(0, 0, W, H, fill="#FFE9C9")]
    for row in range(0, 10):
        for col in range(0, 17):
            x = col * 120 + (60 if row % 2 else 0)
            y = row * 120 + 30
            if (row * 7 + col * 3) % 5 == 0:
                out.append(group(rice_bowl(0, 0, 0.6), transform="translate(%d %d)" % (x, y),
                                 opacity="0.18"))
            else:
                out.append(ellipse(x, y, 12, 7, fill="#F2CFA0",
                                   transform="rotate(%d %d %d)" % ((row * 40 + col * 25) % 180, x,
                                                                   y)))
    defs = ('<radialGradient id="v" cx="0.5" cy="0.5" r="0.7">'
            '<stop offset="0.5" stop-color="#FFF4DC" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#FFF4DC" stop-opacity="0"/></radialGradient>')
    out.append('<rect width="%d" height="%d" fill="url(#v)"/>' % (W, H))
    return W, H, "".join(out), defs


def load_emblem():
    """The loading screen's emblem: a steaming bowl with a gavel laid across it."""
    W, H = 760, 620
    cx = W / 2.0
    out = [circle(cx, 330, 270, fill=ACCENT, stroke=OUTLINE, sw=8),
           circle(cx, 330, 236, fill=PANEL, stroke=OUTLINE, sw=6),
           circle(cx, 330, 218, fill="none", stroke=PANEL_EDGE, sw=6, stroke_dasharray="18 14")]
    for x in (cx - 70, cx, cx + 70):
        out.append(path("M%s 250 c-30 -40 30 -70 0 -120" % fmt(x), stroke=RICE_SHADOW, sw=16))
    out.append(group(rice_bowl(0, 0, 3.6), transform="translate(%s 330)" % fmt(cx)))
    out.append(group(gavel(0, 0, 2.2, 20), transform="translate(%s 200)" % fmt(cx + 150)))
    out += [sparkle(cx - 230, 110, 30), sparkle(cx + 250, 520, 24)]
    return W, H, "".join(out)


def build(sprites, glyphs):
    M = "UI/Menu"
    for lang in ("cn", "jp"):
        sprites.add(M, "title_" + lang, *title(glyphs, lang))
    for look in LOOKS:
        w, h, svg, defs = start_button(look)
        sprites.add(M, "btn_start_" + look, w, h, svg, defs=defs)
    for i in range(6):
        sprites.add(M, "level_%d" % (i + 1), *level_card(i))
    sprites.add(M, "level_lock", *level_lock())
    for lang in ("cn", "jp"):
        sprites.add(M, "flag_" + lang, *flag(lang))
    for direction in ("left", "right"):
        for look in LOOKS:
            sprites.add(M, "arrow_%s_%s" % (direction, look), *lang_arrow(direction, look))
    for kind in ("like", "coin", "fav"):
        sprites.add(M, "sl_%s_on" % kind, *sl_icon(kind, True))
        sprites.add(M, "sl_%s_off" % kind, *sl_icon(kind, False))
    for look in ("normal", "pressed"):
        sprites.add(M, "sl_button_" + look, *sl_button(look))
    w, h, svg, defs = menu_background()
    sprites.add("UI/MenuBackground", "menu_bg", w, h, svg, defs=defs)
    for lang in ("cn", "jp"):
        w, h, svg, defs = teach_page(lang)
        sprites.add("UI/Teach", "teach_" + lang, w, h, svg, defs=defs)
    # The loading screen draws from its own three pages only, so its first frame waits for no
    # menu art: the background alone as a JPEG page (it reads several times faster than a PNG),
    # the spinner alone on a tiny page (the first frame shows these two, the others fade in
    # after it, so its upload is no bigger than it must be), and the emblem and the titles again,
    # at the size that screen shows them.
    sprites.add("UI/LoadSpinner", "spinner", *spinner())
    sprites.add("UI/Load", "splash", *load_emblem())
    for lang in ("cn", "jp"):
        sprites.add("UI/Load", "title_" + lang, *scaled(title(glyphs, lang), LOAD_TITLE_WIDTH))
    w, h, svg, defs = load_background()
    sprites.add("UI/LoadBackground", "background", w, h, svg, defs=defs)
    # The same background made at 1280 x 720, for the window a launch opens: the first frame
    # reads, uploads and draws less than half the pixels, each drawn at the size it was made.
    sprites.add("UI/LoadBackgroundSmall", "background", *scaled((w, h, svg), LOAD_SMALL_WIDTH), defs=defs)

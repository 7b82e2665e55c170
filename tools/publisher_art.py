"""UI/Publisher: the watch-a-video badge, end-of-level pictures, sign-in cells, prize wheel,
stamina and coin counters."""

import math

from svgkit import (ACCENT, DANGER, GOLD, OK, OUTLINE, PANEL, PANEL_EDGE, RICE, circle, ellipse,
                    fmt, group, line, path, poly, rect, sector_path, shade, star_points)
from ui_parts import rice_bowl, sparkle, star
from ui_game import badge, sleepy_rice, video_badge
from ui_screens import coin
from court_art import judge, stomach

WHEEL_COLOURS = ("#FF8A3D", "#FFE3AE", "#E5484D", "#FFE3AE", "#F2B84B", "#FFE3AE", "#3DBE6B",
                 "#FFE3AE")


def video_lock():
    """The cover over a button whose content a video unlocks: the button shows through, dimmed,
    with a gold padlock at its left end."""
    W, H = 300, 116
    shackle = "M32 50 V40 A14 14 0 0 1 60 40 V50"
    return W, H, "".join([
        rect(2, 2, W - 4, H - 4, 50, fill=OUTLINE, opacity=0.42),
        path(shackle, fill="none", stroke=OUTLINE, sw=14),
        path(shackle, fill="none", stroke=GOLD, sw=6),
        rect(22, 48, 48, 38, 9, fill=GOLD, stroke=OUTLINE, sw=5),
        rect(28, 53, 22, 6, 3, fill="#FFFDF6", opacity=0.5),
        circle(46, 65, 5, fill=OUTLINE),
        rect(43.5, 66, 5, 11, 2.5, fill=OUTLINE),
    ])


def end_picture(kind):
    """One of the end-of-level pictures (shown at random): a card with a little scene."""
    W, H = 640, 420
    out = [rect(6, 14, W - 12, H - 18, 36, fill=OUTLINE, opacity=0.25),
           rect(6, 6, W - 12, H - 18, 36, fill=("#FFE9C9", "#F6D5D5", "#DDEBD3")[kind],
                stroke=OUTLINE, sw=6)]
    out.append('<clipPath id="c"><rect x="9" y="9" width="%d" height="%d" rx="33"/></clipPath>'
               % (W - 18, H - 24))
    out.append(group("".join(circle(60 + k * 90, 360, 60, fill="#FFFFFF", opacity=0.35)
                             for k in range(7)), clip_path="url(#c)"))
    if kind == 0:   # a full, happy bowl with chopsticks up
        out.append(group(rice_bowl(0, 0, 2.6, face="happy"), transform="translate(320 250)"))
        out += [sparkle(170, 110, 26), sparkle(480, 90, 20), sparkle(500, 220, 14)]
    elif kind == 1:  # the stomach napping on its briefcase
        w, h, svg = stomach("smug")
        out.append(group(svg, transform="translate(190 20) scale(0.72)"))
        out.append(group(sleepy_rice(0, 0, 40), transform="translate(520 250)"))
    else:           # the judge cooker, satisfied
        w, h, svg = judge()
        out.append(group(svg, transform="translate(170 20) scale(0.78)"))
        out += [star(110, 110, 34), star(540, 130, 28)]
    return W, H, "".join(out)


def signin_cell(big=False, claimed=False):
    W, H = (360, 220) if big else (170, 220)
    out = [rect(6, 12, W - 12, H - 16, 26, fill=OUTLINE, opacity=0.25),
           rect(6, 6, W - 12, H - 16, 26, fill=PANEL, stroke=OUTLINE, sw=5),
           rect(6, 6, W - 12, 46, 22, fill=ACCENT, stroke=OUTLINE, sw=5)]
    n = 3 if big else 1
    for k in range(n):
        x = W / 2.0 + (k - (n - 1) / 2.0) * 64
        out.append(coin(x, 118 - (10 if k == 1 else 0), 36))
    if claimed:
        out.append(rect(6, 6, W - 12, H - 16, 26, fill="#6B5A4E", opacity=0.45))
    return W, H, "".join(out)


def claimed_stamp():
    """ "ylq": the stamp laid over a claimed day."""
    W, H = 150, 150
    c = W / 2.0
    return W, H, "".join([
        circle(c, c, 62, fill=OK, opacity=0.92, stroke=OUTLINE, sw=5),
        circle(c, c, 50, fill="none", stroke="#FFFDF6", sw=4, stroke_dasharray="6 6"),
        path("M%s %s l20 22 l40 -44" % (fmt(c - 32), fmt(c + 2)), stroke=OUTLINE, sw=20),
        path("M%s %s l20 22 l40 -44" % (fmt(c - 32), fmt(c + 2)), stroke="#FFFDF6", sw=10),
    ])


def glow(W, H):
    """ "guang": the glow behind today's day cell (also the button to claim it)."""
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.55" stop-color="#FFE27A" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#FFE27A" stop-opacity="0"/></radialGradient>')
    body = [rect(0, 0, W, H, 60, fill="url(#g)")]
    body += [sparkle(26, 30, 16), sparkle(W - 24, 40, 12), sparkle(W - 34, H - 30, 16)]
    return defs, "".join(body)


def wheel():
    d = 620
    c = d / 2.0
    r = 290
    out = [circle(c, c, r + 4, fill=OUTLINE)]
    # sector k is centred on k x 45 degrees, clockwise from the top (the pointer)
    for k in range(8):
        a0 = -90 + k * 45 - 22.5
        out.append(path(sector_path(c, c, 0, r, a0, a0 + 45), fill=WHEEL_COLOURS[k],
                        stroke=OUTLINE, sw=4))
        am = math.radians(-90 + k * 45)
        out.append(coin(c + 200 * math.cos(am), c + 200 * math.sin(am), 30))
        # little heaps of grains between coin and hub
        gx, gy = c + 120 * math.cos(am), c + 120 * math.sin(am)
        out.append(ellipse(gx, gy, 14, 9, fill=RICE, stroke=OUTLINE, sw=3,
                           transform="rotate(%s %s %s)" % (fmt(k * 45.0), fmt(gx), fmt(gy))))
    out.append(circle(c, c, r, fill="none", stroke=OUTLINE, sw=8))
    return d, d, "".join(out)


def wheel_rim():
    d = 700
    c = d / 2.0
    out = [circle(c, c, 318, fill="none", stroke=OUTLINE, sw=56),
           circle(c, c, 318, fill="none", stroke=COURT_RED, sw=44),
           circle(c, c, 336, fill="none", stroke="#FFFDF6", sw=4, opacity=0.3)]
    for k in range(16):
        a = math.radians(k * 22.5)
        x, y = c + 318 * math.cos(a), c + 318 * math.sin(a)
        out.append(circle(x, y, 10, fill="#FFE27A" if k % 2 else "#FFFDF6", stroke=OUTLINE,
                          sw=3))
    return d, d, "".join(out)


COURT_RED = "#B8352F"


def wheel_pointer():
    W, H = 120, 170
    c = W / 2.0
    return W, H, "".join([
        path("M%s %s L%s %s C%s %s %s %s %s %s Z" % (
            fmt(c), fmt(H - 8), fmt(c - 46), fmt(60), fmt(c - 56), fmt(10), fmt(c + 56), fmt(10),
            fmt(c + 46), fmt(60)), fill=GOLD, stroke=OUTLINE, sw=6),
        circle(c, 52, 22, fill=DANGER, stroke=OUTLINE, sw=5),
        ellipse(c - 22, 30, 10, 6, fill="#FFFDF6", opacity=0.6),
    ])


def wheel_hub():
    d = 190
    c = d / 2.0
    return d, d, "".join([
        circle(c, c + 8, 80, fill=shade(ACCENT, 0.62), stroke=OUTLINE, sw=6),
        circle(c, c, 80, fill=ACCENT, stroke=OUTLINE, sw=6),
        circle(c, c, 62, fill="none", stroke="#FFFDF6", sw=4, opacity=0.5),
        ellipse(c - 28, c - 36, 20, 9, fill="#FFFDF6", opacity=0.5,
                transform="rotate(-35 %s %s)" % (fmt(c - 28), fmt(c - 36))),
    ])


def stamina_icon(cx, cy, r):
    """Stamina: a rice ball with a lightning bolt."""
    return "".join([
        path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            fmt(cx), fmt(cy - r), fmt(cx + r * 0.8), fmt(cy - r * 0.4), fmt(cx + r * 1.2),
            fmt(cy + r * 0.9), fmt(cx), fmt(cy + r * 0.9), fmt(cx - r * 1.2), fmt(cy + r * 0.9),
            fmt(cx - r * 0.8), fmt(cy - r * 0.4), fmt(cx), fmt(cy - r)),
            fill=RICE, stroke=OUTLINE, sw=5),
        rect(cx - r * 0.5, cy + r * 0.3, r, r * 0.6, r * 0.1, fill="#2F3B33", stroke=OUTLINE,
             sw=4),
        poly([(cx + r * 0.12, cy - r * 0.6), (cx - r * 0.35, cy + r * 0.1), (cx, cy + r * 0.1),
              (cx - r * 0.12, cy + r * 0.65), (cx + r * 0.38, cy - r * 0.1),
              (cx + r * 0.02, cy - r * 0.1)], fill="#FFD24A", stroke=OUTLINE, sw=4),
    ])


def build(sprites, glyphs):
    P = "UI/Publisher"
    sprites.add(P, "video_badge", *video_badge())
    sprites.add(P, "video_lock", *video_lock())
    for k in range(3):
        sprites.add(P, "end_%d" % (k + 1), *end_picture(k))
    sprites.add(P, "signin_cell", *signin_cell())
    sprites.add(P, "signin_cell_7", *signin_cell(big=True))
    sprites.add(P, "signin_claimed", *claimed_stamp())
    defs, svg = glow(230, 280)
    sprites.add(P, "signin_glow", 230, 280, svg, defs=defs)
    defs, svg = glow(420, 280)
    sprites.add(P, "signin_glow_7", 420, 280, svg, defs=defs)
    sprites.add("UI/PublisherWheel", "wheel", *wheel())
    sprites.add("UI/PublisherWheel", "wheel_rim", *wheel_rim())
    sprites.add(P, "wheel_pointer", *wheel_pointer(), pivot=(0.5, 0.05))
    sprites.add(P, "wheel_hub", *wheel_hub())
    sprites.add(P, "icon_coin", 120, 120, coin(60, 56, 46))
    sprites.add(P, "icon_stamina", 120, 120, stamina_icon(60, 64, 48))
    sprites.add(P, "coin_badge", 320, 110, badge(320, 110, coin(54, 46, 38)))
    sprites.add(P, "stamina_badge", 320, 110, badge(320, 110, stamina_icon(54, 50, 38)))

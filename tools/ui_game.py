"""UI/Game: the play scene's panels and widgets (ready, eating, pause, win, failed)."""

import math

from svgkit import (ACCENT, COBALT, DANGER, GOLD, OK, OUTLINE, PANEL, PANEL_EDGE, PORCELAIN,
                    RICE, RICE_SHADOW, circle, ellipse, fmt, grey, group, line, path, poly, rect,
                    shade, star_points, tint)
from ui_common import round_icon_button, wide_button
from ui_parts import chopsticks, panel, ribbon, rice_bowl, sparkle, star

CN_LACQUER = "#D8413A"
JP_INDIGO = "#3D5A98"
WELL = "#6A4530"


def alarm_clock(cx, cy, r):
    out = [
        line(cx - r * 0.62, cy + r * 0.72, cx - r * 0.85, cy + r * 1.0, sw=r * 0.2),
        line(cx + r * 0.62, cy + r * 0.72, cx + r * 0.85, cy + r * 1.0, sw=r * 0.2),
        path("M%s %s a%s %s 0 0 1 %s %s Z" % (fmt(cx - r * 1.05), fmt(cy - r * 0.45),
                                             fmt(r * 0.42), fmt(r * 0.42), fmt(r * 0.62),
                                             fmt(-r * 0.55)), fill=GOLD, stroke=OUTLINE, sw=5),
        path("M%s %s a%s %s 0 0 0 %s %s Z" % (fmt(cx + r * 1.05), fmt(cy - r * 0.45),
                                             fmt(r * 0.42), fmt(r * 0.42), fmt(-r * 0.62),
                                             fmt(-r * 0.55)), fill=GOLD, stroke=OUTLINE, sw=5),
        circle(cx, cy, r, fill=DANGER, stroke=OUTLINE, sw=6),
        circle(cx, cy, r * 0.76, fill=PANEL, stroke=OUTLINE, sw=4),
        line(cx, cy, cx, cy - r * 0.5, sw=6),
        line(cx, cy, cx + r * 0.36, cy + r * 0.1, sw=6),
        circle(cx, cy, r * 0.1, fill=OUTLINE),
        ellipse(cx - r * 0.55, cy - r * 0.62, r * 0.16, r * 0.08, fill="#FFFDF6", opacity=0.7,
                transform="rotate(-40 %s %s)" % (fmt(cx - r * 0.55), fmt(cy - r * 0.62))),
    ]
    return "".join(out)


def gavel(cx, cy, s, angle=-35):
    """A judge's gavel (s = 1: about 120 px long), turned by angle degrees."""
    body = [
        rect(-8 * s, -6 * s, 78 * s, 14 * s, 7 * s, fill="#A86E3A", stroke=OUTLINE, sw=5),
        rect(-44 * s, -26 * s, 46 * s, 54 * s, 12 * s, fill="#8A5530", stroke=OUTLINE, sw=5),
        rect(-50 * s, -22 * s, 8 * s, 46 * s, 4 * s, fill=GOLD, stroke=OUTLINE, sw=4),
        rect(0 * s, -22 * s, 8 * s, 46 * s, 4 * s, fill=GOLD, stroke=OUTLINE, sw=4),
        rect(-36 * s, -20 * s, 28 * s, 8 * s, 4 * s, fill="#FFFDF6", opacity=0.35),
    ]
    return group(body, transform="translate(%s %s) rotate(%s)" % (fmt(cx), fmt(cy), fmt(angle)))


def badge(w, h, icon_svg):
    """A pill-shaped readout with an icon disc at the left; the engine writes the value."""
    r = (h - 12) / 2.0
    return "".join([
        rect(6, 14, w - 12, h - 18, r, fill=OUTLINE, opacity=0.25),
        rect(6, 6, w - 12, h - 18, r, fill=PANEL, stroke=OUTLINE, sw=6),
        rect(6 + h * 0.9, 18, w - 12 - h * 0.9 - 22, h - 42, (h - 42) / 2.0, fill=PANEL_EDGE,
             opacity=0.45),
        icon_svg,
    ])


def pill(w, h):
    """A plain cream pill to lay a line of text on over the table (the scene stretches it to
    the text's length, so it carries no icon and no detail that would show the stretch)."""
    r = (h - 12) / 2.0
    return "".join([
        rect(4, 10, w - 8, h - 12, r, fill=OUTLINE, opacity=0.25),
        rect(4, 4, w - 8, h - 12, r, fill=PANEL, stroke=OUTLINE, sw=4),
        rect(4 + r, 11, w - 8 - 2 * r, (h - 12) * 0.22, (h - 12) * 0.11, fill="#FFFDF6",
             opacity=0.6),
    ])


def gauge(length, thick, vertical):
    """Frame and fill of the carb-coma gauge. Returns (frame (w, h, svg), fill (w, h, svg, defs))."""
    L, T = length, thick
    well_l, well_t = L - 100, T - 66
    fill_l, fill_t = well_l - 10, well_t - 10
    # Drawn horizontally (filling left to right), then turned for the vertical one.
    frame = [
        rect(6, 16, L - 12, T - 20, (T - 20) / 2.0, fill=OUTLINE, opacity=0.25),
        rect(6, 6, L - 12, T - 20, (T - 20) / 2.0, fill="#FFE3AE", stroke=OUTLINE, sw=6),
        rect(16, 12, L - 32, (T - 20) * 0.22, (T - 20) * 0.11, fill="#FFFDF6", opacity=0.5),
        rect((L - well_l) / 2.0, (T - 10 - well_t) / 2.0, well_l, well_t, well_t / 2.0, fill=WELL,
             stroke=OUTLINE, sw=5),
    ]
    x0 = (L - well_l) / 2.0
    for k in (0.25, 0.5, 0.75):
        x = x0 + 5 + (well_l - 10) * k
        frame.append(line(x, (T - 10 - well_t) / 2.0 + 2, x, (T - 10 - well_t) / 2.0 + 12,
                          stroke="#FFFDF6", sw=4, opacity=0.6))
        frame.append(line(x, (T - 10 + well_t) / 2.0 - 12, x, (T - 10 + well_t) / 2.0 - 2,
                          stroke="#FFFDF6", sw=4, opacity=0.6))
    ends = 'x1="0" y1="1" x2="0" y2="0"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    defs = ('<linearGradient id="g" %s gradientUnits="objectBoundingBox">'
            '<stop offset="0" stop-color="#5ACB6E"/><stop offset="0.4" stop-color="#F6D04D"/>'
            '<stop offset="0.72" stop-color="#FF8A3D"/><stop offset="1" stop-color="#E5484D"/>'
            '</linearGradient>') % ends
    fl, ft = fill_l, fill_t
    if vertical:
        fw, fh = ft, fl
        fill = [
            rect(0, 0, fw, fh, fw / 2.0, fill="url(#g)"),
            rect(fw * 0.18, fw * 0.35, fw * 0.22, fh - fw * 0.7, fw * 0.11, fill="#FFFDF6",
                 opacity=0.45),
            rect(fw * 0.68, fw * 0.3, fw * 0.14, fh - fw * 0.6, fw * 0.07, fill=OUTLINE,
                 opacity=0.12),
        ]
        fw_, fh_ = fw, fh
        frame_svg = group(frame, transform="translate(0 %s) rotate(-90)" % fmt(L))
        # rotating a (L x T) drawing by -90 about the origin then moving down by L gives T x L
        return (T, L, frame_svg), (fw_, fh_, "".join(fill), defs)
    fill = [
        rect(0, 0, fl, ft, ft / 2.0, fill="url(#g)"),
        rect(ft * 0.35, ft * 0.16, fl - ft * 0.7, ft * 0.22, ft * 0.11, fill="#FFFDF6",
             opacity=0.45),
        rect(ft * 0.3, ft * 0.68, fl - ft * 0.6, ft * 0.14, ft * 0.07, fill=OUTLINE, opacity=0.12),
    ]
    return (L, T, "".join(frame)), (fl, ft, "".join(fill), defs)


def sleepy_rice(cx, cy, r):
    """The gauge's emblem: a plump rice ball dozing off."""
    out = [
        path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            fmt(cx), fmt(cy - r), fmt(cx + r * 0.7), fmt(cy - r * 0.9), fmt(cx + r * 1.05),
            fmt(cy + r * 0.6), fmt(cx + r * 0.7), fmt(cy + r * 0.85), fmt(cx - r * 0.2),
            fmt(cy + r * 1.15), fmt(cx - r * 1.1), fmt(cy + r * 0.9), fmt(cx - r * 0.9),
            fmt(cy + r * 0.2)), fill=RICE, stroke=OUTLINE, sw=6),
    ]
    # close the shape back to the top
    out[0] = out[0].replace(' Z"', ' C%s %s %s %s %s %s Z"' % (
        fmt(cx - r * 0.75), fmt(cy - r * 0.5), fmt(cx - r * 0.45), fmt(cy - r * 1.0), fmt(cx),
        fmt(cy - r)))
    out += [
        path("M%s %s C%s %s %s %s %s %s" % (fmt(cx + r * 0.55), fmt(cy - r * 0.2),
                                            fmt(cx + r * 0.8), fmt(cy + r * 0.3),
                                            fmt(cx + r * 0.5), fmt(cy + r * 0.8),
                                            fmt(cx - r * 0.1), fmt(cy + r * 0.85)),
             stroke=RICE_SHADOW, sw=r * 0.22),
        rect(cx - r * 0.6, cy + r * 0.35, r * 1.2, r * 0.55, r * 0.12, fill="#2F3B33",
             stroke=OUTLINE, sw=5),
        path("M%s %s q%s %s %s 0" % (fmt(cx - r * 0.5), fmt(cy - r * 0.05), fmt(r * 0.15),
                                     fmt(r * 0.14), fmt(r * 0.3)), stroke=OUTLINE, sw=5),
        path("M%s %s q%s %s %s 0" % (fmt(cx + r * 0.12), fmt(cy - r * 0.05), fmt(r * 0.15),
                                     fmt(r * 0.14), fmt(r * 0.3)), stroke=OUTLINE, sw=5),
        ellipse(cx - r * 0.62, cy + r * 0.18, r * 0.13, r * 0.08, fill="#FF9E8A"),
        ellipse(cx + r * 0.55, cy + r * 0.18, r * 0.13, r * 0.08, fill="#FF9E8A"),
        ellipse(cx - r * 0.35, cy - r * 0.6, r * 0.16, r * 0.08, fill="#FFFFFF", opacity=0.9,
                transform="rotate(-30 %s %s)" % (fmt(cx - r * 0.35), fmt(cy - r * 0.6))),
    ]
    for i, (zx, zy, zs) in enumerate(((0.95, -0.75, 0.3), (1.3, -1.15, 0.22))):
        x, y, s = cx + r * zx, cy + r * zy, r * zs
        out.append(path("M%s %s L%s %s L%s %s L%s %s" % (fmt(x - s), fmt(y - s), fmt(x + s),
                                                         fmt(y - s), fmt(x - s), fmt(y + s),
                                                         fmt(x + s), fmt(y + s)),
                        stroke=OUTLINE, sw=s * 0.75))
        out.append(path("M%s %s L%s %s L%s %s L%s %s" % (fmt(x - s), fmt(y - s), fmt(x + s),
                                                         fmt(y - s), fmt(x - s), fmt(y + s),
                                                         fmt(x + s), fmt(y + s)),
                        stroke="#9DB8F0", sw=s * 0.35))
    return "".join(out)


def dish_face(lang, used_up, pressed):
    """The side-dish button: a dish with chopsticks reaching in. CN: red lacquer and gold,
    a round plate and long chopsticks; JP: indigo with wave rings, a square kobachi and hashi.
    Used up: the plate is empty and the whole face is greyed."""
    d = 240
    cx = d / 2.0
    depth = 12
    cy = 5 + 104 + (depth - 3 if pressed else 0)
    rim = CN_LACQUER if lang == "cn" else JP_INDIGO
    ring = GOLD if lang == "cn" else "#EAF0FA"
    if used_up:
        rim, ring = grey(rim), grey(ring)
    out = [circle(cx, 5 + depth + 104, 104, fill=shade(rim, 0.6), stroke=OUTLINE, sw=6),
           circle(cx, cy, 104, fill=rim, stroke=OUTLINE, sw=6)]
    if lang == "cn":
        out.append(circle(cx, cy, 90, fill="none", stroke=ring, sw=6))
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            x, y = cx + 97 * math.cos(a), cy + 97 * math.sin(a)
            out.append(circle(x, y, 4, fill=ring))
    else:
        for i in range(12):
            a = math.radians(i * 30)
            x, y = cx + 92 * math.cos(a), cy + 92 * math.sin(a)
            out.append(path("M%s %s a9 9 0 0 1 18 0" % (fmt(x - 9), fmt(y + 3)), stroke=ring,
                            sw=4, transform="rotate(%d %s %s)" % (i * 30 + 90, fmt(x), fmt(y))))
    plate = "#FFFDF6" if not used_up else "#EDE8E0"
    if lang == "cn":
        out.append(ellipse(cx, cy + 18, 66, 40, fill=shade(plate), stroke=OUTLINE, sw=5))
        out.append(ellipse(cx, cy + 12, 66, 38, fill=plate, stroke=OUTLINE, sw=5))
        out.append(ellipse(cx, cy + 12, 46, 24, fill="none", stroke=COBALT if not used_up else
                           GREY_DARK_, sw=3))
    else:
        out.append(rect(cx - 60, cy - 18, 120, 70, 16, fill=shade(plate), stroke=OUTLINE, sw=5))
        out.append(rect(cx - 60, cy - 26, 120, 64, 16, fill=plate, stroke=OUTLINE, sw=5))
        out.append(rect(cx - 46, cy - 16, 92, 44, 10, fill="none",
                        stroke="#C0392B" if not used_up else GREY_DARK_, sw=3))
    if not used_up:
        # a few pieces of side dish on the plate, one held up by the chopsticks
        for dx, dy in ((-24, 8), (0, 16), (22, 6)):
            out.append(rect(cx + dx - 14, cy + dy - 10, 28, 20, 7, fill="#C96A32",
                            stroke=OUTLINE, sw=4))
            out.append(rect(cx + dx - 9, cy + dy - 7, 12, 5, 2.5, fill="#FFFDF6", opacity=0.5))
        out.append(rect(cx + 8, cy - 58, 30, 22, 7, fill="#C96A32", stroke=OUTLINE, sw=4,
                        transform="rotate(-15 %s %s)" % (fmt(cx + 23), fmt(cy - 47))))
        for i, (sx, sy) in enumerate(((cx - 36, cy - 66), (cx + 62, cy - 70))):
            out.append(path("M%s %s c-6 -10 6 -16 0 -26" % (fmt(sx), fmt(sy)), stroke="#FFFDF6",
                            sw=5, opacity=0.8))
    else:
        for dx, dy in ((-20, 10), (12, 18), (28, 4), (-4, 0)):
            out.append(ellipse(cx + dx, cy + dy, 4, 2.5, fill=GREY_DARK_))
    stick = "#C98B4F" if lang == "cn" else "#7A2E2A"
    tip = DANGER if lang == "cn" else "#E9C99A"
    if used_up:
        stick, tip = grey(stick), grey(tip)
    if lang == "cn":
        out.append(chopsticks(cx + 96, cy - 96, cx + 26, cy - 44, 1.0, stick, tip))
    else:
        out.append(chopsticks(cx + 90, cy - 92, cx + 26, cy - 44, 1.0, stick, tip))
    if not pressed and not used_up:
        out.append(ellipse(cx - 52, cy - 66, 22, 10, fill="#FFFDF6", opacity=0.5,
                           transform="rotate(-35 %s %s)" % (fmt(cx - 52), fmt(cy - 66))))
    if used_up:
        out.append(circle(cx + 70, cy + 64, 30, fill=PANEL, stroke=OUTLINE, sw=5))
        out.append(path("M%s %s l12 12 l22 -24" % (fmt(cx + 56), fmt(cy + 64)), stroke=OK, sw=9))
    return d, d, "".join(out)


GREY_DARK_ = "#8F857A"


def rays(d, n=16, colour=GOLD):
    cx = cy = d / 2.0
    out = []
    defs = ('<radialGradient id="f" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFFDF6" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#FFFDF6" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#FFFDF6" stop-opacity="0"/></radialGradient>'
            '<mask id="m"><rect width="%d" height="%d" fill="url(#f)"/></mask>') % (d, d)
    for i in range(n):
        a0 = i * 360.0 / n
        a1 = a0 + 360.0 / n * 0.55
        r = d / 2.0
        p = [(cx, cy), (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))),
             (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))]
        out.append(poly(p, fill=colour if i % 2 == 0 else "#FFE9A8"))
    return defs, group(out + [circle(cx, cy, d * 0.16, fill="#FFF6D6")], mask="url(#m)")


def video_badge():
    """The watch-a-video badge, laid on buttons whose reward comes after a video."""
    W, H = 140, 96
    return W, H, "".join([
        rect(6, 12, W - 12, H - 16, 22, fill=OUTLINE, opacity=0.25),
        rect(6, 6, W - 12, H - 16, 22, fill=DANGER, stroke=OUTLINE, sw=5),
        rect(18, 14, W - 36, 10, 5, fill="#FFFDF6", opacity=0.4),
        # film perforations along the edges
        "".join(rect(20 + k * 22, 66, 12, 8, 2, fill=shade(DANGER, 0.7)) for k in range(5)),
        poly([(W / 2.0 - 16, 22), (W / 2.0 + 22, 40), (W / 2.0 - 16, 58)], fill=PANEL,
             stroke=OUTLINE, sw=5),
    ])


def build(sprites, glyphs):
    A, P = "UI/Game", "UI/GamePanels"
    # Ready panel: a plaque for the opening line, bowl and chopsticks at its sides.
    w, h = 1100, 380
    body = [
        rect(110, 78, 880, 240, 60, fill=OUTLINE, opacity=0.25),
        rect(110, 64, 880, 240, 60, fill=ACCENT, stroke=OUTLINE, sw=6),
        rect(134, 86, 832, 196, 44, fill=PANEL, stroke=OUTLINE, sw=5),
        rect(160, 98, 780, 26, 13, fill="#FFFDF6", opacity=0.7),
        rice_bowl(150, 250, 2.4),
        chopsticks(1080, 40, 930, 250, 1.7),
        sparkle(1010, 330, 22), sparkle(250, 60, 18), sparkle(880, 44, 14),
    ]
    for x in (110, 150, 190):
        body.append(path("M%s 150 c-14 -20 14 -34 0 -58" % fmt(x), stroke="#FFFDF6", sw=10,
                         opacity=0.9))
        body.append(path("M%s 150 c-14 -20 14 -34 0 -58" % fmt(x), stroke=OUTLINE, sw=3,
                         opacity=0.3))
    sprites.add(A, "ready_banner", w, h, body)

    # Carb-coma gauge, vertical and horizontal; the fill is an Image of type Filled.
    for vertical, suffix in ((True, "v"), (False, "h")):
        (fw, fh, fsvg), (lw, lh, lsvg, defs) = gauge(680, 150, vertical)
        sprites.add(A, "gauge_frame_" + suffix, fw, fh, fsvg)
        sprites.add(A, "gauge_fill_" + suffix, lw, lh, lsvg, defs=defs)
    sprites.add(A, "gauge_icon", 170, 170, sleepy_rice(72, 96, 56))

    # Clock and trials readouts.
    sprites.add(A, "clock_badge", 300, 124, badge(300, 124, alarm_clock(62, 56, 38)))
    trials_icon = (circle(60, 53, 46, fill=COURT_WOOD_, stroke=OUTLINE, sw=5) +
                   gavel(64, 52, 0.62, -35) +
                   rect(30, 74, 48, 12, 5, fill="#A86E3A", stroke=OUTLINE, sw=4))
    sprites.add(A, "trials_badge", 480, 124, badge(480, 124, trials_icon))
    # The first level's tutorial line.
    sprites.add(A, "text_pill", 1000, 80, pill(1000, 80))

    # The eating panel draws every picture from this atlas, so its buttons carry their own
    # copies of the common round and wide faces and of the video badge, under the same names.
    for name in ("pause", "teach"):
        w, h, body, defs = round_icon_button(name, "normal")
        sprites.add(A, "btn_round_%s_normal" % name, w, h, body, defs=defs)
    w, h, body, defs = wide_button("green", "_small", "normal")
    sprites.add(A, "btn_green_small_normal", w, h, body, defs=defs)
    sprites.add(A, "video_badge", *video_badge())

    # Side-dish button faces, per language, full and used up.
    for lang in ("cn", "jp"):
        for used, tag in ((False, ""), (True, "_done")):
            looks = ((False, ""), (True, "_pressed")) if not used else ((False, ""),)
            for pressed, ptag in looks:
                w, h, svg = dish_face(lang, used, pressed)
                sprites.add(A, "dish_button%s_%s%s" % (tag, lang, ptag), w, h, svg)

    # Pause panel: card, orange ribbon for the title, two rows for the sound settings.
    w, h = 1000, 800
    body = [panel(w, h - 90, y=90)]
    for y in (300, 450):
        body.append(rect(90, y, w - 180, 120, 40, fill=PANEL_EDGE, opacity=0.4))
    body.append(ribbon(w / 2.0, 96, 560, 120, ACCENT))
    sprites.add(P, "pause_panel", w, h, body)

    # Win panel (child "BK") and the rays behind it (child "GG", scaled up to 6).
    w, h = 1000, 840
    body = [panel(w, h - 140, y=140)]
    body.append(rice_bowl(w / 2.0, 430, 2.2, face="happy"))
    body += [sparkle(w / 2.0 - 170, 330, 26), sparkle(w / 2.0 + 180, 300, 20),
             sparkle(w / 2.0 + 150, 420, 14)]
    body.append(ribbon(w / 2.0, 160, 600, 124, GOLD))
    body += [star(w / 2.0 - 170, 66, 50), star(w / 2.0 + 170, 66, 50), star(w / 2.0, 50, 62)]
    sprites.add(P, "win_panel", w, h, body)
    defs, svg = rays(400)
    sprites.add(P, "win_rays", 400, 400, svg, defs=defs)

    # Failed panel: grey-blue ribbon, a tipped bowl with spilled rice, all of it between the
    # ribbon and y 500, where the heading and the cause begin.
    w, h = 1000, 840
    body = [panel(w, h - 140, y=140)]
    bx = w / 2.0 - 90
    lift = 45
    for i, (dx, dy, rot) in enumerate(((40, 480, 20), (80, 495, -30), (120, 488, 60),
                                       (160, 498, -10), (60, 452, 0), (105, 460, 80),
                                       (200, 492, 35))):
        body.append(ellipse(bx + dx, dy - lift, 17, 10, fill=RICE, stroke=OUTLINE, sw=4,
                            transform="rotate(%d %s %s)" % (rot, fmt(bx + dx), fmt(dy - lift))))
    body.append(group(rice_bowl(0, 0, 2.6, full=False),
                      transform="translate(%s %s) rotate(70)" % (fmt(bx + 20), fmt(410 - lift))))
    body.append(path("M%s %s c-14 22 -14 36 0 40 c14 -4 14 -18 0 -40 Z" % (fmt(w / 2.0 + 150),
                                                                         fmt(300 - lift)),
                     fill="#9DD3F5", stroke=OUTLINE, sw=4))
    body.append(ribbon(w / 2.0, 160, 600, 124, "#6F8FC9"))
    sprites.add(P, "failed_panel", w, h, body)


COURT_WOOD_ = "#A4643A"

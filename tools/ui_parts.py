"""Reusable pieces of the interface art: buttons in their three looks, panels, ribbons, icons."""

import math

from svgkit import (ACCENT, DANGER, GOLD, OK, OUTLINE, PANEL, PANEL_EDGE, TEXT, arrow_head,
                    circle, ellipse, fmt, grey, group, line, path, poly, rect, shade, star_points,
                    tint, arc_path)

LOOKS = ("normal", "pressed", "disabled")
DEPTH = 12  # how far a button stands off its shadow, px


def clip_defs(cid, shape):
    return '<clipPath id="%s">%s</clipPath>' % (cid, shape)


def pill_button(w, h, base, look, radius=None):
    """A chunky rounded button: body over a darker base, shade band and highlight.
    Returns (defs, body). Pressed: the body sits down on its base. Disabled: greyed."""
    m = 5
    if look == "disabled":
        base = grey(base)
    bh = h - 2 * m - DEPTH
    top = m + (DEPTH - 3 if look == "pressed" else 0)
    r = radius if radius is not None else bh / 2.0
    x0, bw = m, w - 2 * m
    shape = rect(x0, top, bw, bh, r, fill="#000")
    defs = clip_defs("b", shape)
    out = [
        rect(x0, m + DEPTH, bw, bh, r, fill=shade(base, 0.62), stroke=OUTLINE, sw=6),
        rect(x0, top, bw, bh, r, fill=base),
        group(rect(x0, top + bh * 0.58, bw, bh, 0, fill=shade(base)), clip_path="url(#b)"),
    ]
    if look != "disabled":
        hr = min(r, bh * 0.5)
        out.append(rect(x0 + hr * 0.7, top + bh * 0.12, bw - hr * 1.4, bh * 0.18, bh * 0.09,
                        fill="#FFFDF6", opacity=0.5))
    out.append(rect(x0, top, bw, bh, r, fill="none", stroke=OUTLINE, sw=6))
    return defs, "".join(out), (x0 + bw / 2.0, top + bh / 2.0)


def round_button(d, base, look):
    """A round button of diameter d. Returns (defs, body, centre of its face)."""
    m = 5
    if look == "disabled":
        base = grey(base)
    r = (d - 2 * m - DEPTH) / 2.0
    cx = d / 2.0
    cy = m + r + (DEPTH - 3 if look == "pressed" else 0)
    defs = clip_defs("b", circle(cx, cy, r, fill="#000"))
    out = [
        circle(cx, m + DEPTH + r, r, fill=shade(base, 0.62), stroke=OUTLINE, sw=6),
        circle(cx, cy, r, fill=base),
        group(rect(0, cy + r * 0.15, d, d, fill=shade(base)), clip_path="url(#b)"),
    ]
    if look != "disabled":
        out.append(ellipse(cx - r * 0.35, cy - r * 0.52, r * 0.32, r * 0.16, fill="#FFFDF6",
                           opacity=0.55, transform="rotate(-28 %s %s)" % (
                               fmt(cx - r * 0.35), fmt(cy - r * 0.52))))
    out.append(circle(cx, cy, r, fill="none", stroke=OUTLINE, sw=6))
    return defs, "".join(out), (cx, cy), r


# --- icons, drawn in a 100 x 100 box centred on 0, 0 -------------------------------------------

def _ic(shape_fill, body):
    return body


def icon(name, fill=PANEL, stroke=OUTLINE):
    s = dict(fill=fill, stroke=stroke, sw=7)
    if name == "pause":
        return rect(-30, -34, 22, 68, 8, **s) + rect(8, -34, 22, 68, 8, **s)
    if name == "play":
        return poly([(-22, -36), (36, 0), (-22, 36)], **s)
    if name == "close":
        d = "M-26 -26 L26 26 M26 -26 L-26 26"
        return path(d, stroke=stroke, sw=30) + path(d, stroke=fill, sw=16)
    if name == "book":
        return (path("M0 -24 C-14 -34 -32 -34 -44 -28 L-44 30 C-32 24 -14 24 0 34 Z", **s) +
                path("M0 -24 C14 -34 32 -34 44 -28 L44 30 C32 24 14 24 0 34 Z", **s) +
                path("M-34 -14 C-26 -18 -16 -18 -8 -14 M-34 2 C-26 -2 -16 -2 -8 2 "
                     "M8 -14 C16 -18 26 -18 34 -14 M8 2 C16 -2 26 -2 34 2", stroke=stroke, sw=5))
    if name == "gear":
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5)
            r = 40 if (i // 2) % 2 == 0 else 29
            a2 = a + math.radians(11.25 if i % 2 == 0 else -11.25) * 0
            pts.append((r * math.cos(a2 + math.radians(11.25 * (1 if i % 2 else 0))),
                        r * math.sin(a2 + math.radians(11.25 * (1 if i % 2 else 0)))))
        teeth = []
        for i in range(8):
            a = i * 45
            for da, r in ((-13, 30), (-8, 42), (8, 42), (13, 30)):
                t = math.radians(a + da)
                teeth.append((r * math.cos(t), r * math.sin(t)))
        return poly(teeth, **s) + circle(0, 0, 12, fill=stroke)
    if name == "sfx":
        return (poly([(-40, -12), (-22, -12), (0, -32), (0, 32), (-22, 12), (-40, 12)], **s) +
                path(arc_path(0, 0, 20, -50, 50), stroke=stroke, sw=8) +
                path(arc_path(0, 0, 36, -50, 50), stroke=stroke, sw=8))
    if name == "bgm":
        return (path("M-12 24 L-12 -30 L32 -40 L32 16", stroke=stroke, sw=18) +
                path("M-12 24 L-12 -30 L32 -40 L32 16", stroke=fill, sw=7) +
                ellipse(-24, 26, 16, 12, transform="rotate(-20 -24 26)", **s) +
                ellipse(20, 18, 16, 12, transform="rotate(-20 20 18)", **s))
    if name == "home":
        return (poly([(-40, -2), (0, -38), (40, -2), (30, -2), (30, 36), (-30, 36), (-30, -2)],
                     **s) + rect(-10, 12, 20, 24, 4, fill=stroke))
    if name == "restart":
        a1 = 290.0
        ex, ey = 28 * math.cos(math.radians(a1)), 28 * math.sin(math.radians(a1))
        ta = a1 + 90
        tx, ty = ex + 22 * math.cos(math.radians(ta)), ey + 22 * math.sin(math.radians(ta))
        return (path(arc_path(0, 0, 28, 10, a1), stroke=stroke, sw=24) +
                arrow_head(tx + 4 * math.cos(math.radians(ta)), ty + 4 * math.sin(math.radians(ta)),
                           ta, 40, fill=stroke) +
                path(arc_path(0, 0, 28, 10, a1), stroke=fill, sw=10) +
                arrow_head(tx, ty, ta, 28, fill=fill))
    if name == "list":
        return "".join(rect(-36, y - 9, 72, 18, 9, **s) for y in (-24, 0, 24))
    if name == "next":
        return poly([(-30, -34), (2, 0), (-30, 34), (-30, 14), (-16, 0), (-30, -14)], **s) + \
            poly([(4, -34), (36, 0), (4, 34), (4, 14), (18, 0), (4, -14)], **s)
    if name == "back":
        return poly([(36, -12), (0, -12), (0, -34), (-38, 0), (0, 34), (0, 12), (36, 12)], **s)
    if name == "mute":
        return (circle(0, 0, 40, fill="none", stroke=OUTLINE, sw=20) +
                circle(0, 0, 40, fill="none", stroke=DANGER, sw=10) +
                line(-28, -28, 28, 28, stroke=OUTLINE, sw=20) +
                line(-28, -28, 28, 28, stroke=DANGER, sw=10))
    raise KeyError(name)


# --- panels -----------------------------------------------------------------------------------

def panel(w, h, r=44, body=PANEL, edge=PANEL_EDGE, inset=18, x=0, y=0, shadow=True):
    """A cream card with a darker rim and a stitched inner line, drawn at x, y."""
    out = []
    if shadow:
        out.append(rect(x + 6, y + 18, w - 12, h - 22, r, fill=OUTLINE, opacity=0.22))
    out.append(rect(x + 5, y + 5, w - 10, h - 22, r, fill=edge, stroke=OUTLINE, sw=6))
    out.append(rect(x + 5 + inset, y + 5 + inset, w - 10 - 2 * inset, h - 22 - 2 * inset,
                    r - inset * 0.6, fill=body))
    out.append(rect(x + 5 + inset + 12, y + 5 + inset + 12, w - 10 - 2 * inset - 24,
                    h - 22 - 2 * inset - 24, r - inset, fill="none", stroke=edge, sw=4,
                    stroke_dasharray="14 12", stroke_linecap="round"))
    return "".join(out)


def ribbon(cx, cy, w, h, color):
    """A banner with folded tails, centred at cx, cy."""
    tail = h * 0.8
    dark = shade(color, 0.7)
    x0, x1 = cx - w / 2.0, cx + w / 2.0
    y0, y1 = cy - h / 2.0, cy + h / 2.0
    out = [
        # tails
        poly([(x0 + 30, y0 + 26), (x0 - tail, y0 + 26), (x0 - tail + 40, (y0 + y1 + 56) / 2.0),
              (x0 - tail, y1 + 30), (x0 + 30, y1 + 30)], fill=shade(color), stroke=OUTLINE, sw=6),
        poly([(x1 - 30, y0 + 26), (x1 + tail, y0 + 26), (x1 + tail - 40, (y0 + y1 + 56) / 2.0),
              (x1 + tail, y1 + 30), (x1 - 30, y1 + 30)], fill=shade(color), stroke=OUTLINE, sw=6),
        poly([(x0 + 30, y1 + 30), (x0 + 4, y1 + 4), (x0 + 30, y1 + 4)], fill=dark, stroke=OUTLINE,
             sw=5),
        poly([(x1 - 30, y1 + 30), (x1 - 4, y1 + 4), (x1 - 30, y1 + 4)], fill=dark, stroke=OUTLINE,
             sw=5),
        rect(x0, y0, w, h, 18, fill=color, stroke=OUTLINE, sw=6),
        rect(x0 + 16, y0 + 10, w - 32, h * 0.16, h * 0.08, fill="#FFFDF6", opacity=0.35),
        rect(x0 + 10, y0 + h - 16, w - 20, 6, 3, fill=shade(color)),
    ]
    return "".join(out)


def sparkle(cx, cy, r, fill="#FFFDF6"):
    return poly(star_points(cx, cy, r, r * 0.28, 4, -90), fill=fill, stroke=OUTLINE, sw=4)


def star(cx, cy, r, fill=GOLD, sw=6):
    pts = star_points(cx, cy, r, r * 0.5, 5)
    hi = star_points(cx - r * 0.12, cy - r * 0.12, r * 0.42, r * 0.2, 5)
    return (poly(pts, fill=fill, stroke=OUTLINE, sw=sw, stroke_linejoin="round") +
            poly(star_points(cx + r * 0.05, cy + r * 0.12, r * 0.62, r * 0.31, 5),
                 fill=shade(fill), opacity=0.5) + poly(hi, fill="#FFFDF6", opacity=0.45))


def rice_bowl(cx, cy, s, full=True, face=None):
    """A small rice bowl icon at scale s (1 = 100 px wide), cy = rim line."""
    w = 100 * s
    out = []
    if full:
        out.append(path("M%s %s C%s %s %s %s %s %s Z" % (
            fmt(cx - w * 0.44), fmt(cy), fmt(cx - w * 0.36), fmt(cy - w * 0.46),
            fmt(cx + w * 0.36), fmt(cy - w * 0.46), fmt(cx + w * 0.44), fmt(cy)),
            fill="#FFFDF6", stroke=OUTLINE, sw=5 * s + 1))
        for dx, dy, rot in ((-0.18, -0.14, -30), (0.04, -0.24, 10), (0.2, -0.12, 40),
                            (-0.02, -0.08, -60)):
            out.append(ellipse(cx + dx * w, cy + dy * w, w * 0.05, w * 0.028, fill="#E9E1CF",
                               transform="rotate(%d %s %s)" % (rot, fmt(cx + dx * w),
                                                                fmt(cy + dy * w))))
    out.append(path("M%s %s L%s %s C%s %s %s %s %s %s L%s %s Z" % (
        fmt(cx - w * 0.5), fmt(cy), fmt(cx + w * 0.5), fmt(cy), fmt(cx + w * 0.46),
        fmt(cy + w * 0.42), fmt(cx - w * 0.46), fmt(cy + w * 0.42), fmt(cx - w * 0.5), fmt(cy),
        fmt(cx - w * 0.5), fmt(cy)), fill="#F4F7FB", stroke=OUTLINE, sw=5 * s + 1))
    out.append(path("M%s %s C%s %s %s %s %s %s" % (
        fmt(cx - w * 0.38), fmt(cy + w * 0.14), fmt(cx - w * 0.15), fmt(cy + w * 0.22),
        fmt(cx + w * 0.15), fmt(cy + w * 0.22), fmt(cx + w * 0.38), fmt(cy + w * 0.14)),
        stroke="#2D5FA8", sw=4 * s + 1))
    out.insert(0, rect(cx - w * 0.17, cy + w * 0.27, w * 0.34, w * 0.1, w * 0.03,
                       fill="#D9E0EA", stroke=OUTLINE, sw=4 * s + 1))
    if not full:
        out.append(ellipse(cx, cy, w * 0.48, w * 0.07, fill="#D9E0EA", stroke=OUTLINE,
                           sw=4 * s + 1))
    if face == "happy":
        out.append(path("M%s %s q%s %s %s 0" % (fmt(cx - w * 0.2), fmt(cy + w * 0.2),
                                                fmt(w * 0.06), fmt(-w * 0.07), fmt(w * 0.12)),
                        stroke=OUTLINE, sw=4 * s + 1))
        out.append(path("M%s %s q%s %s %s 0" % (fmt(cx + w * 0.08), fmt(cy + w * 0.2),
                                                fmt(w * 0.06), fmt(-w * 0.07), fmt(w * 0.12)),
                        stroke=OUTLINE, sw=4 * s + 1))
    return "".join(out)


def chopsticks(x0, y0, x1, y1, s=1.0, color="#C98B4F", tip="#E5484D"):
    """A pair of chopsticks from the held end x0, y0 toward the tips at x1, y1."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln, dx / ln
    out = []
    for k, spread in ((1, 10), (-1, 4)):
        ax, ay = x0 + nx * 10 * s * k, y0 + ny * 10 * s * k
        bx, by = x1 + nx * spread * s * k * 0.3, y1 + ny * spread * s * k * 0.3
        out.append(line(ax, ay, bx, by, stroke=OUTLINE, sw=14 * s))
        out.append(line(ax, ay, bx, by, stroke=color, sw=7 * s))
        tx, ty = ax + (bx - ax) * 0.18, ay + (by - ay) * 0.18
        out.append(line(ax, ay, tx, ty, stroke=tip, sw=7 * s))
    return "".join(out)

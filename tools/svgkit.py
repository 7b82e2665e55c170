"""Small helpers for writing the game's SVG sprite sources by script.

Every sprite is one SVG file whose width and height (px) are its size on the 1920x1080 canvas.
Shapes follow the house style of docs/art.md: flat fills, one warm dark outline, one shadow tone
(base x 0.82) away from a light at the upper left, one small highlight on shiny things.
"""

import math
import os

OUTLINE = "#3B2A20"
PANEL = "#FFF4DC"
PANEL_EDGE = "#E9C99A"
ACCENT = "#FF8A3D"
DANGER = "#E5484D"
OK = "#3DBE6B"
TEXT = "#4A2C1A"
COURT_WALL = "#8E2B2B"
COURT_WOOD = "#6B3E26"
GOLD = "#E0B04A"
STOMACH = "#FF8FA3"
TIE = "#24345C"
RICE = "#FFFDF6"
RICE_SHADOW = "#E9E1CF"
PORCELAIN = "#F4F7FB"
COBALT = "#2D5FA8"
SKY = "#5B8DEF"
GREY = "#C9C0B4"
GREY_DARK = "#8F857A"
HIGHLIGHT = "#FFFDF6"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def shade(c, k=0.82):
    """The one shadow tone: the base multiplied by k."""
    return _hex(v * k for v in _rgb(c))


def tint(c, k):
    """Mix toward the highlight colour by k (0..1)."""
    hi = _rgb(HIGHLIGHT)
    return _hex(a + (b - a) * k for a, b in zip(_rgb(c), hi))


def grey(c):
    """The disabled look of a colour: its luminance, lifted and warmed a little."""
    r, g, b = _rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    y = 150 + y * 0.35
    return _hex((y + 6, y + 2, y - 4))


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, fmt(v)))
    return " ".join(out)


def rect(x, y, w, h, r=0, fill="none", stroke=None, sw=None, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, fill=fill,
                                stroke=stroke, stroke_width=sw, **kw)


def circle(cx, cy, r, fill="none", stroke=None, sw=None, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw,
                                  **kw)


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                                   stroke_width=sw, **kw)


def path(d, fill="none", stroke=None, sw=None, **kw):
    if stroke and "stroke_linejoin" not in kw:
        kw["stroke_linejoin"] = "round"
    if stroke and "stroke_linecap" not in kw:
        kw["stroke_linecap"] = "round"
    return '<path d="%s" %s/>' % (d, attrs(fill=fill, stroke=stroke, stroke_width=sw, **kw))


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=6, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
                                stroke_linecap="round", **kw)


def poly(points, fill="none", stroke=None, sw=None, closed=True, **kw):
    d = "M" + " L".join("%s %s" % (fmt(float(x)), fmt(float(y))) for x, y in points)
    if closed:
        d += " Z"
    return path(d, fill=fill, stroke=stroke, sw=sw, **kw)


def group(body, transform=None, **kw):
    return "<g %s>%s</g>" % (attrs(transform=transform, **kw), "".join(body) if isinstance(
        body, (list, tuple)) else body)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_path(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, clockwise on screen, 0 = right)."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (fmt(x0), fmt(y0), fmt(r), fmt(r), large, fmt(x1),
                                           fmt(y1))


def sector_path(cx, cy, r0, r1, a0, a1):
    """A ring sector between radii r0 < r1 and angles a0 < a1 (degrees, clockwise on screen)."""
    def pt(r, a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
    large = 1 if (a1 - a0) > 180 else 0
    p0, p1, p2, p3 = pt(r1, a0), pt(r1, a1), pt(r0, a1), pt(r0, a0)
    d = "M%s %s A%s %s 0 %d 1 %s %s" % (fmt(p0[0]), fmt(p0[1]), fmt(r1), fmt(r1), large,
                                        fmt(p1[0]), fmt(p1[1]))
    if r0 > 0:
        d += " L%s %s A%s %s 0 %d 0 %s %s Z" % (fmt(p2[0]), fmt(p2[1]), fmt(r0), fmt(r0), large,
                                                fmt(p3[0]), fmt(p3[1]))
    else:
        d += " L%s %s Z" % (fmt(cx), fmt(cy))
    return d


def arrow_head(x, y, angle, size, fill=OUTLINE):
    """A rounded triangular arrow head pointing along angle (degrees) with its tip at x, y."""
    a = math.radians(angle)
    bx, by = x - size * math.cos(a), y - size * math.sin(a)
    px, py = -math.sin(a) * size * 0.62, math.cos(a) * size * 0.62
    return poly([(x, y), (bx + px, by + py), (bx - px, by - py)], fill=fill, stroke=fill,
                sw=size * 0.18)


class Sprites:
    """Collects sprites and writes them as assets/src/<atlas>/<name>.svg."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def add(self, atlas, name, w, h, body, pivot=None, defs=""):
        w, h = int(round(w)), int(round(h))
        extra = ' data-pivot="%s %s"' % (fmt(float(pivot[0])), fmt(float(pivot[1]))) if pivot else ""
        content = "".join(body) if isinstance(body, (list, tuple)) else body
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
               'viewBox="0 0 %d %d"%s>\n' % (w, h, w, h, extra))
        if defs:
            svg += "<defs>%s</defs>\n" % defs
        svg += content + "\n</svg>\n"
        folder = os.path.join(self.root, atlas)
        os.makedirs(folder, exist_ok=True)
        path_ = os.path.join(folder, name + ".svg")
        with open(path_, "w", encoding="utf-8") as f:
            f.write(svg)
        self.written.append((atlas, name, w, h))
        return path_


class Glyphs:
    """Outlines of characters from the bundled CJK fonts, as SVG paths (no font needed to render)."""

    def __init__(self, font_path):
        from fontTools.ttLib import TTFont
        self.font = TTFont(font_path)
        self.cmap = self.font.getBestCmap()
        self.glyphset = self.font.getGlyphSet()
        self.upm = self.font["head"].unitsPerEm

    def has(self, ch):
        return ord(ch) in self.cmap

    def outline(self, ch):
        from fontTools.pens.svgPathPen import SVGPathPen
        from fontTools.pens.boundsPen import BoundsPen
        name = self.cmap.get(ord(ch))
        if name is None:
            raise KeyError("the bundled font lacks %r" % ch)
        pen = SVGPathPen(self.glyphset)
        self.glyphset[name].draw(pen)
        bp = BoundsPen(self.glyphset)
        self.glyphset[name].draw(bp)
        return pen.getCommands(), self.glyphset[name].width, bp.bounds

    def char(self, ch, cx, cy, size, **style):
        """A character centred on its ink box at cx, cy, em size `size` px."""
        d, adv, b = self.outline(ch)
        s = size / self.upm
        mx = (b[0] + b[2]) / 2.0
        my = (b[1] + b[3]) / 2.0
        tr = "translate(%s %s) scale(%s %s) translate(%s %s)" % (
            fmt(float(cx)), fmt(float(cy)), "%.5f" % s, "%.5f" % -s, fmt(float(-mx)),
            fmt(float(-my)))
        return '<path d="%s" transform="%s" %s/>' % (d, tr, attrs(**style))

    def text(self, s, x, baseline, size, spacing=0.0, **style):
        """A line of characters starting at x on the baseline; returns (svg, width)."""
        out = []
        sc = size / self.upm
        pen_x = x
        for ch in s:
            d, adv, _ = self.outline(ch)
            tr = "translate(%s %s) scale(%.5f %.5f)" % (fmt(float(pen_x)), fmt(float(baseline)),
                                                        sc, -sc)
            out.append('<path d="%s" transform="%s" %s/>' % (d, tr, attrs(**style)))
            pen_x += adv * sc + spacing
        return "".join(out), pen_x - spacing - x

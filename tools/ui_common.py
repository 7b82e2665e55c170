"""UI/Common (buttons, icons, sliders, mute mark) and UI/Panels (cards and ribbons)."""

from svgkit import ACCENT, DANGER, GOLD, OK, OUTLINE, PANEL, PANEL_EDGE, SKY, group, grey, rect, \
    circle, shade, fmt, ellipse
from ui_parts import LOOKS, icon, panel, pill_button, ribbon, round_button

BUTTON_COLOURS = {
    "orange": ACCENT,
    "green": OK,
    "cream": "#FFE3AE",
    "red": DANGER,
}
ROUND_ICONS = {
    # name: (icon, button colour)
    "pause": ("pause", ACCENT),
    "play": ("play", OK),
    "close": ("close", DANGER),
    "teach": ("book", ACCENT),
    "settings": ("gear", ACCENT),
    "sfx": ("sfx", SKY),
    "bgm": ("bgm", SKY),
    "home": ("home", ACCENT),
    "restart": ("restart", ACCENT),
    "list": ("list", ACCENT),
    "next": ("next", OK),
    "back": ("back", ACCENT),
}
WIDE_SIZES = {"": (400, 140), "_small": (300, 116)}
RIBBONS = {"orange": ACCENT, "gold": GOLD, "red": DANGER, "blue": "#6F8FC9", "green": OK}


def wide_button(colour, size, look):
    """A wide button face: (width, height, body, defs) for sprites.add."""
    w, h = WIDE_SIZES[size]
    defs, body, _ = pill_button(w, h, BUTTON_COLOURS[colour], look)
    return w, h, body, defs


def round_icon_button(name, look):
    """A round button with its icon: (width, height, body, defs) for sprites.add."""
    ic, colour = ROUND_ICONS[name]
    defs, body, (cx, cy), r = round_button(140, colour, look)
    fill = PANEL if look != "disabled" else "#EEE7DC"
    stroke = OUTLINE if look != "disabled" else "#7D7268"
    art = group(icon(ic, fill=fill, stroke=stroke),
                transform="translate(%s %s) scale(0.62)" % (fmt(cx), fmt(cy)))
    return 140, 140, body + art, defs


def build(sprites, glyphs):
    # Wide buttons: the label is drawn by the engine centred on the face (see docs/art.md).
    for cname in BUTTON_COLOURS:
        for size in WIDE_SIZES:
            for look in LOOKS:
                w, h, body, defs = wide_button(cname, size, look)
                sprites.add("UI/Common", "btn_%s%s_%s" % (cname, size, look), w, h, body, defs=defs)
    # Round icon buttons.
    for name in ROUND_ICONS:
        for look in LOOKS:
            w, h, body, defs = round_icon_button(name, look)
            sprites.add("UI/Common", "btn_round_%s_%s" % (name, look), w, h, body, defs=defs)
    # Mute mark: laid over a sound button while that sound is muted.
    sprites.add("UI/Common", "mute_mark", 110, 110,
                group(icon("mute"), transform="translate(55 55) scale(1.1)"))
    # Slider: track, fill (an Image of type Filled, horizontal) and handle.
    w, h = 560, 52
    sprites.add("UI/Common", "slider_track", w, h, [
        rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, fill="#C9A77E", stroke=OUTLINE, sw=6),
        rect(12, 10, w - 24, 10, 5, fill=shade("#C9A77E"), opacity=0.9),
    ])
    sprites.add("UI/Common", "slider_fill", w, h, [
        rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, fill=ACCENT, stroke=OUTLINE, sw=6),
        rect(18, 11, w - 36, 9, 4.5, fill="#FFFDF6", opacity=0.5),
        rect(9, h - 19, w - 18, 9, 4.5, fill=shade(ACCENT)),
    ])
    d = 96
    sprites.add("UI/Common", "slider_handle", d, d, [
        circle(d / 2.0, d / 2.0 + 5, 40, fill=shade(PANEL_EDGE, 0.7)),
        circle(d / 2.0, d / 2.0, 40, fill=PANEL, stroke=OUTLINE, sw=6),
        circle(d / 2.0, d / 2.0, 20, fill=ACCENT, stroke=OUTLINE, sw=5),
        ellipse(d / 2.0 - 16, d / 2.0 - 20, 10, 6, fill="#FFFDF6",
                transform="rotate(-30 %s %s)" % (fmt(d / 2.0 - 16), fmt(d / 2.0 - 20))),
    ])
    # Panels: cream cards; texts and buttons are laid on them by the scenes.
    for name, (w, h) in (("panel_small", (900, 560)), ("panel_medium", (1040, 720)),
                         ("panel_large", (1360, 840))):
        sprites.add("UI/Panels", name, w, h, panel(w, h))
    for name, colour in RIBBONS.items():
        rw, rh = 560, 120
        W, H = rw + 2 * 100 + 10, rh + 40
        sprites.add("UI/Common", "ribbon_%s" % name, W, H, ribbon(W / 2.0, 6 + rh / 2.0, rw, rh,
                                                                 colour))

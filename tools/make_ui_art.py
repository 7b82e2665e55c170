#!/usr/bin/python3
"""Writes the SVG sources of the interface and court art under assets/src/UI and assets/src/Court.

    /usr/bin/python3 tools/make_ui_art.py

One SVG per sprite (its width and height are its size on the 1920x1080 canvas); the asset
pipeline renders and packs them into the atlases listed in docs/art.md. The only texts drawn
into pictures are the game's title and the court's seal characters, taken as outlines from the
bundled fonts in assets/fonts (no system font is used). Needs python3-fonttools.
"""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Glyphs, Sprites  # noqa: E402
import court_art  # noqa: E402
import publisher_art  # noqa: E402
import ui_common  # noqa: E402
import ui_game  # noqa: E402
import ui_screens  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "assets", "src")
FONTS = os.path.join(ROOT, "assets", "fonts")
OWNED = ("UI", "Court")  # the folders this script writes; stale sources there are removed


def main():
    for top in OWNED:
        for old in glob.glob(os.path.join(SRC, top, "**", "*.svg"), recursive=True):
            os.remove(old)
    sprites = Sprites(SRC)
    glyphs = {
        "cn": Glyphs(os.path.join(FONTS, "NotoSansCJKsc-subset.otf")),
        "jp": Glyphs(os.path.join(FONTS, "NotoSansCJKjp-subset.otf")),
    }
    for module in (ui_common, ui_game, ui_screens, court_art, publisher_art):
        module.build(sprites, glyphs)
    print("make_ui_art: wrote %d sprites" % len(sprites.written))


if __name__ == "__main__":
    main()

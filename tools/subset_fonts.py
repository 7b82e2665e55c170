#!/usr/bin/python3
"""Builds the game's two CJK fonts as subsets of Debian's Noto Sans CJK Bold.

    assets/fonts/NotoSansCJKsc-subset.otf   simplified-Chinese glyph forms (CN texts)
    assets/fonts/NotoSansCJKjp-subset.otf   Japanese glyph forms (JP texts)
    assets/fonts/LICENSE                    the fonts' licence (SIL OFL 1.1)

Both hold the same characters: ASCII and Latin-1, common punctuation and
symbols, CJK punctuation, hiragana, katakana, full-width forms, every
character of GB2312 (which contains the common-use Chinese characters), the
level-1 kanji of JIS X 0208, and every character that appears in data/*.csv.
Rerun after a CSV gains new text:

    /usr/bin/python3 tools/subset_fonts.py             # rebuild
    /usr/bin/python3 tools/subset_fonts.py --check     # only report characters the fonts lack
    ... --also DIR                                     # also read DIR/*.csv (repeatable)

Needs the Debian packages fonts-noto-cjk and python3-fonttools.
"""

import argparse
import glob
import os
import re
import sys

COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
# (output file, face name expected at that index of the collection)
FACES = {
    0: ("NotoSansCJKjp-subset.otf", "Noto Sans CJK JP"),
    2: ("NotoSansCJKsc-subset.otf", "Noto Sans CJK SC"),
}
# Characters whose SC and JP forms differ: the subsets must keep both forms apart.
REGIONAL_PROBES = "直骨"

try:
    from fontTools import subset
    from fontTools.pens.recordingPen import RecordingPen
    from fontTools.ttLib import TTCollection, TTFont
except ImportError:
    sys.exit("subset_fonts: fontTools is missing; install the Debian package python3-fonttools")


def ranges(*spans):
    out = set()
    for lo, hi in spans:
        out.update(range(lo, hi + 1))
    return out


def two_byte_table(codec, rows):
    """Every character a 94x94 double-byte code (EUC layout) assigns in the given rows (1-based)."""
    chars = set()
    for row in rows:
        for cell in range(1, 95):
            try:
                ch = bytes([0xA0 + row, 0xA0 + cell]).decode(codec)
            except UnicodeDecodeError:
                continue
            chars.update(ord(c) for c in ch)
    return chars


def csv_characters(folders):
    chars = set()
    files = []
    for folder in folders:
        files.extend(sorted(glob.glob(os.path.join(folder, "*.csv"))))
    for path in files:
        with open(path, encoding="utf-8-sig") as f:
            chars.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return chars, files


def wanted_characters(folders):
    base = ranges(
        (0x0020, 0x007E),  # ASCII
        (0x00A0, 0x00FF),  # Latin-1: ×, ÷, ·, °
        (0x2010, 0x2027), (0x2030, 0x203B),  # dashes, quotes, …, ‰, ※
        (0x2190, 0x2199), (0x21D2, 0x21D4),  # arrows, ⇒ ⇔
        (0x2160, 0x216B),  # Roman numerals
        (0x2460, 0x2473),  # circled numbers
        (0x25A0, 0x25FF),  # geometric shapes: ▲ ▼ ◆ ○ ●
        (0x2605, 0x2606), (0x2640, 0x2642), (0x266A, 0x266B),  # ★ ☆ ♀ ♂ ♪ ♫
        (0x3000, 0x303F),  # CJK punctuation
        (0x3040, 0x309F),  # hiragana
        (0x30A0, 0x30FF),  # katakana
        (0x31F0, 0x31FF),  # katakana small letters
        (0xFF00, 0xFFEF),  # full-width and half-width forms
    )
    gb2312 = two_byte_table("gb2312", range(1, 88))  # symbols (rows 1-9) and hanzi levels 1 and 2 (16-87)
    jis = two_byte_table("euc_jp", list(range(1, 9)) + list(range(16, 48)))  # symbols, kana, level-1 kanji
    data, files = csv_characters(folders)
    # the fixed ranges hold a few unassigned or exotic code points; only the
    # code tables and the game's own texts must be complete
    required = gb2312 | jis | data
    return base | required, required, data, files


def outline(font, codepoint):
    name = font.getBestCmap()[codepoint]
    pen = RecordingPen()
    font.getGlyphSet()[name].draw(pen)
    return pen.value


def describe(chars):
    return " ".join("%s(U+%04X)" % (chr(c), c) for c in sorted(chars))


def write_licence(out_dir):
    """The copyright line and the SIL OFL 1.1 text of the Debian package, unfolded from its
    machine-readable layout."""
    with open(COPYRIGHT, encoding="utf-8") as f:
        text = f.read()
    stanzas = text.split("\n\n")
    owner = next(s for s in stanzas if s.startswith("Files: *"))
    copyright_line = re.search(r"^Copyright: (.*)$", owner, re.M).group(1)
    ofl = next(s for s in stanzas if s.startswith("License: SIL-1.1\n"))
    body = []
    for line in ofl.split("\n")[1:]:
        line = line[1:] if line.startswith(" ") else line
        body.append("" if line == "." else line)
    with open(os.path.join(out_dir, "LICENSE"), "w", encoding="utf-8") as f:
        f.write("NotoSansCJKsc-subset.otf and NotoSansCJKjp-subset.otf are subsets of Noto Sans CJK Bold\n"
                "(Debian package fonts-noto-cjk), made by tools/subset_fonts.py.\n\n"
                "Copyright: %s\nLicense: SIL Open Font License, Version 1.1\n\n" % copyright_line)
        f.write("\n".join(body).rstrip() + "\n")


def check_collection():
    if not os.path.exists(COLLECTION):
        sys.exit("subset_fonts: %s not found; install the Debian package fonts-noto-cjk" % COLLECTION)
    collection = TTCollection(COLLECTION, lazy=True)
    for index, (_, family) in FACES.items():
        name = collection.fonts[index]["name"].getDebugName(1)
        if name != family:
            sys.exit("subset_fonts: face %d of %s is %r, expected %r" % (index, COLLECTION, name, family))


def build(out_dir, wanted, required):
    os.makedirs(out_dir, exist_ok=True)
    for index, (filename, family) in sorted(FACES.items()):
        font = TTFont(COLLECTION, fontNumber=index, recalcTimestamp=False)
        available = set(font.getBestCmap())
        missing = required - available
        if missing:
            print("%s lacks these characters (left out): %s" % (family, describe(missing)))
        options = subset.Options()
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        # Hinting and the horizontal layout features (kern, ccmp, liga, ...) stay.
        # Each subset is one region already, so 'locl' (which would pull in the
        # other regions' forms of every character) and the vertical-text
        # features go.
        options.layout_features = [f for f in options.layout_features
                                   if f not in ("locl", "valt", "vert", "vkrn", "vpal", "vrt2")]
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted & available))
        subsetter.subset(font)
        font.save(os.path.join(out_dir, filename))
    write_licence(out_dir)


def verify(out_dir, data, check_only):
    fonts = {}
    problems = []
    for _, (filename, family) in sorted(FACES.items()):
        path = os.path.join(out_dir, filename)
        if not os.path.exists(path):
            problems.append("%s is missing; run tools/subset_fonts.py" % path)
            continue
        fonts[family] = TTFont(path)
        cmap = set(fonts[family].getBestCmap())
        lacking = data - cmap
        if lacking:
            problems.append("%s lacks characters used in data/*.csv: %s" % (filename, describe(lacking)))
        if not check_only:
            print("%-28s %8.2f MB  %5d characters  %5d glyphs" % (
                filename, os.path.getsize(path) / 1e6, len(cmap), len(fonts[family].getGlyphOrder())))
    if len(fonts) == len(FACES):
        jp = fonts[FACES[0][1]]
        sc = fonts[FACES[2][1]]
        for ch in REGIONAL_PROBES:
            cp = ord(ch)
            if cp not in jp.getBestCmap() or cp not in sc.getBestCmap():
                problems.append("%s is missing from one of the fonts" % ch)
            elif outline(jp, cp) == outline(sc, cp):
                problems.append("%s has the same outline in the SC and JP fonts; the regional forms were lost" % ch)
            elif not check_only:
                print("%s: SC and JP outlines differ, as they should" % ch)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="only check the fonts cover data/*.csv")
    parser.add_argument("--also", action="append", default=[], metavar="DIR",
                        help="also cover the characters of DIR/*.csv")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "assets", "fonts")
    wanted, required, data, files = wanted_characters([os.path.join(root, "data")] + args.also)
    if not args.check:
        check_collection()
        print("covering %d characters (%d from %d CSV files)" % (len(wanted), len(data), len(files)))
        build(out_dir, wanted, required)
    problems = verify(out_dir, data, args.check)
    for p in problems:
        print("subset_fonts: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    if args.check:
        print("fonts cover every character of %d CSV files" % len(files))


if __name__ == "__main__":
    main()

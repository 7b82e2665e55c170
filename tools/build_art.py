#!/usr/bin/python3
"""Renders the game's vector art into the pictures the engine reads.

Every folder under assets/src/ that holds SVG files is one atlas:

    assets/src/<Atlas/Path>/<sprite>.svg  ->  assets/<Atlas/Path>.png
                                              assets/<Atlas/Path>.atlas.json

The sprite's name is the file name without ".svg". The SVG's width and height (px) are its size
on the 1920x1080 canvas, and it is rendered at exactly that size. An optional root attribute
data-pivot="x y" gives the pivot as fractions, (0, 0) at the bottom-left (default 0.5 0.5).
An optional assets/src/<Atlas/Path>/atlas.json sets the folder's options:

    {"pixelsPerUnit": 100}     world pixels per unit written into the description (default 100)
    {"layout": "files"}        instead of one packed page, one picture per sprite:
                               assets/<Atlas/Path>/<sprite>.png, plus the description
                               assets/<Atlas/Path>.atlas.json listing them (each rect is the
                               whole of its own picture, "file" names it)
    {"page": "Pages/Table"}    share one page with the other folders naming it: their sprites
                               are packed together into assets/Pages/Table.png, so that what
                               draws one after the other draws in one batch; each folder keeps
                               its own description, which names the page ("page") and gives
                               rects on it
    {"format": "jpeg"}         the page is stored as assets/<Atlas/Path>.jpg instead of a PNG: for
                               one opaque sprite (a full-screen background) that must show on a
                               first frame, since JPEG reads several times faster. The folder
                               holds that sprite alone, the page is the sprite with no border
                               (edges repeat its own pixels when filtered), quality 92 with full
                               colour resolution

Pages are packed on shelves, tallest sprites first, each sprite inside a 2 px transparent
border, and are kept within 2048x2048; a folder that does not fit is refused (split it into two
atlases). Inputs are read in sorted order and the PNGs carry no time stamp, so a rerun writes
byte-identical files. Text in an SVG is drawn with the bundled fonts in assets/fonts only (a
fontconfig file made for the run), never with whatever the machine has installed.

After the atlases, the style sheet docs/art/style-sheet.png is composed from the rendered
sprites (see STYLE_SHEET below).

    /usr/bin/python3 tools/build_art.py            # render everything that changed
    /usr/bin/python3 tools/build_art.py --check    # only report pictures that are out of date
    /usr/bin/python3 tools/build_art.py Table/Bowl # only these atlases

Needs the Debian packages librsvg2-bin (rsvg-convert) and python3-pil.
"""

import argparse
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # pragma: no cover - told to the user
    sys.exit("build_art: needs Pillow (Debian package python3-pil)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "assets", "src")
OUT = os.path.join(ROOT, "assets")
FONTS = os.path.join(ROOT, "assets", "fonts")
MAX_PAGE = 2048
PADDING = 2
DEFAULT_PPU = 100

LENGTH = re.compile(r"^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$")


class ArtError(Exception):
    pass


def svg_size_and_pivot(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise ArtError(f"{rel(path)}: not well-formed SVG ({e})")
    size = []
    for key in ("width", "height"):
        value = root.get(key)
        m = LENGTH.match(value or "")
        if not m:
            raise ArtError(f'{rel(path)}: root {key}="{value}" must be a length in px')
        number = float(m.group(1))
        if number != int(number) or number <= 0:
            raise ArtError(f"{rel(path)}: {key} must be a whole, positive number of px")
        size.append(int(number))
    pivot = [0.5, 0.5]
    if root.get("data-pivot") is not None:
        parts = root.get("data-pivot").split()
        try:
            pivot = [float(parts[0]), float(parts[1])]
            if len(parts) != 2:
                raise ValueError
        except (ValueError, IndexError):
            raise ArtError(f'{rel(path)}: data-pivot="{root.get("data-pivot")}" must be two fractions "x y"')
    return size[0], size[1], pivot


def rel(path):
    return os.path.relpath(path, ROOT)


def font_environment(workdir):
    """Environment for rsvg-convert in which fontconfig sees only the bundled fonts."""
    cache = os.path.join(workdir, "fontcache")
    os.makedirs(cache, exist_ok=True)
    conf = os.path.join(workdir, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write(
            '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
            f"  <dir>{FONTS}</dir>\n  <cachedir>{cache}</cachedir>\n"
            # Anything an SVG asks for falls back to the bundled Chinese face.
            "  <alias><family>sans-serif</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>\n"
            "</fontconfig>\n"
        )
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf
    env.pop("FONTCONFIG_PATH", None)
    env["HOME"] = workdir  # fontconfig never writes a user cache
    env["LC_ALL"] = "C.UTF-8"
    return env


def render_svg(path, width, height, env):
    try:
        png = subprocess.run(
            ["rsvg-convert", "--format=png", f"--width={width}", f"--height={height}", path],
            check=True,
            capture_output=True,
            env=env,
        ).stdout
    except FileNotFoundError:
        raise ArtError("rsvg-convert is missing (Debian package librsvg2-bin)")
    except subprocess.CalledProcessError as e:
        raise ArtError(f"{rel(path)}: rsvg-convert failed: {e.stderr.decode(errors='replace').strip()}")
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if image.size != (width, height):
        raise ArtError(f"{rel(path)}: rendered {image.size}, expected {(width, height)}")
    return image


def shelf_pack(sizes, page_width):
    """Places (w, h) boxes (already padded) on shelves, in the given order. Returns positions and
    the page height, or None when a box is wider than the page."""
    x = y = shelf = 0
    places = []
    for w, h in sizes:
        if w > page_width:
            return None
        if x + w > page_width:
            y += shelf
            x = shelf = 0
        places.append((x, y))
        x += w
        shelf = max(shelf, h)
    return places, y + shelf


def pack(sprites):
    """sprites: list of (name, image). Returns (page_w, page_h, {name: (x, y)}) for the smallest
    page (by area, then by width) that holds them; fixed and deterministic."""
    order = sorted(sprites, key=lambda s: (-s[1].size[1], -s[1].size[0], s[0]))
    padded = [(img.size[0] + 2 * PADDING, img.size[1] + 2 * PADDING) for _, img in order]
    best = None
    for width in range(64, MAX_PAGE + 1, 32):
        result = shelf_pack(padded, width)
        if result is None:
            continue
        places, height = result
        height = (height + 3) // 4 * 4
        if height > MAX_PAGE:
            continue
        used_width = max(px + w for (px, _), (w, _) in zip(places, padded))
        key = (used_width * height, used_width)
        if best is None or key < best[0]:
            best = (key, used_width, height, places)
    if best is None:
        raise ArtError("does not fit a 2048x2048 page; split the folder into two atlases")
    _, width, height, places = best
    return width, height, {name: (x + PADDING, y + PADDING) for (name, _), (x, y) in zip(order, places)}


def png_bytes(image):
    buffer = io.BytesIO()
    # No text or time chunks: the same pixels always give the same file.
    image.save(buffer, format="PNG", optimize=False, compress_level=9)
    return buffer.getvalue()


def jpeg_bytes(image):
    buffer = io.BytesIO()
    # Baseline, no metadata, fixed quality: the same pixels always give the same file.
    image.convert("RGB").save(buffer, format="JPEG", quality=92, subsampling=0, optimize=False)
    return buffer.getvalue()


def description_bytes(ppu, sprites, page=None):
    # One sprite a line, names sorted: small diffs when one sprite changes.
    lines = [
        f"  {json.dumps(name, ensure_ascii=False)}: {json.dumps(sprites[name], ensure_ascii=False, sort_keys=True)}"
        for name in sorted(sprites)
    ]
    shared = "" if page is None else ' "page": %s,\n' % json.dumps(page)
    text = '{"pixelsPerUnit": %s,\n%s "sprites": {\n%s\n }}\n' % (json.dumps(ppu), shared, ",\n".join(lines))
    json.loads(text)
    return text.encode("utf-8")


def atlas_folders():
    folders = []
    for dirpath, dirnames, filenames in os.walk(SRC):
        dirnames.sort()
        if any(f.endswith(".svg") for f in filenames):
            folders.append(os.path.relpath(dirpath, SRC).replace(os.sep, "/"))
    return sorted(folders)


def read_options(folder):
    path = os.path.join(SRC, folder, "atlas.json")
    options = {"pixelsPerUnit": DEFAULT_PPU, "layout": "page", "page": None, "format": "png"}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            try:
                given = json.load(f)
            except json.JSONDecodeError as e:
                raise ArtError(f"{rel(path)}: {e}")
        unknown = set(given) - set(options)
        if unknown:
            raise ArtError(f"{rel(path)}: unknown option(s) {sorted(unknown)}")
        options.update(given)
    if options["layout"] not in ("page", "files"):
        raise ArtError(f'{rel(path)}: layout must be "page" or "files"')
    if options["page"] is not None:
        if not isinstance(options["page"], str) or not re.fullmatch(r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*", options["page"]):
            raise ArtError(f'{rel(path)}: page must be a resource path like "Pages/Table"')
        if options["layout"] == "files":
            raise ArtError(f'{rel(path)}: a "files" layout has no page to share')
    if options["format"] not in ("png", "jpeg"):
        raise ArtError(f'{rel(path)}: format must be "png" or "jpeg"')
    if options["format"] == "jpeg" and (options["layout"] != "page" or options["page"] is not None):
        raise ArtError(f'{rel(path)}: a "jpeg" picture is a page of its own')
    if not isinstance(options["pixelsPerUnit"], (int, float)) or options["pixelsPerUnit"] <= 0:
        raise ArtError(f"{rel(path)}: pixelsPerUnit must be a positive number")
    return options


def render_folder(folder, env):
    """The folder's options and its sprites, rendered: (options, [(name, image)], {name: pivot})."""
    options = read_options(folder)
    src_dir = os.path.join(SRC, folder)
    sprites = []
    pivots = {}
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith(".svg"):
            continue
        path = os.path.join(src_dir, name)
        width, height, pivot = svg_size_and_pivot(path)
        if max(width, height) > MAX_PAGE - 2 * PADDING:
            raise ArtError(f"{rel(path)}: {width}x{height} is larger than a page")
        sprite = name[: -len(".svg")]
        sprites.append((sprite, render_svg(path, width, height, env)))
        pivots[sprite] = pivot
    return options, sprites, pivots


def build_page(page, folders, env):
    """Packs the sprites of one or more folders onto one page. Returns {output path: bytes} (the
    page, each folder's description) and {folder: (sprites by name, options)}."""
    rendered = {folder: render_folder(folder, env) for folder in folders}
    outputs = {}
    if len(folders) == 1 and rendered[folders[0]][0]["layout"] == "files":
        folder = folders[0]
        options, sprites, pivots = rendered[folder]
        base = os.path.join(OUT, folder)
        entries = {}
        for sprite, image in sprites:
            outputs[os.path.join(base, sprite + ".png")] = png_bytes(image)
            entries[sprite] = {
                "file": f"{folder}/{sprite}",
                "rect": [0, 0, image.size[0], image.size[1]],
                "pivot": pivots[sprite],
            }
        outputs[base + ".atlas.json"] = description_bytes(options["pixelsPerUnit"], entries)
        return outputs, {folder: (dict(sprites), options)}
    if len(folders) == 1 and rendered[folders[0]][0]["format"] == "jpeg":
        folder = folders[0]
        options, sprites, pivots = rendered[folder]
        if len(sprites) != 1:
            raise ArtError(f"assets/src/{folder}: a jpeg picture holds one sprite, not {len(sprites)}")
        name, image = sprites[0]
        if image.getchannel("A").getextrema() != (255, 255):
            raise ArtError(f"assets/src/{folder}/{name}.svg: a jpeg picture must be opaque everywhere")
        base = os.path.join(OUT, folder)
        outputs[base + ".jpg"] = jpeg_bytes(image)
        outputs[base + ".png"] = None  # the page it replaces
        entries = {name: {"rect": [0, 0, image.size[0], image.size[1]], "pivot": pivots[name]}}
        outputs[base + ".atlas.json"] = description_bytes(options["pixelsPerUnit"], entries)
        return outputs, {folder: (dict(sprites), options)}
    # Packing keys are (folder, sprite), so two folders on a page may use the same names.
    everything = [((folder, name), image) for folder in folders for name, image in rendered[folder][1]]
    try:
        width, height, places = pack(everything)
    except ArtError as e:
        raise ArtError(f"assets/src/{' + '.join(folders)}: {e}")
    picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for key, image in everything:
        picture.paste(image, places[key])
    outputs[os.path.join(OUT, page) + ".png"] = png_bytes(picture)
    outputs[os.path.join(OUT, page) + ".jpg"] = None  # when the page was a jpeg before
    result = {}
    for folder in folders:
        options, sprites, pivots = rendered[folder]
        entries = {}
        for name, image in sprites:
            x, y = places[(folder, name)]
            entries[name] = {"rect": [x, y, image.size[0], image.size[1]], "pivot": pivots[name]}
        outputs[os.path.join(OUT, folder) + ".atlas.json"] = description_bytes(
            options["pixelsPerUnit"], entries, options["page"])
        if options["page"] is not None:
            outputs[os.path.join(OUT, folder) + ".png"] = None  # its sprites live on the page now
        result[folder] = (dict(sprites), options)
    return outputs, result


def pages_of(folders):
    """{page resource path: [folders]}: a folder is its own page unless it names a shared one."""
    pages = {}
    for folder in folders:
        page = read_options(folder)["page"] or folder
        pages.setdefault(page, []).append(folder)
    for page, members in pages.items():
        if members != [page] and page in folders:
            raise ArtError(f"page {page} is also an atlas folder of its own")
    return pages


# --- Skeleton poser: draws a skeleton file's pose from the rendered parts ------------------
# The same rules as the engine (docs/skeleton-format.md), for pictures made here: the style
# sheet shows the real diner, skins and poses.


def _mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def _trs(x, y, degrees, sx=1.0, sy=1.0):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def _sample(keys, t, blend):
    if t <= keys[0]["time"]:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped" or b["time"] == a["time"]:
                return a["value"]
            return blend(a["value"], b["value"], (t - a["time"]) / (b["time"] - a["time"]))
    return keys[-1]["value"]


def _lerp(a, b, f):
    if isinstance(a, list):
        return [x + (y - x) * f for x, y in zip(a, b)]
    return a + (b - a) * f


def pose_skeleton(data, skin, animation=None, time=0.0, pixels_per_unit=100.0, margin=40, picture=None):
    """The skeleton drawn in its pose: an RGBA image, the root at the bottom-centre area."""
    anim = data["animations"].get(animation, {}) if animation else {}
    world = {}
    for bone in data["bones"]:
        x, y = bone.get("x", 0.0), bone.get("y", 0.0)
        rot = bone.get("rotation", 0.0)
        sx, sy = bone.get("scaleX", 1.0), bone.get("scaleY", 1.0)
        lines = anim.get("bones", {}).get(bone["name"], {})
        if "rotate" in lines:
            rot += _sample(lines["rotate"], time, _lerp)
        if "translate" in lines:
            dx, dy = _sample(lines["translate"], time, _lerp)
            x, y = x + dx, y + dy
        if "scale" in lines:
            fx, fy = _sample(lines["scale"], time, _lerp)
            sx, sy = sx * fx, sy * fy
        local = _trs(x, y, rot, sx, sy)
        world[bone["name"]] = _mul(world[bone["parent"]], local) if bone.get("parent") else local
    skins = data.get("skins", {})
    quads = []
    for slot in data.get("slots", []):
        name = slot.get("attachment")
        keys = anim.get("slots", {}).get(slot["name"], {}).get("attachment")
        if keys and time >= keys[0]["time"]:
            name = [k for k in keys if k["time"] <= time][-1]["value"]
        if not name:
            continue
        found = skins.get(skin, {}).get(slot["name"], {}).get(name) or skins.get("default", {}).get(slot["name"], {}).get(name)
        if not found:
            continue
        m = _mul(world[slot["bone"]], _trs(found.get("x", 0.0), found.get("y", 0.0), found.get("rotation", 0.0)))
        quads.append((found.get("region", name), found["width"], found["height"], m))
    corners = []
    for _, w, h, m in quads:
        for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
            corners.append((m[0] * cx + m[2] * cy + m[4], m[1] * cx + m[3] * cy + m[5]))
    if picture is None:
        picture = lambda region: Image.open(os.path.join(OUT, region + ".png")).convert("RGBA")
    left = min(c[0] for c in corners) * pixels_per_unit - margin
    top = max(c[1] for c in corners) * pixels_per_unit + margin
    width = int(max(c[0] for c in corners) * pixels_per_unit + margin - left)
    height = int(top - min(c[1] for c in corners) * pixels_per_unit + margin)
    canvas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for region, w, h, m in quads:
        image = picture(region)
        iw, ih = image.size
        # canvas pixel -> texel: invert texel -> canvas.
        # texel (u, v) -> attachment space (w * (u / iw - 0.5), h * (0.5 - v / ih)) -> world -> canvas
        a = (w / iw, 0.0, 0.0, -h / ih, -w / 2, h / 2)
        to_world = _mul(m, a)
        ppu = pixels_per_unit
        to_canvas = _mul((ppu, 0.0, 0.0, -ppu, -left, top), to_world)
        det = to_canvas[0] * to_canvas[3] - to_canvas[1] * to_canvas[2]
        inv = (to_canvas[3] / det, -to_canvas[1] / det, -to_canvas[2] / det, to_canvas[0] / det)
        ox = -(inv[0] * to_canvas[4] + inv[2] * to_canvas[5])
        oy = -(inv[1] * to_canvas[4] + inv[3] * to_canvas[5])
        layer = image.transform((width, height), Image.AFFINE, (inv[0], inv[2], ox, inv[1], inv[3], oy),
                                resample=Image.BICUBIC)
        canvas.alpha_composite(layer)
    return canvas, (-left, top)


# --- The style sheet: one picture of the look, made from the real sprites --------------------

PALETTE = [
    ("outline", "#3B2A20"), ("rice", "#FFFDF6"), ("rice shadow", "#E9E1CF"), ("porcelain", "#F4F7FB"),
    ("cobalt", "#2D5FA8"), ("wood", "#C98B4F"), ("wood dark", "#A86E3A"), ("skin", "#FFD9B8"),
    ("cheeks", "#FF9E8A"), ("hair", "#2E2A2A"), ("shirt", "#5B8DEF"), ("accent", "#FF8A3D"),
    ("danger", "#E5484D"), ("ok", "#3DBE6B"), ("panel", "#FFF4DC"), ("text", "#4A2C1A"),
]


def style_sheet(rendered):
    """Composes docs/art/style-sheet.png from the rendered sprites and the diner's skeleton;
    returns its bytes, or None while the pictures it shows are not all there."""
    need = {
        "Table/Scene": ["background", "table"],
        "Table/Bowl": ["bowl_back", "bowl_front"],
        "Food/Rice": ["grain_a", "grain_b", "grain_c", "grain_shadow_a"],
        "Food/Dishes": ["老干妈", "汉堡肉", "纳豆", "鸡蛋", "烧鸟串", "馒头"],
        "Food/Effects": ["crumb_a", "crumb_b", "spark", "puff", "steam"],
        "Diner/Parts": ["face"],
        "App": ["icon"],
    }
    skeleton_file = os.path.join(OUT, "Diner", "diner.json")
    for atlas, names in need.items():
        if atlas not in rendered or any(n not in rendered[atlas] for n in names):
            return None
    if not os.path.exists(skeleton_file):
        return None
    with open(skeleton_file, encoding="utf-8") as f:
        diner = json.load(f)
    picture = lambda region: rendered["Diner/Parts"][region]

    sheet = Image.new("RGBA", (1920, 1400), (255, 244, 220, 255))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(os.path.join(FONTS, "NotoSansCJKsc-subset.otf"), 30)
    small = ImageFont.truetype(os.path.join(FONTS, "NotoSansCJKsc-subset.otf"), 22)
    ink = (74, 44, 26, 255)

    def put(image, x, y, scale=1.0):
        if scale != 1.0:
            image = image.resize((max(1, round(image.size[0] * scale)), max(1, round(image.size[1] * scale))), Image.LANCZOS)
        sheet.alpha_composite(image, (round(x), round(y)))
        return image.size

    def sprite(atlas, name):
        return rendered[atlas][name]

    # The table scene as it is put together in play (the rim's centre 330 px above the bottom),
    # at half size. The grains lie in a fixed pattern, not as the physics piles them.
    scene = Image.new("RGBA", (1920, 1080), (0, 0, 0, 0))
    scene.alpha_composite(sprite("Table/Scene", "background"), (0, 0))
    rim_x, rim_y = 960, 1080 - 330
    figure, (ox, oy) = pose_skeleton(diner, "表情/1轻松微笑", "3_待机", 0.0, picture=picture)
    scene.alpha_composite(figure, (round(rim_x - ox), round(rim_y - oy)))
    table = sprite("Table/Scene", "table")
    scene.alpha_composite(table, (0, 1080 - table.size[1]))
    back, front = sprite("Table/Bowl", "bowl_back"), sprite("Table/Bowl", "bowl_front")
    scene.alpha_composite(back, (rim_x - back.size[0] // 2, rim_y - round(back.size[1] * (1 - 0.52))))
    grains = []
    for row in range(9):
        for col in range(-20 + row, 21 - row):
            x = col * 14.5 + (row % 2) * 7
            floor = -44 * math.sqrt(max(0.0, 1 - (x / 302) ** 2))
            y = floor + 8 + row * 17 * max(0.0, 1 - (x / 330) ** 2) ** 0.5
            grains.append((y, x, "abc"[(row * 7 + col) % 3], ((row * 37 + col * 53) % 180) - 90))
    for y, x, kind, turn in sorted(grains):
        shadow = sprite("Food/Rice", "grain_shadow_" + kind).rotate(turn, expand=True, resample=Image.BICUBIC)
        scene.alpha_composite(shadow, (round(rim_x + x + 15 - shadow.size[0] / 2), round(rim_y - y + 25 - shadow.size[1] / 2)))
    for y, x, kind, turn in sorted(grains):
        grain = sprite("Food/Rice", "grain_" + kind).rotate(turn, expand=True, resample=Image.BICUBIC)
        scene.alpha_composite(grain, (round(rim_x + x - grain.size[0] / 2), round(rim_y - y - grain.size[1] / 2)))
    egg = sprite("Food/Dishes", "鸡蛋")
    scene.alpha_composite(egg, (rim_x - egg.size[0] // 2, rim_y - 150 - egg.size[1] // 2 - 20))
    scene.alpha_composite(front, (rim_x - front.size[0] // 2, rim_y - round(front.size[1] * (1 - 0.8))))
    put(scene, 40, 60, 0.5)
    draw.text((40, 14), "Table scene (1920x1080, shown at 1/2)", font=font, fill=ink)

    # The five expressions, rising stress from left to right, and three poses.
    draw.text((1040, 14), "Expressions 1-5: rising stress", font=font, fill=ink)
    skins = ["表情/1轻松微笑", "表情/2逐渐焦灼", "表情/3神情厌世", "表情/4目光呆滞", "表情/5目光呆滞Plus"]
    for i, skin in enumerate(skins):
        figure, (ox, oy) = pose_skeleton(diner, skin, None, 0.0, picture=picture)
        head = figure.crop((round(ox - 240), round(oy - 700), round(ox + 240), round(oy - 200)))
        size = put(head, 1040 + i * 172, 60, 164 / head.size[0])
        draw.text((1040 + i * 172 + 70, 66 + size[1]), str(i + 1), font=small, fill=ink)
    draw.text((1040, 300), "Poses: 1合掌 / 3_待机 / bite, high", font=font, fill=ink)
    for i, (animation, time) in enumerate([("1合掌", 1.0), ("3_待机", 0.0), ("6闭嘴咀嚼_高_下巴", 0.5)]):
        figure, _ = pose_skeleton(diner, "表情/1轻松微笑", animation, time, picture=picture)
        put(figure, 1040 + i * 290, 350, 270 / figure.size[0])

    # Food at its play size.
    y = 640
    draw.text((40, y), "Food at play size: grains and shadow (x2), bite effect (x2), side dishes", font=font, fill=ink)
    x = 40
    for atlas, name in [("Food/Rice", "grain_a"), ("Food/Rice", "grain_b"), ("Food/Rice", "grain_c"),
                        ("Food/Rice", "grain_shadow_a"), ("Food/Effects", "crumb_a"), ("Food/Effects", "spark"),
                        ("Food/Effects", "puff")]:
        image = sprite(atlas, name)
        put(image, x, y + 70, 2.0)
        x += image.size[0] * 2 + 18
    x = 40
    for name in ["老干妈", "汉堡肉", "纳豆", "鸡蛋", "烧鸟串", "馒头"]:
        image = sprite("Food/Dishes", name)
        size = put(image, x, y + 170, 0.9)
        draw.text((x, y + 176 + size[1]), name, font=small, fill=ink)
        x += size[0] + 24
    put(sprite("App", "icon"), 1650, y + 130, 1.0)
    draw.text((1650, y + 392), "window icon", font=small, fill=ink)

    # The palette.
    y = 1100
    draw.text((40, y), "Palette (one accent per screen)", font=font, fill=ink)
    for i, (label, colour) in enumerate(PALETTE):
        cx = 40 + (i % 8) * 230
        cy = y + 50 + (i // 8) * 120
        draw.rounded_rectangle((cx, cy, cx + 80, cy + 80), radius=16, fill=colour, outline="#3B2A20", width=4)
        draw.text((cx + 92, cy + 8), label, font=small, fill=ink)
        draw.text((cx + 92, cy + 40), colour, font=small, fill=ink)
    return png_bytes(sheet.convert("RGB"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail if any picture is out of date")
    parser.add_argument("atlases", nargs="*", help="atlas paths (default: every folder under assets/src)")
    args = parser.parse_args()
    if shutil.which("rsvg-convert") is None:
        sys.exit("build_art: rsvg-convert is missing (Debian package librsvg2-bin)")

    folders = atlas_folders()
    chosen = args.atlases or folders
    for folder in chosen:
        if folder not in folders:
            sys.exit(f"build_art: no SVG files in assets/src/{folder}")

    outputs = {}
    rendered = {}
    with tempfile.TemporaryDirectory(prefix="build_art.") as workdir:
        env = font_environment(workdir)
        try:
            for page, members in sorted(pages_of(folders).items()):
                # A folder on a shared page is built with the others on it.
                if not any(folder in chosen for folder in members):
                    continue
                files, built = build_page(page, members, env)
                outputs.update(files)
                for folder, (sprites, options) in built.items():
                    rendered[folder] = sprites
                    if options["layout"] == "files":
                        # Pictures of sprites that no longer have a source go away.
                        out_dir = os.path.join(OUT, folder)
                        if os.path.isdir(out_dir):
                            for name in sorted(os.listdir(out_dir)):
                                path = os.path.join(out_dir, name)
                                if name.endswith(".png") and path not in files:
                                    outputs[path] = None
        except ArtError as e:
            sys.exit(f"build_art: {e}")
    if not args.atlases:
        sheet = style_sheet(rendered)
        if sheet is not None:
            outputs[os.path.join(ROOT, "docs", "art", "style-sheet.png")] = sheet

    stale = []
    for path in sorted(outputs):
        data = outputs[path]
        current = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                current = f.read()
        if current == data:
            continue
        stale.append(rel(path))
        if args.check:
            continue
        if data is None:
            os.remove(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    verb = "out of date" if args.check else "written"
    for path in stale:
        print(f"build_art: {verb}: {path}")
    print(f"build_art: {len(rendered)} atlases, {sum(len(s) for s in rendered.values())} sprites, {len(stale)} {verb}")
    if args.check and stale:
        sys.exit(1)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Check the game's CSV tables in data/ before they go into a build.

    /usr/bin/python3 tools/check_data.py [--data DIR] [--keys FILE]

The game reads these files in its own plain dialect: lines end in LF, fields
are cut at every comma, there is no quoting, so a text can never hold a
comma (write "，" or "、" instead).  A line with too few fields, or a number
that does not parse, stops the import of the tuning, QTE, plea and UI-text
tables at that line.  This script finds such lines before the game does and
checks what the game expects of the contents: the six levels, the five QTE
rows, plea rows with the same numbers 0..N-1 in both languages, and a text
row in both languages for every key the game looks up (the list in
tests/data/ui_text_keys.txt).

Errors are what the game would get wrong; warnings are what it would read
but probably should not see.  Exit status 1 when there is an error.

Stdlib only.
"""
import argparse
import os
import re
import sys

LEVELS = ["简单", "常规", "猎奇", "疯狂", "炼狱", "登仙"]
DISHES = ["老干妈", "汉堡肉", "纳豆", "鸡蛋", "烧鸟串", "馒头"]
QTE_NAMES = ["自我暗示_疑虑", "努力呼吸_喝水", "下咽_干瞪眼",
             "思考人生的意义_闭目养神", "发呆_想象未来"]
SCENES = ["游戏内", "主界面"]

PLAYER_COLUMNS = [
    "LevelName", "S1", "S2", "S3", "S4", "S5", "YunTanIncreaseValue",
    "YunTanDescentRate", "YunTanChangTime", "ERefresh", "XiaoCaiTime",
    "CompleteGameValue", "CompleteGameTime_PC", "CompleteGameTime_SJ",
    "CompleteTrialNumber", "qte_1_PC", "qte_2_PC", "qte_3_PC", "qte_4_PC",
    "qte_5_PC", "qte_1_SJ", "qte_2_SJ", "qte_3_SJ", "qte_4_SJ", "qte_5_SJ"]
# Column kinds: s text, i integer, f decimal, e side-dish member name.
PLAYER_KINDS = "siiiiiiffefiffiffffffffff"
QTE_COLUMNS = ["QTEName", "Time", "GoalCount", "CurrentGameNameIndex_CN1",
               "CurrentGameNameIndex_CN2", "CurrentGameNameIndex_JP1",
               "CurrentGameNameIndex_JP2"]
QTE_KINDS = "sfissss"
PLEA_COLUMNS = ["Index", "Dialogue", "Button_Perfect", "Button_General",
                "Button_Barely"]
UI_COLUMNS = ["Scene", "UIComponent", "CN", "JP"]
MAP_COLUMNS = ["mapIndex", "mapName", "nextMaps", "isUnlocked"]

INT_RE = re.compile(r"[+-]?[0-9]+")
FLOAT_RE = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?")
BLANKS = " \t\r\n\v\f"


class Report:
    def __init__(self):
        self.errors = 0
        self.warnings = 0

    def error(self, where, msg):
        self.errors += 1
        print(f"{where}: error: {msg}")

    def warn(self, where, msg):
        self.warnings += 1
        print(f"{where}: warning: {msg}")


def read_lines(path, rep):
    """The file's lines as the game cuts them, or None when unreadable.
    Dialect faults of the whole file (BOM, CR, blank lines) are reported
    here; a final empty line after a last LF is dropped."""
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        rep.error(name, f"cannot read: {e.strerror}")
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        rep.error(name, "starts with a byte-order mark; save as UTF-8 "
                  "without BOM (the first header field would carry it)")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        rep.error(name, f"not UTF-8 (byte {e.start})")
        return None
    if "\r" in text:
        rep.error(name, "has carriage returns; save with LF line ends "
                  "(a CR stays in the last field of its line)")
    if text.endswith("\n"):
        rep.warn(name, "ends with a line feed; the game reads the empty line "
                 "after it as a short record (an import error, or a skipped "
                 "level line), so leave the last line without one")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for n, line in enumerate(lines, 1):
        if line.strip(BLANKS) == "":
            rep.error(f"{name}:{n}", "blank line; the tables may not have "
                      "gaps (the import stops at it, or skips it in the "
                      "level table)")
    return lines


def check_header(name, lines, columns, rep):
    if not lines:
        rep.error(name, "empty file")
        return False
    got = lines[0].split(",")
    if got != columns:
        rep.error(f"{name}:1", "header should be " + ",".join(columns))
    return True


def rows(name, lines, first, width, rep):
    """(line number, fields) of the data lines with exactly `width` fields."""
    out = []
    for n in range(first, len(lines) + 1):
        if lines[n - 1].strip(BLANKS) == "":
            continue  # reported as a blank line
        fields = lines[n - 1].split(",")
        if len(fields) < width:
            rep.error(f"{name}:{n}", f"{len(fields)} fields, needs {width}; "
                      "the import stops at this line")
            continue
        if len(fields) > width:
            rep.error(f"{name}:{n}", f"{len(fields)} fields, expected "
                      f"{width}: a comma inside a text? write \"，\" or "
                      "\"、\" instead (the extra fields shift the columns)")
            continue
        out.append((n, fields))
    return out


def number(where, column, field, kind, rep):
    """Parse an integer ('i') or decimal ('f') field as the game does."""
    core = field.strip(BLANKS)
    pattern = INT_RE if kind == "i" else FLOAT_RE
    if not pattern.fullmatch(core):
        rep.error(where, f"{column} \"{field}\" is not "
                  + ("an integer" if kind == "i" else "a number")
                  + "; the import stops at this line")
        return None
    if core != field:
        rep.warn(where, f"{column} \"{field}\" has blanks around the number")
    return int(core) if kind == "i" else float(core)


def text(where, column, field, rep, required=True):
    if required and field.strip(BLANKS) == "":
        rep.error(where, f"{column} is empty")
    elif field != field.strip(BLANKS):
        rep.warn(where, f"{column} \"{field}\" has blanks at its ends "
                 "(the game keeps them)")
    return field


def typed_row(name, n, fields, columns, kinds, rep):
    where = f"{name}:{n}"
    values = {}
    for col, kind, field in zip(columns, kinds, fields):
        if kind in "if":
            values[col] = number(where, col, field, kind, rep)
        elif kind == "e":
            member = field.strip(BLANKS)
            if member not in DISHES:
                rep.error(where, f"{col} \"{field}\" is no side dish; one of "
                          + "、".join(DISHES))
            values[col] = member
        else:
            values[col] = text(where, col, field, rep)
    return values


def check_player(path, rep):
    name = os.path.basename(path)
    lines = read_lines(path, rep)
    if lines is None or not check_header(name, lines, PLAYER_COLUMNS, rep):
        return
    if len(lines) < 2 or len(lines[1].split(",")) != len(PLAYER_COLUMNS):
        rep.error(f"{name}:2", "the second header line (column notes) "
                  f"needs {len(PLAYER_COLUMNS)} fields; the game skips two "
                  "header lines, so a missing one costs the first level")
    table = []
    for n, fields in rows(name, lines, 3, len(PLAYER_COLUMNS), rep):
        table.append((n, typed_row(name, n, fields, PLAYER_COLUMNS,
                                   PLAYER_KINDS, rep)))
    names = [r["LevelName"] for _, r in table]
    if names != LEVELS:
        rep.error(name, "levels should be " + "、".join(LEVELS)
                  + " in that order, one row each; found " + "、".join(names))
    dishes = [r["ERefresh"] for _, r in table]
    for d in sorted(set(dishes)):
        if dishes.count(d) > 1:
            rep.warn(name, f"side dish {d} is served on more than one level")
    for n, r in table:
        where = f"{name}:{n}"
        s = [r[c] for c in ("S2", "S3", "S4", "S5")]
        if None not in s and not (0 < s[0] < s[1] < s[2] < s[3] <= 100):
            rep.warn(where, "stress thresholds S2 < S3 < S4 < S5 should "
                     "rise within 1..100")
        for col, low in (("YunTanIncreaseValue", 1), ("CompleteGameValue", 1),
                         ("CompleteGameTime_PC", 1), ("CompleteTrialNumber", 0)):
            if r[col] is not None and r[col] < low:
                rep.warn(where, f"{col} {r[col]:g} is below {low}")
        for col in ("YunTanDescentRate", "YunTanChangTime", "XiaoCaiTime"):
            if r[col] is not None and r[col] < 0:
                rep.warn(where, f"{col} is negative")
        for col in PLAYER_COLUMNS[15:20]:
            if r[col] is not None and r[col] <= 0:
                rep.warn(where, f"{col} {r[col]:g}: a QTE with no time is "
                         "lost at once")


def check_qte(path, rep):
    name = os.path.basename(path)
    lines = read_lines(path, rep)
    if lines is None or not check_header(name, lines, QTE_COLUMNS, rep):
        return
    found = []
    for n, fields in rows(name, lines, 2, len(QTE_COLUMNS), rep):
        r = typed_row(name, n, fields, QTE_COLUMNS, QTE_KINDS, rep)
        found.append(r["QTEName"])
        if r["QTEName"] not in QTE_NAMES:
            rep.error(f"{name}:{n}", f"unknown QTE \"{r['QTEName']}\"; the "
                      "games are " + "、".join(QTE_NAMES))
        if r["GoalCount"] is not None and r["GoalCount"] < 1:
            rep.error(f"{name}:{n}", "GoalCount must be at least 1")
    for q in QTE_NAMES:
        if found.count(q) == 0:
            rep.error(name, f"no row for QTE {q}")
        elif found.count(q) > 1:
            rep.warn(name, f"QTE {q} has {found.count(q)} rows; only the "
                     "first is read")


def check_pleas(path_cn, path_jp, rep):
    indices = {}
    for path in (path_cn, path_jp):
        name = os.path.basename(path)
        lines = read_lines(path, rep)
        if lines is None or not check_header(name, lines, PLEA_COLUMNS, rep):
            return
        for n, fields in rows(name, lines, 2, len(PLEA_COLUMNS), rep):
            for col, field in zip(PLEA_COLUMNS[1:], fields[1:]):
                text(f"{name}:{n}", col, field, rep)
        # The numbering is checked on every data line, also on those with a
        # wrong field count, so one broken line gives one error.
        got = [(n, lines[n - 1].split(",")[0])
               for n in range(2, len(lines) + 1)
               if lines[n - 1].strip(BLANKS) != ""]
        for pos, (n, index) in enumerate(got):
            if index != str(pos):
                rep.error(f"{name}:{n}", f"Index \"{index}\", expected "
                          f"\"{pos}\": the court draws a number from 0 to "
                          "the row count - 1 and looks it up as plain "
                          "decimal text")
        indices[path] = [i for _, i in got]
        if len(got) < 10:
            rep.warn(name, f"only {len(got)} plea rows; courts will repeat "
                     "themselves")
    cn, jp = indices[path_cn], indices[path_jp]
    if cn != jp:
        rep.error(os.path.basename(path_jp), f"{len(jp)} rows against "
                  f"{len(cn)} in {os.path.basename(path_cn)}: both languages "
                  "need the same Index values, since the draw is bounded by "
                  "the Chinese table")


def check_ui(path, keys_path, rep):
    name = os.path.basename(path)
    lines = read_lines(path, rep)
    if lines is None or not check_header(name, lines, UI_COLUMNS, rep):
        return
    table = {}
    for n, fields in rows(name, lines, 2, len(UI_COLUMNS), rep):
        where = f"{name}:{n}"
        scene, comp, cn, jp = fields
        if scene not in SCENES:
            rep.error(where, f"scene \"{scene}\" is none of "
                      + "、".join(SCENES))
        text(where, "UIComponent", comp, rep)
        text(where, "CN", cn, rep)
        text(where, "JP", jp, rep)
        if (scene, comp) in table:
            rep.warn(where, f"{scene}/{comp} repeats line "
                     f"{table[(scene, comp)]}; only the first is read")
        else:
            table[(scene, comp)] = n
    kname = os.path.basename(keys_path)
    try:
        with open(keys_path, encoding="utf-8") as f:
            key_lines = f.read().split("\n")
    except (OSError, UnicodeDecodeError) as e:
        rep.error(kname, f"cannot read: {e}")
        return
    wanted = set()
    for n, line in enumerate(key_lines, 1):
        if line == "" or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or "" in parts:
            rep.error(f"{kname}:{n}", "expected scene key, a tab, text key")
            continue
        wanted.add(tuple(parts))
        if tuple(parts) not in table:
            rep.error(f"{kname}:{n}", f"{parts[0]}/{parts[1]} has no row in "
                      f"{name}; the label would keep its placeholder")
    for key, n in sorted(table.items(), key=lambda kv: kv[1]):
        if key not in wanted:
            rep.warn(f"{name}:{n}", f"{key[0]}/{key[1]} is looked up by "
                     f"nothing in {kname}")


def check_map(path, rep):
    name = os.path.basename(path)
    lines = read_lines(path, rep)
    if lines is None or not check_header(name, lines, MAP_COLUMNS, rep):
        return
    table = []
    for n in range(2, len(lines) + 1):
        if lines[n - 1].strip(BLANKS) == "":
            continue  # reported as a blank line
        fields = lines[n - 1].split(",")
        if len(fields) != len(MAP_COLUMNS):
            rep.error(f"{name}:{n}", f"{len(fields)} fields, needs "
                      f"{len(MAP_COLUMNS)}"
                      + ("; the game skips this line" if len(fields) < 4 else
                         "; extra fields are ignored by the game"))
            continue
        table.append((n, fields))
    names = [f[1] for _, f in table]
    if names != LEVELS:
        rep.error(name, "levels should be " + "、".join(LEVELS)
                  + " in menu order; found " + "、".join(names))
    for pos, (n, fields) in enumerate(table):
        where = f"{name}:{n}"
        index, level, nexts, unlocked = fields
        if number(where, "mapIndex", index, "i", rep) != pos:
            rep.warn(where, f"mapIndex {index}, expected {pos}")
        pieces = nexts.split("_") if nexts else []
        for p in pieces:
            if p not in LEVELS:
                rep.error(where, f"next level \"{p}\" is no level")
        successor = LEVELS[LEVELS.index(level) + 1] \
            if level in LEVELS[:-1] else None
        if successor and (not pieces or pieces[0] != successor):
            rep.error(where, f"{level} must name {successor} first in "
                      "nextMaps (the win panel's next-level button takes "
                      "the first)")
        if level == LEVELS[-1] and pieces:
            rep.warn(where, f"{level} is the last level and opens nothing")
        if unlocked not in ("0", "1"):
            rep.error(where, f"isUnlocked \"{unlocked}\" must be exactly 1 "
                      "or 0 (anything but \"1\" reads as locked)")
        elif (unlocked == "1") != (level == LEVELS[0]):
            rep.error(where, f"only {LEVELS[0]} is open from the start")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--data", default=os.path.join(root, "data"))
    ap.add_argument("--keys", default=os.path.join(root, "tests", "data",
                                                   "ui_text_keys.txt"))
    a = ap.parse_args()
    rep = Report()
    d = a.data
    check_player(os.path.join(d, "PlayerData.csv"), rep)
    check_qte(os.path.join(d, "QTEData.csv"), rep)
    check_pleas(os.path.join(d, "QTEUIData_CN.csv"),
                os.path.join(d, "QTEUIData_JP.csv"), rep)
    check_ui(os.path.join(d, "UILanguage.csv"), a.keys, rep)
    check_map(os.path.join(d, "GameMapData.csv"), rep)
    print(f"check_data: {rep.errors} errors, {rep.warnings} warnings")
    return 1 if rep.errors else 0


if __name__ == "__main__":
    sys.exit(main())

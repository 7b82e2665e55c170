#!/usr/bin/env python3
"""Writes the starting corpus of every fuzz harness into OUT/<harness>/: the shipped tables and
files, the test fixtures, the docs' examples, and the inputs that once cost too much or broke a
reader (kept as regression seeds)."""
import json
import pathlib
import re
import shutil
import sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1])


def seed(harness, name, data):
    folder = out / harness
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data.encode() if isinstance(data, str) else data)


def docs_blocks(doc, language=""):
    text = (root / "docs" / doc).read_text(encoding="utf-8")
    return re.findall(r"```" + language + r"\n(.*?)```", text, re.S)


# CSV tables: every shipped table, a CRLF copy of the level table, signs and numbers out of range.
for csv in sorted((root / "data").glob("*.csv")):
    seed("FuzzCsvTables", csv.name, csv.read_bytes())
levels = (root / "data" / "GameMapData.csv").read_text(encoding="utf-8")
seed("FuzzCsvTables", "crlf-levels.csv", levels.replace("\n", "\r\n"))
seed("FuzzCsvTables", "signs.csv", "mapIndex,mapName,nextMaps,isUnlocked\n+-5,a,,1\n-+5,b,,1\n1e39,c,,0\n")
seed("FuzzCsvTables", "many-lists.csv",
     "ID,Type,ListName,ClipName,Volume\n" + "".join(f"{i},SFX,L{i},c,1\n" for i in range(2000)))

# Archive: the docs' example, shapes that hold no level, numbers out of range, deep nesting.
for block in docs_blocks("save-file.md", "json"):
    seed("FuzzArchive", "docs-example.json", block.replace("…", "").replace(", ]", "]"))
for i, text in enumerate(['{}', '{"maps":[{}]}', '{"maps":[{"mapName":""}]}', '[1,2,3]',
                          '{"maps":[{"mapName":"a","highestScore":1e39}]}',
                          '{"maps":[{"mapName":"\\u7b80\\u5355","nextMaps":["x"],"isUnlocked":true}]}',
                          "[" * 7000 + "]" * 7000]):
    seed("FuzzArchive", f"shape-{i}.json", text)

# Preferences: the kinds of values, a deep value, many keys.
seed("FuzzPreferences", "values.json", '{"Coin":5,"volume":0.5,"beforeTime":"0","名字":"鸡蛋","big":3000000000}')
seed("FuzzPreferences", "deep.json", '{"Coin":5,"deep":' + "[" * 7000 + "]" * 7000 + "}")
seed("FuzzPreferences", "many-keys.json", json.dumps({f"k{i}": i for i in range(20000)}, separators=(",", ":")))
seed("FuzzPreferences", "huge-float.json", '{"volume":1e39}')

# Skeletons: the shipped ones and the fixtures, many bones, many empty skins, numbers out of range.
for skeleton in sorted(root.glob("assets/**/*.json")):
    if not skeleton.name.endswith(".atlas.json"):
        seed("FuzzSkeleton", skeleton.name, skeleton.read_bytes())
for fixture in sorted((root / "tests/engine/skeleton/data").glob("*.json")):
    seed("FuzzSkeleton", "fixture-" + fixture.name, fixture.read_bytes())
bones = [{"name": "b0"}] + [{"name": f"b{i}", "parent": f"b{i-1}"} for i in range(1, 40000)]
seed("FuzzSkeleton", "many-bones.json", json.dumps({"bones": bones}))
seed("FuzzSkeleton", "many-skins.json", json.dumps({
    "bones": [{"name": "a"}], "slots": [{"name": f"s{i}", "bone": "a"} for i in range(2000)],
    "skins": {f"k{i}": {} for i in range(20000)}}))
seed("FuzzSkeleton", "infinite.json", '{"bones":[{"name":"a","x":1e39}]}')

# Scripts: the docs' example, the lines that overflowed or were taken wrongly, a byte-order mark.
for i, block in enumerate(docs_blocks("automation.md")):
    if block.lstrip().startswith(("#", "at ")):
        seed("FuzzScript", f"docs-{i}.txt", block)
seed("FuzzScript", "overflow.txt", "at 2147483647 key tap space\n")
seed("FuzzScript", "nan.txt", "at 3 tap nan inf\nat 4 window 40000 40000\nat 5 screenshot x.png\n")
seed("FuzzScript", "bom.txt", "\ufeffat 1 dump\n")
seed("FuzzScript", "long-line.txt", "at 1 key down " + "k" * 100000 + "\n")

# Host messages: the ones the publisher host sends, and odd values.
seed("FuzzHostMessages", "host.txt",
     "ADSS RVCallBack\nADSS RVCallBack 1\nSDKManager OnRegister ok\nMain Click \u4e2d\u6587\nnobody nothing " + "x" * 1000)
for source in ("FuzzScript",):
    shutil.copytree(out / source, out / "FuzzHostMessages", dirs_exist_ok=True)

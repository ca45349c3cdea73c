#!/usr/bin/env python3
"""The sample package's files against its shipped JSON Schemas (schema/*.schema.json).

Usage: sample_schema_test.py PACKAGE_DIR

1. Each schema is a valid draft 2020-12 schema.
2. The manifest, every scene and template it lists, the theme and every language's string table validate
   against their schema.
3. A small valid scene validates; each of a table of broken copies of it (unknown component,
   unknown field, wrong type, bad choice, ...) does not, and neither do a few broken manifests and
   string tables.

Exit 0 when all of it holds; otherwise one line per failure and exit 1.
"""
import copy
import json
import os
import sys

import jsonschema

VALIDATOR = jsonschema.Draft202012Validator


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def where(error):
    return "/" + "/".join(str(p) for p in error.absolute_path)


# A scene using each form the broken cases below break: a text key, a choice, a vector, a
# component reference, a binding with and without an argument, a derived field, a template entry.
VALID_SCENE = {
    "language": "EN",
    "objects": [
        {"name": "UI", "position": [0, 0, 1], "components": [
            {"component": "UIHandler", "Intro": {"object": "Intro"}},
            {"component": "UiRect", "sizeDelta": [10, 20], "enabled": False},
            {"component": "RightToLeftLabel", "text": {"string": "hello"}, "alignment": "middleCenter",
             "fontSize": 40},
            {"component": "Button", "onClick": [
                {"object": "UI", "component": "UIHandler", "operation": "skipIntro"},
                {"object": "UI", "component": "UIHandler", "operation": "enableAudio", "argument": True}]}],
         "children": [{"template": "dialog"}]},
        {"name": "Intro", "components": [
            {"component": "Pragraph3D", "lines": ["a", {"string": "b"}], "lineClips": [{"audio": "x.wav"}]},
            {"component": "Renderer", "material": {"shader": "unlit", "color": [1, 1, 1, 1]}},
            {"component": "MeshShape", "mesh": "unitCube"}]},
    ],
}


def broken(path, value):
    """A copy of the valid scene with the value at `path` replaced (or removed when None)."""
    scene = copy.deepcopy(VALID_SCENE)
    *parents, last = path
    target = scene
    for key in parents:
        target = target[key]
    if value is None:
        del target[last]
    else:
        target[last] = value
    return scene


UI = ["objects", 0]
BINDINGS = UI + ["components", 3, "onClick"]
BROKEN_SCENES = [
    ("unknown component", broken(UI + ["components", 1, "component"], "UiRectangle")),
    ("unknown field", broken(UI + ["components", 1, "sizeDeltas"], [1, 2])),
    ("wrong type", broken(UI + ["components", 2, "fontSize"], "40")),
    ("vector of the wrong length", broken(UI + ["components", 1, "sizeDelta"], [1, 2, 3])),
    ("bad choice", broken(UI + ["components", 2, "alignment"], "middle")),
    ("text key of the wrong form", broken(UI + ["components", 2, "text"], {"string": "hello", "x": 1})),
    ("reference without its object", broken(UI + ["components", 0, "Intro"], {"path": "Intro"})),
    ("enabled not a bool", broken(UI + ["components", 1, "enabled"], 0)),
    ("unknown object property", broken(UI + ["visible"], True)),
    ("object without a name", broken(UI + ["name"], None)),
    ("name with a slash", broken(UI + ["name"], "a/b")),
    ("rotation of 3 numbers", broken(UI + ["rotation"], [0, 0, 0])),
    ("layer out of range", broken(UI + ["layer"], 32)),
    ("scene without its language", broken(["language"], None)),
    ("unknown scene property", broken(["camera"], {})),
    ("template entry with more", broken(UI + ["children", 0, "name"], "x")),
    ("binding to an unknown operation", broken(BINDINGS + [0, "operation"], "skip")),
    ("binding without its argument", broken(BINDINGS + [1, "argument"], None)),
    ("argument of the wrong kind", broken(BINDINGS + [1, "argument"], "yes")),
    ("argument to an operation that takes none", broken(BINDINGS + [0, "argument"], 1)),
    ("binding to a component without operations", broken(BINDINGS + [0, "component"], "UiRect")),
    ("unknown binding property", broken(BINDINGS + [0, "when"], "now")),
    ("derived field of the wrong form", broken(["objects", 1, "components", 0, "lineClips"], ["x.wav"])),
    ("unknown mesh", broken(["objects", 1, "components", 2, "mesh"], "sphere")),
    ("material without its shader", broken(["objects", 1, "components", 1, "material", "shader"], None)),
]

VALID_MANIFEST = {"name": "tiny", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"],
                  "templates": ["dialog"],
                  "narration": {"voices": {"EN": "en"}, "clips": [{"name": "a", "text": "key.a"}],
                                "joined": [{"name": "ab", "parts": ["a"]}]}}
BROKEN_MANIFESTS = [
    ("manifest without a name", {k: v for k, v in VALID_MANIFEST.items() if k != "name"}),
    ("no languages", dict(VALID_MANIFEST, languages=[])),
    ("scene name that is no plain word", dict(VALID_MANIFEST, scenes=["../EN"])),
    ("unknown manifest property", dict(VALID_MANIFEST, author="x")),
    ("narration clip without its text", dict(VALID_MANIFEST, narration={"clips": [{"name": "a"}]})),
]
BROKEN_THEMES = [
    ("theme colour that is no colour", {"palette": {"primary": "#12345"}}),
    ("theme size of zero", {"type": {"body": 0}}),
    ("unknown theme section", {"fonts": {}}),
]
BROKEN_STRINGS = [("string table with a number", {"hello": 1}), ("string table that is a list", ["hello"])]


def main():
    if len(sys.argv) != 2:
        print("usage: sample_schema_test.py PACKAGE_DIR", file=sys.stderr)
        return 2
    root = sys.argv[1]
    failures = []
    schemas = {}
    for kind in ("scene", "template", "package", "strings", "theme"):
        schema = load(os.path.join(root, "schema", kind + ".schema.json"))
        try:
            VALIDATOR.check_schema(schema)
        except jsonschema.SchemaError as e:
            failures.append(f"schema/{kind}.schema.json is no valid schema: {e.message}")
            continue
        schemas[kind] = VALIDATOR(schema)
    if failures:
        print("\n".join(failures))
        return 1

    def expect_valid(kind, name, document):
        for error in list(schemas[kind].iter_errors(document))[:5]:
            failures.append(f"{name}: {where(error)}: {error.message[:300]}")

    def expect_invalid(kind, name, document):
        if schemas[kind].is_valid(document):
            failures.append(f"{name}: the {kind} schema accepts it")

    manifest = load(os.path.join(root, "package.json"))
    expect_valid("package", "package.json", manifest)
    for scene in manifest.get("scenes", []):
        expect_valid("scene", f"scenes/{scene}.json", load(os.path.join(root, "scenes", scene + ".json")))
    for template in manifest.get("templates", []):
        expect_valid("template", f"templates/{template}.json", load(os.path.join(root, "templates", template + ".json")))
    if os.path.exists(os.path.join(root, "theme.json")):
        expect_valid("theme", "theme.json", load(os.path.join(root, "theme.json")))
    for language in manifest.get("languages", []):
        expect_valid("strings", f"strings/{language}.json", load(os.path.join(root, "strings", language + ".json")))

    expect_valid("scene", "the small valid scene", VALID_SCENE)
    expect_valid("template", "a template of the small scene's objects", {"objects": VALID_SCENE["objects"]})
    expect_valid("package", "the small valid manifest", VALID_MANIFEST)
    for what, scene in BROKEN_SCENES:
        expect_invalid("scene", what, scene)
    expect_invalid("template", "template with a language", {"language": "EN", "objects": []})
    for what, document in BROKEN_MANIFESTS:
        expect_invalid("package", what, document)
    for what, document in BROKEN_THEMES:
        expect_invalid("theme", what, document)
    for what, document in BROKEN_STRINGS:
        expect_invalid("strings", what, document)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

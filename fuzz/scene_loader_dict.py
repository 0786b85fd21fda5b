#!/usr/bin/env python3
"""Writes fuzz/scene_loader.dict, the libFuzzer dictionary of the scene format.

Its words come from the editors' schema (`tessaro schema`: every key, type name and enumeration
value), the template paths under content/resources, and the keys and short texts of the shipped
scenes and templates (operation names, clips, tags). Run it again after adding types or content:

    python3 fuzz/scene_loader_dict.py build/dev/bin/tessaro
"""

import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
OUTPUT = ROOT / "fuzz" / "scene_loader.dict"
LONGEST = 60  # longer texts are prose, not names


def schema_words(schema, words):
    if isinstance(schema, dict):
        for key, value in schema.items():
            if key == "properties" and isinstance(value, dict):
                words.update(value.keys())
            if key == "enum" and isinstance(value, list):
                words.update(v for v in value if isinstance(v, str))
            if key == "$defs" and isinstance(value, dict):
                words.update(value.keys())
            schema_words(value, words)
    elif isinstance(schema, list):
        for item in schema:
            schema_words(item, words)


def content_words(value, words):
    if isinstance(value, dict):
        words.update(value.keys())
        for item in value.values():
            content_words(item, words)
    elif isinstance(value, list):
        for item in value:
            content_words(item, words)
    elif isinstance(value, str) and len(value) <= LONGEST:
        words.add(value)


def entry(word):
    quoted = json.dumps(word)  # the word as it stands in a file, quotes included; plain ASCII
    return '"' + quoted.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: scene_loader_dict.py TESSARO_BINARY")
    schema = json.loads(subprocess.run([sys.argv[1], "schema", "--content-dir", str(CONTENT), "--log-level", "off"],
                                       check=True, capture_output=True, text=True).stdout)
    words = set()
    schema_words(schema, words)
    resources = CONTENT / "resources"
    for file in sorted(CONTENT.glob("**/*.json")):
        if file.name.endswith(".template.json"):
            words.add(str(file.relative_to(resources))[: -len(".template.json")])
        if file.name.endswith((".scene.json", ".template.json")):
            content_words(json.loads(file.read_text()), words)
    words.add("Fuzz/Input")  # the path under which the target offers a template input to itself
    words.discard("")
    lines = ["# The scene format's words for libFuzzer, made by fuzz/scene_loader_dict.py; do not edit by hand."]
    lines += [entry(word) for word in sorted(words)]
    lines += ['"true"', '"false"', '"null"', '"[0, 0, 0]"', '"{\\"format\\": 1"', '"{\\"format\\": 2"']
    OUTPUT.write_text("\n".join(lines) + "\n")
    print(f"{OUTPUT.relative_to(ROOT)}: {len(lines) - 1} entries")


if __name__ == "__main__":
    main()

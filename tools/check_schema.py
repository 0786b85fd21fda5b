#!/usr/bin/python3
"""Checks that the schema `tessaro schema` prints is a valid JSON Schema, that every shipped scene and
template passes it, that every shipped clip and controller passes its kind's definition, and that it
catches a typo in a field name."""
import json
import pathlib
import subprocess
import sys

import jsonschema

tessaro, content = sys.argv[1], pathlib.Path(sys.argv[2])
schema = json.loads(subprocess.run([tessaro, "schema", "--log-level", "off"], check=True, capture_output=True,
                                   text=True).stdout)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

failures = 0
files = sorted(content.glob("scenes/**/*.scene.json")) + sorted(content.glob("resources/**/*.template.json"))
for path in files:
    for error in validator.iter_errors(json.loads(path.read_text())):
        print(f"{path}: {error.json_path}: {error.message}")
        failures += 1

# Clips and controllers by their kind's definition in $defs.
kinds = {}
for kind in ("clip", "controller"):
    kinds[kind] = jsonschema.Draft202012Validator({"$ref": f"#/$defs/{kind}", "$defs": schema["$defs"]})
    assets = sorted(content.glob(f"animation/**/*.{kind}.json"))
    for path in assets:
        for error in kinds[kind].iter_errors(json.loads(path.read_text())):
            print(f"{path}: {error.json_path}: {error.message}")
            failures += 1
    files += assets

if kinds["clip"].is_valid({"format": 1, "length": 1, "curves": [{"property": "alpha", "kyes": [[0, 1]]}]}):
    print("the clip definition let an unknown field through")
    failures += 1

typo = {"format": 2, "objects": [{"id": "a", "components": [{"type": "Collider", "sise": [1, 1, 1]}]}]}
if validator.is_valid(typo):
    print("the schema let an unknown field through")
    failures += 1

print(f"{len(files)} files checked against the schema, {failures} problems")
sys.exit(1 if failures else 0)

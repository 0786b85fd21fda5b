#!/usr/bin/python3
"""--open-every-level: refused (exit 2, one line) unless a data folder is named, with --data-dir or
TESSARO_DATA_DIR; on a named folder a locked level plays, and nothing of it is kept: a run without
the option still finds that level locked."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

tessaro = sys.argv[1]
failures = []


def run(arguments, environment):
    return subprocess.run([tessaro, *arguments], env=environment, capture_output=True, text=True, timeout=120)


def summary(result):
    return json.loads(result.stdout.strip().splitlines()[-1])


with tempfile.TemporaryDirectory() as work:
    home = pathlib.Path(work) / "home"
    home.mkdir()
    # A home of its own, so that no player's saves are near even if the refusal failed.
    bare = {k: v for k, v in os.environ.items() if k != "TESSARO_DATA_DIR"}
    bare.update(HOME=str(home), XDG_DATA_HOME=str(home / "share"))
    for arguments in (["play", "--headless", "--scene", "Level_0_1", "--moves", "+X", "--open-every-level"],
                      ["--open-every-level", "--scene", "Level_0_1"],
                      ["screenshot", "--scene", "World_0", "--out", str(home / "x.png"), "--open-every-level"]):
        result = run(arguments, bare)
        lines = (result.stdout + result.stderr).strip().splitlines()
        if result.returncode != 2 or len(lines) != 1 or "--data-dir" not in lines[0]:
            failures.append(f"tessaro {' '.join(arguments)} without a data folder: exit {result.returncode}: {lines}")
    if any(home.rglob("*.db")):
        failures.append("a refused run made saves: " + ", ".join(str(p) for p in home.rglob("*.db")))

    saves = pathlib.Path(work) / "saves"
    locked = ["play", "--headless", "--scene", "Level_0_1", "--moves", "+X", "--log-level", "error"]
    for environment, folder in ((bare, ["--data-dir", str(saves)]), ({**bare, "TESSARO_DATA_DIR": str(saves)}, [])):
        result = run(locked + folder + ["--open-every-level"], environment)
        if result.returncode != 0 or summary(result)["levelState"] != "Running":
            failures.append(f"opened, Level_0_1 does not run: exit {result.returncode}: {result.stdout}{result.stderr}")
    result = run(locked + ["--data-dir", str(saves)], bare)
    if result.returncode != 0 or summary(result)["levelState"] != "Idle":
        failures.append(f"after opened runs Level_0_1 is not locked any more: {result.stdout}{result.stderr}")

print("\n".join(failures))
sys.exit(1 if failures else 0)

#!/usr/bin/python3
"""The game's settings across real restarts on one data folder: the first start makes the defaults, a
changed volume comes back in the next process and is set on the mixer at start-up, a refused value
changes nothing, and a record broken by hand is set back to its default with one warning while the
game still starts."""
import json
import sqlite3
import subprocess
import sys
import tempfile

tessaro = sys.argv[1]
failures = []
PREFIX = "k_v_storage_game_preferences_"


def run(folder, *arguments):
    result = subprocess.run([tessaro, "settings", "--data-dir", folder, "--log-level", "warn", *arguments],
                            capture_output=True, text=True, timeout=120)
    lines = result.stdout.strip().splitlines()
    return result.returncode, (json.loads(lines[-1]) if lines else None), result.stderr.strip().splitlines()


def expect(what, actual, wanted):
    if actual != wanted:
        failures.append(f"{what}: got {actual!r}, wanted {wanted!r}")


with tempfile.TemporaryDirectory() as folder:
    code, first, _ = run(folder)
    expect("first start exit", code, 0)
    expect("first start mixer", first["mixer"],
           {"master_volume_key": 0.0, "music_volume_key": 0.0, "soundfx_volume_key": 0.0})
    expect("first start anti-aliasing", first["antiAliasing"], 0)

    code, changed, _ = run(folder, "--set", "music_volume_key=-20", "--set", "anti_aliasing_key=True")
    expect("change exit", code, 0)
    expect("changed music at once", changed["mixer"]["music_volume_key"], -20.0)

    code, again, _ = run(folder)
    expect("restart music on the mixer", again["mixer"]["music_volume_key"], -20.0)
    expect("restart music setting", again["settings"]["music_volume_key"], "-20")
    expect("restart anti-aliasing", again["antiAliasing"], 2)

    code, refused, errors = run(folder, "--set", "master_volume_key=99")
    expect("refused value exit", code, 1)
    if not any("99 is not a valid value" in line for line in errors):
        failures.append(f"refused value not said: {errors}")
    code, after, _ = run(folder)
    expect("after a refused value", after["settings"]["master_volume_key"], "0")

    with sqlite3.connect(f"{folder}/settings.db") as db:
        db.execute("UPDATE settings SET value = ? WHERE key = ?", ("{not json", PREFIX + "soundfx_volume_key"))
    code, mended, errors = run(folder)
    expect("broken record exit", code, 0)
    expect("broken record back to its default", mended["mixer"]["soundfx_volume_key"], 0.0)
    expect("other settings kept", mended["mixer"]["music_volume_key"], -20.0)
    warnings = [line for line in errors if PREFIX + "soundfx_volume_key" in line]
    if len(warnings) != 1:
        failures.append(f"one warning naming the broken record expected, got {errors}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("settings survive restarts")

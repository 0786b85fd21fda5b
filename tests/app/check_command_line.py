#!/usr/bin/python3
"""Calls tessaro as a new user might, mistakes included. Exit codes: 0 success, 1 the run failed, 2 a
usage error. A failure or a usage error is said in one line that names what went wrong, with no
exception class names, and fast even when the input is endless."""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

tessaro = sys.argv[1]
# As on a machine without a display: a windowed start must still say what is wrong before the window.
environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
failures = 0

with tempfile.TemporaryDirectory() as work:
    work = pathlib.Path(work)
    data, empty, a_file = work / "data", work / "empty", work / "a-file"
    empty.mkdir()
    a_file.write_text("")
    broken_clip = work / "x.clip.json"
    broken_clip.write_text("{")
    broken_content = work / "broken-content"
    (broken_content / "scenes").mkdir(parents=True)
    (broken_content / "scenes" / "Broken.scene.json").write_text('{"format": 2, "objects": [7]}')
    too_many = " ".join(["+X"] * 10001)
    played = ["play", "--headless", "--data-dir", str(data)]

    # arguments, exit code, texts the one line of output holds (None: any output, checked apart)
    cases = [
        (["--bogus"], 2, ["--bogus"]),
        (["plya"], 2, ["plya"]),
        (["--log-level", "loud"], 2, ["--log-level", "loud"]),
        ([*played, "--frames", "-1"], 2, ["--frames", "a frame count is a whole number", '"-1"']),
        ([*played, "--frames", "abc"], 2, ["--frames", "a frame count is a whole number", '"abc"']),
        ([*played, "--seed", "-1"], 2, ["--seed", "whole number"]),
        ([*played, "--scene", "Level_0_0", "--moves", "+X +Y"], 2, ["--moves", 'bad move "+Y"', "+X, -X, +Z or -Z"]),
        ([*played, "--scene", "Level_0_0", "--moves", too_many], 2, ["--moves", "10000"]),
        ([*played, "--moves-file", "/dev/zero"], 2, ["--moves-file", "/dev/zero", "1 MB"]),
        (["play", "--headless", "--data-dir", ""], 2, ["--data-dir", "cannot be empty"]),
        (["play", "--headless", "--content-dir", ""], 2, ["--content-dir", "cannot be empty"]),
        (["validate", ""], 2, ["file name cannot be empty"]),
        (["screenshot", "--out", str(work / "x.png"), "--size", "65536x1"], 2, ["--size", "8192", '"65536x1"']),
        (["screenshot", "--out", str(work / "x.png"), "--size", "0x360"], 2, ["--size", "8192"]),
        ([*played, "--scene", "Nope"], 1, ['"Nope"', "Empty", "Level_0_0", "Level_0_2", "World_0"]),
        ([*played, "--content-dir", "/nonexistent"], 1, ["/nonexistent"]),
        (["--content-dir", "/nonexistent", "--data-dir", str(data)], 1, ["/nonexistent"]),
        ([*played, "--content-dir", str(empty)], 1, [str(empty), "no scenes"]),
        (["validate", "--content-dir", str(empty)], 1, [str(empty), "no scenes"]),
        (["play", "--headless", "--data-dir", str(a_file / "saves")], 1, [str(a_file / "saves"), "Not a directory"]),
        (["--data-dir", str(a_file)], 1, ["data folder", str(a_file)]),
        (["screenshot", "--out", str(work / "nowhere" / "x.png"), "--data-dir", str(data)], 1,
         ["no folder", str(work / "nowhere")]),
        (["validate", str(broken_clip)], 1, None),
        ([*played, "--content-dir", str(broken_content), "--scene", "Broken"], 1, ["Broken.scene.json", "/objects/0"]),
        ([*played, "--scene", "Level_0_0", "--moves", "+X +Z"], 0, None),
        (["--help"], 0, None),
        (["--version"], 0, None),
    ]
    for arguments, code, texts in cases:
        shown = " ".join(a if len(a) < 40 else a[:37] + "..." for a in arguments)
        try:
            result = subprocess.run([tessaro, *arguments], env=environment, capture_output=True, text=True,
                                    timeout=20)
        except subprocess.TimeoutExpired:
            print(f"tessaro {shown}: still running after 20 s")
            failures += 1
            continue
        lines = result.stderr.strip().splitlines()
        problems = []
        if result.returncode != code:
            problems.append(f"exit {result.returncode}, not {code}")
        if texts is not None:
            lines += result.stdout.strip().splitlines()
            if len(lines) != 1:
                problems.append(f"{len(lines)} lines, not one")
            problems += [f"does not say {t}" for t in texts if t not in "".join(lines)]
        if re.search(r"\b[A-Z][A-Za-z]*(Exception|Error): ", result.stderr + result.stdout):
            problems.append("shows an exception class")
        if problems:
            print(f"tessaro {shown}: {'; '.join(problems)}; output:")
            print("\n".join(line[:300] for line in lines))
            failures += 1

    # A file named to validate is named as given, not by a path from the content folder.
    result = subprocess.run([tessaro, "validate", str(broken_clip)], capture_output=True, text=True, timeout=20)
    if not result.stdout.startswith(f"{broken_clip}: "):
        print(f"tessaro validate {broken_clip}: names the file otherwise:\n{result.stdout}")
        failures += 1

    # Where a run puts the character is for a developer; a player's log stays quiet at info.
    result = subprocess.run([tessaro, *played, "--scene", "Level_0_0", "--moves", "+X +Z"], capture_output=True,
                            text=True, timeout=60)
    if "Set Position" in result.stderr:
        print(f"tessaro play --headless --moves: positions logged at info:\n{result.stderr}")
        failures += 1

sys.exit(1 if failures else 0)

#!/usr/bin/python3
"""Installs the build into a temporary prefix and plays the first level's solution from the installed
copy, from another working folder, with neither --content-dir nor TESSARO_CONTENT_DIR: only the
installed content can serve. Then: a file the manifest does not list is not content, and without its
content folder the installed game says so in one line and exits 1.
    check_install.py CMAKE BUILD_DIR SOLUTION.moves"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

cmake, build, solution = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
failures = []

with tempfile.TemporaryDirectory() as work:
    work = pathlib.Path(work)
    prefix = work / "prefix"
    installed = subprocess.run([cmake, "--install", build, "--prefix", str(prefix)], capture_output=True, text=True)
    if installed.returncode != 0:
        print(installed.stdout + installed.stderr)
        sys.exit(1)
    content = prefix / "share" / "tessaro"
    for expected in ("bin/tessaro", "share/tessaro/manifest.txt", "share/tessaro/scenes/Level_0_0.scene.json",
                     "share/tessaro/audio/coin.wav", "share/tessaro/fonts/DejaVuSans.ttf",
                     "share/applications/tessaro.desktop", "share/icons/hicolor/256x256/apps/tessaro.png",
                     "share/metainfo/tessaro.metainfo.xml"):
        if not (prefix / expected).is_file():
            failures.append(f"not installed: {expected}")
    listed = (content / "manifest.txt").read_text().split()
    missing = [path for path in listed if not (content / path).is_file()]
    if missing or "scenes/Level_0_0.scene.json" not in listed:
        failures.append(f"the manifest lists files that are not installed ({missing}) or misses the scenes")

    elsewhere = work / "elsewhere"
    elsewhere.mkdir()
    environment = {k: v for k, v in os.environ.items() if k not in ("TESSARO_CONTENT_DIR", "TESSARO_DATA_DIR")}
    environment["HOME"] = str(work)  # no player's saves are near

    def play(*arguments):
        return subprocess.run([str(prefix / "bin" / "tessaro"), "play", "--headless", "--data-dir",
                               str(work / "saves"), *arguments], cwd=elsewhere, env=environment,
                              capture_output=True, text=True, timeout=300)

    result = play("--scene", "Level_0_0", "--moves-file", str(solution))
    try:
        state = json.loads(result.stdout.strip().splitlines()[-1])["levelState"]
    except (IndexError, ValueError, KeyError):
        state = None
    if result.returncode != 0 or state != "Completed":
        failures.append(f"the installed game did not complete Level_0_0: exit {result.returncode}, level {state}\n"
                        + result.stdout + result.stderr)

    # Content is what the manifest lists: a scene file dropped in beside the others is not a scene.
    shutil.copy(content / "scenes" / "Level_0_0.scene.json", content / "scenes" / "Unlisted.scene.json")
    result = play("--scene", "Unlisted")
    if result.returncode != 1 or "Unlisted" not in result.stdout + result.stderr:
        failures.append(f"a scene the manifest does not list played: exit {result.returncode}\n{result.stderr}")

    shutil.rmtree(content)
    result = play("--scene", "Level_0_0")
    lines = (result.stdout + result.stderr).strip().splitlines()
    if result.returncode != 1 or len(lines) != 1 or str(content) not in lines[0]:
        failures.append(f"without its content: exit {result.returncode}, output {lines}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)

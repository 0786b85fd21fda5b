#!/usr/bin/python3
"""Starts the windowed game as on a machine without a display: each start must end with exit code 2
and one line on the terminal that points to playing headless."""
import os
import subprocess
import sys
import tempfile

tessaro = sys.argv[1]
environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
failures = 0
with tempfile.TemporaryDirectory() as folder:
    for arguments in ([], ["--scene", "Level_0_0"], ["play", "--scene", "Level_0_0"]):
        result = subprocess.run([tessaro, *arguments, "--data-dir", folder], env=environment, capture_output=True,
                                text=True, timeout=60)
        lines = (result.stdout + result.stderr).strip().splitlines()
        if result.returncode != 2 or len(lines) != 1 or "tessaro play --headless" not in lines[0]:
            print(f"tessaro {' '.join(arguments)}: exit {result.returncode}, output:")
            print("\n".join(lines))
            failures += 1
sys.exit(1 if failures else 0)

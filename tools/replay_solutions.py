#!/usr/bin/python3
"""Replays every level solution under content/solutions headless and checks that it completes its
level; a solution without its last move must leave the level running."""
import json
import pathlib
import subprocess
import sys
import tempfile

tessaro, content = sys.argv[1], pathlib.Path(sys.argv[2])
failures = 0
solutions = sorted((content / "solutions").glob("*.moves"))


def play(scene, moves, folder):
    result = subprocess.run([tessaro, "play", "--headless", "--scene", scene, "--moves", moves, "--data-dir", folder,
                             "--log-level", "warn"], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{scene}: exit {result.returncode}: {result.stderr.strip()}")
    return json.loads(result.stdout.strip().splitlines()[-1])


for path in solutions:
    scene = path.name[: -len(".moves")]
    moves = path.read_text().split()
    with tempfile.TemporaryDirectory() as folder:
        summary = play(scene, " ".join(moves), folder)
        if summary["levelState"] != "Completed" or not all(m["started"] for m in summary["moves"]):
            print(f"{path}: did not complete: {json.dumps(summary)}")
            failures += 1
    with tempfile.TemporaryDirectory() as folder:
        summary = play(scene, " ".join(moves[:-1]), folder)
        if summary["levelState"] != "Running":
            print(f"{path}: without its last move the level is {summary['levelState']}, not Running")
            failures += 1
print(f"{len(solutions)} solutions replayed, {failures} failed")
sys.exit(1 if failures or not solutions else 0)

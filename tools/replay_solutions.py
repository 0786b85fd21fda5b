#!/usr/bin/python3
"""Replays the level solutions under content/solutions headless, in level order and on one save
folder, as a player would go through them: each must complete its level, leave at least one coin
behind, and bring its coins into the coin balance; each level after the first must have opened.
Every solution without its last move must leave its level running. Each level's par must be its
solution's length, and the solution's drags the moves it counts. Each solution is also played on
a copy of the same saves first: the two summaries must be the same to the byte (timers, enemies and
projectiles included, a run is a function of its saves, seed and moves)."""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

tessaro, content = sys.argv[1], pathlib.Path(sys.argv[2])
failures = []


def level_key(path):
    return tuple(int(n) for n in re.findall(r"\d+", path.name))


def play_text(scene, moves, folder):
    result = subprocess.run([tessaro, "play", "--headless", "--scene", scene, "--moves", moves, "--data-dir",
                             str(folder), "--log-level", "warn"], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{scene}: exit {result.returncode}: {result.stderr.strip()}")
    return result.stdout.strip().splitlines()[-1]


def play(scene, moves, folder):
    return json.loads(play_text(scene, moves, folder))


solutions = sorted((content / "solutions").glob("*.moves"), key=level_key)
with tempfile.TemporaryDirectory() as work:
    saves, scratch = pathlib.Path(work) / "saves", pathlib.Path(work) / "scratch"
    saves.mkdir()
    coins = 0
    for path in solutions:
        scene = path.name[: -len(".moves")]
        moves = path.read_text().split()
        # The truncated run plays on a copy, so the real progress stays as a player's would be.
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.copytree(saves, scratch)
        summary = play(scene, " ".join(moves[:-1]), scratch)
        if summary["levelState"] != "Running":
            failures.append(f"{path}: without its last move the level is {summary['levelState']}, not Running")
        shutil.rmtree(scratch, ignore_errors=True)
        shutil.copytree(saves, scratch)
        first = play_text(scene, " ".join(moves), scratch)
        text = play_text(scene, " ".join(moves), saves)
        if text != first:
            failures.append(f"{path}: two runs of the same moves on the same saves differ:\n  {first}\n  {text}")
        summary = json.loads(text)
        if summary["levelState"] != "Completed" or not all(m["started"] for m in summary["moves"]):
            failures.append(f"{path}: did not complete: {json.dumps(summary)}")
            break
        # The par shown to players is this solution's length (a wait is a move), so a retuned level
        # cannot keep a stale one; the solution itself uses its drags and is in par.
        drags = sum(1 for move in moves if not move.startswith("W"))
        if summary["par"] != len(moves):
            failures.append(f"{path}: {scene}'s par is {summary['par']}, its solution takes {len(moves)} moves")
        if summary["movesUsed"] != drags or not summary["inPar"]:
            failures.append(f"{path}: counted {summary['movesUsed']} moves of {drags} drags, inPar {summary['inPar']}")
        coins += int(summary["levelCoins"])
        placed = (content / "scenes" / f"{scene}.scene.json").read_text().count('"Pieces/Coin"')
        if not summary["levelCoins"] < placed:
            failures.append(f"{path}: collects all {placed} coins; a level keeps one off the solution's way")
        if summary["balances"]["coins_currency_id"] != coins:
            failures.append(f"{path}: the coin balance is {summary['balances']['coins_currency_id']}, not {coins}")
print("\n".join(failures))
print(f"{len(solutions)} solutions replayed, {len(failures)} failed")
sys.exit(1 if failures or not solutions else 0)

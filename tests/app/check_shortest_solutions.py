#!/usr/bin/python3
"""Every shipped level's stored solution is a shortest one: tessaro solve finds none shorter, the
stored one completes its level with every move started, and so does the solver's. Every stored dead
end (Level_N.deadend: moves that lead where nothing completes the level any more) is one: the
solver, searching on from there, tries every state and finds no solution. Prints the solver's
length, states and seconds per level."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

tessaro, content = sys.argv[1], pathlib.Path(sys.argv[2])
failures = []


def level_key(path):
    return tuple(int(n) for n in re.findall(r"\d+", path.name))


def run(*arguments, folder):
    result = subprocess.run([tessaro, *arguments, "--data-dir", str(folder), "--open-every-level", "--log-level",
                             "warn"], capture_output=True, text=True, timeout=900)
    lines = result.stdout.strip().splitlines()
    return result.returncode, (json.loads(lines[-1]) if lines else None), result.stderr.strip()


def completes(scene, moves, folder):
    code, summary, _ = run("play", "--headless", "--scene", scene, "--moves", moves, folder=folder)
    return code == 0 and summary["levelState"] == "Completed" and all(m["started"] for m in summary["moves"])


solutions = sorted((content / "solutions").glob("*.moves"), key=level_key)
print(f"{'level':<12} {'stored':>6} {'solver':>6} {'states':>7} {'seconds':>8}")
with tempfile.TemporaryDirectory() as work:
    for index, path in enumerate(solutions):
        scene = path.name[: -len(".moves")]
        stored = path.read_text().split()
        code, summary, log = run("solve", "--scene", scene, folder=pathlib.Path(work) / f"solve-{index}")
        if code != 0 or summary is None:
            failures.append(f"{scene}: the solver found no solution (exit {code}): {log}")
            continue
        print(f"{scene:<12} {len(stored):>6} {summary['length']:>6} {summary['states']:>7} {summary['seconds']:>8.2f}")
        if summary["length"] != len(stored):
            failures.append(f"{path}: {len(stored)} moves, but the solver's {summary['solution']!r} has "
                            f"{summary['length']}: ship the solver's")
        if not completes(scene, " ".join(stored), pathlib.Path(work) / f"stored-{index}"):
            failures.append(f"{path}: does not complete {scene}")
        if not completes(scene, summary["solution"], pathlib.Path(work) / f"solver-{index}"):
            failures.append(f"{scene}: the solver's {summary['solution']!r} does not complete it when played")
    for index, path in enumerate(sorted((content / "solutions").glob("*.deadend"), key=level_key)):
        scene = path.name[: -len(".deadend")]
        moves = " ".join(path.read_text().split())
        code, summary, log = run("solve", "--scene", scene, "--after", moves, folder=pathlib.Path(work) / f"dead-{index}")
        if summary is None or summary["solution"] is not None or not summary["everyStateTried"]:
            failures.append(f"{path}: {moves!r} is no dead end of {scene}: the solver says {summary} (exit {code}): {log}")
        else:
            print(f"{scene:<12} dead end after {moves!r}: {summary['states']} states, none completes it")
print("\n".join(failures))
print(f"{len(solutions)} solutions checked, {len(failures)} failures")
sys.exit(1 if failures or not solutions else 0)

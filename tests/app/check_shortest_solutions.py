#!/usr/bin/python3
"""Every shipped level's stored solution is a shortest one: tessaro solve finds none shorter, the
stored one completes its level with every move started, and so does the solver's. Every stored dead
end (Level_N.deadend: moves that lead where nothing completes the level any more) is one: the
solver, searching on from there, tries every state and finds no solution. Prints the solver's
length, states and seconds per level."""
import concurrent.futures
import json
import os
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


def check_solution(path, work):
    """The row of the table and the failures for one level's stored solution."""
    scene = path.name[: -len(".moves")]
    stored = path.read_text().split()
    code, summary, log = run("solve", "--scene", scene, "--jobs", str(SOLVER_JOBS), folder=work / f"solve-{scene}")
    if code != 0 or summary is None:
        return None, [f"{scene}: the solver found no solution (exit {code}): {log}"]
    row = f"{scene:<12} {len(stored):>6} {summary['length']:>6} {summary['states']:>7} {summary['seconds']:>8.2f}"
    found = []
    if summary["length"] != len(stored):
        found.append(f"{path}: {len(stored)} moves, but the solver's {summary['solution']!r} has "
                     f"{summary['length']}: ship the solver's")
    if not completes(scene, " ".join(stored), work / f"stored-{scene}"):
        found.append(f"{path}: does not complete {scene}")
    if not completes(scene, summary["solution"], work / f"solver-{scene}"):
        found.append(f"{scene}: the solver's {summary['solution']!r} does not complete it when played")
    return row, found


def check_dead_end(path, work):
    scene = path.name[: -len(".deadend")]
    moves = " ".join(path.read_text().split())
    code, summary, log = run("solve", "--scene", scene, "--after", moves, "--jobs", str(SOLVER_JOBS),
                             folder=work / f"dead-{scene}")
    if summary is None or summary["solution"] is not None or not summary["everyStateTried"]:
        return None, [f"{path}: {moves!r} is no dead end of {scene}: the solver says {summary} (exit {code}): {log}"]
    return f"{scene:<12} dead end after {moves!r}: {summary['states']} states, none completes it", []


# The levels are searched side by side (each search plays its runs in a few processes of its own), so
# the slowest level, not the sum of all, sets the time.
SOLVER_JOBS = 2
LEVELS_AT_ONCE = max(1, min(4, (os.cpu_count() or 2) // SOLVER_JOBS))

solutions = sorted((content / "solutions").glob("*.moves"), key=level_key)
dead_ends = sorted((content / "solutions").glob("*.deadend"), key=level_key)
print(f"{'level':<12} {'stored':>6} {'solver':>6} {'states':>7} {'seconds':>8}")
with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(LEVELS_AT_ONCE) as pool:
    work = pathlib.Path(folder)
    checks = [pool.submit(check_solution, path, work) for path in solutions]
    checks += [pool.submit(check_dead_end, path, work) for path in dead_ends]
    for check in checks:
        row, found = check.result()
        if row:
            print(row, flush=True)
        failures += found
print("\n".join(failures))
print(f"{len(solutions)} solutions checked, {len(failures)} failures")
sys.exit(1 if failures or not solutions else 0)

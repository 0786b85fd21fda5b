#!/usr/bin/python3
"""tessaro solve from the command line: one JSON object and exit 0 with a solution that plays to the
level's end, exit 1 without one or for a level that does not start in the saves, exit 2 for usage
errors; and the data folder is only read: its files are byte for byte what they were, none is added,
and a folder that is not there is not made."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

tessaro = sys.argv[1]
failures = []
bare = {k: v for k, v in os.environ.items() if k != "TESSARO_DATA_DIR"}


def run(*arguments, environment=bare):
    return subprocess.run([tessaro, *arguments, "--log-level", "warn"], env=environment, capture_output=True,
                          text=True, timeout=300)


def last_json(result):
    lines = result.stdout.strip().splitlines()
    return json.loads(lines[-1]) if lines else None


def files(folder):
    return {p.relative_to(folder): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def expect(result, code, what):
    if result.returncode != code:
        failures.append(f"{what}: exit {result.returncode}, not {code}: {result.stdout}{result.stderr}")
        return False
    return True


with tempfile.TemporaryDirectory() as work:
    saves = pathlib.Path(work) / "saves"
    # Saves with the first level completed, as a player leaves them.
    expect(run("play", "--headless", "--scene", "Level_0_0", "--moves", "+X +Z", "--data-dir", str(saves)), 0,
           "playing Level_0_0")
    before = files(saves)

    result = run("solve", "--scene", "Level_0_0", "--data-dir", str(saves))
    if expect(result, 0, "solve Level_0_0"):
        summary = last_json(result)
        if sorted(summary) != ["after", "deadEnds", "everyStateTried", "length", "maxMoves", "scene", "seconds",
                               "solution", "states"]:
            failures.append(f"solve prints {sorted(summary)}")
        if summary["scene"] != "Level_0_0" or summary["length"] != len(summary["solution"].split()):
            failures.append(f"solve Level_0_0: {summary}")
        scratch = pathlib.Path(work) / "scratch"
        played = last_json(run("play", "--headless", "--scene", "Level_0_0", "--moves", summary["solution"],
                               "--data-dir", str(scratch)))
        if played["levelState"] != "Completed" or not all(m["started"] for m in played["moves"]):
            failures.append(f"the solution {summary['solution']} does not play to the end: {played}")

    # Level_0_2 stays locked until Level_0_1 is completed.
    result = run("solve", "--scene", "Level_0_2", "--data-dir", str(saves))
    if expect(result, 1, "solve a locked level") and "does not start in these saves" not in result.stderr:
        failures.append(f"a locked level is not told as one: {result.stderr}")

    result = run("solve", "--scene", "Level_0_0", "--max-moves", "1", "--data-dir", str(saves))
    if expect(result, 1, "solve within one move"):
        summary = last_json(result)
        if summary["solution"] is not None or summary["length"] is not None or "within 1 moves" not in result.stderr:
            failures.append(f"no solution within one move is told as {summary} {result.stderr}")

    after = files(saves)
    if after != before:
        changed = sorted(str(p) for p in set(before) | set(after) if before.get(p) != after.get(p))
        failures.append(f"solving changed the data folder: {changed}")

    missing = pathlib.Path(work) / "never-made"
    expect(run("solve", "--scene", "Level_0_0", "--data-dir", str(missing)), 0, "solve on fresh saves")
    if missing.exists():
        failures.append("solving made the data folder")

    for arguments in (["solve"], ["solve", "--scene", "Level_0_0", "--max-moves", "0"],
                      ["solve", "--scene", "Level_0_0", "--jobs", "0"],
                      ["solve", "--scene", "Level_0_0", "--open-every-level"],
                      ["play", "--headless", "--scene", "Level_0_0", "--moves", "W0"]):
        result = run(*arguments, environment={**bare, "HOME": work, "XDG_DATA_HOME": work})
        lines = (result.stdout + result.stderr).strip().splitlines()
        if result.returncode != 2 or len(lines) != 1:
            failures.append(f"tessaro {' '.join(arguments)}: exit {result.returncode}: {lines}")

print("\n".join(failures))
sys.exit(1 if failures else 0)

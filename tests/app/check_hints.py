#!/usr/bin/python3
"""Every shipped hint table (content/hints/<level>.hints.json) agrees with its level: it was made
from the level's files as they are (a stale table fails here, naming the command that remakes it),
its start and length agree with the stored solution, following its hint from the start reaches the
finish in exactly that many moves, each hint one move nearer, and the stored dead ends
(content/solutions/*.deadend) are dead ends in it. On a copy of the content it also checks that a
changed level is refused as stale and that a state the table lacks is told as not found, never as
a dead end."""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

tessaro, content, built = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
failures = []
REMAKE = "tools/make_hints"


def hint(scene, moves, folder, content_dir=None):
    arguments = [tessaro, "hint", "--scene", scene, "--moves", " ".join(moves), "--data-dir", str(folder),
                 "--open-every-level", "--log-level", "warn"]
    if content_dir:
        arguments += ["--content-dir", str(content_dir)]
    result = subprocess.run(arguments, capture_output=True, text=True, timeout=300)
    lines = result.stdout.strip().splitlines()
    return result.returncode, (json.loads(lines[-1]) if lines else None), result.stderr.strip()


with tempfile.TemporaryDirectory() as work:
    runs = iter(range(1_000_000))

    def folder():
        return pathlib.Path(work) / f"run-{next(runs)}"

    tables = sorted((content / "hints").glob("*.hints.json"))
    if not tables:
        failures.append(f"no hint tables in {content / 'hints'}")
    for path in tables:
        scene = path.name[: -len(".hints.json")]
        table = json.loads(path.read_text())
        solution = (content / "solutions" / f"{scene}.moves").read_text().split()
        code, start, log = hint(scene, [], folder())
        if code != 0 or start is None:
            failures.append(f"{path}: {log} (exit {code}): remake it with {REMAKE} {scene}")
            continue
        if start["state"] != table["start"] or not start["found"]:
            failures.append(f"{path}: the level's start is not the table's: remake it with {REMAKE} {scene}")
            continue
        if table["length"] != len(solution) or start["distance"] != len(solution):
            failures.append(f"{path}: length {table['length']} and distance {start['distance']} from the start, but "
                            f"the stored solution has {len(solution)} moves")
        moves, answer = [], start
        while answer["levelState"] == "Running" and len(moves) <= len(solution):
            if not answer["found"] or answer["hint"] is None:
                failures.append(f"{scene}: after {' '.join(moves)!r} the table has no hint: {answer}")
                break
            if answer["distance"] != len(solution) - len(moves):
                failures.append(f"{scene}: after {' '.join(moves)!r} the distance is {answer['distance']}, "
                                f"expected {len(solution) - len(moves)}")
            moves.append(answer["hint"])
            code, answer, log = hint(scene, moves, folder())
            if code != 0:
                failures.append(f"{scene}: the hints {' '.join(moves)!r} do not play: {log}")
                break
        else:
            if answer["levelState"] != "Completed" or len(moves) != len(solution):
                failures.append(f"{scene}: following the hints, {' '.join(moves)!r} leaves the level "
                                f"{answer['levelState']} after {len(moves)} moves ({len(solution)} expected)")
            else:
                print(f"{scene}: the hints {' '.join(moves)!r} complete it in {len(moves)} moves")
        dead = content / "solutions" / f"{scene}.deadend"
        if dead.exists():
            code, answer, log = hint(scene, dead.read_text().split(), folder())
            if code != 0 or not answer["deadEnd"] or not answer["found"]:
                failures.append(f"{dead}: the table does not know it as a dead end: {answer} {log}")
            else:
                print(f"{scene}: the stored dead end is one in the table")

    # A copy of the shipped content: a changed level, and a table with a state taken out.
    copy = pathlib.Path(work) / "content"
    shutil.copytree(built, copy)
    scene = "Level_0_0"
    scene_file = copy / "scenes" / f"{scene}.scene.json"
    table_file = copy / "hints" / f"{scene}.hints.json"
    table = json.loads(table_file.read_text())
    code, after, _ = hint(scene, ["+Z"], folder(), copy)
    if code != 0 or not after["found"]:
        failures.append(f"{scene}: no state after +Z to take out of the table: {after}")
    else:
        del table["states"][after["state"]]
        table_file.write_text(json.dumps(table))
        code, missing, log = hint(scene, ["+Z"], folder(), copy)
        if code != 0 or missing["found"] or missing["deadEnd"] or missing["hint"] is not None:
            failures.append(f"{scene}: a state the table lacks is told as {missing} (exit {code}) {log}")
    scene_file.write_text(scene_file.read_text().replace('"position": [6, 0.5, 4]', '"position": [6, 0.5, 3]'))
    code, stale, log = hint(scene, [], folder(), copy)
    if code == 0 or "stale" not in log or REMAKE not in log:
        failures.append(f"{scene}: a changed level's table still answers: exit {code}, {stale}, {log!r}")

print("\n".join(failures))
sys.exit(1 if failures else 0)

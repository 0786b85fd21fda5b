#!/usr/bin/python3
"""Compiles every source of ours against libc++ (-fsyntax-only -stdlib=libc++), as phone toolchains
do, with the flags of a clang build's compile_commands.json. Only a syntax pass: the Debian libraries
the game links are built for libstdc++, so nothing is linked.
    tools/check_libcxx.py BUILD_DIR [--jobs N]   (N: one per core unless given)
Exit code 1 when a source does not compile; the first errors of each are printed."""
import argparse
import json
import os
import pathlib
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Ours: the layers, the front end, tools, tests and benchmarks; not the fuzz targets (libFuzzer only).
FOLDERS = ("platform", "library", "flow", "player", "elements", "scripting", "audio", "ui", "app", "tools",
           "tests", "bench")


def words_of(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])


def syntax_command(entry):
    """The compile command of one entry, made a libc++ syntax pass: no output, no dependency file."""
    words = words_of(entry)
    kept = [words[0]]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD") or word.startswith("-fsanitize"):
            continue
        kept.append(word)
    return kept + ["-stdlib=libc++", "-fsyntax-only"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    arguments = parser.parse_args()
    database = pathlib.Path(arguments.build) / "compile_commands.json"
    if not database.is_file():
        print(f"check_libcxx: no {database} (configure a clang build first)", file=sys.stderr)
        return 2
    entries = []
    for entry in json.loads(database.read_text()):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        relative = source.relative_to(ROOT) if source.is_relative_to(ROOT) else None
        if relative and relative.parts[0] in FOLDERS and "clang" in os.path.basename(words_of(entry)[0]):
            entries.append((relative, entry))
    if not entries:
        print(f"check_libcxx: {database} holds no clang commands for our sources", file=sys.stderr)
        return 2

    def check(item):
        relative, entry = item
        result = subprocess.run(syntax_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return relative, result.returncode, result.stderr

    failures = 0
    with ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        for relative, code, errors in pool.map(check, sorted(entries, key=lambda item: str(item[0]))):
            if code != 0:
                failures += 1
                print(f"{relative}: does not compile against libc++")
                print("\n".join(errors.splitlines()[:20]))
    print(f"{len(entries)} sources checked against libc++, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The style: fails on a program file (the floors of scripts/check_floors.py, tests, bench and
tools left out) that clang-format would change with the repository's .clang-format.

usage: scripts/check_format.py [--fix]     (--fix: formats those files in place)
Exit status 1 when a file is not as the formatter writes it, or clang-format is missing."""
import concurrent.futures
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_floors import FLOORS, NOT_PROGRAM  # noqa: E402

SOURCES = (".c", ".cpp", ".h")


def program_files(top):
    listed = subprocess.run(["git", "-C", top, "ls-files", "-z"], capture_output=True, check=True).stdout
    folders = tuple(prefix for _, prefix in FLOORS if not prefix.startswith(NOT_PROGRAM))
    return [f for f in listed.decode().split("\0") if f.endswith(SOURCES) and f.startswith(folders)]


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    formatter = shutil.which("clang-format")
    if not formatter:
        print("format: clang-format is missing (Debian package clang-format)")
        return 1
    files = program_files(top)
    if "--fix" in sys.argv:
        subprocess.run([formatter, "-i", "--style=file", *files], cwd=top, check=True)
        return 0

    def differs(f):
        with open(os.path.join(top, f), "rb") as src:
            written = src.read()
        formatted = subprocess.run([formatter, "--style=file", "--assume-filename=" + f], cwd=top, input=written,
                                   capture_output=True, check=True).stdout
        return formatted != written

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        differ = [f for f, d in zip(files, pool.map(differs, files)) if d]
    for f in differ:
        print("format: %s is not as clang-format writes it (scripts/check_format.py --fix)" % f)
    print("format: %d program files, %d to format" % (len(files), len(differ)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())

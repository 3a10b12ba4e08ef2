#!/usr/bin/env python3
"""The floors: each layer of the console includes only the layers below it.

Reads every #include "..." of the program's files, places each file on a floor by the table
FLOORS (the longest matching path prefix wins), and fails when a file includes a header of a
higher floor. Files on one floor may include each other. Nothing may include a file of tests/,
bench/ or tools/, which sit on a floor of their own above the program.

It also prints three figures of the include graph (tests, bench and tools left out):
  - includes that run up (from a floor to a higher one),
  - arrows between top folders, and those running back up,
  - the largest group of files that reach each other through includes, a header and the .cpp
    of the same name in its folder counted as one unit (a call from the .cpp is a use of what
    the header's users see).

usage: scripts/check_floors.py [--list]     (--list: every include that runs up)
Exit status 1 when an include runs up or a file sits on no floor.
"""
import collections
import os
import re
import sys

# From the ground up. A later row is a higher floor; rows with the same number are one floor.
FLOORS = [
    (0, "platform/"),
    (1, "core/"),
    (2, "dmx/"),
    # the engines, each calling only the ones below it
    (3, "control/"),
    (4, "media/"),
    (5, "channels/"),
    (6, "plan/"),
    (7, "effects/"),
    (8, "faders/"),
    (9, "motion/"),
    (10, "remote/"),
    (11, "storage/"),
    # the widget kit
    (12, "ui/"),
    # every painter and its clicks, one folder per subsystem; the window table, manager,
    # stack and frame on top of them
    (13, "windows/"),
    (14, "windows/shell/"),
    # every input dispatcher
    (15, "commands/"),
    # start-up, the ticks, the merge: the only code that knows every subsystem
    (16, "app/"),
    # not the program: they may include anything, nothing includes them
    (17, "tests/"),
    (17, "bench/"),
    (17, "tools/"),
]
NOT_PROGRAM = ("tests/", "bench/", "tools/")
SKIP = ("build", ".git")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of(path):
    best = None
    for number, prefix in FLOORS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[1])):
            best = (number, prefix)
    return best


def read_includes(root):
    edges = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        top = rel.split(os.sep)[0]
        if top.startswith(SKIP):
            dirs[:] = []
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.normpath(os.path.join(rel, name))
            with open(os.path.join(root, path), errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    # the program includes from the top; test fixtures sit beside their tests
                    for candidate in (target, os.path.normpath(os.path.join(os.path.dirname(path), target))):
                        if os.path.isfile(os.path.join(root, candidate)):
                            edges.append((path, candidate, number))
                            break
    return edges


def top_folder(path):
    return path.split("/")[0]


def largest_tangle(edges):
    """Strongly connected units (a header with its same-named .cpp), largest by file count."""
    unit = lambda p: os.path.splitext(p)[0]
    files = collections.defaultdict(set)
    graph = collections.defaultdict(set)
    for a, b, _ in edges:
        files[unit(a)].add(a)
        files[unit(b)].add(b)
        if unit(a) != unit(b):
            graph[unit(a)].add(unit(b))
    # iterative Tarjan
    index, low, on, stack, groups, counter = {}, {}, set(), [], [], 0
    for start in sorted(files):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on.add(start)
        while work:
            v, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(graph[w]))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == v:
                        break
                groups.append(group)
    best = max(groups, key=lambda g: sum(len(files[u]) for u in g))
    return sorted(f for u in best for f in files[u])


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    listing = "--list" in sys.argv[1:]
    edges = read_includes(root)
    failures = []
    homeless = sorted({p for e in edges for p in e[:2] if floor_of(p) is None})
    for path in homeless:
        failures.append(f"{path}: on no floor (add its folder to FLOORS in scripts/check_floors.py)")
    up = []
    for a, b, line in edges:
        fa, fb = floor_of(a), floor_of(b)
        if fa is None or fb is None:
            continue
        if fb[1].startswith(NOT_PROGRAM) and not fa[1].startswith(NOT_PROGRAM):
            up.append((a, b, line))
        elif fb[0] > fa[0]:
            up.append((a, b, line))
    program = [e for e in edges if not e[0].startswith(NOT_PROGRAM) and not e[1].startswith(NOT_PROGRAM)]
    program_up = [e for e in up if not e[0].startswith(NOT_PROGRAM)]
    crossing = [e for e in program if top_folder(e[0]) != top_folder(e[1])]
    arrows = {(top_folder(a), top_folder(b)) for a, b, _ in program if top_folder(a) != top_folder(b)}
    back = {(a, b) for a, b in arrows if floor_of(b + "/")[0] > floor_of(a + "/")[0]}
    tangle = largest_tangle(program)
    tangle_folders = sorted({os.path.dirname(p) for p in tangle})
    folders = {top_folder(p) for e in program for p in e[:2]}

    print(f"floors: {len(program)} includes in the program, {len(crossing)} between top folders, "
          f"{len(program_up)} running up")
    print(f"floors: {len(arrows)} arrows between {len(folders)} top folders, {len(back)} running back up"
          + (": " + ", ".join(f"{a} -> {b}" for a, b in sorted(back)) if back else ""))
    print(f"floors: largest group of files that reach each other: {len(tangle)} files in "
          f"{len(tangle_folders)} folder(s)" + (f" ({', '.join(tangle_folders)})" if len(tangle) > 1 else ""))
    if listing:
        for a, b, line in sorted(up):
            print(f"  {a}:{line}: includes {b} (floor {floor_of(b)[1]} above {floor_of(a)[1]})")
    for a, b, line in sorted(up):
        failures.append(f"{a}:{line}: includes {b}, a floor above ({floor_of(b)[1]} over {floor_of(a)[1]})")
    if failures:
        for f in failures[:200]:
            print(f"floors: {f}")
        print(f"floors: FAILED, {len(failures)} problem(s); a layer reaches above through a seam filled at start-up")
        return 1
    print("floors: every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main())

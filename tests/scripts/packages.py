"""The package lists of scripts/packages.d and what dpkg knows of them on this machine."""
import glob
import os
import re
import subprocess

SOURCE = os.environ.get("OMBRELUX_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))


def package_list(name):
    """The packages of scripts/packages.d/NAME/*.txt, as install-deps.sh reads them."""
    wanted = set()
    for path in glob.glob(os.path.join(SOURCE, "scripts", "packages.d", name, "*.txt")):
        with open(path) as f:
            for line in f:
                wanted.update(line.split("#", 1)[0].split())
    return wanted


def _installed():
    """Installed packages: name -> (dependency groups, provided names)."""
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
                         capture_output=True, text=True).stdout
    packages = {}
    for line in out.splitlines():
        name, status, depends, provides = (line.split("\t") + ["", "", ""])[:4]
        if not status.endswith(" installed"):
            continue
        groups = [[re.sub(r"[ (:].*", "", alt.strip()) for alt in g.split("|")] for g in depends.split(",") if g.strip()]
        packages[name] = (groups, {re.sub(r"[ (:].*", "", p.strip()) for p in provides.split(",") if p.strip()})
    return packages


def closure(roots):
    """The installed packages that installing ROOTS brings: each one's dependencies, through the
    installed packages that provide a virtual name."""
    packages = _installed()
    providers = {}
    for name, (_, provides) in packages.items():
        for p in provides:
            providers.setdefault(p, set()).add(name)
    seen, todo = set(), [r for r in roots if r in packages]
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        for group in packages[p][0]:
            for alt in group:
                for q in ({alt} if alt in packages else set()) | providers.get(alt, set()):
                    if q not in seen:
                        todo.append(q)
    return seen


def owners(path_pattern):
    """The packages that own files matching PATH_PATTERN (dpkg -S), without their architecture."""
    r = subprocess.run(["dpkg-query", "-S", path_pattern], capture_output=True, text=True)
    found = set()
    for line in r.stdout.splitlines():
        names = line.split(": ", 1)[0]
        found.update(n.strip().split(":")[0] for n in names.split(","))
    return found


def resolved_from_empty(roots):
    """What apt installs for ROOTS on a system with nothing installed (without recommends):
    {package: (architecture, version)}, or None when apt has no package lists here."""
    r = subprocess.run(["apt-get", "-s", "install", "--no-install-recommends", *sorted(roots),
                        "-o", "Dir::State::status=/dev/null"], capture_output=True, text=True)
    if r.returncode != 0:
        return None
    found = {}
    for m in re.finditer(r"^Inst (\S+) \((\S+) .*\[([^\]]+)\]", r.stdout, re.M):
        found[m.group(1)] = (m.group(3), m.group(2))
    return found


def installed_megabytes(packages):
    """The packages' Installed-Size (KiB) summed, in MB of 1024 KiB, from apt's lists."""
    names = [f"{p}:{arch}={version}" for p, (arch, version) in packages.items()]
    out = subprocess.run(["apt-cache", "show", "--no-all-versions", *names], capture_output=True, text=True).stdout
    return sum(int(k) for k in re.findall(r"^Installed-Size: (\d+)", out, re.M)) / 1024

"""The command line follows the convention: --help prints the usage and --version the version,
both on stdout with exit status 0; an unknown option prints the usage on stderr and exits 2.
None of them opens a display or writes anything into the run folder."""
import os
import subprocess

from harness import Console, check, digest, main

USAGE_NAMES = ["Usage: ombrelux", "OMBRELUX_HOME", "SDL_VIDEODRIVER", "log_file.txt", "saves/last_save"]


def run(c, *args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([c.path("ombrelux"), *args], cwd=c.tmp, env=env, capture_output=True, text=True,
                          timeout=30)


def test_help_version_and_unknown_options():
    with Console() as c:
        before, log_before = digest(c.folder), c.log()
        folder = os.path.realpath(c.folder) + "/"
        cases = [  # arguments, exit status, where the usage goes
            (["--help"], 0, "stdout"), (["-h"], 0, "stdout"), (["--version"], None, None),
            (["--bogus"], 2, "stderr"), (["show.omx"], 2, "stderr"), (["--help", "--bogus"], 2, "stderr")]
        for args, status, usage_on in cases:
            what = "ombrelux " + " ".join(args)
            r = run(c, *args)
            if args == ["--version"]:
                check(r.returncode == 0, f"{what}: exit status 0", str(r.returncode))
                check(r.stdout.startswith("Ombrelux ") and r.stdout.count("\n") == 1 and r.stderr == "",
                      f"{what}: one line, the version", r.stdout + r.stderr)
                continue
            check(r.returncode == status, f"{what}: exit status {status}", str(r.returncode) + r.stderr[-400:])
            text, other = (r.stdout, r.stderr) if usage_on == "stdout" else (r.stderr, r.stdout)
            check(all(n in text for n in USAGE_NAMES) and folder in text, f"{what}: the usage on {usage_on}",
                  text[-1200:])
            check(other == "", f"{what}: nothing on the other stream", other[-400:])
            if status == 2:
                check(f"'{args[-1]}'" in r.stderr, f"{what}: names the unknown option", r.stderr[:200])
        check(digest(c.folder) == before and c.log() == log_before, "no file of the run folder written, no log line")


if __name__ == "__main__":
    main(test_help_version_and_unknown_options)

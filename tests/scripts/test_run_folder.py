"""The run folder of ./run: where it is chosen (never the source tree or inside it), how a
rebuild refreshes it (program files replaced, the user's files kept), and ./run itself driven
in a temporary clone whose installer and build are stand-ins."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from harness import check, main, wait_until
from packages import SOURCE

FUNCTIONS = os.path.join(SOURCE, "scripts", "run_folder.sh")


def bash(script, env, *args):
    return subprocess.run(["bash", "-c", f'. "{FUNCTIONS}"; {script}', "bash", *args], env=env,
                          capture_output=True, text=True, timeout=30)


def clean_env(home, **extra):
    env = {k: v for k, v in os.environ.items() if k not in ("OMBRELUX_HOME", "XDG_DATA_HOME")}
    env["HOME"] = home
    env.update(extra)
    return env


def make_run_folder(path):
    """What an earlier ./run left: the launcher and the settings."""
    os.makedirs(os.path.join(path, "user"), exist_ok=True)
    shutil.copy("/bin/true", os.path.join(path, "ombrelux"))


def test_the_run_folder_chosen():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        home, source = os.path.join(tmp, "home"), os.path.join(tmp, "src")
        os.makedirs(home)
        os.makedirs(source)
        os.symlink(os.path.join(source, "inside"), os.path.join(tmp, "link"))
        # (setup, environment beyond HOME, folder chosen or None when refused)
        cases = [
            ("fresh", {}, f"{home}/.local/share/ombrelux"),
            ("fresh", {"XDG_DATA_HOME": f"{tmp}/data"}, f"{tmp}/data/ombrelux"),
            ("fresh", {"OMBRELUX_HOME": f"{tmp}/show"}, f"{tmp}/show"),
            ("fresh", {"OMBRELUX_HOME": f"{tmp}/src2"}, f"{tmp}/src2"),  # a neighbour of the same prefix
            ("legacy", {}, f"{home}/ombrelux"),
            ("legacy", {"XDG_DATA_HOME": f"{tmp}/data"}, f"{home}/ombrelux"),
            ("legacy", {"OMBRELUX_HOME": f"{tmp}/show"}, f"{tmp}/show"),
            ("fresh", {"OMBRELUX_HOME": source}, None),
            ("fresh", {"OMBRELUX_HOME": f"{source}/"}, None),
            ("fresh", {"OMBRELUX_HOME": f"{source}/run"}, None),
            ("fresh", {"OMBRELUX_HOME": f"{home}/../src/a/b"}, None),
            ("fresh", {"OMBRELUX_HOME": f"{tmp}/link"}, None),  # a link into the tree
            ("fresh", {"XDG_DATA_HOME": f"{source}/data"}, None),
        ]
        for setup, extra, expected in cases:
            shutil.rmtree(os.path.join(home, "ombrelux"), ignore_errors=True)
            if setup == "legacy":
                make_run_folder(os.path.join(home, "ombrelux"))
            r = bash('choose_run_folder "$1"', clean_env(home, **extra), source)
            label = f"{setup} {extra}"
            if expected is None:
                check(r.returncode != 0 and r.stdout == "", f"{label}: refused", r.stdout + r.stderr)
                check("OMBRELUX_HOME" in r.stderr and source in r.stderr, f"{label}: the message names OMBRELUX_HOME",
                      r.stderr)
            else:
                check(r.returncode == 0 and r.stdout == expected + "\n", f"{label}: {expected}", r.stdout + r.stderr)
        # the kept ~/ombrelux is told once
        shutil.rmtree(os.path.join(home, "ombrelux"), ignore_errors=True)
        make_run_folder(os.path.join(home, "ombrelux"))
        first = bash('choose_run_folder "$1"', clean_env(home), source)
        again = bash('choose_run_folder "$1"', clean_env(home), source)
        check(f"{home}/ombrelux" in first.stderr and ".local/share/ombrelux" in first.stderr,
              "the first start says the run folder stays ~/ombrelux", first.stderr)
        check(again.stderr == "" and again.stdout == f"{home}/ombrelux\n", "not again", again.stderr)


def test_a_rebuild_replaces_the_program_files_and_keeps_the_others():
    with tempfile.TemporaryDirectory() as tmp:
        build, run = os.path.join(tmp, "build"), os.path.join(tmp, "run")
        for d in ("user", "saves/last_save", "audio", "plans", "Fonts"):
            os.makedirs(os.path.join(build, d))
            os.makedirs(os.path.join(run, d))
        programs = {"ombrelux": "/bin/true", "ombrelux-console": "/bin/ls", "ombrelux-camera.so": "/bin/cat"}
        for name, new in programs.items():
            shutil.copy(new, os.path.join(build, name))
            shutil.copy("/bin/false", os.path.join(run, name))  # of the build before
        kept = {"user/config_dmx.txt": "mine", "saves/last_save/show.bin": "my show", "audio/song.wav": "mine",
                "plans/stage.png": "mine", "Fonts/doom.ttf": "mine"}
        for rel, text in kept.items():
            with open(os.path.join(build, rel), "w") as f:
                f.write("default")
            with open(os.path.join(run, rel), "w") as f:
                f.write(text)
        with open(os.path.join(build, "user", "config_help.txt"), "w") as f:
            f.write("new setting")
        with open(os.path.join(run, "notes.txt"), "w") as f:
            f.write("the user's own")
        # a console still running from the run folder keeps the module it mapped
        mapped = open(os.path.join(run, "ombrelux-camera.so"), "rb")
        r = bash('refresh_run_folder "$1" "$2"', dict(os.environ), build, run)
        check(r.returncode == 0, "refreshed", r.stderr)
        for name, new in programs.items():
            with open(new, "rb") as a, open(os.path.join(run, name), "rb") as b:
                check(a.read() == b.read(), f"{name} is the new build's")
            check(os.access(os.path.join(run, name), os.X_OK), f"{name} can run")
        with open("/bin/false", "rb") as f:
            check(mapped.read() == f.read(), "the old module's open file is whole")
        mapped.close()
        for rel, text in kept.items():
            with open(os.path.join(run, rel)) as f:
                check(f.read() == text, f"{rel} kept")
        with open(os.path.join(run, "user", "config_help.txt")) as f:
            check(f.read() == "new setting", "a missing setting added")
        check(os.path.exists(os.path.join(run, "notes.txt")), "the user's own file kept")
        check(not [f for f in os.listdir(run) if f.endswith(".new")], "nothing left half-written")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def test_a_rebuild_updates_the_shipped_files_the_user_has_not_changed():
    with tempfile.TemporaryDirectory() as tmp:
        build, run = os.path.join(tmp, "build"), os.path.join(tmp, "run")
        shipped = ("doc/export/introduction.htm", "doc/export/other.htm", "Fonts/doom.ttf", "gfx/logo.png")
        users = ("user/config_artnet.txt", "saves/last_save/show.bin", "plans/defaultplot.jpg")
        for rel in shipped + users:
            write(os.path.join(build, rel), f"{rel} 1")
        r = bash('refresh_run_folder "$1" "$2"', dict(os.environ), build, run)
        check(r.returncode == 0, "a new run folder made", r.stderr)
        # the user edits a help page and a setting; the next build changes every file
        write(os.path.join(run, "doc/export/introduction.htm"), "my notes")
        write(os.path.join(run, "user/config_artnet.txt"), "my address")
        for rel in shipped + users:
            write(os.path.join(build, rel), f"{rel} 2")
        for again in ("", " again"):
            r = bash('refresh_run_folder "$1" "$2"', dict(os.environ), build, run)
            check(r.returncode == 0, "refreshed" + again, r.stderr)
            expected = {"doc/export/introduction.htm": "my notes", "doc/export/other.htm": "doc/export/other.htm 2",
                        "Fonts/doom.ttf": "Fonts/doom.ttf 2", "gfx/logo.png": "gfx/logo.png 2",
                        "user/config_artnet.txt": "my address", "saves/last_save/show.bin": "saves/last_save/show.bin 1",
                        "plans/defaultplot.jpg": "plans/defaultplot.jpg 1"}
            for rel, text in expected.items():
                with open(os.path.join(run, rel)) as f:
                    check(f.read() == text, f"{rel}{again}: {text}")
            check("introduction.htm" in r.stdout, "the kept page is told", r.stdout)
        check(not [f for _, _, fs in os.walk(run) for f in fs if f.endswith(".new")], "nothing left half-written")
        # the user deletes the page: it comes back, and later versions follow again
        os.remove(os.path.join(run, "doc/export/introduction.htm"))
        bash('refresh_run_folder "$1" "$2"', dict(os.environ), build, run)
        write(os.path.join(build, "doc/export/introduction.htm"), "doc/export/introduction.htm 3")
        r = bash('refresh_run_folder "$1" "$2"', dict(os.environ), build, run)
        with open(os.path.join(run, "doc/export/introduction.htm")) as f:
            check(f.read() == "doc/export/introduction.htm 3", "a deleted page comes back and is updated again",
                  r.stdout)


def test_a_run_folder_made_before_the_list_gets_the_pages_the_source_shipped():
    """A run folder without the list: a page that is one the source tree's history shipped is
    updated, a page that none of them is stays."""
    with tempfile.TemporaryDirectory() as tmp:
        source, build, run = os.path.join(tmp, "src"), os.path.join(tmp, "build"), os.path.join(tmp, "run")
        git = ["git", "-C", source, "-c", "user.name=t", "-c", "user.email=t@t"]
        os.makedirs(source)
        subprocess.run(["git", "init", "-q", source], check=True)
        for version in ("1", "2"):
            for page in ("a.htm", "b.htm"):
                write(os.path.join(source, "data/doc/export", page), f"{page} {version}")
            subprocess.run(git + ["add", "-A"], check=True)
            subprocess.run(git + ["commit", "-qm", version], check=True)
        for page in ("a.htm", "b.htm"):
            write(os.path.join(build, "doc/export", page), f"{page} 3")
        write(os.path.join(run, "doc/export/a.htm"), "a.htm 1")  # as an earlier ./run left it
        write(os.path.join(run, "doc/export/b.htm"), "b.htm, my notes")
        r = bash('refresh_run_folder "$1" "$2" "$3"', dict(os.environ), build, run, source)
        check(r.returncode == 0, "refreshed", r.stderr)
        for page, text in (("a.htm", "a.htm 3"), ("b.htm", "b.htm, my notes")):
            with open(os.path.join(run, "doc/export", page)) as f:
                check(f.read() == text, f"{page}: {text}")


STUB = "#!/bin/sh\necho \"$0 $*\" >> \"$OLUX_CALLS\"\n"
# stands in for the console: tells which signal asked it to quit, then quits
FAKE_CONSOLE = """#!/bin/sh
trap 'echo TERM >> "$OLUX_CALLS"; exit 0' TERM
trap 'echo HUP >> "$OLUX_CALLS"; exit 0' HUP
echo started >> "$OLUX_CALLS"
while :; do sleep 0.05; done
"""


def clone(tmp, where):
    """The run script and its scripts in a git work tree, the installer and the build stand-ins."""
    os.makedirs(where)
    shutil.copy(os.path.join(SOURCE, "run"), where)
    shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(where, "scripts"))
    for name in ("install-deps.sh", "build.sh"):
        with open(os.path.join(where, "scripts", name), "w") as f:
            f.write(STUB)
        os.chmod(os.path.join(where, "scripts", name), 0o755)
    subprocess.run(["git", "init", "-q", where], check=True)
    calls = os.path.join(tmp, "calls.txt")
    return calls


def read(path):
    return open(path).read() if os.path.exists(path) else ""


def executable(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


def clone_with_console(tmp, console):
    """A clone whose build has made a run folder holding CONSOLE (a script) as the console."""
    source = os.path.join(tmp, "src")
    calls = clone(tmp, source)
    os.makedirs(os.path.join(source, "build", "run", "user"))
    executable(os.path.join(source, "build", "run", "ombrelux"), console)
    return source, calls


def test_run_refuses_a_run_folder_in_the_clone():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        home = os.path.join(tmp, "home")
        source = os.path.join(home, "ombrelux")  # the clone's natural name
        calls = clone(tmp, source)
        for label, extra in (("OMBRELUX_HOME inside", {"OMBRELUX_HOME": f"{source}/show"}),
                             ("OMBRELUX_HOME the clone", {"OMBRELUX_HOME": source}),
                             ("the default, a clone filled by an earlier ./run", {})):
            if not extra:
                make_run_folder(source)
            r = subprocess.run([os.path.join(source, "run")], env=clean_env(home, OLUX_CALLS=calls, DISPLAY=":0", **extra),
                               capture_output=True, text=True, timeout=60)
            check(r.returncode != 0, f"{label}: refused", r.stdout + r.stderr)
            check("OMBRELUX_HOME" in r.stderr, f"{label}: the message names OMBRELUX_HOME", r.stderr)
            check(read(calls) == "", f"{label}: before installing or building", read(calls))
            check(not os.path.exists(f"{source}/show"), f"{label}: no folder made")
            status = subprocess.run(["git", "-C", source, "status", "--porcelain", "--ignored"], capture_output=True,
                                    text=True).stdout
            check("saves" not in status, f"{label}: nothing written in the clone", status)


def test_run_forwards_a_hangup_to_the_console():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        home = os.path.join(tmp, "home")
        source, calls = clone_with_console(tmp, FAKE_CONSOLE)
        for sig in (signal.SIGHUP, signal.SIGTERM):
            os.remove(calls) if os.path.exists(calls) else None
            p = subprocess.Popen([os.path.join(source, "run")], env=clean_env(home, OLUX_CALLS=calls, DISPLAY=":0"),
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            started = wait_until(lambda: "started" in read(calls), 20)
            check(bool(started), f"{sig.name}: the console started in {home}/.local/share/ombrelux", read(calls))
            p.send_signal(sig)
            try:
                status = p.wait(timeout=20)
            except subprocess.TimeoutExpired:
                p.kill()
                status = None
            out = p.stdout.read()
            check(status == 0, f"{sig.name} to ./run: it waits for the console's orderly quit", f"{status} {out}")
            check(read(calls).splitlines()[-1:] == ["TERM"], f"{sig.name}: the console asked to quit", read(calls))
            check(f"Run folder: {home}/.local/share/ombrelux" in out, f"{sig.name}: the run folder told", out)


# stands in for the console that answers its options: what it prints, with no screen
ANSWERING_CONSOLE = """#!/bin/sh
case "$1" in
  --version) echo "Ombrelux 0.test"; exit 0 ;;
  --help) echo "Usage: ombrelux [--help | --version]"; exit 0 ;;
esac
echo "window opened on $DISPLAY" >> "$OLUX_CALLS"
exit 0
"""
# stands in for the screen: says it was started, gives its display number and waits
XVFB = "#!/bin/sh\necho Xvfb >> \"$OLUX_CALLS\"\necho 99 >&3\nexec sleep 30\n"


def test_run_answers_help_and_version_with_no_screen():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        source, calls = clone_with_console(tmp, ANSWERING_CONSOLE)
        stubs = os.path.join(tmp, "stubs")
        os.makedirs(stubs)
        executable(os.path.join(stubs, "Xvfb"), XVFB)
        env = clean_env(os.path.join(tmp, "home"), OLUX_CALLS=calls, PATH=stubs + ":" + os.environ["PATH"])
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        for option, printed in (("--version", "Ombrelux 0.test\n"), ("--help", "Usage: ombrelux [--help | --version]\n")):
            os.remove(calls) if os.path.exists(calls) else None
            r = subprocess.run([os.path.join(source, "run"), option], env=env, capture_output=True, text=True,
                               timeout=60)
            check(r.returncode == 0, f"{option}: answered", r.stdout + r.stderr)
            check(r.stdout == printed, f"{option}: the console's answer alone on stdout", r.stdout)
            check("Xvfb" not in read(calls) and "window" not in read(calls), f"{option}: no screen started",
                  read(calls))
            check("virtual screen" not in r.stderr and "xwd" not in r.stderr, f"{option}: no screenshot hint",
                  r.stderr)


# stands in for the console that quits at once: writes its quit's lines to the log and ends with
# the status asked
QUITTING_CONSOLE = """#!/bin/sh
printf "$OLUX_LINES" >> log_file.txt
exit $OLUX_STATUS
"""
SAVED = "\\nQuitting\\n\\nSaving Show\\n\\nSaving Video Conf\\n\\nSaving Screen Conf\\n\\nSaving Setup Conf\\n"


def test_run_says_where_the_log_is_and_whether_the_show_was_saved():
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        home = os.path.join(tmp, "home")
        source, calls = clone_with_console(tmp, QUITTING_CONSOLE)
        run_folder = os.path.join(home, ".local/share/ombrelux")
        # (the quit's log lines, exit status, what the last line says), in one run folder whose
        # log keeps the earlier runs' lines: only this run's count
        cases = [
            ("saved", SAVED, 0, "the show was saved in " + run_folder + "/saves/last_save"),
            ("without saving", "\\nQuitting\\n\\nSaving Show\\n", 0, "quit without saving"),
            ("quit before the load", "Quit asked during start-up: the show was not loaded, nothing is saved\\n", 0,
             "nothing was saved"),
            ("a save failed", SAVED + "\\nNOT SAVED: see log_file.txt\\n", 1, "NOT saved"),
            ("ended during the saves", "\\nQuitting\\n\\nSaving Show\\n", 1, "NOT saved"),
            ("display lost, saved", "Display lost: the console quits" + SAVED + "Display lost: quit done\\n", 1,
             "the show was saved"),
            ("did not start", "", 255, "did not start"),
            ("killed", "\\nQuitting\\n", 137, "ended by signal 9"),
        ]
        for label, lines, status, said in cases:
            r = subprocess.run([os.path.join(source, "run")],
                               env=clean_env(home, OLUX_CALLS=calls, DISPLAY=":0", OLUX_LINES=lines,
                                             OLUX_STATUS=str(status)),
                               capture_output=True, text=True, timeout=60)
            check(r.returncode == status, f"{label}: the console's status", str(r.returncode))
            told = r.stderr.strip().splitlines()
            check(f"its log is {run_folder}/log_file.txt" in r.stderr, f"{label}: the log named at the start", r.stderr)
            check(bool(told) and said in told[-1], f"{label}: {said}", r.stderr)


if __name__ == "__main__":
    main(test_the_run_folder_chosen, test_a_rebuild_replaces_the_program_files_and_keeps_the_others,
         test_a_rebuild_updates_the_shipped_files_the_user_has_not_changed,
         test_a_run_folder_made_before_the_list_gets_the_pages_the_source_shipped,
         test_run_refuses_a_run_folder_in_the_clone, test_run_forwards_a_hangup_to_the_console,
         test_run_answers_help_and_version_with_no_screen, test_run_says_where_the_log_is_and_whether_the_show_was_saved)

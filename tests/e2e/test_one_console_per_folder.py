"""One console per run folder: a second console started on the folder of a running one refuses
at once, says which folder is in use on stderr and in log_file.txt, exits non-zero and touches
no show or settings file; once the first is killed (no orderly quit: the kernel drops its lock)
the folder is free again. The same holds for a show folder or a settings folder that two run
folders share through a link: the second console refuses, naming the real folder, and the
first one's saves lose nothing."""
import os
import signal
import subprocess

from harness import Console, check, console_up, digest, main, wait_until


def test_a_second_console_refuses_and_a_killed_one_frees_the_folder():
    with Console() as c:
        c.start()
        console_up(c)
        before = digest(c.folder)
        second = subprocess.run([c.path("ombrelux")], cwd=c.folder, env=c.env(), capture_output=True, text=True,
                                timeout=60)
        said = f"Another console is running on this folder: {c.folder}/"
        check(second.returncode != 0, "the second console exits non-zero", str(second.returncode))
        check(said in second.stderr, "it says which folder is in use on stderr", second.stderr[-500:])
        check(said in c.log(), "and in log_file.txt")
        check(c.running(), "the first console runs on")
        after = digest(c.folder)
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        check(not changed, "the second console touched no show or settings file", ", ".join(changed[:8]))

        c.proc.send_signal(signal.SIGKILL)
        c.proc.wait(10)
        runs = c.log().count("Init Backamnesia")
        c.start()
        check(bool(wait_until(lambda: c.log().count("Init Backamnesia") > runs, 30)),
              "after a kill of the first, a console starts on the folder")
        check(c.stop() == 0, "and stops in order")


def test_a_second_run_folder_on_the_same_saves_or_user_folder_refuses():
    for shared in ("saves", "user"):
        with Console() as first:
            def share(folder):
                subprocess.run(["rm", "-rf", os.path.join(folder, shared)], check=True)
                os.symlink(first.path(shared), os.path.join(folder, shared))

            first.start()
            console_up(first)
            before = digest(first.folder)
            with Console(prepare=share) as second:
                try:
                    refused = subprocess.run([second.path("ombrelux")], cwd=second.folder, env=first.env(),
                                             capture_output=True, text=True, timeout=30)
                except subprocess.TimeoutExpired:
                    check(False, f"{shared}: the second console refuses at once", "it runs beside the first")
                said = f"Another console is running on this folder: {os.path.realpath(first.path(shared))}/"
                check(refused.returncode == 255, f"{shared}: the second console exits 255", str(refused.returncode))
                check(said in refused.stderr, f"{shared}: it names the shared folder on stderr", refused.stderr[-500:])
                check(said in second.log(), f"{shared}: and in its log_file.txt")
                check(first.running(), f"{shared}: the first console runs on")
                after = digest(first.folder)
                changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
                check(not changed, f"{shared}: nothing of the shared folders changed", ", ".join(changed[:8]))

                check(first.stop() == 0, f"{shared}: the first console stops in order")
                saved = digest(first.folder)
                check(set(before) <= set(saved), f"{shared}: its save lost no file",
                      ", ".join(sorted(set(before) - set(saved))[:8]))
                second.start()
                check(bool(wait_until(lambda: second.log().count("Init Backamnesia") >= 1, 30)),
                      f"{shared}: once the first has ended, the second starts on the shared folder")
                check(second.stop() == 0, f"{shared}: and stops in order")


if __name__ == "__main__":
    main(test_a_second_console_refuses_and_a_killed_one_frees_the_folder,
         test_a_second_run_folder_on_the_same_saves_or_user_folder_refuses)

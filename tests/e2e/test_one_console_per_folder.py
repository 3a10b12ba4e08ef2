"""One console per run folder: a second console started on the folder of a running one refuses
at once, says which folder is in use on stderr and in log_file.txt, exits non-zero and touches
no show or settings file; once the first is killed (no orderly quit: the kernel drops its lock)
the folder is free again."""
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


if __name__ == "__main__":
    main(test_a_second_console_refuses_and_a_killed_one_frees_the_folder)

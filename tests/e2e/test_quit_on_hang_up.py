"""SIGHUP (the terminal the console runs in closed, the session ended) is a quit like SIGTERM:
the console quits in order, saves the show and says so in the log, also when the signal comes in
its first milliseconds, before any of its own code runs."""
import os
import signal
import time

from harness import Console, check, digest, main, wait_until

EARLY = "Quit asked during start-up: the show was not loaded, nothing is saved"


def test_sighup_is_a_quit():
    with Console() as c:
        c.start()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "started")
        time.sleep(0.5)
        asked_at = time.time()
        status = c.stop(signal.SIGHUP)
        log = c.log()
        check(status == 0, "SIGHUP to a running console: exit status 0, not death by the signal", str(status))
        check("\nQuitting\n" in log and "\nSaving Show\n" in log and "\nSaving Setup Conf\n" in log,
              "the quit's lines are in the log", log[-1200:])
        folder = c.path("saves", "last_save")
        newest = max(os.path.getmtime(os.path.join(folder, f)) for f in os.listdir(folder))
        check(newest >= asked_at - 0.5, "the show is saved")
    # in its first milliseconds: held from the launcher's first instruction, served as a quit
    for delay in (0.0, 0.005):
        with Console() as c:
            c.start_xvfb()
            before, log_before = digest(c.folder), c.log()
            c.start()
            time.sleep(delay)
            status = c.stop(signal.SIGHUP)
            what = f"SIGHUP at {int(delay * 1000)} ms"
            check(digest(c.folder) == before, f"{what}: no show or settings file changed")
            if delay == 0 and status == -signal.SIGHUP:
                check(c.log() == log_before, f"{what}: ended by the signal before its first step, nothing written")
                continue
            check(status == 0, f"{what}: exit status 0, not death by the signal", str(status))
            check(EARLY in c.log(), f"{what}: the log says start-up ended before the load", c.log()[-600:])


if __name__ == "__main__":
    main(test_sighup_is_a_quit)

"""A quit asked during start-up is honoured: SIGTERM or SIGINT 50 or 200 ms after the launch, or
the close button as soon as the window shows, ends start-up at its next step, before the show is
loaded, with nothing saved and exit status 0; asked after the load, the console quits in order
and saves. At 0 ms the signal can come before the
program's first instruction (the kernel is still starting it): it may then end by the signal,
but only with nothing written at all."""
import os
import signal
import time

from harness import Console, check, digest, main, wait_until

EARLY = "Quit asked during start-up: the show was not loaded, nothing is saved"


def test_a_quit_before_the_load_ends_start_up_without_saving():
    cases = [(0.0, signal.SIGTERM), (0.05, signal.SIGTERM), (0.2, signal.SIGTERM), (0.05, signal.SIGINT),
             (0.2, signal.SIGINT)]
    for delay, sig in cases:
        what = f"{sig.name} at {int(delay * 1000)} ms"
        with Console() as c:
            c.start_xvfb()
            before, log_before = digest(c.folder), c.log()
            c.start()
            time.sleep(delay)
            status = c.stop(sig)
            log = c.log()
            check(digest(c.folder) == before, f"{what}: no show or settings file changed")
            check("\nSaving Show\n" not in log, f"{what}: nothing is saved")
            if delay == 0 and status == -sig:
                check(log == log_before, f"{what}: ended by the signal before its first step, nothing written")
                continue
            check(status == 0, f"{what}: exit status 0", str(status))
            check(EARLY in log, f"{what}: the log says start-up ended before the load", log[-600:])
            check("Init Keyboard" not in log[len(log_before):], f"{what}: the show was not loaded")


def test_the_close_button_before_the_load_ends_start_up():
    with Console() as c:
        c.start()
        c.wait_window()                # shown at the second step, the show loads later
        c.request_close()
        status = c.wait_exit(30)
        log = c.log()
        check(status == 0, "close button as soon as the window shows: exit status 0", str(status))
        check(EARLY in log and "\nSaving Show\n" not in log, "start-up ended before the load, nothing saved",
              log[-600:])


def test_a_quit_after_the_load_quits_in_order():
    with Console() as c:
        c.start()
        check(bool(wait_until(lambda: "Init Keyboard" in c.log(), 30)), "the show is loaded")
        status = c.stop()
        log = c.log()
        check(status == 0, "SIGTERM after the load: exit status 0", str(status))
        check(EARLY not in log, "start-up went on")
        check("\nSaving Show\n" in log and log.index("Init Backamnesia") < log.index("\nSaving Show\n"),
              "then the console quit in order and saved the show")
        check(os.path.getsize(c.path("saves", "last_save", "memories.omx")) > 0, "the show is on disk")


if __name__ == "__main__":
    main(test_a_quit_before_the_load_ends_start_up_without_saving, test_the_close_button_before_the_load_ends_start_up,
         test_a_quit_after_the_load_quits_in_order)

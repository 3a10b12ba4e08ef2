"""A quit asked during start-up is honoured: SIGTERM or SIGINT 50 ms after the launch or while
start-up reads its setup file, or the close button as soon as the window shows, ends start-up at
its next step, before the show is loaded, with nothing saved and exit status 0; asked after the load, the console quits in order
and saves. At 0 ms the signal can come before the
program's first instruction (the kernel is still starting it): it may then end by the signal,
but only with nothing written at all."""
import os
import signal
import time

from harness import Console, HeldRead, check, digest, main, wait_until

EARLY = "Quit asked during start-up: the show was not loaded, nothing is saved"


# Start-up reads its setup file after the window shows and before the show's load: its opening
# held (HeldRead) holds start-up there, so that a quit asked meanwhile comes before the load however fast the
# machine (the load comes some 0.1 s after the window).
SETUP_FILE = "user/general_set_up.txt"


def wait_held(c):
    return bool(wait_until(lambda: "Loading setup conf" in c.log(), 30))


def release(hold, c):
    """Lets start-up read on, unless the console has ended meanwhile."""
    time.sleep(0.2)  # the quit request has landed
    hold.release(c.running, 10)


def test_a_quit_before_the_load_ends_start_up_without_saving():
    # delay after the launch, or None: while start-up is held at its setup file
    cases = [(0.0, signal.SIGTERM), (0.05, signal.SIGTERM), (None, signal.SIGTERM), (0.05, signal.SIGINT),
             (None, signal.SIGINT)]
    for delay, sig in cases:
        what = f"{sig.name} at {int(delay * 1000)} ms" if delay is not None else f"{sig.name} at the setup file"
        hold = HeldRead(SETUP_FILE)
        with Console(prepare=hold.prepare if delay is None else None) as c:
            c.start_xvfb()
            before, log_before = digest(c.folder), c.log()
            c.start()
            if delay is None:
                check(wait_held(c), f"{what}: start-up reads its setup file")
                c.proc.send_signal(sig)
                release(hold, c)
                status = c.wait_exit(30)
            else:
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
    hold = HeldRead(SETUP_FILE)
    with Console(prepare=hold.prepare) as c:
        c.start()
        c.wait_window()                # shown at the second step, the show loads later
        check(wait_held(c), "start-up reads its setup file")
        c.request_close()
        release(hold, c)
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

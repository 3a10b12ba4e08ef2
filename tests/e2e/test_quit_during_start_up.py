"""A quit asked during start-up is honoured: SIGTERM or SIGINT 50 ms after the launch or while
start-up reads its setup file, or the close button as soon as the window shows, ends start-up at
its next step, before the show is loaded, with nothing saved and exit status 0; asked while the
show's load is held, the process ends within 2 s, nothing saved; asked after the load, the
console quits in order and saves. At 0 ms the signal can come before the
program's first instruction (the kernel is still starting it): it may then end by the signal,
but only with nothing written at all."""
import os
import signal
import time

from harness import Console, HeldStep, check, digest, main, wait_until

EARLY = "Quit asked during start-up: the show was not loaded, nothing is saved"


# Held before it reads its setup file (after the window shows and before the show's load), start-up
# takes a quit asked meanwhile before the load however fast the machine (the load comes some 0.1 s
# after the window).
SETUP_STEP = "Loading setup conf"


def release(hold):
    """Lets start-up go on once the quit request has landed."""
    time.sleep(0.2)
    hold.release()


def test_a_quit_before_the_load_ends_start_up_without_saving():
    # delay after the launch, or None: while start-up is held at its setup file
    cases = [(0.0, signal.SIGTERM), (0.05, signal.SIGTERM), (None, signal.SIGTERM), (0.05, signal.SIGINT),
             (None, signal.SIGINT)]
    for delay, sig in cases:
        what = f"{sig.name} at {int(delay * 1000)} ms" if delay is not None else f"{sig.name} at the setup file"
        hold = HeldStep(SETUP_STEP) if delay is None else None
        with Console(env=hold.env() if hold else None) as c:
            c.start_xvfb()
            before, log_before = digest(c.folder), c.log()
            c.start()
            if delay is None:
                check(hold.held(c), f"{what}: start-up is held at its setup file")
                c.proc.send_signal(sig)
                release(hold)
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
    hold = HeldStep(SETUP_STEP)
    with Console(env=hold.env()) as c:
        c.start()
        c.wait_window()                # shown at the second step, the show loads later
        check(hold.held(c), "start-up is held at its setup file")
        c.request_close()
        release(hold)
        status = c.wait_exit(30)
        log = c.log()
        check(status == 0, "close button as soon as the window shows: exit status 0", str(status))
        check(EARLY in log and "\nSaving Show\n" not in log, "start-up ended before the load, nothing saved",
              log[-600:])


def test_a_quit_during_a_held_load_ends_the_process():
    """The show's load held (a file on a stale mount): SIGTERM ends the process within 2 s,
    saving nothing, and the log says so."""
    hold = HeldStep("the working show")
    try:
        with Console(env=hold.env()) as c:
            c.start_xvfb()
            before = digest(c.folder)
            c.start()
            check(hold.held(c), "start-up is held in the show's load")
            t = time.monotonic()
            c.proc.send_signal(signal.SIGTERM)
            status = c.wait_exit(10)
            took = time.monotonic() - t
            log = c.log()
            check(status == 0 and took < 2, "SIGTERM during the load: the process ends within 2 s, status 0",
                  f"{status} after {took:.2f} s")
            check("Quit asked during the show's load: the load is left unfinished, nothing is saved" in log,
                  "the log says the load was left and nothing saved", log[-600:])
            check("\nSaving Show\n" not in log and digest(c.folder) == before, "no show or settings file changed")
    finally:
        hold.release()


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
         test_a_quit_during_a_held_load_ends_the_process, test_a_quit_after_the_load_quits_in_order)

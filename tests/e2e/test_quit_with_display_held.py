"""A quit is served whatever the display does: with its X server stopped (SIGSTOP) the console
still quits within 2 s, with the show and the installation files saved once the show was loaded
and its shut-down lines in the log; before the load it ends with nothing saved."""
import os
import signal
import time

from harness import Console, check, digest, main, timed_quit, wait_until

EARLY = "Quit asked during start-up: the show was not loaded, nothing is saved"
SHUT_DOWN_LINES = ["Quitting", "Closing dmx", "Closing midi", "Saving Show", "Saving Video Conf",
                   "Saving Screen Conf", "Saving Setup Conf"]


def newest_save(c):
    folder = c.path("saves", "last_save")
    return max(os.path.getmtime(os.path.join(folder, f)) for f in os.listdir(folder))


def quit_lines_in_order(log):
    lines = log.split("\n")
    at = 0
    for wanted in SHUT_DOWN_LINES:
        if wanted not in lines[at:]:
            return False
        at = lines.index(wanted, at) + 1
    return True


def check_saved(c, what, status, log, asked_at):
    check(status == 0, f"{what}: exit status 0", str(status))
    check(quit_lines_in_order(log), f"{what}: the shut-down's lines are in the log, in order", log[-1500:])
    check(newest_save(c) >= asked_at - 0.5, f"{what}: the show folder is written by the quit")
    check(log.count("\nSaving Show\n") == 1, f"{what}: the show is saved once")


def test_a_quit_is_served_while_the_display_is_stopped():
    # when the X server stops: so long after a start-up line reached the log, or after the launch
    for stop_at, after_line in ((1.5, "Init Backamnesia"), (0.0, "Init Keyboard"), (0.3, None), (1.0, None)):
        what = f"X server stopped {stop_at} s after {after_line or 'the launch'}"
        with Console() as c:
            c.start_xvfb()
            before = digest(c.folder)
            c.start()
            if after_line:
                check(bool(wait_until(lambda: after_line in c.log(), 30, 0.001)), f"{what}: it came")
            time.sleep(stop_at)
            c.xvfb.send_signal(signal.SIGSTOP)
            try:
                time.sleep(0.5)  # the console meets the stopped server
                asked_at = time.time()
                status, took, saving = timed_quit(c, signal.SIGTERM, 10)
            finally:
                c.xvfb.send_signal(signal.SIGCONT)
            # within 2 s; on a machine whose disk is busy the show's save alone may take longer
            check(status is not None and (took < 2.0 or took - saving < 1.0), f"{what}: SIGTERM served within 2 s",
                  f"{took:.2f} s ({saving:.2f} s of them saving the show), status {status}\n" + c.log()[-1500:])
            log = c.log()
            if "Init Keyboard" in log:  # the show was loaded: it is saved
                check_saved(c, what, status, log, asked_at)
            else:
                check(status == 0, f"{what}: exit status 0", str(status))
                check(EARLY in log, f"{what}: the log says start-up ended before the load", log[-800:])
                check("\nSaving Show\n" not in log and digest(c.folder) == before, f"{what}: nothing is saved")


if __name__ == "__main__":
    main(test_a_quit_is_served_while_the_display_is_stopped)

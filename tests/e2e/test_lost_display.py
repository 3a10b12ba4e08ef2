"""The virtual screen dies under a running console: it quits in order on its own, the show saved
once it was loaded, and says so with a non-zero exit status instead of hanging."""
import os
import time

from harness import Console, check, main


def newest_save(c):
    folder = c.path("saves", "last_save")
    return max(os.path.getmtime(os.path.join(folder, f)) for f in os.listdir(folder))


def lose_display(seconds, after_first_frame, then):
    with Console() as c:
        before = newest_save(c)
        c.start()
        if after_first_frame:
            c.wait_window()
            c.wait_screen(lambda s: not s.all_black(), timeout=15)
        time.sleep(seconds)
        killed_at = time.time()
        c.xvfb.kill()
        c.xvfb.wait()
        status = c.wait_exit(60)
        what = f"display lost {seconds} s after {'the first frame' if after_first_frame else 'start'}"
        check(status is not None, f"{what}: the console ends by itself", c.output()[-800:])
        check(status != 0, f"{what}: with a non-zero exit status", str(status))
        log = c.log().split("\n")
        if "Display lost: the console quits" in log:
            check("Display lost: quit done" in log, f"{what}: the quit went to its end", c.log()[-1500:])
        then(c, what, status, log, before, killed_at)


def test_display_lost_while_running():
    def saved(c, what, status, log, before, killed_at):
        check(status == 1, f"{what}: exit status 1", str(status))
        check("Saving Show" in log, f"{what}: the show is saved on the way out", "\n".join(log[-30:]))
        check(newest_save(c) >= killed_at - 1, f"{what}: the show folder is written after the loss")
    lose_display(1.0, True, saved)


def test_display_lost_during_start_up():
    def kept_or_saved(c, what, status, log, before, killed_at):
        if "Saving Show" not in log:
            check(newest_save(c) == before, f"{what}: before the show loaded, the show is left as it was")
    for seconds in (0.1, 1.5):
        lose_display(seconds, False, kept_or_saved)


if __name__ == "__main__":
    main(test_display_lost_while_running, test_display_lost_during_start_up)

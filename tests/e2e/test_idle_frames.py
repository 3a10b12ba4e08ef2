"""An idle console paints at most its frame rate and swaps a frame only when something changed; a
fading level is shown at most 25 frames a second."""
import re
import time

from harness import Console, check, console_up, main, own_network_namespace

# The console listens on the Art-Net port: Art-Net from other test runs on the machine
# would light its input marks every frame.
own_network_namespace()

FRAME_RATE = 60


def test_idle_console_swaps_at_most_its_frame_rate():
    with Console() as c:
        c.start()
        c.wait_window()
        c.wait_screen(lambda s: not s.all_black(), timeout=15)
        time.sleep(8)  # idle on the default show
        status = c.stop()
        check(status == 0, "exit status 0 after SIGTERM", str(status))
        found = re.findall(r"Frames swapped: (\d+) in ([0-9.]+) s", c.log())
        check(len(found) > 0, "the log says how many frames were swapped", c.log()[-1500:])
        swaps, seconds = int(found[-1][0]), float(found[-1][1])
        check(seconds > 5, "the count covers the run", f"{seconds} s")
        rate = swaps / seconds
        print(f"idle: {swaps} frames swapped in {seconds} s")
        check(rate <= FRAME_RATE, f"at most {FRAME_RATE} frames a second", f"{rate:.1f}/s")
        # nothing moves on an idle console but the clock and the blinking marks: the sending light
        # blinks, shown at 12.5 frames a second (every fourth step of its 16), and the clock's
        # frame once a second
        check(rate <= 15, "an idle console swaps few frames", f"{swaps} in {seconds} s")


def test_a_fading_level_is_shown_at_most_25_frames_a_second():
    """The ticks change the tables 50 times a second while a level fades; the screen follows at
    what a person reads."""
    with Console() as c:
        c.start()
        console_up(c)
        c.key("1", "KP_Add", "9", "9", "9", "Return")  # channel 1 at full
        time.sleep(0.5)
        c.key("shift+F1")  # recorded as a memory
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.3)
        c.key("2", "0", "l")  # the next memory comes in 20 s
        time.sleep(0.3)
        c.key("space")  # GO: channel 1 falls for 20 s
        time.sleep(12)
        check(c.stop() == 0, "exit status 0 after SIGTERM")
        found = re.findall(r"Frames swapped: (\d+) in ([0-9.]+) s", c.log())
        check(len(found) > 0, "the log says how many frames were swapped", c.log()[-1500:])
        swaps, seconds = int(found[-1][0]), float(found[-1][1])
        rate = swaps / seconds
        print(f"fading: {swaps} frames swapped in {seconds} s, start-up and keys included")
        # a frame at every tick would be 50 a second; the run's start and its keys are at most as many
        check(rate <= 26, "at most 25 frames a second, and a few for the keys", f"{rate:.1f}/s")


if __name__ == "__main__":
    main(test_idle_console_swaps_at_most_its_frame_rate, test_a_fading_level_is_shown_at_most_25_frames_a_second)

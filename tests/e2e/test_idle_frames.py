"""An idle console paints at most its frame rate and swaps a frame only when something changed."""
import re
import time

from harness import Console, check, main, own_network_namespace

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


if __name__ == "__main__":
    main(test_idle_console_swaps_at_most_its_frame_rate)

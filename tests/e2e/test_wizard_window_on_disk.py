"""The wizard window of the real program under Xvfb, clicked with xdotool: a memory rebuild
with the step "2 /3 /4 ..." over the whole cue list (memory 0.0, then 1.0, 2.5 and 7.0)
renumbers them 0.0, 1.0, 2.0 and 3.0, asked for, confirmed with Return, and read back from the
saved memory files."""
import os
import struct
import time

from harness import check, Console, main, read_show_file, wait_until, write_show_file, run_once

MEMORY_ROW = 514  # bytes of one memory in memories.omx


def orange(shot, x, y):
    r, g, b = shot.pixel(x, y)
    return r > 150 and b < 100


def blue(shot, x, y):
    r, g, b = shot.pixel(x, y)
    return b > 100 and r < 60


def window_origin(show, line):
    """The first two numbers of a values line of config_windows.txt."""
    with open(os.path.join(show, "config_windows.txt")) as f:
        numbers = [int(v) for v in f.read().split("\n")[line].replace("/", " ").split()]
    return numbers[0], numbers[1]


def test_rebuild_from_the_window():
    with Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        x, y = window_origin(show, 9)  # the wizard window's line
        write_show_file(c.folder, "windows.omx", 0, struct.pack("<72i", 921, *([0] * 71)))
        for m in (10, 25, 70):  # memories 1.0, 2.5, 7.0, channel 1 at the memory's index
            write_show_file(c.folder, "memories_exists.omx", m, b"\x01")
            write_show_file(c.folder, "memories.omx", m * MEMORY_ROW + 1, bytes([m]))
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "the console is up")
        shot = c.wait_screen(lambda s: blue(s, x + 475, y + 200))
        check(blue(shot, x + 475, y + 200), "the wizard window is painted", str(shot.pixel(x + 475, y + 200)))

        c.click(x + 160, y + 15)    # mode button: the memory wizard
        # its first operation box ("Rebuild") lit in the fader colour
        shot = c.wait_screen(lambda s: orange(s, x + 45, y + 70))
        check(orange(shot, x + 45, y + 70), "memory mode shown", str(shot.pixel(x + 45, y + 70)))
        c.click(x + 315, y + 227)   # step "2 /3 /4 ..."
        time.sleep(0.3)
        c.click(x + 340, y + 395)   # DO IT !
        time.sleep(0.6)
        c.focus()
        c.key("Return")             # confirmed
        time.sleep(0.6)
        c.key("ctrl+F12")
        time.sleep(0.5)
        c.key("Return")
        check(c.wait_exit(30) == 0, "Ctrl+F12 and Return quit with the show saved")

        exists = read_show_file(c.folder, "memories_exists.omx", 0, 80)
        check([m for m in range(80) if exists[m]] == [0, 10, 20, 30], "memories 0.0, 1.0, 2.0 and 3.0 remain",
              str([m for m in range(80) if exists[m]]))
        levels = [read_show_file(c.folder, "memories.omx", m * MEMORY_ROW + 1, 1)[0] for m in (10, 20, 30)]
        check(levels == [10, 25, 70], "each keeps its levels in the cue order", str(levels))


if __name__ == "__main__":
    main(test_rebuild_from_the_window)

"""The sequence window follows a GO on the screen: its crossfade levels and time left, which it
alone reads, are shown as they move. A GO to a memory that changes no channel's level: with the
window open (F9), shots a quarter of a second apart differ from one another."""
import hashlib
import struct
import time

from harness import Console, check, console_up, main, own_network_namespace, write_show_file

own_network_namespace()

MEMORY = 20  # memory 2.0: every channel at 0, as the stage; in and out over 8 s
LIGHT = (720, 160, 20, 20)  # the sending light blinks


def prepare(folder):
    write_show_file(folder, "memories.omx", MEMORY * 514 + 1, b"\x00" * 512)
    write_show_file(folder, "memories_exists.omx", MEMORY, b"\x01")
    write_show_file(folder, "memories_times.omx", MEMORY * 16, struct.pack("<4f", 0.0, 8.0, 0.0, 8.0))


def picture(shot):
    """The shot's pixels but the sending light's."""
    x0, y0, w, h = LIGHT
    rgb = bytearray(shot.rgb)
    for y in range(y0, y0 + h):
        i = 3 * (y * shot.width + x0)
        rgb[i:i + 3 * w] = bytes(3 * w)
    return hashlib.sha1(rgb).hexdigest()


def test_the_open_sequence_window_moves_with_the_fade():
    with Console(prepare=prepare) as c:
        c.start()
        console_up(c)
        c.key("F9")  # the sequence window
        time.sleep(1.0)
        c.key("shift+x")  # memory 2.0 to the preset
        time.sleep(0.5)
        c.key("space")  # GO
        time.sleep(1.0)
        pictures = []
        for _ in range(8):
            pictures.append(picture(c.screenshot()))
            time.sleep(0.25)
        status = c.stop()
    distinct = len(set(pictures))
    print("distinct pictures in 8 shots:", distinct)
    check(status == 0, "exit status 0", str(status))
    check(distinct >= 6, "the window's time left and levels move from shot to shot", str(distinct))


if __name__ == "__main__":
    main(test_the_open_sequence_window_moves_with_the_fade)

"""The chaser window with the keyboard and the mouse: chaser 1, docked on fader 4 at full, holds
channel 10 on its steps 2 to 4 and stands still on step 1. Shift+C opens the chaser window; a click on
its Play key starts the chaser and channel 10 comes up on the wire. A node on loopback reads
ArtDmx.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import struct
import time

from harness import (Console, UdpReceiver, check, main, own_network_namespace, saved_window_origin,
                     start_on_patched_show, wait_until, write_show_file)

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
CHANNEL = 10
DOCKS = 6
STAY = 2


def prepare_show(folder):
    fader = 3  # fader 4 plays chaser 1 from its dock 1, at full
    write_show_file(folder, "fader_state.omx", fader, bytes([255]))
    for d in range(DOCKS):
        write_show_file(folder, "fader_dock_select.omx", fader * DOCKS + d, bytes([1 if d == 0 else 0]))
    write_show_file(folder, "fader_dock_type.omx", fader * DOCKS, bytes([11]))
    write_show_file(folder, "faders_chaser.omx", 4 * fader * DOCKS, struct.pack("<i", 0))
    # chaser 1, track 1: channel 10 at full, step 1 off, steps 2..4 stay, half a second each;
    # stopped on step 1
    write_show_file(folder, "chaser_trackcontent.omx", 4 * CHANNEL, struct.pack("<i", 255))
    for s in range(1, 4):
        write_show_file(folder, "chaser_step_op.omx", 4 * s, struct.pack("<i", STAY))
    write_show_file(folder, "chaser_track_on.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_timeunit.omx", 0, struct.pack("<f", 0.5))
    write_show_file(folder, "chaser_step_end.omx", 0, struct.pack("<i", 35))
    write_show_file(folder, "chaser_stepis.omx", 0, struct.pack("<i", 0))
    write_show_file(folder, "chaser_loop.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_playing.omx", 0, bytes([0]))
    path = os.path.join(folder, "saves", "last_save", "windows.omx")
    size = os.path.getsize(path)
    write_show_file(folder, "windows.omx", 0, bytes(size))  # no window open


def test_shift_c_then_play_starts_the_docked_chaser():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        start_on_patched_show(c, prepare_show)
        x, y = saved_window_origin(c.folder, 4, 3)
        time.sleep(1.0)

        def channel():
            frames = [d for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) >= 18 + CHANNEL]
            return frames[-1][18 + CHANNEL - 1] if frames else 0

        check(channel() == 0, "the chaser stands still: channel 10 dark", str(channel()))
        c.focus()
        c.key("shift+c")
        time.sleep(0.5)
        c.click(x + 20, y + 60)  # Play
        up = wait_until(lambda: channel() > 0, 5)
        check(bool(up), "Play starts chaser 1 on fader 4: channel 10 comes up", str(channel()))
        check(c.stop() == 0, "second start stopped in order")


if __name__ == "__main__":
    main(test_shift_c_then_play_starts_the_docked_chaser)

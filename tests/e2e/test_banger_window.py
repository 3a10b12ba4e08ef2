"""The banger window with the mouse: banger 1 sets fader 1 (channel 1 at full) at once. A click on
its launch-grid cell fires it and channel 1 comes up on the wire; a second click rolls it back
and channel 1 goes dark. Then edit mode and one wheel notch over the family cell of event 2:
the show saved at SIGTERM holds that event at the next family. A node on loopback reads ArtDmx.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import struct
import time

from harness import (Console, UdpReceiver, check, main, own_network_namespace, read_show_file,
                     saved_window_origin, start_on_patched_show, wait_until, write_show_file)

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
DOCKS, ROW = 6, 514  # docks a fader, channel rows a dock
FAMILY_FADERS, SET_FADER_AT = 1, 11


def prepare_show(folder):
    # Fader 1 plays dock 1, which holds channel 1 at full.
    for d in range(DOCKS):
        write_show_file(folder, "fader_dock_select.omx", d, bytes([1 if d == 0 else 0]))
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([0]))
    write_show_file(folder, "fader_dock_channels.omx", 1, bytes([255]))
    # Banger 1, event 1: fader 1 at 100 % at once.
    write_show_file(folder, "banger_types.omx", 0, struct.pack("<i", FAMILY_FADERS))
    write_show_file(folder, "banger_actions.omx", 0, struct.pack("<i", SET_FADER_AT))
    write_show_file(folder, "banger_values.omx", 0, struct.pack("<ii", 1, 100))
    write_show_file(folder, "banger_times.omx", 0, struct.pack("<f", 0.0))
    windows = bytearray(read_show_file(folder, "windows.omx", 0, 1 << 16))
    windows[:] = bytes(len(windows))
    windows[0:4] = struct.pack("<i", 917)  # the banger window alone
    write_show_file(folder, "windows.omx", 0, bytes(windows))


def test_grid_cell_fires_and_rolls_back_and_the_wheel_edits_a_family():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        start_on_patched_show(c, prepare_show)
        x, y = saved_window_origin(c.folder, 3, 3)
        time.sleep(1.0)

        def channel_1():
            frames = [d for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) >= 19]
            return frames[-1][18] if frames else None

        c.move(x + 300, y + 200)
        c.click(x + 480 + 30, y + 50 + 30)  # the launch-grid cell of banger 1
        up = wait_until(lambda: channel_1() == 255, 5)
        check(bool(up), "the cell fires banger 1: channel 1 at full", str(channel_1()))
        c.click(x + 480 + 30, y + 50 + 30)
        down = wait_until(lambda: channel_1() == 0, 5)
        check(bool(down), "a second click rolls it back: channel 1 dark", str(channel_1()))

        c.click(x + 435, y + 20)  # edit
        cell = (x + 30, y + 130, 101, 21)  # the family cell of event 2, outline included
        before = c.screenshot().region(*cell)
        c.move(x + 80, y + 140)
        # The painted frame that outlines the hovered cell is the one that records it for the wheel.
        hovered = c.wait_screen(lambda shot: shot.region(*cell) != before, 15).region(*cell)
        check(hovered != before, "the family cell of event 2 is outlined under the pointer")
        c.wheel(1)
        c.wait_screen(lambda shot: shot.region(*cell) != hovered, 15)  # the next family's name shown
        check(c.stop() == 0, "second start stopped in order: the show is saved")
        family = struct.unpack("<i", read_show_file(c.folder, "banger_types.omx", 4, 4))[0]
        check(family == 1, "one notch up: event 2 of banger 1 at the next family", str(family))


if __name__ == "__main__":
    main(test_grid_cell_fires_and_rolls_back_and_the_wheel_edits_a_family)

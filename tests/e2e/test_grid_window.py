"""The grid players window with the mouse: grid player 1, docked on fader 1 at full, stands on an
empty step of its grid. In edit mode a click on the first matrix cell brings channel 1 up on the
wire and a second click takes it down; a click on the right edge pixel of the first row lights
that row's last cell (channel 20), never the next row's first (channel 21). The show saved at
SIGTERM holds the step. A node on loopback reads ArtDmx.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import struct
import time

from harness import (Console, UdpReceiver, check, main, own_network_namespace, read_show_file,
                     saved_window_origin, start_on_patched_show, wait_until, write_show_file)

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
DOCKS = 6
DOCK_GRID_PLAYER = 12
GRID, STEP, ELEMENTS, STEPS = 1, 1, 513, 1024  # the player's grid 2, step 2
COLUMNS = 20
MATRIX_X, MATRIX_Y = 340, 50 + 35  # the first shown player's matrix, from the window origin


def prepare_show(folder):
    # Fader 1 at full plays grid player 1 from its dock 1.
    write_show_file(folder, "fader_state.omx", 0, bytes([255]))
    for d in range(DOCKS):
        write_show_file(folder, "fader_dock_select.omx", d, bytes([1 if d == 0 else 0]))
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([DOCK_GRID_PLAYER]))
    write_show_file(folder, "faders_grid_affect.omx", 0, struct.pack("<i", 0))
    write_show_file(folder, "gridpl_grid.omx", 0, struct.pack("<i", GRID))
    write_show_file(folder, "gridpl_step.omx", 0, struct.pack("<i", STEP))
    write_show_file(folder, "gridpl_show.omx", 0, bytes([1, 0, 0, 0]))
    write_show_file(folder, "grider_conf.omx", 0, struct.pack("<iii", 1, COLUMNS, 10))
    step = (GRID * STEPS + STEP) * ELEMENTS
    write_show_file(folder, "grids_levels_1.omx", step, bytes(ELEMENTS))
    windows = bytearray(read_show_file(folder, "windows.omx", 0, 1 << 16))
    windows[:] = bytes(len(windows))
    windows[0:4] = struct.pack("<i", 926)  # the grid players window alone
    write_show_file(folder, "windows.omx", 0, bytes(windows))


def test_matrix_clicks_change_the_docked_players_step():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        start_on_patched_show(c, prepare_show)
        x, y = saved_window_origin(c.folder, 5, 1)
        time.sleep(1.0)

        def channel(n):
            frames = [d for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) >= 18 + n]
            return frames[-1][18 + n - 1] if frames else None

        check(channel(1) == 0, "the player's step is empty: channel 1 dark", str(channel(1)))
        c.move(x + 300, y + 200)
        c.click(x + 455, y + 25)  # edit
        time.sleep(0.3)
        c.click(x + MATRIX_X + 7, y + MATRIX_Y + 7)  # the first cell
        up = wait_until(lambda: channel(1) == 255, 5)
        check(bool(up), "the first cell turns full: channel 1 at full", str(channel(1)))
        c.click(x + MATRIX_X + 7, y + MATRIX_Y + 7)
        down = wait_until(lambda: channel(1) == 0, 5)
        check(bool(down), "a second click empties it: channel 1 dark", str(channel(1)))

        c.click(x + MATRIX_X + 15 * COLUMNS, y + MATRIX_Y + 7)  # the first row's right edge pixel
        last = wait_until(lambda: channel(20) == 255, 5)
        check(bool(last), "the edge pixel lights the row's last cell: channel 20", str(channel(20)))
        check(channel(21) == 0, "and not the next row's first: channel 21 dark", str(channel(21)))

        check(c.stop() == 0, "second start stopped in order: the show is saved")
        saved = read_show_file(c.folder, "grids_levels_1.omx", (GRID * STEPS + STEP) * ELEMENTS, 21)
        check(saved[0] == 0 and saved[19] == 255 and saved[20] == 0,
              "the saved step holds element 20 alone", saved.hex())


if __name__ == "__main__":
    main(test_matrix_clicks_change_the_docked_players_step)

"""A chaser and a grid player docked on faders, on the wire: the show is saved by the console,
its chaser, grid, fader and cue-list files are patched, and a second start plays them. A node on
loopback reads the ArtDmx slots frame by frame: chaser 1 on fader 4 fades in, stays and fades out
in 1 s steps on channel 10; grid player 1 on fader 5, started by a GO of the cue list, crossfades
channel 20 from 0 to 255 in 2 s and stops there (AutoStop).

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import struct
import time

from harness import (ARTDMX, Console, UdpReceiver, check, first_start_saves_show, main,
                     own_network_namespace, second_start)

own_network_namespace()

ARTNET_PORT = 6454
CHASER_CHANNEL, GRID_CHANNEL = 10, 20
TICKS = 50  # engine ticks a second


def f32(x):
    """x rounded to single precision, as the engines compute."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def chaser_levels():
    """Fade in, stay, fade out of a 255 look at full track level, 50 ticks a step."""
    x = f32(f32(255 / 127.0) * 127)
    levels = []
    for k in range(TICKS):
        levels.append(int(f32(x * f32(k / TICKS))))
    levels += [int(x)] * TICKS
    for k in range(TICKS):
        levels.append(int(f32(x * f32(1.0 - f32(k / TICKS)))))
    return levels + [0]


def grid_levels():
    """0 to 255 in 2 s at speed 64: the in-fader rises 2.55 a tick, summed in single precision."""
    fraction, x2, levels = f32(255.0 / 100.0), 0.0, [0]
    while True:
        x2 = min(f32(x2 + fraction), 255.0)
        levels.append(int(x2))
        if x2 >= 255.0:
            return levels


def changes(values):
    """The values without their repeats: what a node sees of a level that holds."""
    out = []
    for v in values:
        if not out or out[-1] != v:
            out.append(v)
    return out


class ShowFile:
    """One table file of the saved show, patched in place."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, "saves", "last_save", name)
        with open(self.path, "rb") as f:
            self.data = bytearray(f.read())

    def put(self, fmt, index, value):
        size = struct.calcsize(fmt)
        struct.pack_into(fmt, self.data, index * size, value)
        return self

    def fill(self, fmt, value):
        size = struct.calcsize(fmt)
        for i in range(len(self.data) // size):
            struct.pack_into(fmt, self.data, i * size, value)
        return self

    def save(self):
        with open(self.path, "wb") as f:
            f.write(self.data)


def patch_show(folder):
    docks = 6
    # Fader 4 plays chaser 1 from its dock 1, fader 5 grid player 1; both at full.
    ShowFile(folder, "fader_state.omx").put("B", 3, 255).put("B", 4, 255).save()
    select = ShowFile(folder, "fader_dock_select.omx")
    for f in (3, 4):
        for d in range(docks):
            select.put("B", f * docks + d, 1 if d == 0 else 0)
    select.save()
    ShowFile(folder, "fader_dock_type.omx").put("B", 3 * docks, 11).put("B", 4 * docks, 12).save()
    ShowFile(folder, "faders_chaser.omx").put("<i", 3 * docks, 0).save()
    ShowFile(folder, "faders_grid_affect.omx").put("<i", 4 * docks, 0).save()

    # Chaser 1, track 1: channel 10 at 255, steps 1..3 fade in, stay, fade out, 1 s each; it plays
    # from step 1 and stops after its end point, step 3.
    # Layouts [chaser][track][channel row 0..513] and [chaser][track][step 0..35]: chaser 1,
    # track 1 starts each file.
    ShowFile(folder, "chaser_trackcontent.omx").put("<i", CHASER_CHANNEL, 255).save()
    ShowFile(folder, "chaser_step_op.omx").put("<i", 0, 1).put("<i", 1, 2).put("<i", 2, 3).save()
    ShowFile(folder, "chaser_track_on.omx").put("B", 0, 1).save()
    ShowFile(folder, "chaser_timeunit.omx").put("<f", 0, 1.0).save()
    ShowFile(folder, "chaser_step_end.omx").put("<i", 0, 2).save()
    ShowFile(folder, "chaser_stepis.omx").put("<i", 0, 0).save()
    ShowFile(folder, "chaser_loop.omx").put("B", 0, 0).save()
    ShowFile(folder, "chaser_playing.omx").put("B", 0, 1).save()

    # Grid player 1 stands on step 2 of grid 2 (the reset's place); step 3 holds channel 20 at 255
    # with an in and out time of 2 s. AutoStop on; every memory links the cue list to step 3.
    elements, grid_steps = 513, 1024
    ShowFile(folder, "grids_levels_1.omx").put("B", (1 * grid_steps + 2) * elements + GRID_CHANNEL - 1, 255).save()
    times = ShowFile(folder, "grids_times.omx")
    for i, t in enumerate((0.0, 2.0, 0.0, 2.0)):
        times.put("<f", (1 * grid_steps + 2) * 4 + i, t)
    times.save()
    ShowFile(folder, "gridpl_grid.omx").put("<i", 0, 1).save()
    ShowFile(folder, "gridpl_step.omx").put("<i", 0, 1).save()
    ShowFile(folder, "gridpl_autost.omx").put("B", 0, 1).save()
    ShowFile(folder, "gridpl_accel.omx").put("<i", 0, 64).save()
    ShowFile(folder, "gridpl1_in_mems.omx").fill("<i", 2).save()
    ShowFile(folder, "indexs.omx").put("<i", 66, 1).save()  # grid player 1 in the sequence window

    # The sequence window alone on the window stack.
    ShowFile(folder, "windows.omx").fill("<i", 0).put("<i", 0, 909).save()


def sequence_window_origin(folder):
    with open(os.path.join(folder, "saves", "last_save", "config_windows.txt")) as f:
        values = [line for line in f.read().splitlines() if not line.startswith("#")]
    numbers = [int(v) for v in values[1].replace("/", " ").split()]
    return numbers[4], numbers[5]


def slots(frames, channel):
    return [data[18 + channel - 1] for _, data in frames]


def test_chaser_and_grid_player_reach_the_wire():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        first_start_saves_show(c)
        patch_show(c.folder)
        x, y = sequence_window_origin(c.folder)

        since = time.monotonic()
        second_start(c)
        time.sleep(1.0)
        c.click(x + 554, y + 350)  # the GO key under the cue list's crossfaders
        time.sleep(4.5)
        frames = [(t, d) for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) == 530]
        check(c.stop() == 0, "second start stopped in order")

    check(len(frames) > 100, "the console sent ArtDmx frames", str(len(frames)))
    seen = changes(slots(frames, CHASER_CHANNEL))
    expected = changes(chaser_levels())
    check(seen == expected, "chaser 1 on fader 4: fade in, stay, fade out, level by level on channel 10",
          f"seen {seen[:12]}... ({len(seen)} values), expected {expected[:12]}... ({len(expected)})")

    seen = changes(slots(frames, GRID_CHANNEL))
    expected = changes(grid_levels())
    check(seen == expected, "grid player 1 on fader 5: 0 to 255 in 2 s on channel 20",
          f"seen {seen[:12]}... ({len(seen)} values), expected {expected[:12]}... ({len(expected)})")
    check(slots(frames, GRID_CHANNEL)[-1] == 255, "AutoStop: the player holds the arrived step")

    # Tick resolution: one frame for every tick of the fades, 20 ms apart.
    def first_frame_at(channel, level):
        return min((t for t, d in frames if d[18 + channel - 1] == level), default=None)

    def span(channel, first, last):
        start, end = first_frame_at(channel, first), first_frame_at(channel, last)
        return None if start is None or end is None else end - start

    fade_in = span(CHASER_CHANNEL, chaser_levels()[1], 255)
    check(fade_in is not None and 0.7 < fade_in < 1.6, "the chaser's fade in lasts its 49 ticks", f"{fade_in}")
    rise = span(GRID_CHANNEL, grid_levels()[1], 255)
    check(rise is not None and 1.6 < rise < 2.8, "the grid player's crossfade lasts its 99 ticks", f"{rise}")

if __name__ == "__main__":
    main(test_chaser_and_grid_player_reach_the_wire)

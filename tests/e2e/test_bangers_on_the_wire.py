"""Bangers on the wire: memory 2.0 carries banger 1, whose events set fader 1 at once and fader 2
two seconds later; a GO toward 2.0 fires it and a GO BACK one second later rolls it back, so
channel 1 (fader 1) comes up and falls back, and channel 2 (fader 2) never comes up. Banger 2
loops every second, fader 3 up at its start and down half a second later: channel 3 blinks at
one second. A node on loopback reads the ArtDmx slots.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import struct
import time

from harness import (ARTDMX, Console, UdpReceiver, check, first_start_saves_show, main,
                     own_network_namespace, second_start)

own_network_namespace()

ARTNET_PORT = 6454
DOCKS, ROW = 6, 514  # docks a fader, channel rows a dock
EVENTS = 6
FAMILY_FADERS, SET_FADER_AT = 1, 11


class ShowFile:
    """One table file of the saved show, patched in place."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, "saves", "last_save", name)
        with open(self.path, "rb") as f:
            self.data = bytearray(f.read())

    def put(self, fmt, index, value):
        struct.pack_into(fmt, self.data, index * struct.calcsize(fmt), value)
        return self

    def fill(self, fmt, value):
        size = struct.calcsize(fmt)
        for i in range(len(self.data) // size):
            struct.pack_into(fmt, self.data, i * size, value)
        return self

    def save(self):
        with open(self.path, "wb") as f:
            f.write(self.data)


def event(types, actions, values, times, banger, e, fader, percent, delay):
    slot = banger * EVENTS + e
    types.put("<i", slot, FAMILY_FADERS)
    actions.put("<i", slot, SET_FADER_AT)
    values.put("<i", slot * 2, fader).put("<i", slot * 2 + 1, percent)
    times.put("<f", slot, delay)


def patch_show(folder):
    # Faders 1..3 each play dock 1, holding channel 1..3 at full.
    select, kinds = ShowFile(folder, "fader_dock_select.omx"), ShowFile(folder, "fader_dock_type.omx")
    contents = ShowFile(folder, "fader_dock_channels.omx")
    for f in range(3):
        for d in range(DOCKS):
            select.put("B", f * DOCKS + d, 1 if d == 0 else 0)
        kinds.put("B", f * DOCKS, 0)
        contents.put("B", (f * DOCKS) * ROW + f + 1, 255)
    select.save(), kinds.save(), contents.save()

    # Memory 1.0 on stage, 2.0 in preset with a 3 s fade, carrying banger 1.
    ShowFile(folder, "memories_exists.omx").put("B", 10, 1).put("B", 20, 1).save()
    times = ShowFile(folder, "memories_times.omx")
    for i, t in enumerate((0.0, 3.0, 0.0, 3.0)):
        times.put("<f", 20 * 4 + i, t)
    times.save()
    ShowFile(folder, "memories_bangs.omx").put("<i", 20, 1).save()
    with open(os.path.join(folder, "saves", "last_save", "sequenciel.txt"), "w") as f:
        f.write("#arguments: mem_on_stage*10 / mem_on_preset*10 / master_stage / master_preset / speed /\n"
                "10 / 20 / 255 / 0 / 64 /\n3.0 /\n0 0 /\n")

    types, actions = ShowFile(folder, "banger_types.omx"), ShowFile(folder, "banger_actions.omx")
    values, delays = ShowFile(folder, "banger_values.omx"), ShowFile(folder, "banger_times.omx")
    event(types, actions, values, delays, 0, 0, 1, 100, 0.0)  # banger 1: fader 1 at once
    event(types, actions, values, delays, 0, 1, 2, 100, 2.0)  # and fader 2 at 2 s
    event(types, actions, values, delays, 1, 0, 3, 100, 0.0)  # banger 2: fader 3 up
    event(types, actions, values, delays, 1, 1, 3, 0, 0.5)    # and down half a second later
    for t in (types, actions, values, delays):
        t.save()
    ShowFile(folder, "banger_doloop.omx").put("B", 1, 1).save()
    ShowFile(folder, "banger_looptime.omx").put("<f", 1, 1.0).save()

    ShowFile(folder, "windows.omx").fill("<i", 0).put("<i", 0, 909).save()  # the sequence window alone


def sequence_window_origin(folder):
    with open(os.path.join(folder, "saves", "last_save", "config_windows.txt")) as f:
        values = [line for line in f.read().splitlines() if not line.startswith("#")]
    numbers = [int(v) for v in values[1].replace("/", " ").split()]
    return numbers[4], numbers[5]


def rising_edges(frames, channel):
    """Times at which the channel goes from 0 to above 0."""
    edges, before = [], 0
    for t, data in frames:
        level = data[18 + channel - 1]
        if level > 0 and before == 0:
            edges.append(t)
        before = level
    return edges


def test_go_fires_the_banger_and_go_back_rolls_it_back():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        first_start_saves_show(c)
        patch_show(c.folder)
        x, y = sequence_window_origin(c.folder)

        second_start(c)
        time.sleep(1.0)
        go_at = time.monotonic()
        c.click(x + 554, y + 350)  # GO, under the cue list's crossfaders
        time.sleep(max(0.0, go_at + 1.0 - time.monotonic()))
        back_at = time.monotonic()
        c.click(x + 504, y + 350)  # GO BACK, within the banger's run
        time.sleep(3.5)
        end = time.monotonic()
        frames = [(t, d) for t, d, _ in node.received() if t <= end and d[:10] == ARTDMX and len(d) == 530]
        check(c.stop() == 0, "second start stopped in order")

    check(len(frames) > 10, "the console sent ArtDmx frames", str(len(frames)))

    # A node holds the last level it received: frames come when levels change.
    def level_at(channel, t):
        last = 0
        for ft, d in frames:
            if ft > t:
                break
            last = d[18 + channel - 1]
        return last

    def levels(channel, t0, t1, step=0.05):
        n = int((t1 - t0) / step)
        return [level_at(channel, t0 + i * step) for i in range(n + 1)]

    before = levels(1, go_at - 1.0, go_at - 0.05)
    check(max(before) == 0, "channel 1 is dark before the GO", str(before[-5:]))
    up = levels(1, go_at + 0.3, back_at - 0.05)
    check(min(up) == 255, "the GO fires banger 1: fader 1 at full", str(up[:5]))
    down = levels(1, back_at + 0.3, end)
    check(max(down) == 0, "GO BACK restores fader 1 as the GO found it", str(down[:5]))
    two = levels(2, go_at, end)
    check(max(two) == 0, "the event due at 2 s was rolled back with the run and never fires", str(max(two)))

    # banger 2 loops every second: fader 3 up at each restart, down half a second later
    edges = [t for t in rising_edges(frames, 3) if t >= go_at - 3.0]
    gaps = [b - a for a, b in zip(edges, edges[1:])]
    check(len(gaps) >= 3, "channel 3 blinks with the looping banger", str(edges))
    check(all(0.9 < g < 1.1 for g in gaps), "the loop restarts every second", str([round(g, 3) for g in gaps]))
    lit = levels(3, edges[1] + 0.1, edges[1] + 0.4)
    dark = levels(3, edges[1] + 0.6, edges[1] + 0.9)
    check(min(lit) == 255 and max(dark) == 0, "up for half a second, then down", f"{lit[:3]} {dark[:3]}")

if __name__ == "__main__":
    main(test_go_fires_the_banger_and_go_back_rolls_it_back)

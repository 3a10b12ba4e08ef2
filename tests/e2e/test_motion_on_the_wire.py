"""The draw pad, the echo and the wave, each played by a fader dock, seen on Art-Net.

The default show's files are patched before the start: each test opens one window and docks
its engine on a fader at full. A node on loopback reads channel levels frame by frame:
- echo: fader 1 holds channel 1 at full; SNAP-KILL-BOUNCE in the echo window cuts it, and the
  echo preset on fader 2 bounces channel 1 with falling peaks until it rests at 0;
- draw: the mouse held on the draw cell routed to channel 3 raises that channel while it is held;
- wave: played at 600 beats a minute, a one-slot brush lights channels 1..26 one after another.
Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import re
import struct
import time

from harness import Console, UdpReceiver, check, main, own_network_namespace, wait_until

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
DOCKS, ROW = 6, 514
DOCK_CHANNELS, DOCK_DRAW, DOCK_ECHO, DOCK_WAVE = 0, 15, 16, 17
WINDOW_DRAW, WINDOW_WAVE, WINDOW_ECHO = 901, 910, 913


class ShowFile:
    """One table file of the default show, patched in place."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, "saves", "last_save", name)
        with open(self.path, "rb") as f:
            self.data = bytearray(f.read())

    def put(self, fmt, index, *values):
        struct.pack_into("<" + fmt * len(values), self.data, index * struct.calcsize(fmt), *values)
        return self

    def save(self):
        with open(self.path, "wb") as f:
            f.write(self.data)


def dock(folder, fader, kind, level=255):
    """The fader's first dock, of this kind, selected, the fader at level."""
    ShowFile(folder, "fader_dock_type.omx").put("B", fader * DOCKS, kind).save()
    ShowFile(folder, "fader_dock_select.omx").put("B", fader * DOCKS, 1, 0, 0, 0, 0, 0).save()
    ShowFile(folder, "fader_state.omx").put("B", fader, level).save()


def open_window(folder, window):
    with open(os.path.join(folder, "saves", "last_save", "windows.omx"), "wb") as out:
        out.write(struct.pack("<72i", window, *([0] * 71)))


def window_origins(folder):
    """Draw and echo window origins, from the last line of the show's window settings."""
    lines = open(os.path.join(folder, "saves", "last_save", "config_windows.txt")).read().splitlines()
    n = [int(v) for v in re.findall(r"-?\d+", lines[11])]
    return {WINDOW_DRAW: (n[8], n[9]), WINDOW_ECHO: (n[10], n[11]), WINDOW_WAVE: (100, 100)}


def channel_levels(node, since, *channels):
    """(time, levels of the channels) of every ArtDmx frame received since `since`."""
    out = []
    for t, d, _ in node.received():
        if t >= since and d[:10] == ARTDMX and len(d) >= 18 + max(channels):
            out.append((t, [d[17 + c] for c in channels]))
    return out


def peaks(values):
    """The local maxima of a level sequence, its repeats dropped."""
    v = [x for i, x in enumerate(values) if i == 0 or x != values[i - 1]]
    return [v[i] for i in range(1, len(v) - 1) if v[i - 1] < v[i] > v[i + 1]]


def screen_point(c, window, dx, dy):
    g = c.geometry()
    x, y = window_origins(c.folder)[window]
    return g.get("X", 0) + x + dx, g.get("Y", 0) + y + dy


def start(c, node):
    c.start()
    c.wait_window()
    c.focus()
    check(node.wait_for(lambda d: d[:10] == ARTDMX, timeout=30) is not None, "ArtDmx comes")
    time.sleep(1.0)


def quiet_since(node, channel, seconds):
    """The channel's last frame says 0 and no frame of the last `seconds` said anything else."""
    frames = channel_levels(node, 0, channel)
    now = time.monotonic()
    return bool(frames) and frames[-1][1] == [0] and all(l == [0] for t, l in frames if t >= now - seconds)


def test_snap_kill_bounce_bounces_channel_1():
    def prepare(folder):
        dock(folder, 0, DOCK_CHANNELS)
        ShowFile(folder, "fader_dock_channels.omx").put("B", 0 * DOCKS * ROW + 1, 255).save()
        dock(folder, 1, DOCK_ECHO)
        ShowFile(folder, "faders_echo.omx").put("i", 1 * DOCKS, 0).save()
        # echo 1 follows fader 1; energy 1.0 makes the bounces quick, mass 1.0 keeps their peaks
        ShowFile(folder, "echo_global_specs.omx").put("f", 0, 0.5, 1.0, 1.0).save()
        open_window(folder, WINDOW_ECHO)

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        start(c, node)
        before = channel_levels(node, 0, 1)
        check(before[-1][1][0] == 255, "fader 1 holds channel 1 at full", str(before[-3:]))
        pressed = time.monotonic()
        c.click(*screen_point(c, WINDOW_ECHO, 87, 155), hold=0.2)  # SNAP-KILL-BOUNCE
        time.sleep(1.0)
        check(wait_until(lambda: quiet_since(node, 1, 1.0), 30), "channel 1 comes to rest at 0",
              str(channel_levels(node, pressed, 1)[-5:]))
        values = [l[0] for _, l in channel_levels(node, pressed, 1)]
        top = peaks(values)
        check(len(top) >= 6, "it bounces", str(top))
        check(all(a > b for a, b in zip(top, top[1:])), "each peak lower than the one before", str(top))
        check(abs(top[0] - 229) <= 3, "the first rise stops near 0.898 of full", str(top))
        time.sleep(1.0)
        check(quiet_since(node, 1, 2.0), "and stays at rest")
        check(c.stop() == 0, "the console stops in order")


def test_a_held_mouse_raises_a_routed_draw_cell():
    def prepare(folder):
        dock(folder, 0, DOCK_DRAW)
        ShowFile(folder, "faders_draw.omx").put("i", 0, 0).save()
        ShowFile(folder, "draw_chrouting.omx").put("i", 0, 3).save()  # preset 1, cell 0: channel 3
        open_window(folder, WINDOW_DRAW)

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        start(c, node)
        check(channel_levels(node, 0, 3)[-1][1] == [0], "channel 3 is dark")
        x, y = screen_point(c, WINDOW_DRAW, 20 + 40, 140 + 50)  # inside cell 0 of the 6 x 4 grid
        c.move(x, y)
        pressed = time.monotonic()
        c.xdotool("mousedown", 1)
        time.sleep(2.0)
        c.xdotool("mouseup", 1)
        released = time.monotonic()
        time.sleep(0.5)
        held = [l[0] for t, l in channel_levels(node, pressed, 3) if t <= released]
        check(held and held[-1] >= 20, "the held touch raises channel 3", str(held[-5:]))
        check(held == sorted(held), "it only rises while held", str(held[:30]))
        # once let go the level holds: frames that still come (a touch counted in the last ticks)
        # carry no lower level, and none moves it after a moment
        after = [l[0] for _, l in channel_levels(node, released, 3)]
        check(all(v >= held[-1] for v in after), "and keeps its level once let go", str(after[:10]))
        time.sleep(0.5)
        settled = channel_levels(node, 0, 3)[-1][1][0]
        time.sleep(1.0)
        check(channel_levels(node, 0, 3)[-1][1][0] == settled, "with no frame changing it", str(settled))
        check(c.stop() == 0, "the console stops in order")


def test_the_wave_lights_its_channels_in_turn():
    slots = 26

    def prepare(folder):
        dock(folder, 0, DOCK_WAVE)
        ShowFile(folder, "wave_channels.omx").put("i", 0, *range(1, slots + 1)).save()  # preset 1
        ShowFile(folder, "wave_brush.omx").put("f", 0, 0.0, 1.0).save()  # brush 1: element 1 at full
        ShowFile(folder, "wave_brush_pr.omx").put("i", 0, 1).save()  # led by element 1
        ShowFile(folder, "indexs.omx").put("i", 69, 600).save()  # 600 beats a minute
        open_window(folder, WINDOW_WAVE)

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        start(c, node)
        pressed = time.monotonic()
        c.click(*screen_point(c, WINDOW_WAVE, 300, 90), hold=0.2)  # play
        time.sleep(6.0)  # more than two turns of 26 beats of 0.1 s
        frames = channel_levels(node, pressed, *range(1, slots + 1))
        check(frames, "frames come while the wave plays")
        # The brightest channel of each frame, its repeats dropped: the light's path.
        brightest = [(t, max(range(slots), key=lambda i: l[i])) for t, l in frames if max(l) >= 40]
        path = [i for k, (_, i) in enumerate(brightest) if k == 0 or brightest[k - 1][1] != i]
        path = path[1:]  # the slot lit before the start, at full, outshines the first beat's
        steps = [(b - a) % slots for a, b in zip(path, path[1:])]
        check(len(path) >= 40, "the light goes round", str(path))
        check(all(s == 1 for s in steps), "channel after channel, 26 back to 1", str(path))
        at_1 = [t for k, (t, i) in enumerate(brightest) if i == 0 and (k == 0 or brightest[k - 1][1] != 0)]
        check(len(at_1) >= 2 and 2.0 <= at_1[1] - at_1[0] <= 3.5, "a turn of 26 beats at 600 a minute",
              str([round(b - a, 2) for a, b in zip(at_1, at_1[1:])]))
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_snap_kill_bounce_bounces_channel_1, test_a_held_mouse_raises_a_routed_draw_cell,
         test_the_wave_lights_its_channels_in_turn)

"""A fader rising by itself toward an armed stop, seen on the wire: a show written here puts
channel 1 in fader 1's dock, the fader at 40 and rising over 3 s with its stop armed at 128.
Over Art-Net the channel climbs from 40 by 1.7 a frame (steps of 1 and 2) and holds 128; the
show saved at quit keeps the stop level defined and the stop disarmed.

Runs in a private network namespace when it can (as root), so that nothing else shares port
6454 with it; the console only ever sends to loopback."""
import struct
import time

from harness import (ARTDMX, Console, UdpReceiver, check, main, own_network_namespace,
                     read_show_file, wait_until, write_show_file)

own_network_namespace()

ARTNET_PORT = 6454
SLOT_1 = 18  # the first slot after the ArtDmx header


def rising_show(folder):
    write_show_file(folder, "fader_state.omx", 0, bytes([40]))
    write_show_file(folder, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([0]))     # a channels dock
    write_show_file(folder, "fader_dock_channels.omx", 1, bytes([255]))  # dock 1 of fader 1, channel 1
    write_show_file(folder, "dock_times.omx", 0, struct.pack("<4f", 0.0, 3.0, 0.0, 3.0))
    write_show_file(folder, "lfo_speed.omx", 0, struct.pack("<i", 64))
    write_show_file(folder, "lfo_mode.omx", 0, struct.pack("<i", 1))   # rising
    write_show_file(folder, "faders_stopos_lvl.omx", 0, struct.pack("<i", 128))
    write_show_file(folder, "faders_StOn.omx", 0, bytes([1]))
    write_show_file(folder, "faders_bstopos.omx", 0, bytes([1]))       # armed


def test_rise_holds_at_the_stop():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=rising_show) as c:
        c.start()

        def channel_1_levels():
            return [d[SLOT_1] for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) > SLOT_1]

        check(wait_until(lambda: 128 in channel_1_levels(), 30), "channel 1 reaches the stop level 128",
              str(channel_1_levels()[-5:]))
        time.sleep(1.5)  # a second and a half more: the rise must be over
        levels = channel_1_levels()
        check(levels and levels[0] in (0, 40), "the first frame is before the load or at the saved level",
              str(levels[:3]))
        climb = [v for v in levels if 40 < v < 128]
        steps = [b - a for a, b in zip(climb, climb[1:])]
        check(not any(0 < v < 40 for v in levels) and climb[0] in (41, 42), "the rise goes on from the saved level",
              str(levels[:5]))
        check(len(climb) >= 40, "the climb is seen frame by frame", str(len(climb)))
        check(all(s in (1, 2) for s in steps), "each frame climbs 1 or 2", str(sorted(set(steps))))
        mean = (climb[-1] - climb[0]) / len(steps)
        check(1.6 <= mean <= 1.8, "about 1.7 a frame", f"{mean:.3f}")
        after = levels[levels.index(128):]
        check(all(v == 128 for v in after), "and it holds 128", str(sorted(set(after))))
        check(c.stop() == 0, "the console stops in order")
        folder = c.folder
        check(read_show_file(folder, "faders_StOn.omx", 0, 1) == bytes([1]), "the stop stays defined")
        check(struct.unpack("<i", read_show_file(folder, "faders_stopos_lvl.omx", 0, 4))[0] == 128, "at 128")
        check(read_show_file(folder, "faders_bstopos.omx", 0, 1) == bytes([0]), "and disarmed")
        check(struct.unpack("<i", read_show_file(folder, "lfo_mode.omx", 0, 4))[0] == 0, "the rise is over")
        check(read_show_file(folder, "fader_state.omx", 0, 1) == bytes([128]), "the fader is saved at 128")


if __name__ == "__main__":
    main(test_rise_holds_at_the_stop)

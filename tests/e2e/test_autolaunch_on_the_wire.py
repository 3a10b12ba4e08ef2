"""Autolaunch on the wire: fader 1 plays chaser 1 (channel 10 at full on every step but the first,
0.1 s a step, looping, stopped on its first step) and rises from 0 by itself over 1 s. With autolaunch on, leaving 0 starts the chaser: channel 10
climbs with the fader to 255 on Art-Net, and the show saved at quit has the chaser playing. With
autolaunch off the same show keeps channel 10 dark. The shipped gel catalogue loads without an
error; once removed, the log says so.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import struct
import time

from harness import (ARTDMX, Console, UdpReceiver, check, main, own_network_namespace,
                     read_show_file, wait_until, write_show_file)

own_network_namespace()

ARTNET_PORT = 6454
CHANNEL = 10
GEL_ERROR = "Error opening gel_list_num_order.txt"


def chaser_show(folder, autolaunch):
    write_show_file(folder, "fader_state.omx", 0, bytes([0]))
    write_show_file(folder, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([11]))      # a chaser dock
    write_show_file(folder, "faders_chaser.omx", 0, struct.pack("<i", 0))  # chaser 1
    write_show_file(folder, "faders_chaz_auto.omx", 0, bytes([1 if autolaunch else 0]))
    write_show_file(folder, "dock_times.omx", 0, struct.pack("<4f", 0.0, 1.0, 0.0, 1.0))
    write_show_file(folder, "lfo_speed.omx", 0, struct.pack("<i", 64))
    write_show_file(folder, "lfo_mode.omx", 0, struct.pack("<i", 1))    # rising
    # Chaser 1, track 1: channel 10 at 255, step 1 off and every other step "stay", looping; a
    # stopped chaser plays the step it stands on, so stopped on step 1 it keeps the channel dark.
    write_show_file(folder, "chaser_trackcontent.omx", 4 * CHANNEL, struct.pack("<i", 255))
    write_show_file(folder, "chaser_step_op.omx", 0, struct.pack("<36i", *([0] + [2] * 35)))
    write_show_file(folder, "chaser_track_on.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_timeunit.omx", 0, struct.pack("<f", 0.1))
    write_show_file(folder, "chaser_stepis.omx", 0, struct.pack("<i", 0))
    write_show_file(folder, "chaser_loop.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_playing.omx", 0, bytes([0]))


def run(autolaunch, prepare_more=None):
    def prepare(folder):
        chaser_show(folder, autolaunch)
        if prepare_more:
            prepare_more(folder)

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        c.start()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "the console started")

        def levels():
            return [d[18 + CHANNEL - 1] for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) == 530]

        if autolaunch:
            wait_until(lambda: 255 in levels(), 15)
        else:
            time.sleep(3.0)  # the fader is up after 1 s
        seen = levels()
        check(c.stop() == 0, "the console stops in order")
        return seen, read_show_file(c.folder, "chaser_playing.omx", 0, 1), read_show_file(c.folder, "fader_state.omx", 0, 1), c.log()


def test_autolaunch_starts_the_chaser_as_the_fader_leaves_zero():
    seen, playing, fader, log = run(True)
    check(255 in seen, "channel 10 reaches 255 with the fader", str(sorted(set(seen))[-5:]))
    climb = [v for v in seen if 0 < v < 255]
    check(len(climb) >= 20, "it climbs with the fader, frame by frame", str(len(climb)))
    check(seen.index(255) > seen.index(climb[0]), "up to full", str(seen[-5:]))
    check(playing == bytes([1]), "the saved show has chaser 1 playing")
    check(fader == bytes([255]), "and the fader at full")
    check(GEL_ERROR not in log, "the shipped gel catalogue loads without an error")

    def no_gels(folder):
        os.remove(os.path.join(folder, "ressources", "gel_list_num_order.txt"))

    seen, playing, fader, log = run(False, no_gels)
    check(fader == bytes([255]), "without autolaunch the fader rises all the same")
    check(seen and not any(seen), "but channel 10 stays dark", str(sorted(set(seen))))
    check(playing == bytes([0]), "and the chaser stays stopped")
    check(GEL_ERROR in log, "a missing gel catalogue is in the log")


if __name__ == "__main__":
    main(test_autolaunch_starts_the_chaser_as_the_fader_leaves_zero)

"""The first ArtDmx frame after a start carries the loaded show's levels: a show written here
holds channel 1 in fader 1's dock with the fader at 200; the very first frame on the wire
already sends it at 200, never a dark frame before the show is in.

Runs in a private network namespace when it can (as root), so that nothing else shares port
6454 with it; the console only ever sends to loopback."""
from harness import (ARTDMX, Console, UdpReceiver, check, main, own_network_namespace, wait_until,
                     write_show_file)

own_network_namespace()

SLOT_1 = 18  # the first slot after the ArtDmx header


def fader_holds_channel_1(folder):
    write_show_file(folder, "fader_state.omx", 0, bytes([200]))
    write_show_file(folder, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([0]))       # a channels dock
    write_show_file(folder, "fader_dock_channels.omx", 1, bytes([255]))  # dock 1 of fader 1, channel 1


def test_the_first_frame_carries_the_show():
    with UdpReceiver("127.0.0.1", 6454) as node, Console(prepare=fader_holds_channel_1) as c:
        c.start()

        def frames():
            return [d for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) == 530]

        check(bool(wait_until(lambda: len(frames()) >= 3, 30)), "ArtDmx frames come")
        first = frames()[0]
        check(first[SLOT_1] == 200, "the first frame sends channel 1 at the fader's 200", str(first[SLOT_1]))
        lit = [i + 2 for i, v in enumerate(first[SLOT_1 + 1:]) if v]
        check(not lit, "and nothing else", str(lit[:8]))
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_the_first_frame_carries_the_show)

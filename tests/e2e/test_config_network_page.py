"""The network page of the configuration window: the Art-Net input moved to port 6455 and
switched on feeds a fader's Art-Net dock, seen in the output; the output moved to port 6460;
SAVE CFG keeps both for the next start.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import time

from config_window import (PX, PY, SAVE_CFG, NODE, click_and_see, digits, start_on_config, restart, values,
                           slot)
from harness import (ARTDMX, ArtDmxWatch, Console, UdpReceiver, artdmx, check, confirm, fader_plays_artnet,
                     main, own_network_namespace, wait_until, write_artnet_settings)

own_network_namespace()


# --- network page --------------------------------------------------------------------------

IN_FIELD, OUT_FIELD = (PX + 240 + 117, PY + 40 + 17), (PX + 240 + 42, PY + 40 + 17)
ARTNET_IN = (PX + 20 + 165, PY + 250 - 3)
PORTS_SHOWN = (PX + 240 + 20, PY + 40 + 5, 125, 25)


def desk_artdmx(universe, levels):
    """An ArtDmx of 512 slots for universe (0..15), from a {channel: level} map."""
    data = bytearray(512)
    for ch, v in levels.items():
        data[ch - 1] = v
    return artdmx(universe, data, sequence=1)


def network_show(folder):
    write_artnet_settings(folder, NODE)
    fader_plays_artnet(folder, 1, 3, 255)


def test_network_page():
    with UdpReceiver(NODE, 6454) as node, UdpReceiver(NODE, 6460) as moved, Console() as c:
        start_on_config(c, network_show, page=3)
        check(bool(node.wait_for(lambda d: d[:10] == ARTDMX, 10)), "the output sends to port 6454")

        c.key(*digits("6455"))
        confirm(c, lambda: c.click(*IN_FIELD))
        click_and_see(c, ARTNET_IN, (PX + 160, PY + 237, 50, 20), "ArtNet IN is : /On")
        on_6454, on_6460 = ArtDmxWatch(node), ArtDmxWatch(moved)

        def output_slot_5(wire, since):
            frames = wire.slots_since(since)
            return slot(frames[-1], 5) if frames else None

        with UdpReceiver("127.0.0.3") as desk:
            def feed(level, wire, label, timeout=10):
                """Sends channel 5 of universe 3 at level to port 6455 until wire's output carries it;
                returns when the feed began."""
                start = time.monotonic()
                got = wait_until(lambda: desk.send(desk_artdmx(3, {5: level}), 6455)
                                 or output_slot_5(wire, start) == level, timeout)
                check(bool(got), label, str(output_slot_5(wire, start)))
                return start

            start = feed(200, on_6454, "Art-Net in on 6455, universe 3: the fader's dock plays it")
            desk.send(desk_artdmx(3, {5: 0}), 6454)
            time.sleep(1.0)
            check(output_slot_5(on_6454, start) == 200, "the old port 6454 no longer feeds it")

            c.key(*digits("6460"))
            confirm(c, lambda: c.click(*OUT_FIELD))
            start = feed(150, on_6460, "the output goes to port 6460 now")
            check(not [d for d in on_6454.slots_since(start) if slot(d, 5) == 150], "and no longer to 6454")

            network = c.path("user", "config_network.txt")
            c.click(*SAVE_CFG)
            check(bool(wait_until(lambda: ["6455", "6460", ""] in values(network), 10)),
                  "SAVE CFG writes the ports, the input's first", repr(values(network)))
            check(c.stop() == 0, "the console stops on SIGTERM")

            restart(c, runs=3)
            feed(77, on_6460, "the next start listens on 6455 with the input on, and sends to 6460", 20)
            check(c.stop() == 0, "the console stops on SIGTERM")


if __name__ == "__main__":
    main(test_network_page)

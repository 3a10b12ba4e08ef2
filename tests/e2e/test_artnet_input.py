"""Art-Net input through the real sockets: with the input on (indexes slot 34) and fader 1 at
full on a dock that plays Art-Net universe 2, a node on 127.0.0.3 sends ArtDmx to the console's
input port and all 512 levels come out, byte for byte, on the console's output to a watcher on
127.0.0.2. Packets for a universe above 16 (19, whose row would spill into universe 2 of the
table, and 258, whose low byte is 2), for another universe, with a damaged header or another
opcode change nothing, and the next good packet is taken. An ArtPoll gets the 240-byte
ArtPollReply, sent back to the poller from port 6454, and ">>Polled !" on the status line, read
by a phone remote on 127.0.0.1:6662 through a feedback zone that shows the status line. Run
with the input on every address and bound to 127.0.0.1 (the line after "#arguments: Receive
art-net Socket"): bound, a packet to 127.0.0.4 no longer arrives.

Runs in a private network namespace when it can (as root): port 6454 is fixed."""
import functools
import os
import time

from harness import (ArtDmxWatch, Console, UdpReceiver, allow_artnet_input, artdmx, artpoll_reply, check, console_up,
                     fader_plays_artnet, main, own_network_namespace, poke_ints, set_artnet_input_address, wait_until,
                     write_artnet_settings, write_start_options)

own_network_namespace()

PORT = 6454
WATCHER = "127.0.0.2"       # the console's output destination
PEER = "127.0.0.3"          # a node that sends to the console
ELSEWHERE = "127.0.0.4"     # a loopback address the bound input does not take
DEVICE_PORT = 6662          # the phone remote's device
UNIVERSE = 2
ID = b"Art-Net\x00"
STATUS_LINE = 4             # the feedback zone item that shows the status line


def pattern(seed):
    return bytes((seed + 7 * c + (c >> 5)) % 256 for c in range(1, 513))


ARTPOLL = ID + bytes([0x00, 0x20, 0, 14, 2, 0])


def expected_reply(address):
    """The console's reply; address, its own: the bound one, else the one the poll came in on."""
    d = artpoll_reply(address)
    d[17] = 14
    d[21] = 255
    d[26:34] = b"Ombrelux"
    d[44:70] = b"a PC Lighting Application "
    d[108:126] = b"Is everything ok ?"
    d[173] = 4
    d[200] = 1
    d[239] = 255
    return bytes(d)


def first_after(node, count, predicate, timeout=5):
    """(bytes, sender) of the first datagram after the count-th that satisfies predicate."""
    return wait_until(lambda: next(((d, src) for _, d, src in node.received()[count:] if predicate(d)), None),
                      timeout)


def prepare_for(bound_to):
    def prepare(folder):
        show = os.path.join(folder, "saves", "last_save")
        f = lambda name: os.path.join(show, name)  # noqa: E731
        allow_artnet_input(folder)
        fader_plays_artnet(folder, 1, UNIVERSE, 255)
        write_start_options(folder, remote=1)
        poke_ints(f("remoxa_nbstrings.omx"), 0, 1)
        poke_ints(f("remoxa_posstring.omx"), 2, 10, 60)
        poke_ints(f("remoxa_sizestr.omx"), 1, 1)
        poke_ints(f("remoxa_typstr.omx"), 1, 1)                  # a feedback zone
        poke_ints(f("remoxa_actstr.omx"), 1, STATUS_LINE)
        write_artnet_settings(folder, WATCHER)
        set_artnet_input_address(folder, bound_to)
    return prepare


def run(bound_to):
    input_address = bound_to or "127.0.0.1"
    with UdpReceiver(WATCHER, PORT) as watcher, UdpReceiver(PEER, PORT) as peer, \
            UdpReceiver("127.0.0.1", DEVICE_PORT) as device, Console(prepare=prepare_for(bound_to)) as c:
        c.start()
        console_up(c)
        wire = ArtDmxWatch(watcher)
        where = f"input on {bound_to or 'every address'}"

        def send_until_seen(slots, timeout=20):
            """Sends the universe again every half second until the output carries it."""
            return wire.resend_until_seen(lambda: peer.send(artdmx(UNIVERSE, slots), PORT, input_address), slots,
                                          timeout)

        current = pattern(1)
        check(send_until_seen(current), f"{where}: universe 2 comes out on all 512 slots, byte for byte",
              repr(wire.last_slots()[:16] if wire.last_slots() else None))

        ignored = [
            ("universe 19", artdmx(19, pattern(50))),
            ("universe 258", artdmx(258, pattern(60))),
            ("universe 3", artdmx(3, pattern(70))),
            ("a damaged header", artdmx(UNIVERSE, pattern(80), header=b"Art-Nex\x00\x00\x50")),
            ("opcode 0x5100", artdmx(UNIVERSE, pattern(90), header=ID + b"\x00\x51")),
        ]
        current = wire.check_each_ignored(
            [(what, functools.partial(peer.send, packet, PORT, input_address), 1.0, pattern(100 + n))
             for n, (what, packet) in enumerate(ignored)],
            current, lambda slots: send_until_seen(slots, timeout=10), prefix=f"{where}: ")

        # a packet to another loopback address reaches an input on every address only
        elsewhere = pattern(200)
        peer.send(artdmx(UNIVERSE, elsewhere), PORT, ELSEWHERE)
        arrived = wire.wait_slots(lambda s: s == elsewhere, 2.0) is not None
        check(arrived == (not bound_to),
              f"{where}: a packet to {ELSEWHERE} " + ("is ignored" if bound_to else "arrives"))
        if arrived:
            current = elsewhere

        # the poll
        check(device.wait_for(lambda d: d.startswith(b"model Str1 "), 30) is not None,
              f"{where}: the remote's page with its status zone comes")
        time.sleep(1.0)
        for n in (1, 2):
            before_device = len(device.received())
            before_peer = len(peer.received())
            peer.send(ARTPOLL, PORT, input_address)
            reply = first_after(peer, before_peer, lambda d: d[8:10] == b"\x00\x21")
            check(reply is not None, f"{where}: poll {n} is answered to the poller")
            data, source = reply
            want = expected_reply(input_address)
            differing = [i for i in range(min(240, len(data))) if data[i] != want[i]]
            check(data == want, f"{where}: the ArtPollReply's 240 bytes",
                  f"{len(data)} bytes, differing at {differing[:8]}")
            check(source[1] == PORT, f"{where}: the reply comes from port {PORT}", repr(source))
            if bound_to:
                check(source[0] == bound_to, f"{where}: from the bound address", repr(source))
            if n == 1:  # the second poll writes the same words, which the remote is not sent again
                said = first_after(device, before_device, lambda d: d == b"model Str1 text ->>Polled !\x00")
                check(said is not None, f"{where}: the status line says \">>Polled !\"",
                      repr([d for _, d, _ in device.received()[before_device:]][-4:]))
        check(wire.last_slots() == current, f"{where}: the polls change no level")
        check(c.stop() == 0, f"{where}: the console stops in order")


def test_artnet_input_on_every_address():
    run("")


def test_artnet_input_bound_to_an_address():
    run("127.0.0.1")


if __name__ == "__main__":
    main(test_artnet_input_on_every_address, test_artnet_input_bound_to_an_address)

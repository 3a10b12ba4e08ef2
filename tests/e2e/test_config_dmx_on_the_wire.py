"""The DMX page of the configuration window, seen by an Art-Net node on 127.0.0.2: Call sends
one ArtPoll (captured on lo by dumpcap and decoded by tshark), a typed 16 clicked on Universe
sends universe 15, and Mode reopens the output each time (the open's ArtPoll from a new
socket), then back to unicast.

Runs in a private network namespace when it can (as root): port 6454 is fixed."""
import time

from harness import Capture, Console, UdpReceiver, check, main, own_network_namespace, start_with_window, wait_until

own_network_namespace()

NODE = "127.0.0.2"
ID = b"Art-Net\x00"
WX, WY = 100, 200               # the window's origin in the shipped show
PX, PY = WX, WY + 40            # its panel
UNIVERSE, MODE, CALL = (PX + 265, PY + 70), (PX + 570, PY + 70), (PX + 730, PY + 70)


def is_poll(d):
    return d[:10] == ID + b"\x00\x20"


def is_dmx(d):
    return d[:10] == ID + b"\x00\x50"


def prepare(folder):
    with open(f"{folder}/user/config_artnet.txt", "w") as f:
        f.write("#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \u00e0 15)"
                "\n0 0\n#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast X.X.X.X"
                f"\n{NODE}")


def test_call_universe_and_mode():
    with UdpReceiver(NODE, 6454) as node, Console(prepare=prepare) as c:
        start_with_window(c, 920)
        c.click(WX + 100 + 45, WY + 25)         # the DMX tab
        check(bool(node.wait_for(is_dmx, 10)), "the output sends to the node")
        time.sleep(0.5)

        def polls():
            return [(d, peer) for _, d, peer in node.received() if is_poll(d)]

        capture = Capture()
        try:
            before = len(polls())
            c.click(*CALL)
            check(bool(wait_until(lambda: len(polls()) > before, 5)), "Call sends an ArtPoll")
            time.sleep(1.0)
            sent = polls()[before:]
            check(len(sent) == 1 and len(sent[0][0]) == 14, "one ArtPoll of 14 bytes", repr(sent))
            rows = capture.rows()
            if rows is not None:
                polled = [r for r in rows if r[0] == "0x2000"]
                check(len(polled) == 1 and polled[0][1] == "14" and polled[0][4] == "",
                      "dumpcap caught one well-formed ArtPoll", repr(rows))
        finally:
            capture.close()
        time.sleep(5)                            # the poll ends within 3 s, the windows come back

        c.key("1", "6")
        time.sleep(0.3)
        c.click(*UNIVERSE)
        start = time.monotonic()
        frame = wait_until(lambda: next((d for t, d, _ in node.received() if t > start and is_dmx(d) and d[14] == 15),
                                        None), 10)
        check(frame is not None and frame[15] == 0, "a typed 16 sends universe 15")

        for mode in ("broadcast", "unicast"):
            before = polls()
            c.click(*MODE)
            check(bool(wait_until(lambda: len(polls()) > len(before), 5)), f"{mode}: Mode reopens the output")
            check(polls()[-1][1] != before[-1][1], f"{mode}: from a new socket", repr(polls()[-1][1]))
            time.sleep(0.5)
        start = time.monotonic()
        check(bool(wait_until(lambda: any(t > start and is_dmx(d) for t, d, _ in node.received()), 10)),
              "unicast again: the node still gets its frames")
        check(c.stop() == 0, "the console stops")


if __name__ == "__main__":
    main(test_call_universe_and_mode)

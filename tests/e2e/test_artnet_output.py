"""The console's Art-Net output on the wire: what a fresh start sends to the shipped
destination (127.0.0.1, universe 0) and to a configured universe, byte for byte, and every
packet decoded cleanly by tshark's Art-Net dissector.

Runs in a private network namespace when it can (as root), so that nothing else shares port
6454 with it; the console only ever sends to loopback."""
import os
import time

from harness import Capture, Console, UdpReceiver, check, main, own_network_namespace

own_network_namespace()

ARTNET_PORT = 6454
ID = b"Art-Net\x00"
ARTPOLL = ID + bytes([0x00, 0x20, 0, 14, 1, 0])


def artdmx_header(universe):
    return ID + bytes([0x00, 0x50, 0, 14, 0, 0, universe & 255, universe >> 8, 0x02, 0x00])


def artnet_conf(broadcast, universe, address):
    return ("#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \u00e0 15)"
            f"\n{broadcast} {universe}"
            "\n#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast X.X.X.X"
            f"\n{address}")


def run_and_check(universe, conf):
    def prepare(folder):
        if conf is not None:
            with open(os.path.join(folder, "user", "config_artnet.txt"), "w") as f:
                f.write(conf)

    capture = Capture()
    try:
        with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
            c.start()
            poll = node.wait_for(lambda d: d[:10] == ID + b"\x00\x20", timeout=30)
            check(poll == ARTPOLL, f"universe {universe}: the ArtPoll of the open, 14 bytes", repr(poll))
            frame = node.wait_for(lambda d: d[:10] == ID + b"\x00\x50", timeout=10)
            check(frame is not None and len(frame) == 530, f"universe {universe}: an ArtDmx of 530 bytes")
            check(frame[:18] == artdmx_header(universe), f"universe {universe}: ArtDmx header", repr(frame[:18]))
            time.sleep(4)  # whatever the engine sends meanwhile must be well formed too
            for _, data, _ in node.received():
                check(data[:8] == ID and (data[8:10] in (b"\x00\x20", b"\x00\x50", b"\x00\x21")),
                      "every datagram is an Art-Net packet the console sends", repr(data[:12]))
            c.stop()
        rows = capture.rows()
        if rows is not None:
            check(len(rows) >= 2, f"universe {universe}: the capture holds the packets", str(len(rows)))
            for opcode, protver, uni, length, malformed in rows:
                check(malformed == "", f"universe {universe}: {opcode} decodes cleanly")
                if opcode in ("0x5000", "0x2000"):
                    check(protver == "14", f"universe {universe}: {opcode} ProtVer 14", protver)
                if opcode == "0x5000":
                    check(uni == str(universe) and length == "512", f"universe {universe}: ArtDmx fields",
                          f"{uni}/{length}")
    finally:
        capture.close()


def test_shipped_settings_send_to_loopback_universe_0():
    run_and_check(0, None)


def test_configured_universe_is_sent():
    run_and_check(3, artnet_conf(0, 3, "127.0.0.1"))


if __name__ == "__main__":
    main(test_shipped_settings_send_to_loopback_universe_0, test_configured_universe_is_sent)

"""Art-Net to a destination that cannot be reached: in a private network namespace with its
loopback up and no route, every frame to 10.255.255.1 is refused by the system (nothing
leaves). The console says so once in log_file.txt, with the reason, however many frames fail;
typed a loopback destination on the DMX page, its frames reach the node there and the console
says once that they leave again (once they have for a second). The quit saves all the same.

Runs only in the private namespace: anywhere else the address could have a route."""
import os
import struct
import time

from harness import Console, UdpReceiver, check, main, own_network_namespace, run_once, wait_until

own_network_namespace()

UNROUTABLE = "10.255.255.1"
ID = b"Art-Net\x00"
WX, WY = 100, 200               # the configuration window's origin in the shipped show
PX, PY = WX, WY + 40            # its panel
TO_IP = (PX + 405, PY + 70)
LOST = f"Art-Net: frames to {UNROUTABLE} /port: 6454 are lost: Network is unreachable"
BACK = "Art-Net: frames reach 127.0.0.1 /port: 6454 again"


def without_routes():
    """True in a network namespace of our own that has no route at all."""
    if os.environ.get("OLUX_ARTNET_NETNS") != "1":
        return False
    with open("/proc/net/route") as f:
        return len(f.read().splitlines()) <= 1  # the header line only


def prepare(folder):
    with open(os.path.join(folder, "user", "config_artnet.txt"), "w") as f:
        f.write("#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \u00e0 15)"
                "\n0 0\n#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast X.X.X.X"
                f"\n{UNROUTABLE}")


def test_lost_frames_are_told_once_and_their_return_once():
    if not without_routes():
        print("skip: no private network namespace without routes (needs root and unshare)", flush=True)
        return
    with UdpReceiver("127.0.0.1", 6454) as node, Console(prepare=prepare) as c:
        check(run_once(c) == 0, "a console whose frames cannot leave starts, and its quit saves")
        check(c.log().count(LOST) == 1, "the first run told the loss once, with its reason", c.log()[-800:])
        with open(os.path.join(c.folder, "saves", "last_save", "windows.omx"), "wb") as f:
            f.write(struct.pack("<72i", 920, *([0] * 71)))  # the configuration window alone

        mark = len(c.log())
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: c.log()[mark:].count("Init Backamnesia") >= 1, 30)), "the console is up")
        check(bool(wait_until(lambda: LOST in c.log()[mark:], 10)), "the loss is told in log_file.txt")
        time.sleep(3)  # some 150 more frames refused
        check(c.log()[mark:].count(LOST) == 1, "once, whatever the number of frames")
        check(LOST in c.output(), "and on stderr")
        check(not node.received(), "nothing reached the node on loopback")

        c.focus()
        c.click(WX + 100 + 45, WY + 25)  # the DMX tab
        time.sleep(0.5)
        c.key("1", "2", "7", "KP_Decimal", "0", "KP_Decimal", "0", "KP_Decimal", "1")
        time.sleep(0.3)
        c.click(*TO_IP)
        frame = node.wait_for(lambda d: d[:10] == ID + b"\x00\x50", 10)
        check(frame is not None and len(frame) == 530, "typed 127.0.0.1, the frames reach the node")
        check(bool(wait_until(lambda: BACK in c.log()[mark:], 10)), "their return is told in log_file.txt",
              c.log()[-800:])
        time.sleep(2)
        check(c.log()[mark:].count(BACK) == 1, "once")
        check(c.log()[mark:].count("Art-Net: frames") == 2, "and nothing else about them", c.log()[mark:][-800:])
        check(c.stop() == 0, "the console stops and saves")


if __name__ == "__main__":
    main(test_lost_frames_are_told_once_and_their_return_once)

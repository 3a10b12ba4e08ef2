"""Art-Net discovery through the real sockets: with the input bound to a chosen address
(127.0.0.1, the network settings' "Receive art-net Socket") and input on, the DMX page's
Call sends an ArtPoll; two nodes on 127.0.0.5 and 127.0.0.6 answer it to 127.0.0.1:6454, one
at once and one after two and a half seconds, within the three seconds the notice asks to wait,
and the node list (window 905) shows one line each.

Runs in a private network namespace when it can (as root): port 6454 is fixed."""
import time

from harness import (Console, UdpReceiver, allow_artnet_input, artpoll_reply, check, main, own_network_namespace,
                     set_artnet_input_address, start_with_window, wait_until, write_artnet_settings)

own_network_namespace()

WATCHER = "127.0.0.2"                    # the output's destination: sees the poll go out
NODES = ("127.0.0.5", "127.0.0.6")
ID = b"Art-Net\x00"
WX, WY = 100, 200                        # the configuration window's origin in the shipped show
CALL = (WX + 730, WY + 40 + 70)          # the DMX page's poll button
LIST_X, LIST_Y = 485, 110                # window 905's origin in the shipped show


def poll_reply(address, name):
    """An ArtPollReply of 240 bytes from a node at address, firmware 1.2, subnet 3."""
    d = artpoll_reply(address)
    d[16], d[17], d[19] = 1, 2, 3
    d[26:26 + len(name)] = name.encode()
    return bytes(d)


def prepare(folder):
    write_artnet_settings(folder, WATCHER)
    set_artnet_input_address(folder, "127.0.0.1")


def notice_shown(shot):
    """The poll's notice, in front of everything: its blue where nothing else is blue."""
    r, g, b = shot.pixel(320, 185)
    return b > 100 and b > r + 50


def text_rows(shot, line):
    """Bright pixels of one line of the node list (its text; the box is dark)."""
    y = LIST_Y + 40 + 10 * line - 8
    return sum(1 for p in shot.region(LIST_X + 10, y, 400, 10) if min(p) > 150)


def test_two_nodes_answer_a_poll():
    with UdpReceiver(WATCHER, 6454) as watcher, Console(prepare=prepare) as c:
        start_with_window(c, 920, 905, prepare=allow_artnet_input)
        c.click(WX + 100 + 45, WY + 25)  # the DMX tab
        time.sleep(0.5)
        nodes = [UdpReceiver(a, 6454) for a in NODES]
        try:
            start = time.monotonic()
            c.click(*CALL)
            polled = wait_until(lambda: any(t > start and d[:10] == ID + b"\x00\x20" for t, d, _ in watcher.received()), 5)
            check(bool(polled), "Call sends an ArtPoll")
            seen = time.monotonic()
            for node, name, delay in zip(nodes, ("NodeFive", "NodeSix"), (0.0, 2.5)):
                time.sleep(max(0.0, seen + delay - time.monotonic()))
                node.send(poll_reply(node.address, name), 6454, "127.0.0.1")
            # the poll's notice stands in front of everything while the poll runs
            time.sleep(max(0.0, start + 3.5 - time.monotonic()))
            shot = c.wait_screen(lambda s: not notice_shown(s) and text_rows(s, 1) > 20 and text_rows(s, 2) > 20,
                                 timeout=10, interval=0.3)
            check(not notice_shown(shot), "the poll ends")
            check(text_rows(shot, 1) > 20, "the first node is listed on line 1", str(text_rows(shot, 1)))
            check(text_rows(shot, 2) > 20, "the second node is listed on line 2", str(text_rows(shot, 2)))
            check(text_rows(shot, 3) == 0, "line 3 stays empty", str(text_rows(shot, 3)))
        finally:
            for n in nodes:
                n.close()
        check(c.stop() == 0, "the console stops")


if __name__ == "__main__":
    main(test_two_nodes_answer_a_poll)

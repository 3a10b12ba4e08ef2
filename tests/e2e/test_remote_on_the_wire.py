"""The phone remote on the wire: with the remote enabled, a device listening on 127.0.0.1:6662
receives the greeting, the page of the show in its exact datagrams, then only what changes; a
datagram from another sender changes nothing.

The page: a vertical fader-level slider for fader 1 at (10, 20), factor 2, and a LOCK button for
fader 1 at (30, 40), factor 1. Runs in a private network namespace when it can (as root), so that
nothing else shares ports 6661 and 6662 with it."""
import os
import socket
import time

from harness import (Console, UdpReceiver, check, main, own_network_namespace, poke, poke_ints,
                     write_start_options)

own_network_namespace()

DEVICE_PORT, CONSOLE_PORT = 6662, 6661
SLOTS = 48
BASE = "http://127.0.0.1/remoxa"


def prepare(folder):
    write_start_options(folder, remote=1)
    show = os.path.join(folder, "saves", "last_save")
    f = lambda name: os.path.join(show, name)  # noqa: E731
    poke_ints(f("remoxa_nbsliders.omx"), 0, 1)
    poke_ints(f("remoxa_posliders.omx"), 2 * 1, 10, 20)
    poke(f("remoxa_orsliders.omx"), 1, b"\x00")
    poke_ints(f("remoxa_typsliders.omx"), 1, 1)
    poke_ints(f("remoxa_valsliders.omx"), 1, 1)
    poke_ints(f("remoxa_sizesliders.omx"), 1, 2)
    poke_ints(f("remoxa_nbbutton.omx"), 0, 1)
    poke_ints(f("remoxa_pobutton.omx"), 2 * 1, 30, 40)
    poke_ints(f("remoxa_sizebutton.omx"), 1, 1)
    poke_ints(f("remoxa_typbutton.omx"), 1, 1)  # faders
    poke_ints(f("remoxa_actbutton.omx"), 1, 7)  # LOCK
    poke_ints(f("remoxa_valbutton.omx"), 1, 1)


def texts(datagrams):
    bad = [d for d in datagrams if not d.endswith(b"\x00") or d.count(b"\x00") != 1]
    check(not bad, "every command is one datagram: its text and one zero", repr(bad[:3]))
    return [d[:-1].decode() for d in datagrams]


def test_the_page_reaches_the_device():
    quarter = "%.1f" % 0.25
    with UdpReceiver("127.0.0.1", DEVICE_PORT) as device, Console(prepare=prepare) as c:
        c.start()
        c.wait_window()
        check(device.wait_for(lambda d: d.startswith(b"model button1 image"), timeout=30) is not None,
              "the page comes")
        time.sleep(2.0)  # the first tenths serve the page request of the start-up
        got = [d for _, d, _ in device.received()]
        check(got[0] == b"opengl 1" + bytes(24) and got[1] == b"clearmodels" + bytes(21),
              "the greeting: two datagrams of 32 bytes", repr(got[:2]))
        check(got[2] == b"opengl 1\x00", "then opengl 1 in 9 bytes", repr(got[2]))
        page = texts(got[3:])
        slider = page[2:21]
        check(page[:2] == ["opengl 1", "orientation 0"], "the full send opens with the mode and the orientation",
              repr(page[:2]))
        check(slider[:6] == [f"model slider1 image {BASE}/slider.jpg", f"model slider1 scale {quarter} 2 0",
                             "model slider1 position 36 168 0", "model level1 xyz 20 296 0 52 296 0",
                             "model level1 width 100", "model level1 color 0.9 0.5 0.0"],
              "the slider's body and bar", repr(slider[:6]))
        check(slider[6:11] == ["model t1 text 1", "model t1 position 10 35 0", "model t1 font HelveticaNeue-Bold",
                               "model t1 fontsize 20", "model tlev1 text 0"], "its label and value", repr(slider[6:11]))
        button = page[21:28]
        check(button == [f"model button1 image {BASE}/lock_off.jpg", "model tBut1 text 1",
                         "model tBut1 position 62 112 0", "model tBut1 font HelveticaNeue-Bold",
                         "model tBut1 fontsize 10", f"model button1 scale {quarter} {quarter} 0",
                         "model button1 position 76 96 0"], "the LOCK button", repr(button))
        refresh = page[28:33]
        check(refresh[:2] == ["model level1 position 0 -0 0", "model tlev1 text 0"]
              and refresh[4] == f"model button1 image {BASE}/lock_off.jpg",
              "then every value once more", repr(refresh))
        # The start-up's page request is served by the first tenth: the page again, then its
        # values forced once more.
        check(page[33:66] == page[:33], "the first tenth sends the page again", repr(page[33:40]))
        check(page[66:] == refresh, "and then its values", repr(page[66:]))

        # Quiet while nothing changes; a stranger's touches change nothing.
        settled = len(device.received())
        stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        stranger.bind(("127.0.0.2", 0))
        for message in (b"X 1", b"B 40 300 1", b"E 40 300 1", b"X 0"):
            stranger.sendto(message, ("127.0.0.1", CONSOLE_PORT))
        stranger.close()
        time.sleep(1.5)
        later = [d for _, d, _ in device.received()][settled:]
        check(later == [], "nothing more is sent while nothing changes", repr(later[:5]))
        check(c.stop() == 0, "the console quits cleanly")


if __name__ == "__main__":
    main(test_the_page_reaches_the_device)

"""The patch window of the real program under Xvfb, clicked with xdotool and read on the wire
(ArtDmx on loopback): the preheat preset put on curve button "3" and given to dimmer 1 makes
slot 1 glow at 28 with every channel at rest; "Affect" then patches dimmer 10 to the channel
last typed, and slot 10 follows that channel.

Runs in a private network namespace when it can (as root): Art-Net uses the fixed port 6454."""
import os
import struct
import time

from harness import Console, UdpReceiver, check, main, own_network_namespace, wait_until, run_once

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"


def slots(node, since):
    """The levels of the ArtDmx frames received since a time, slot 1 first."""
    return [d[18:530] for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) == 530]


def slot_reaches(node, slot, level, since, timeout=5.0):
    return wait_until(lambda: any(f[slot - 1] == level for f in slots(node, since)), timeout)


def lit(shot, x, y):
    """A filled element (a row band, the slider, a lit button) rather than the black background."""
    return max(shot.pixel(x, y)) > 100


def shows(c, x, y):
    """Waits for the screen to light the pixel at (x, y)."""
    return lit(c.wait_screen(lambda s: lit(s, x, y)), x, y)


def patch_window_origin(show):
    """The patch window's origin as the show stores it: line 2 of config_windows.txt, fields 7 and 8."""
    with open(os.path.join(show, "config_windows.txt")) as f:
        numbers = [int(v) for v in f.read().split("\n")[1].replace("/", " ").split()]
    return numbers[6], numbers[7]


def test_patch_and_curve_from_the_mouse():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        with open(os.path.join(show, "windows.omx"), "wb") as f:
            f.write(struct.pack("<72i", 907, *([0] * 71)))  # the patch window open, in front
        x, y = patch_window_origin(show)
        cx = x + 455  # the curve editor beside it
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "the console is up")
        time.sleep(0.5)

        check(shows(c, x + 40, y + 70), "the patch window is painted")
        c.click(x + 390, y + 450)   # "Curve"
        check(shows(c, cx + 40, y + 340), "the curve editor opens beside it")
        c.click(cx + 55, y + 20)    # "edit"
        check(shows(c, cx + 35, y + 15), "editing is on")
        c.click(cx + 190, y + 520)  # "preheat"
        c.click(cx + 190, y + 380)  # curve button "3": the preset goes on curve 3
        c.click(x + 55, y + 85)     # dimmer 1
        mark = time.monotonic()
        c.click(cx + 165, y + 575)  # AFFECT CURVE TO SELECTED DIMMERS
        check(slot_reaches(node, 1, 28, mark), "dimmer 1 on the preheat curve: slot 1 at 28 at rest",
              str([f[0] for f in slots(node, mark)][-5:]))
        later = slots(node, mark)
        check(all(f[1] == 0 for f in later), "slot 2 stays on the linear curve at 0")

        c.focus()
        c.key("2", "KP_Add", "5", "0", "Return")  # channel 2 at 50 %: the last channel selected
        mark = time.monotonic()
        check(slot_reaches(node, 2, 128, mark), "channel 2 at 50 %: slot 2 at 128")
        check(all(f[9] == 0 for f in slots(node, mark)), "slot 10 still follows channel 10")
        c.click(x + 390, y + 330)   # "Affect"
        mark = time.monotonic()
        c.click(x + 190, y + 145)   # dimmer 10
        check(slot_reaches(node, 10, 128, mark), "dimmer 10 affected to channel 2: slot 10 at 128",
              str([f[9] for f in slots(node, mark)][-5:]))
        check(c.stop() == 0, "stops cleanly")


if __name__ == "__main__":
    main(test_patch_and_curve_from_the_mouse)

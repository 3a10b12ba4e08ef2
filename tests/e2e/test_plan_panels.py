"""The plan window's side panels driven by the operator: "Add To Plot" and "Dub" in SYMBOLS mode,
then the copy's channel and dimmer typed with "Link To Patch" on. The patch follows the plot on the
wire (ArtDmx on loopback) and the plot and patch are in the show saved at SIGTERM.

Runs in a private network namespace when it can (as root): Art-Net uses the fixed port 6454."""
import os
import struct
import time

from harness import Console, UdpReceiver, check, main, own_network_namespace, read_show_file, wait_until, run_once

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
# the plan window, placed high enough for its whole panel: the highest place whose move handle
# (25 below the origin) stays within reach below the channel menu bar, where the console keeps it
WX, WY = 100, 12
LIST = (WX + 10, WY + 50)                # the symbol list panel
EDITION = (WX + 10, WY + 200)            # the symbol edition panel
OPTIONS = (WX + 10, WY + 275)            # the symbol options panel
SLOTS = 128


def at(panel, dx, dy):
    return panel[0] + dx, panel[1] + dy


def place_plan_window(show):
    """The plan window open at (WX, WY), in SYMBOLS mode."""
    path = os.path.join(show, "config_windows.txt")
    with open(path) as f:
        lines = f.read().split("\n")
    values = next(i for i, line in enumerate(lines) if "RemoxaBuilder / Grider / Plot" in line) + 1
    pairs = lines[values].split(" / ")
    pairs[2] = f"{WX} {WY}"
    lines[values] = " / ".join(pairs)
    with open(path, "w") as f:
        f.write("\n".join(lines))
    with open(os.path.join(show, "windows.omx"), "wb") as f:
        f.write(struct.pack("<72i", 912, *([0] * 71)))
    with open(os.path.join(show, "indexs.omx"), "r+b") as f:
        f.seek(4 * 5)
        f.write(struct.pack("<i", 2))  # SYMBOLS


def slot(frame, dimmer):
    return frame[18 + dimmer - 1]


def test_add_dub_and_patch_from_the_panels():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        check(run_once(c) == 0, "first run starts and stops")
        show = c.path("saves", "last_save")
        place_plan_window(show)
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "the console is up")
        time.sleep(0.5)
        c.focus()

        def frames_since(t0):
            return [d for t, d, _ in node.received() if t >= t0 and d[:10] == ARTDMX and len(d) == 530]

        def last_frame(t0, predicate, timeout=15):
            return wait_until(lambda: next((d for d in reversed(frames_since(t0)) if predicate(d)), None), timeout)

        t0 = time.monotonic()  # before the keys: the console sends a changed level at once
        c.key("5", "KP_Add", "1", "0", "0", "Return", delay_ms=60)
        check(last_frame(t0, lambda d: slot(d, 5) == 255) is not None, "channel 5 full on its own dimmer 5")

        c.click(*at(LIST, 80, 120))        # "Add To Plot"
        time.sleep(0.3)
        c.click(*at(EDITION, 35, 69))      # "Dub": a copy, which becomes the selection
        time.sleep(0.3)
        c.key("5")
        c.click(*at(OPTIONS, 125, 74))     # the channel box takes the typed 5
        time.sleep(0.3)
        c.click(*at(OPTIONS, 70, 459))     # "Link To Patch"
        time.sleep(0.3)
        c.key("7")
        t0 = time.monotonic()
        c.click(*at(OPTIONS, 125, 174))    # the dimmer box takes the typed 7
        frame = last_frame(t0, lambda d: slot(d, 7) == 255)
        check(frame is not None, "dimmer 7 now carries channel 5")
        check(slot(frame, 5) == 0, "and dimmer 5, which the symbol left, is unpatched",
              str(slot(frame, 5)) if frame else "")
        check(c.stop() == 0, "the console stops in order at SIGTERM")

        count = struct.unpack("<i", read_show_file(c.folder, "plot_nbr_symbols.omx", 0, 4))[0]
        check(count == 2, "two symbols on the layer: the added one and its copy", str(count))
        channels = struct.unpack("<2i", read_show_file(c.folder, "plot_chan.omx", 4, 8))
        check(channels == (0, 5), "the copy has channel 5, the first none", str(channels))
        dimmer = struct.unpack("<i", read_show_file(c.folder, "plot_dim.omx", 8, 4))[0]
        check(dimmer == 7, "and dimmer 7", str(dimmer))
        patch = struct.unpack("<8i", read_show_file(c.folder, "patch_channels.omx", 0, 32))
        check(patch[7] == 5 and patch[5] == 0, "the saved patch feeds dimmer 7 from channel 5", str(patch))


if __name__ == "__main__":
    main(test_add_dub_and_patch_from_the_panels)

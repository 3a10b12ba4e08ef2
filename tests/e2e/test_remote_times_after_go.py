"""The phone remote's stage and preset zones after a GO, read on the wire by a device on
127.0.0.1:6662: the real program, a GO on the keyboard (space), and the zones sent at once with
the new preset's times, number, description and annotation, byte for byte.

The show: memories 1.0 (on stage), 2.0 (in 1 s, out 1 s, "Act 2") and 3.0 (in 2 s, delay out 0.5 s,
out 3 s, annotation "fog"); the page holds a stage zone (string 1) and a preset zone (string 2).
Runs in a private network namespace when it can (as root), so that nothing else shares ports 6661
and 6662 with it."""
import os
import struct
import time

from harness import (Console, UdpReceiver, check, main, own_network_namespace, poke, poke_ints,
                     write_start_options)
from harness import console_up as started

own_network_namespace()

DEVICE_PORT = 6662
SLOTS = 24          # string zones per page, 1..23 used
TEXT = 25           # a memory's description and annotation


def prepare(folder):
    write_start_options(folder, remote=1)
    show = os.path.join(folder, "saves", "last_save")
    f = lambda name: os.path.join(show, name)  # noqa: E731
    for m, times in ((10, (0, 1, 0, 1)), (20, (0, 1, 0, 1)), (30, (0, 2, 0.5, 3))):
        poke(f("memories_exists.omx"), m, b"\x01")
        poke(f("memories_times.omx"), 16 * m, struct.pack("<4f", *times))
        poke(f("memories_links.omx"), m, b"\x00")
    poke(f("memories_txt.omx"), TEXT * 20, b"Act 2\x00")
    poke(f("memories_notes.omx"), TEXT * 30, b"fog\x00")
    with open(f("sequenciel.txt"), "w") as s:
        s.write("#arguments: mem_on_stage*10 / mem_on_preset*10 / master_stage / master_preset / speed /\n"
                "10 / 20 / 255 / 0 / 64 /\n3.0 /\n0 0 /\n")
    poke_ints(f("remoxa_nbstrings.omx"), 0, 2)
    for zone, item, y in ((1, 1, 100), (2, 2, 200)):  # stage, preset
        poke_ints(f("remoxa_posstring.omx"), 2 * zone, 10, y)
        poke_ints(f("remoxa_sizestr.omx"), zone, 1)
        poke_ints(f("remoxa_typstr.omx"), zone, 2)  # sequences
        poke_ints(f("remoxa_actstr.omx"), zone, item)


def last(texts, prefix):
    return next((t for t in reversed(texts) if t.startswith(prefix)), None)


def test_the_zones_show_the_new_times_after_a_go():
    with UdpReceiver("127.0.0.1", DEVICE_PORT) as device, Console(prepare=prepare) as c:
        c.start()
        started(c)
        check(device.wait_for(lambda d: d.startswith(b"model StrTime2 text"), timeout=30) is not None,
              "the page with its zones comes")
        time.sleep(2.0)  # the start-up's page request served
        texts = lambda: [d.rstrip(b"\x00").decode() for _, d, _ in device.received()]  # noqa: E731
        check(last(texts(), "model StrTime1 text") == "model StrTime1 text D.Out:  OUT: 0..1.00  ",
              "before the GO the stage zone shows the preset 2.0's out time", repr(last(texts(), "model StrTime1")))
        before = len(device.received())
        c.key("space")
        time.sleep(3.0)  # a 1 s crossfade, then watched
        after = texts()[before:]
        stage = [t for t in after if t.startswith(("model Str1 ", "model Autogo1 ", "model StrDesc1 ", "model StrTime1 "))]
        preset = [t for t in after if t.startswith(("model Str2 ", "model Autogo2 ", "model StrDesc2 ", "model StrAnn2 ",
                                                    "model StrTime2 "))]
        check(stage[-4:] == ["model Str1 text 2.0", "model Autogo1 position -999 -999 0", "model StrDesc1 text Act 2",
                             "model StrTime1 text D.Out: 0..0.50 OUT: 0..3.00  "],
              "the stage zone: 2.0 with the new preset's out times", repr(stage[-4:]))
        check(preset[-5:] == ["model Str2 text 3.0", "model Autogo2 position -999 -999 0", "model StrDesc2 text ",
                              "model StrAnn2 text fog", "model StrTime2 text D.In:  IN: 0..2.00  "],
              "the preset zone: 3.0 with its own in times", repr(preset[-5:]))
        check(c.stop() == 0, "the console quits cleanly")


if __name__ == "__main__":
    main(test_the_zones_show_the_new_times_after_a_go)

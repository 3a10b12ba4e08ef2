"""The general page of the configuration window, as the operator uses it: one table of rows
(typed or toggled) whose values show on the page at once and land in user/general_set_up.txt and
the show's sequenciel.txt at exit; the GO channel blinks on the wire during a GO; in DMX view a
typed 100 is 100 on the wire; "Open Arduino" saved by SAVE CFG opens a board on a pseudo-terminal
at the next start, which reads the other values back.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import os
import struct
import time

from config_window import (PX, PY, SAVE_CFG, SHOW, click_and_see, digits, start_on_config, restart, values,
                           slot, Board)
from harness import (ArtDmxWatch, Console, UdpReceiver, check, main, own_network_namespace, replace_line,
                     wait_until, write_arduino_settings, write_show_file)

own_network_namespace()


# --- general page --------------------------------------------------------------------------

def channel_box(r):
    return 155, 55 + 30 * r, 50, 25


def cue_box(r):
    return 365, 55 + 30 * r, 50, 25


# (label, box, typed, where the page shows the value, file, line, field, value stored)
GENERAL = "user/general_set_up.txt"
SEQUENCE = "saves/last_save/sequenciel.txt"
GENERAL_ROWS = [
    ("Default step level:", channel_box(1), "5", (170, 100), GENERAL, 0, 0, "5"),
    ("Check channels level: 50 %", channel_box(2), "50", (170, 130), GENERAL, 0, 2, "128"),
    ("Check dimmers level: 20 %", channel_box(3), "20", (170, 160), GENERAL, 0, 3, "51"),
    ("Show Change/Mem:", channel_box(4), "", (170, 190), GENERAL, 0, 4, "1"),
    ("Number of Players: 9 is 4", (155, 235, 50, 25), "9", (170, 250), GENERAL, 1, 1, "4"),
    ("Preload on read:", (155, 265, 50, 20), "", (170, 280), GENERAL, 0, 7, "0"),
    ("Bang stay-on time:", cue_box(1), "2.5", (380, 100), GENERAL, 0, 8, "2.5"),
    ("Fader Space Width: no wider than the screen", (525, 265, 50, 20), "5000", (540, 280), GENERAL, 1, 2, "1368"),
    ("Record Default time:", cue_box(0), "7", (380, 70), SEQUENCE, 1, 0, "7.0"),
    ("Go Channel:", cue_box(6), "9", (380, 250), SEQUENCE, 2, 0, "9 11"),
    ("Pause Channel:", cue_box(7), "11", (380, 280), SEQUENCE, 2, 0, "9 11"),
    ("Display mode: 0-255", channel_box(0), "", (170, 70), GENERAL, 0, 6, "1"),
]
GO_CHANNEL = 9


def centre(box):
    x, y, w, h = box
    return PX + x + w // 2, PY + y + h // 2


def value_region(at):
    return PX + at[0], PY + at[1] - 12, 45, 15


def general_show(board):
    def prepare(folder):
        board.link_as(folder, 4)
        write_arduino_settings(folder, 4)
        # memory 2.0 after 1.0 on stage, channel 2 full: a GO of 3 s
        write_show_file(folder, "memories_exists.omx", 20, b"\x01")
        write_show_file(folder, "memories.omx", 514 * 20 + 2, b"\xff")
        write_show_file(folder, "memories_times.omx", 16 * 20, struct.pack("<4f", 0.0, 3.0, 0.0, 3.0))
        # 1.0 on stage, 2.0 in preset
        replace_line(os.path.join(folder, SHOW, "sequenciel.txt"), 1, "10 / 20 / 255 / 0 / 64 /")
    return prepare


def test_general_page():
    with Board() as board, UdpReceiver("127.0.0.1", 6454) as node, Console() as c:
        start_on_config(c, general_show(board), page=6)
        check(b"DO/" not in board.read(), "the Arduino is not opened at this start")
        for label, box, typed, at, *_ in GENERAL_ROWS:
            click_and_see(c, centre(box), value_region(at), f"{label} shows its new value", digits(typed))

        wire = ArtDmxWatch(node)
        start = time.monotonic()
        c.key("space")                                 # GO: 1.0 to 2.0 in 3 s
        went = wait_until(lambda: any(slot(d, 2) == 255 for d in wire.slots_since(start)), 15)
        check(bool(went), "GO crossfades to memory 2.0")
        during = [slot(d, GO_CHANNEL) for d in wire.slots_since(start) if slot(d, 2) < 255]
        check(any(v > 0 for v in during), "the GO channel signals while the crossfade runs",
              repr(sorted(set(during))[:10]))
        done = time.monotonic() + 1.0

        def at_rest():
            frames = wire.slots_since(done)
            return bool(frames) and slot(frames[-1], GO_CHANNEL) == 0
        check(bool(wait_until(at_rest, 15)), "and rests at 0 once it is done")

        start = time.monotonic()
        c.key("1", "KP_Add", "1", "0", "0", "Return")  # channel 1 at a typed 100
        got = wait_until(lambda: next((slot(d, 1) for d in wire.slots_since(start) if slot(d, 1)), None), 10)
        time.sleep(0.5)
        last = slot(wire.slots_since(start)[-1], 1)
        check(got == 100 and last == 100, "in DMX view a typed 100 is 100 on the wire, not full",
              f"{got} {last}")

        click_and_see(c, (PX + 550, PY + 95), value_region((540, 100)), "Open Arduino shows /On")
        onstart = c.path("user", "config_onstart.txt")
        c.click(*SAVE_CFG)
        check(bool(wait_until(lambda: values(onstart)[0][:4] == ["0", "1", "0", "0"], 10)),
              "SAVE CFG writes the start-up options", repr(values(onstart)))
        check(c.stop() == 0, "the console stops on SIGTERM")

        for label, _, _, _, name, line, field, stored in GENERAL_ROWS:
            row = values(c.path(*name.split("/")))[line]
            got = " ".join(row[0].split()) if name == SEQUENCE and line == 2 else row[field]
            check(got == stored, f"{label}: {stored} in {os.path.basename(name)}", repr(row))
        settings = {n: open(c.path(*n.split("/"))).read() for n in (GENERAL, SEQUENCE)}

        restart(c, runs=3)
        check(bool(wait_until(lambda: board.exchanges() > 3, 30)), "the next start opens the Arduino")
        check(c.stop() == 0, "the console stops on SIGTERM")
        for n, before in settings.items():
            check(open(c.path(*n.split("/"))).read() == before,
                  f"the next start read {os.path.basename(n)} back: it writes the same values")


if __name__ == "__main__":
    main(test_general_page)

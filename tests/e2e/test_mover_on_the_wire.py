"""A mover bank played from its window reaches Art-Net through a mover dock, and comes back
whole after a restart.

The show holds bank 1 with two steps (X 0, then X 200, 100 ticks between them), fader 1 plays a
mover dock at full, and the mover window is open. A click on GO moves X, the DMX address 1,
from 0 to 200 over two seconds, where it holds. Runs in a private network namespace when it
can (as root), so that nothing else shares port 6454 with it."""
import os
import re
import struct
import time

from harness import (ARTDMX, Console, UdpReceiver, check, main, own_network_namespace, poke,
                     poke_ints, wait_until)

own_network_namespace()

ARTNET_PORT = 6454
BANKS, STEPS = 32, 48
BANK = 1
DOCK_MOVER = 14


def prepare(folder):
    show = os.path.join(folder, "saves", "last_save")
    f = lambda name: os.path.join(show, name)  # noqa: E731
    poke_ints(f("mover_stepsmax.omx"), BANK, 2)
    poke_ints(f("mover_stepis.omx"), BANK, 1)
    poke_ints(f("mover_mems.omx"), (BANK * STEPS + 1) * 2, 0, 0, 200, 0)  # steps 1 and 2: X, Y
    poke_ints(f("mover_mems_16b.omx"), (BANK * STEPS + 1) * 2, 0, 0, 0, 0)
    poke_ints(f("mover_times.omx"), BANK * STEPS + 1, 100, 100)
    poke_ints(f("mover_goto.omx"), BANK * STEPS + 1, 0, 0)
    poke_ints(f("mover_divers.omx"), 3, BANK)  # the selected bank
    poke_ints(f("mover_params.omx"), 0, 1, 3, 30, 32, 30)  # X, Y, iris, focus, zoom addresses
    poke(f("fader_dock_type.omx"), 0, bytes([DOCK_MOVER]))
    poke(f("fader_dock_select.omx"), 0, bytes([1, 0, 0, 0, 0, 0]))
    poke(f("fader_state.omx"), 0, bytes([255]))
    with open(f("windows.omx"), "wb") as out:
        out.write(struct.pack("<72i", 924, *([0] * 71)))


def mover_origin(folder):
    """The mover window's origin, as the show's window settings place it."""
    lines = open(os.path.join(folder, "saves", "last_save", "config_windows.txt")).read().splitlines()
    numbers = [int(n) for n in re.findall(r"-?\d+", lines[9])]
    return numbers[8], numbers[9]


def channel_1(node, since):
    return [(t, d[18]) for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) >= 19]


def test_go_plays_the_bank_through_the_mover_dock():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        c.start()
        c.wait_window()
        c.focus()
        check(node.wait_for(lambda d: d[:10] == ARTDMX, timeout=30) is not None, "ArtDmx comes")
        time.sleep(1.0)
        before = channel_1(node, 0)
        check(before[-1][1] == 0, "X sits at step 1 before GO", str(before[-3:]))

        x, y = mover_origin(c.folder)
        g = c.geometry()
        gx, gy = g.get("X", 0), g.get("Y", 0)
        pressed = time.monotonic()
        c.click(gx + x + 130, gy + y + 372, hold=0.2)  # the centre of GO
        reached = wait_until(lambda: any(v == 200 for _, v in channel_1(node, pressed)), 15)
        check(reached, "X reaches 200", str(channel_1(node, pressed)[-5:]))
        time.sleep(1.5)
        seen = channel_1(node, pressed)
        values = [v for _, v in seen]
        check(values == sorted(values), "X only rises", str(values[:40]))
        middle = sorted(set(v for v in values if 0 < v < 200))
        check(len(middle) >= 10, "it passes through the levels between", str(middle))
        start = next(t for t, v in seen if v > 0)
        end = next(t for t, v in seen if v == 200)
        check(1.2 <= end - start <= 4.0, "over the step time of two seconds", f"{end - start:.2f} s")
        check(all(v == 200 for t, v in seen if t > end + 0.2), "and holds 200")
        check(c.stop() == 0, "the console stops in order")

        # The run ended on step 2; the next start loads it with the bank, and X is 200 at once.
        stepis = struct.unpack("<32i", open(c.path("saves", "last_save", "mover_stepis.omx"), "rb").read())
        check(stepis[BANK] == 2, "the bank was saved on its step 2", str(stepis[BANK]))
        restarted = time.monotonic()
        c.start()
        c.wait_window()
        wait_until(lambda: channel_1(node, restarted), 30)
        time.sleep(1.0)
        back = channel_1(node, restarted)
        check(back and back[-1][1] == 200, "after a restart the bank plays from step 2", str(back[-3:]))
        check(c.stop() == 0, "and stops in order again")


if __name__ == "__main__":
    main(test_go_plays_the_bank_through_the_mover_dock)

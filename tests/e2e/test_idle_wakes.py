"""An idle console sleeps: every thread waits on a deadline, an event or a descriptor. Counted
from /proc over 5 s on the default show, the timer thread wakes at the engine's tick rate and
every other thread of the console a few times a second at most, but the paint loop and the
rasteriser, which show the sending light's blink (12.5 frames a second); with the Art-Net output
closed nothing blinks, and they too wake a few times a second at most."""
import os
import time

from harness import Console, check, console_up, main, own_network_namespace

# The console listens on the Art-Net port: Art-Net from other test runs on the machine would
# wake its input.
own_network_namespace()

TICKS_PER_SECOND = 50
BLINK_FRAMES_PER_SECOND = 50 / 6
WAKES_PER_FRAME = 5  # the wait, the rasteriser's fence, the X server's replies
SECONDS = 5.0
DMX_OFF = "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n" \
          "0 / 0 / 0 / 0 / 0 / 0 /\n"


def wakes_per_second(pid, seconds):
    """Voluntary context switches a second of each thread: {tid: (name, rate)}."""
    def sample():
        out = {}
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                name = open(f"/proc/{pid}/task/{tid}/comm").read().strip()
                for line in open(f"/proc/{pid}/task/{tid}/status"):
                    if line.startswith("voluntary_ctxt_switches:"):
                        out[int(tid)] = (name, int(line.split()[1]))
            except OSError:
                pass
        return out
    a = sample()
    t0 = time.monotonic()
    time.sleep(seconds)
    b = sample()
    elapsed = time.monotonic() - t0
    return {tid: (name, (n - a.get(tid, (name, 0))[1]) / elapsed) for tid, (name, n) in b.items()}


def measure(prepare=None):
    with Console(prepare=prepare) as c:
        c.start()
        console_up(c)
        time.sleep(3)  # start-up's last files loaded, the window shown
        rates = wakes_per_second(c.proc.pid, SECONDS)
        pid = c.proc.pid
        status = c.stop()
    check(status == 0, "exit status 0 after SIGTERM", str(status))
    listing = ", ".join(f"{name}:{tid} {rate:.1f}" for tid, (name, rate) in sorted(rates.items()))
    print("wakes a second: " + listing)
    timer = [rate for name, rate in rates.values() if name == "timer"]
    check(len(timer) == 1, "one timer thread", listing)
    check(0.7 * TICKS_PER_SECOND <= timer[0] <= 1.3 * TICKS_PER_SECOND + 5,
          "the timer thread wakes at the engine's tick rate", listing)
    return rates, pid, listing


A_FEW = 10  # a second: a look around twice a second, the clock's frame once


def others_sleep(rates, pid, listing, painting):
    busy = []
    for tid, (name, rate) in rates.items():
        if name == "timer" or rate <= A_FEW:
            continue
        if painting and (tid == pid or name.startswith("llvmpipe")):
            continue
        busy.append(f"{name}:{tid}")
    check(not busy, "every other thread wakes a few times a second at most",
          f"{busy} in {listing}")


def test_idle_threads_wake_only_for_their_work():
    rates, pid, listing = measure()
    main_rate = rates[pid][1]
    check(main_rate <= WAKES_PER_FRAME * BLINK_FRAMES_PER_SECOND + 5,
          "the paint loop wakes only for the blink's frames", listing)
    others_sleep(rates, pid, listing, painting=True)


def test_with_nothing_blinking_the_paint_loop_sleeps_too():
    def prepare(folder):
        with open(f"{folder}/user/config_dmx.txt", "w") as f:
            f.write(DMX_OFF)

    rates, pid, listing = measure(prepare)
    others_sleep(rates, pid, listing, painting=False)


if __name__ == "__main__":
    main(test_idle_threads_wake_only_for_their_work, test_with_nothing_blinking_the_paint_loop_sleeps_too)

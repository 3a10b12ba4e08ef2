"""Key-to-wire latency of the real program under Xvfb, at 50 engine ticks a second: from
`xdotool key Return` (a level typed beforehand for channel 1) to the first ArtDmx frame that
carries the level, over 50 presses; prints the median, the 90th and the 99th percentile.

    OMBRELUX_RUN_DIR=build/run PYTHONPATH=tests/e2e python3 bench/key_to_wire.py [presses]
        [--windows none|all] [--show rest|saw] [--case all]

--windows all: every window (ids 900 to 927 but the confirmation, 911) open through the show's
windows.omx. --show saw: a show moving meanwhile, fader 1's saw over channels 2 to 512 (0.45 s up,
0.45 s down, every level changing at every tick). --case all: one after the other, the main
screen at rest, the main screen with the show moving, and every window open with the show moving.
The time includes starting xdotool (a few ms). Runs in a private network namespace when it can."""
import argparse
import os
import statistics
import struct
import sys
import time

from harness import Console, UdpReceiver, open_windows, own_network_namespace, wait_until, write_show_file

own_network_namespace()

ARTDMX = b"Art-Net\x00\x00\x50"
LEVELS = {"20": 51, "40": 102}  # percent typed, level on the wire


ALL_WINDOWS = [w for w in range(900, 928) if w != 911]
SAW_RUN = 0.45  # seconds up, and down


def prepare(windows, show):
    def on(folder):
        if windows == "all":
            open_windows(folder, *ALL_WINDOWS)
        if show == "saw":
            write_show_file(folder, "fader_state.omx", 0, bytes([0]))
            write_show_file(folder, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
            write_show_file(folder, "fader_dock_type.omx", 0, bytes([0]))
            write_show_file(folder, "fader_dock_channels.omx", 2, b"\xff" * 511)  # channels 2..512
            write_show_file(folder, "dock_times.omx", 0, struct.pack("<4f", 0.0, SAW_RUN, 0.0, SAW_RUN))
            write_show_file(folder, "dock_loop.omx", 0, bytes([1]))
            write_show_file(folder, "lfo_cycle.omx", 0, bytes([1]))
            write_show_file(folder, "lfo_speed.omx", 0, struct.pack("<i", 64))
    return on


def percentile(sorted_values, p):
    return sorted_values[min(len(sorted_values) - 1, int(round(p * (len(sorted_values) - 1))))]


def measure(presses, windows, show):
    latencies = []
    with UdpReceiver("127.0.0.1", 6454) as node, Console(prepare=prepare(windows, show)) as c:
        c.start()
        c.wait_window()
        wait_until(lambda: "Init Backamnesia" in c.log(), 30)
        time.sleep(1.0)
        c.focus()
        c.key("1", "KP_Add")
        for i in range(presses):
            typed = "20" if i % 2 == 0 else "40"
            c.key(*typed)
            time.sleep(0.1)
            level = LEVELS[typed]
            t0 = time.monotonic()
            c.key("Return", delay_ms=0)

            def arrived():
                return next((t for t, d, _ in node.received()
                             if t >= t0 and d[:10] == ARTDMX and len(d) == 530 and d[18] == level), None)
            t = wait_until(arrived, 2.0, 0.001)
            if t is None:
                print(f"press {i}: no frame with {level} within 2 s", flush=True)
                continue
            latencies.append((t - t0) * 1000)
            time.sleep(0.1)
        c.stop()
    what = ("every window open" if windows == "all" else "the main screen") + (
        ", a show moving" if show == "saw" else ", at rest")
    if not latencies:
        print(f"{what}: no measurement")
        return 1
    latencies.sort()
    print(f"{what}: key to wire over {len(latencies)} presses at 50 ticks/s: median "
          f"{statistics.median(latencies):.1f} ms, p90 {percentile(latencies, 0.9):.1f} ms, "
          f"p99 {percentile(latencies, 0.99):.1f} ms, min {latencies[0]:.1f} ms, max {latencies[-1]:.1f} ms, "
          f"load {os.getloadavg()[0]:.1f}", flush=True)
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("presses", type=int, nargs="?", default=50)
    ap.add_argument("--windows", default="none", choices=["none", "all"])
    ap.add_argument("--show", default="rest", choices=["rest", "saw"])
    ap.add_argument("--case", choices=["all"], help="every case in turn")
    args = ap.parse_args()
    cases = [("none", "rest"), ("none", "saw"), ("all", "saw")] if args.case else [(args.windows, args.show)]
    return max(measure(args.presses, w, s) for w, s in cases)


if __name__ == "__main__":
    sys.exit(main())

"""Key-to-wire latency of the real program under Xvfb, at 50 engine ticks a second: from
`xdotool key Return` (a level typed beforehand for channel 1) to the first ArtDmx frame that
carries the level, over 50 presses; prints the median and the 99th percentile.

    OMBRELUX_RUN_DIR=build/run PYTHONPATH=tests/e2e python3 bench/key_to_wire.py [presses]

The time includes starting xdotool (a few ms). Runs in a private network namespace when it can."""
import statistics
import sys
import time

from harness import Console, UdpReceiver, own_network_namespace, wait_until

own_network_namespace()

ARTDMX = b"Art-Net\x00\x00\x50"
LEVELS = {"20": 51, "40": 102}  # percent typed, level on the wire


def main(presses=50):
    latencies = []
    with UdpReceiver("127.0.0.1", 6454) as node, Console() as c:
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
    if not latencies:
        print("no measurement")
        return 1
    latencies.sort()
    p99 = latencies[min(len(latencies) - 1, int(round(0.99 * (len(latencies) - 1))))]
    print(f"key to wire over {len(latencies)} presses at 50 ticks/s: median {statistics.median(latencies):.1f} ms, "
          f"p99 {p99:.1f} ms, min {latencies[0]:.1f} ms, max {latencies[-1]:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]) if len(sys.argv) > 1 else 50))

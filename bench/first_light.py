"""Light on the wire after a start: from the exec of `ombrelux` (on a virtual screen already up)
to the first ArtDmx frame, over a number of starts on the default show; prints each start's
time, the median, and when each start-up line reached log_file.txt (the median over the starts,
with the first start's time beside it).

    OMBRELUX_RUN_DIR=build/run PYTHONPATH=tests/e2e python3 bench/first_light.py [starts]

The log is read every 2 ms, so a line's time is up to 2 ms late. Runs in a private network
namespace when it can."""
import statistics
import sys
import threading
import time

from harness import Console, UdpReceiver, own_network_namespace, wait_until

own_network_namespace()

ARTDMX = b"Art-Net\x00\x00\x50"


def one_start():
    with UdpReceiver("127.0.0.1", 6454) as node, Console() as c:
        c.start_xvfb()
        before = len(c.log())
        lines = {}
        done = threading.Event()
        t0 = time.monotonic()
        c.start()

        def read_log():
            while not done.is_set():
                for line in c.log()[before:].split("\n"):
                    if line and not line.startswith("/") and line not in lines:
                        lines[line] = time.monotonic() - t0
                time.sleep(0.002)
        reader = threading.Thread(target=read_log)
        reader.start()
        first = wait_until(lambda: next((t for t, d, _ in node.received() if d[:10] == ARTDMX), None), 30, 0.001)
        time.sleep(0.1)
        done.set()
        reader.join()
        c.stop()
    if first is None:
        raise RuntimeError("no ArtDmx frame within 30 s")
    return first - t0, lines


def main(starts=10):
    times, lines = [], []
    for i in range(starts):
        t, at = one_start()
        times.append(t)
        lines.append(at)
        print(f"start {i + 1}: first ArtDmx {t:.3f} s after exec", flush=True)
    print("start-up lines in log_file.txt, median over the starts (first start):")
    seen = [line for line in lines[0] if all(line in at for at in lines)]
    for line in sorted(seen, key=lambda line: statistics.median(at[line] for at in lines)):
        print(f"  {statistics.median(at[line] for at in lines):6.3f} s ({lines[0][line]:6.3f})  {line}")
    print(f"median {statistics.median(times):.3f} s, best {min(times):.3f} s, worst {max(times):.3f} s")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10)

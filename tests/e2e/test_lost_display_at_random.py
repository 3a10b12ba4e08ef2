"""The virtual screen killed at thirty moments from 0.05 s to 10 s after launch: every time the
console ends by itself in its orderly quit (exit status 1, or the refusal of a display it could
not open), never by a signal, and a quit it began goes to its end. At every other moment another
server takes the display's number at once, as a desktop starting again or a test beside may."""
import math
import os
import random
import subprocess
import threading
import time

from harness import Console, check, main

TRIES = 30
AT_ONCE = 3  # consoles killed side by side, each on its own virtual screen


def moments():
    """Spread evenly on a log scale from 0.05 s to 10 s, in a shuffled order."""
    lo, hi = math.log(0.05), math.log(10.0)
    ts = [math.exp(lo + (hi - lo) * i / (TRIES - 1)) for i in range(TRIES)]
    random.Random(39).shuffle(ts)
    return ts


def one_try(seconds, taken_over):
    with Console() as c:
        c.start()
        time.sleep(seconds)
        c.xvfb.kill()
        c.xvfb.wait()
        other = subprocess.Popen(["Xvfb", c.display, "-screen", "0", "64x64x24", "-nolisten", "tcp"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if taken_over else None
        try:
            status = c.wait_exit(90)
        finally:
            if other:
                other.kill()
                other.wait()
        log = c.log().split("\n")
        began = "Display lost: the console quits" in log
        return {"seconds": seconds, "taken_over": taken_over, "status": status, "began": began,
                "ended": "Display lost: quit done" in log,
                "tail": c.output()[-300:] + "\n".join(log[-6:])}


def test_display_killed_at_random_moments():
    results, lock = [], threading.Lock()
    todo = [(t, i % 2 == 1) for i, t in enumerate(moments())]

    def worker():
        while True:
            with lock:
                if not todo:
                    return
                moment = todo.pop()
            r = one_try(*moment)
            with lock:
                results.append(r)

    threads = [threading.Thread(target=worker) for _ in range(AT_ONCE)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    check(len(results) == TRIES, f"{TRIES} tries ran", str(len(results)))
    for r in sorted(results, key=lambda r: r["seconds"]):
        what = f"killed {r['seconds']:.2f} s after launch" + (", its number taken over" if r["taken_over"] else "")
        status = r["status"]
        check(status is not None, f"{what}: the console ends by itself", r["tail"])
        check(status >= 0, f"{what}: not by a signal", f"{status}\n{r['tail']}")
        check(status in (1, 255), f"{what}: exit status 1 (or 255 before the display opened)",
              f"{status}\n{r['tail']}")
        if r["began"]:
            check(r["ended"] and status == 1, f"{what}: the orderly quit went to its end", r["tail"])


if __name__ == "__main__":
    main(test_display_killed_at_random_moments)

"""The configuration window as the operator uses it: opened from the show's window list, each
tab clicked and seen lit, the core page's CueList switch turned off and written by SAVE CFG to
user/config_core.txt, which the next start reads back."""
import os
import time

from harness import Console, check, main, start_with_window, wait_until

WX, WY = 100, 200               # the window's origin in the shipped show
PX, PY = WX, WY + 40            # its panel



def tab(i):
    return WX + 100 + 100 * i + 45, WY + 25


def test_tabs_and_save_cfg():
    with Console() as c:
        start_with_window(c, 920)

        for i in range(7):
            c.click(*tab(i))
            time.sleep(0.3)
            shot = c.screenshot()
            lit = shot.mean(WX + 100 + 100 * i + 3, WY + 8, 10, 4)
            other = shot.mean(WX + 100 + 100 * ((i + 1) % 7) + 3, WY + 8, 10, 4)
            check(lit != other, f"tab {i + 1} is lit", f"{lit} vs {other}")

        c.click(*tab(6))                # core
        time.sleep(0.3)
        c.click(PX + 325, PY + 95)      # CueList off
        time.sleep(0.3)
        c.click(PX + 760, PY + 265)     # SAVE CFG
        path = c.path("user", "config_core.txt")
        wait_until(lambda: open(path).read().split("\n")[3].startswith("1 / 0 /"), 10)
        lines = open(path).read().split("\n")
        check(lines[3].startswith("1 / 0 / 1"), "config_core.txt holds CueList off", lines[3])
        check(c.stop() == 0, "the console stops")


if __name__ == "__main__":
    main(test_tabs_and_save_cfg)

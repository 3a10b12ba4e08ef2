"""The colour mixer (902) opened on a fresh show, at its default place, under Xvfb: its move and
close handle shows below the channel menu bar, where a press reaches it: a press on the move
circle drags the window, and a press on the close circle closes it (the saved window list no
longer holds it)."""
import os
import struct
import time

from harness import Console, check, main, saved_window_origin, start_with_window

MIXER = 902
HANDLE_DX, HANDLE_DY = -138, -181  # the handle from the mixer's origin
BAR = 30                           # the channel menu bar: presses at y <= 30 are its own


def open_windows(folder):
    with open(os.path.join(folder, "saves", "last_save", "windows.omx"), "rb") as f:
        return [w for w in struct.unpack("<72i", f.read(288)) if w]


def test_the_mixers_handle_is_within_reach():
    with Console() as c:
        start_with_window(c, MIXER)
        x, y = saved_window_origin(c.folder, 0, 0)
        hx, hy = x + HANDLE_DX, y + HANDLE_DY
        check(hy - 6 > BAR, "the default handle's marks lie below the bar", f"origin {x},{y}, handle {hx},{hy}")

        # The move circle drags the mixer: its origin follows the pointer 100 right of it and 180
        # below it.
        mx, my = hx + 140, hy + 100
        c.drag(hx + 40, hy, mx, my)
        time.sleep(0.5)
        x, y = mx + 100, my + 180
        # The close circle, at its new place, closes it.
        c.click(x + HANDLE_DX, y + HANDLE_DY)
        time.sleep(0.5)
        check(c.stop() == 0, "the console stops in order")
        check(MIXER not in open_windows(c.folder), "the close circle closed the mixer",
              repr(open_windows(c.folder)))
        moved = saved_window_origin(c.folder, 0, 0)
        check(moved == (x, y), "the move circle dragged it", f"{moved}, not {(x, y)}")


if __name__ == "__main__":
    main(test_the_mixers_handle_is_within_reach)

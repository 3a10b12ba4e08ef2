"""Another program's window laid over the console and closed leaves no picture behind: on an X
server without a compositor (Xvfb here) the console draws what the window covered again, within
0.2 s, also while a level changes during the exposure; the screen then equals the screen before,
pixel for pixel, outside the clock and the sending light. So does the console's own window
unmapped and mapped again."""
import subprocess
import threading
import time

from harness import Console, check, console_up, main, own_network_namespace, wait_until

# Art-Net from other test runs would light the input marks.
own_network_namespace()

LOGO = (100, 300, 400, 300)  # x, y, w, h: over the channel grid
# What moves on its own on the default show: the clock's line and the sending light's row of
# the status panel.
MOVING = (680, 115, 320, 65)
SHOWN_BACK_WITHIN = 0.2
CHANNEL_1 = (0, 30, 80, 90)  # its cell in the grid: its level


def differing_pixels(a, b, outside=(MOVING,)):
    """Pixels of two shots that differ, but for those of the boxes outside (x, y, w, h)."""
    n = 0
    row = 3 * a.width
    for y in range(a.height):
        ra, rb = a.rgb[y * row:(y + 1) * row], b.rgb[y * row:(y + 1) * row]
        if ra == rb:
            continue
        for x in range(a.width):
            if any(my <= y < my + mh and mx <= x < mx + mw for mx, my, mw, mh in outside):
                continue
            if ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]:
                n += 1
    return n


def logo_over(c):
    """xlogo mapped over the console; returns its process once its window shows."""
    x, y, w, h = LOGO
    logo = subprocess.Popen(["xlogo", "-geometry", f"{w}x{h}+{x}+{y}"], env=c.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(bool(wait_until(lambda: c.find_windows("^xlogo$"), 10)), "xlogo's window is up")
    time.sleep(0.5)  # mapped and drawn
    return logo


def close_logo(logo):
    """Closes xlogo; returns when (monotonic) its window went."""
    logo.terminate()
    logo.wait(10)
    return time.monotonic()


def shown_back(c, before, closed_at, label, outside=(MOVING,)):
    time.sleep(max(0.0, closed_at + SHOWN_BACK_WITHIN - time.monotonic()))
    after = c.screenshot()
    n = differing_pixels(before, after, outside)
    if n:
        after.save_png("/tmp/olux-window-closed-after.png")
    check(n == 0, label, f"{n} pixels differ from the screen before ({SHOWN_BACK_WITHIN} s after the close)")


def steady_screen(c):
    """The console's screen once start-up is over."""
    c.wait_screen(lambda s: not s.all_black(), timeout=15)
    time.sleep(1.5)
    return c.screenshot()


def test_closed_window_leaves_no_picture():
    with Console() as c:
        c.start()
        console_up(c)
        before = steady_screen(c)
        for round in range(2):
            logo = logo_over(c)
            covered = c.screenshot()
            check(differing_pixels(before, covered) > 10000, "xlogo covers part of the console")
            shown_back(c, before, close_logo(logo), f"round {round + 1}: the console shows again what xlogo covered")
        # unmapped, the window keeps nothing of its picture; mapped again, it is all drawn again
        c.xdotool("windowunmap", "--sync", c.window)
        c.xdotool("windowmap", "--sync", c.window)
        shown_back(c, before, time.monotonic(), "the console mapped again shows all of its screen")
        check(c.stop() == 0, "the console stops in order")


def test_closed_window_leaves_no_picture_while_a_level_changes():
    with Console() as c:
        c.start()
        console_up(c)
        c.key("1", "KP_Add", "1", "0", "Return")  # channel 1 at 10 %, selected: room to step up
        before = steady_screen(c)
        logo = logo_over(c)
        # Channel 1 steps up during the exposure (the keyboard stays the console's): every frame
        # then has a change of its own.
        stop = threading.Event()

        def steps():
            while not stop.is_set():
                c.key("Up", delay_ms=0)

        stepping = threading.Thread(target=steps)
        stepping.start()
        time.sleep(0.3)
        closed_at = close_logo(logo)
        time.sleep(0.1)
        stop.set()
        stepping.join()
        shown_back(c, before, closed_at, "the console shows again what xlogo covered while a level changed",
                   (MOVING, CHANNEL_1))
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_closed_window_leaves_no_picture, test_closed_window_leaves_no_picture_while_a_level_changes)

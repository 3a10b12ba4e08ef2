"""The faders window played with the mouse under Xvfb, read on Art-Net: fader 1 plays channel 1
and fader 5 channel 5, the window open from the show's window list, 300 pixels from the top.
A press on fader 1 at Y + 127 gives 128, dragged above 255, down to the foot 0; the rise button
takes the channel to 255 in 150 frames, twice as long once the speed handle stands at 32; a
scroll drag brings fader 5 under the pointer; the grand master pressed at y + 129 scales the
full channel to 126; a screenshot shows the level bar's height.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import struct
import time

from harness import own_network_namespace

own_network_namespace()

from harness import (ARTDMX, DOCKS, Console, UdpReceiver, check, close, fader_plays, main, open_windows,  # noqa: E402
                     set_faders_window_top, wait_until, write_show_file)

ARTNET_PORT = 6454
X, Y = 200, 300           # fader 1's column: XFader and the window's top
GM_X, GM_Y = 1050, 55     # the grand master strip
ORANGE = (255, 102, 0)    # the fader colour: the scroll handle's outline and its drag mark


def faders_show(folder):
    for f, channel in ((0, 1), (4, 5)):
        fader_plays(folder, f + 1, {channel: 255})
        write_show_file(folder, "dock_times.omx", f * DOCKS * 16, struct.pack("<4f", 0.0, 3.0, 0.0, 3.0))
        write_show_file(folder, "lfo_speed.omx", 4 * f, struct.pack("<i", 64))
        write_show_file(folder, "lfo_mode.omx", 4 * f, struct.pack("<i", 0))
    open_windows(folder, 906)
    set_faders_window_top(folder, Y)


def test_faders_window_played_with_the_mouse():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=faders_show) as c:
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "start-up finished")
        time.sleep(0.5)

        def frames(since=0.0):
            return [(t, d) for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) > 30]

        def level(channel):
            f = frames()
            return f[-1][1][17 + channel] if f else None

        def settles(channel, value, timeout=5):
            return wait_until(lambda: level(channel) == value, timeout)

        # A press on the fader and a drag: the level follows the pointer, confined to the fader.
        c.move(X + 20, Y + 127)
        c.xdotool("mousedown", 1)
        check(settles(1, 128), "a press at Y + 127 gives 128", str(level(1)))
        c.move(X + 20, Y - 40)
        check(settles(1, 255), "dragged above the fader: 255", str(level(1)))
        c.move(X + 20, Y + 255)
        check(settles(1, 0), "at the foot: 0", str(level(1)))
        c.xdotool("mouseup", 1)

        # The rise button: 0 to 255 in 150 frames at 50 a second (the dock's 3 s).
        def rise():
            since = time.monotonic()
            c.click(X - 8 + 117, Y + 252)
            check(settles(1, 255, 15), "the rise reaches 255", str(level(1)))
            seen = [(t, d[18]) for t, d in frames(since)]
            climb = [(t, v) for t, v in seen if v > 0]
            return climb

        climb = rise()
        check(148 <= len(climb) <= 152, "one frame a tick, 150 of them", str(len(climb)))
        nominal = climb[-1][0] - climb[0][0]
        c.click(X + 20, Y + 255)
        check(settles(1, 0), "back at 0")
        c.click(X - 8 + 32, Y + 385)  # the speed handle at 32
        slow = rise()
        ratio = (slow[-1][0] - slow[0][0]) / nominal
        check(1.85 <= ratio <= 2.15, "at speed 32 the rise takes twice as long", f"{ratio:.2f}")

        # The scroll bar's left half dragged 50 pixels and let go at once: the strip moves 500,
        # fader 5 comes to 428. The click waits until the screen shows the handle at rest at 50:
        # its right edge at 150, its left half no longer marked as dragged.
        c.drag(25, Y - 60, 75, Y - 60)

        def handle_at_50(shot):
            return close(shot.pixel(150, Y - 60), ORANGE, 60) and not close(shot.pixel(75, Y - 60), ORANGE, 60)
        check(handle_at_50(c.wait_screen(handle_at_50, 15)), "the handle rests where it was let go")
        fader_5 = X + 4 * 182 - 500
        inside, above = (fader_5 + 20, Y + 200), (fader_5 + 20, Y + 60)
        c.click(fader_5 + 20, Y + 127)
        check(settles(5, 128), "fader 5 is under the pointer after the scroll", str(level(5)))
        # The bar shown at 128 gives the empty column's colour at Y + 60.
        shown = c.wait_screen(lambda shot: shot.pixel(*inside) != shot.pixel(*above), 15)
        empty = shown.pixel(*above)
        c.click(fader_5 + 20, Y)
        check(settles(5, 255), "fader 5 at full", str(level(5)))
        shot_full = c.wait_screen(lambda shot: shot.pixel(*above) != empty, 15)

        # The grand master, pressed with no window focused, scales the output.
        c.click(GM_X + 20, GM_Y + 129)
        check(settles(5, 126), "grand master at y + 129: 126", str(level(5)))
        c.click(GM_X + 20, GM_Y)
        check(settles(5, 255), "grand master back to full")

        # The level bar: at 128 it fills from Y + 127 down; above that the column is empty.
        c.click(fader_5 + 20, Y + 127)
        check(settles(5, 128), "fader 5 at 128")
        shot_half = c.wait_screen(lambda shot: shot.pixel(*above) == empty, 15)
        # The fill's alpha follows the level, so the colours are compared with the empty column.
        check(shot_half.pixel(*inside) != shot_half.pixel(*above), "at 128 the bar fills Y + 200, not Y + 60",
              f"{shot_half.pixel(*inside)} {shot_half.pixel(*above)}")
        check(shot_full.pixel(*above) != shot_half.pixel(*above), "at 255 it fills Y + 60 too",
              f"{shot_full.pixel(*above)} {shot_half.pixel(*above)}")
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_faders_window_played_with_the_mouse)

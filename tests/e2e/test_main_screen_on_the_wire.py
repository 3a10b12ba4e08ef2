"""The main screen of the real program under Xvfb, driven with the mouse (xdotool) and read on
the wire (ArtDmx on loopback) and on disk: channels picked in the grid by a click and by a drag,
the preset fader of the sequence window dragged by hand with the stage fader coupled to it and on
to the top, where the completion puts the preset on stage, and a typed time given to the preset
memory through the time window's IN, OUT and AFFECT.

Default show: the sequence window opens at (500, 200), the time window at (100, 200).

Runs in a private network namespace when it can (as root): Art-Net uses the fixed port 6454."""
import os
import struct
import time

from harness import ArtDmxWatch, Console, UdpReceiver, check, console_up, main, own_network_namespace

own_network_namespace()

ARTNET_PORT = 6454
SEQ_X, SEQ_Y = 500, 200
TIME_X, TIME_Y = 100, 200


def test_grid_click_and_drag_select_channels():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        c.start()
        console_up(c)
        wire = ArtDmxWatch(node)
        c.click(35, 60)  # channel 1's cell
        c.key("5", "0", "Return")
        check(wire.wait_slots(lambda s: s[0] == 128) is not None, "a click on cell 1, then 50 Return: slot 1 at 128")
        wire.mark()
        c.drag(80, 60, 215, 60)  # across cells 2..5
        c.key("1", "0", "0", "Return")
        slots = wire.wait_slots(lambda s: s[1:5] == b"\xff" * 4)
        check(slots is not None, "a drag across four cells, then 100 Return: slots 2 to 5 full")
        check(slots[0] == 128 and slots[5] == 0, "the drag started a new selection: slot 1 kept, slot 6 dark",
              str(list(slots[:6])))


def seq(dx, dy):
    return SEQ_X + dx, SEQ_Y + dy


def drag_and_hold(c, x1, y1, x2, y2, steps=12):
    """A drag that rests at its end before the release: a loaded machine's input tick sees it."""
    c.move(x1, y1)
    c.xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        time.sleep(0.03)
        c.move(x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
    time.sleep(0.4)
    c.xdotool("mouseup", 1)


def test_preset_fader_by_hand_and_a_time_given_in_the_time_window():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        c.start()
        console_up(c)
        wire = ArtDmxWatch(node)
        # 1.0 holds slot 1 full, 2.0 slot 2 full; Stage- puts 1.0 on stage with 2.0 in preset.
        c.key("1", "KP_Add", "1", "0", "0", "Return", "1", "shift+F1")
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.3)
        c.key("1", "KP_Add", "0", "Return", "2", "KP_Add", "1", "0", "0", "Return", "2", "shift+F1")
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.3)
        c.key("F9")
        time.sleep(0.5)
        c.click(*seq(300, 25))  # focus the window
        c.click(*seq(165, 35 * 8 + 215 + 10))  # Stage-
        check(wire.wait_slots(lambda s: s[0] == 255 and s[1] == 0) is not None, "Stage-: 1.0 on stage")

        # X2 from 0 to 100 by hand: X1 follows to 155 and slot 1 with it.
        wire.mark()
        drag_and_hold(c, *seq(602, 309), *seq(602, 210))
        slots = wire.wait_slots(lambda s: s[0] == 155)
        check(slots is not None, "X2 at 100 takes X1 to 155: slot 1 = floor(255 * 155 / 255)",
              str(list(wire.last_slots()[:2]) if wire.last_slots() else None))
        check(slots[1] == 100, "and slot 2 rises with X2", str(slots[1]))
        # 2.50 typed and taken, IN and OUT selected, AFFECT, then the preset row's number.
        c.key("F6")
        time.sleep(0.5)
        c.click(TIME_X + 200, TIME_Y + 260)  # focus the time window (an empty spot)
        c.key("2", "KP_Decimal", "5", "0", "ctrl+Return")
        time.sleep(0.3)
        c.click(TIME_X + 325, TIME_Y + 35)   # IN
        c.click(TIME_X + 325, TIME_Y + 85)   # OUT
        c.click(TIME_X + 315, TIME_Y + 275)  # AFFECT
        c.click(*seq(300, 25))
        c.click(*seq(140, 155))              # the preset memory's number
        time.sleep(0.3)

        # X2 on to the top: X1 reaches 0 and the completion puts 2.0 on stage. The drag passes
        # over the grand master's switches, which lie under the window.
        c.click(*seq(300, 25))
        drag_and_hold(c, *seq(602, 210), *seq(602, 40))
        check(wire.wait_slots(lambda s: s[0] == 0 and s[1] == 255) is not None, "X2 at the top: 2.0 full, 1.0 out",
              str(list(wire.last_slots()[:2])))
        # X2 back to 100 from the foot: X1 follows to 155, and it now holds 2.0.
        drag_and_hold(c, *seq(602, 309), *seq(602, 210))
        slots = wire.wait_slots(lambda s: s[1] == 155)
        check(slots is not None, "the completion put 2.0 on stage: X1 at 155 scales slot 2",
              str(list(wire.last_slots()[:2])))
        c.key("ctrl+F12")
        time.sleep(0.5)
        c.key("Return")
        check(c.wait_exit(30) == 0, "Ctrl+F12 and Return save and quit")
        with open(os.path.join(c.path("saves", "last_save"), "memories_times.omx"), "rb") as f:
            data = f.read()
        given = [m for m in range(10000)
                 if struct.unpack_from("<4f", data, 16 * m)[1] == 2.5
                 and struct.unpack_from("<4f", data, 16 * m)[3] == 2.5]
        check(given == [20], "one memory, the preset 2.0, took 2.50 as in and out", str(given))
        times = struct.unpack_from("<4f", data, 16 * given[0])
        check(times[0] == 0 and times[2] == 0, "its delays are left alone", str(times))


if __name__ == "__main__":
    main(test_grid_click_and_drag_select_channels,
         test_preset_fader_by_hand_and_a_time_given_in_the_time_window)

"""A playing chaser's timeline reaches a MIDI port: the console on a private JACK server, a
controller (python3-rtmidi) joined to its ports, a show whose chaser 1 is selected and playing
with the timeline feedback on and control 997 assigned to a control change. The controller
receives the step positions 0, 3, 7, 10 ... as the chaser walks its 36 steps.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import struct

from harness import (Console, JackServer, MidiPeer, check, first_start_saves_show, main,
                     own_network_namespace, wait_until, write_show_file)

own_network_namespace()

CONTROLS = 3072
TIMELINE = 997
CTRL_CHANGE, CHANNEL, NUMBER = 4, 0, 20


def prepare_show(folder):
    # Chaser 1 plays in a loop, a tenth of a second a step; it is the selected chaser and its
    # timeline goes out as a control change on channel 1, number 20.
    write_show_file(folder, "chaser_timeunit.omx", 0, struct.pack("<f", 0.1))
    write_show_file(folder, "chaser_loop.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_playing.omx", 0, bytes([1]))
    write_show_file(folder, "indexs.omx", 4 * 50, struct.pack("<i", 0))  # chaser_selected
    write_show_file(folder, "indexs.omx", 4 * 3, struct.pack("<i", 1))   # timeline feedback on
    for row, value in enumerate((CTRL_CHANGE, CHANNEL, NUMBER)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + TIMELINE), struct.pack("<i", value))


def step_value(step):
    return int(step / 36 * 127)


def test_timeline_of_a_playing_chaser_reaches_the_controller():
    with JackServer() as jack, Console(env=jack.env()) as c:
        first_start_saves_show(c)
        prepare_show(c.folder)
        with MidiPeer(jack) as peer:
            c.start()
            c.wait_window()
            check(peer.connect(), "the controller joined the console's ports")

            def timeline():
                return [m[2] for _, m in peer.received() if len(m) == 3 and m[:2] == bytes([0xB0, NUMBER])]

            def whole_walk():
                values = timeline()
                # a walk seen from step 1: the 0 of a new turn, then 35 more steps
                return any(v == 0 and len(values) - i >= 36 for i, v in enumerate(values))

            wait_until(whole_walk, 20)
            values = timeline()
            c.stop()
    check(len(values) > 36, "the timeline is sent as the chaser walks", str(len(values)))
    # Once the controller is joined every step comes in order, each once: 0, 3, 7, 10 ... 123.
    start = values.index(0) if 0 in values else -1
    check(start >= 0, "the walk passes step 1", str(values[:20]))
    walk = values[start:start + 36]
    check(walk == [step_value(s) for s in range(36)], "steps 1 to 36 sent as 0, 3, 7, 10 ... 123", str(walk))

if __name__ == "__main__":
    main(test_timeline_of_a_playing_chaser_reaches_the_controller)

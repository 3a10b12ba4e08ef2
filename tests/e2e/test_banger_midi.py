"""A banger's Send Midi events reach a controller: the console on a private JACK server, a
controller (python3-rtmidi) joined to its ports, "Bang it !" (control 734) assigned to a control
change of the controller. Pressing it launches banger 1, whose six events send a Key On, a
control change on channel 4, a Key On whose channel and pitch are held at 15 and 127, a program
change, a Start and a Key Off, in event order. Releasing it launches nothing.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import struct
import time

from harness import (Console, JackServer, MidiPeer, check, first_start_saves_show, main,
                     own_network_namespace, second_start, wait_until, write_show_file)

own_network_namespace()

CONTROLS = 3072
BANG_IT = 734
CTRL_CHANGE, CHANNEL, NUMBER = 4, 0, 21
SEND_MIDI = 2
EVENTS = [  # action, Val 1, Val 2, what leaves
    (0, 3, 60, bytes([0x93, 60, 127])),     # Key-On V:127
    (8, 20, 100, bytes([0xB3, 20, 100])),   # Ctrl-Change Ch:3, controller 20
    (0, 20, 200, bytes([0x9F, 127, 127])),  # channel and pitch held within the MIDI ranges
    (30, 2, 9, bytes([0xC2, 9])),           # program change
    (27, 0, 0, bytes([0xFA])),              # Start
    (2, 3, 60, bytes([0x83, 60, 127])),     # Key-Off V:127
]


def prepare_show(folder):
    for e, (action, v1, v2, _) in enumerate(EVENTS):
        write_show_file(folder, "banger_types.omx", 4 * e, struct.pack("<i", SEND_MIDI))
        write_show_file(folder, "banger_actions.omx", 4 * e, struct.pack("<i", action))
        write_show_file(folder, "banger_values.omx", 8 * e, struct.pack("<ii", v1, v2))
        write_show_file(folder, "banger_times.omx", 4 * e, struct.pack("<f", 0.0))
    write_show_file(folder, "indexs.omx", 4 * 25, struct.pack("<i", 0))  # banger 1 shown in the banger window
    for row, value in enumerate((CTRL_CHANGE, CHANNEL, NUMBER)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + BANG_IT), struct.pack("<i", value))


def test_send_midi_events_reach_the_controller():
    expected = [sent for _, _, _, sent in EVENTS]
    with JackServer() as jack, Console(env=jack.env()) as c:
        first_start_saves_show(c)
        prepare_show(c.folder)
        with MidiPeer(jack) as peer:
            second_start(c)
            check(peer.connect(), "the controller joined the console's ports")

            def events_seen():
                return [m for _, m in peer.received() if m in expected]

            peer.send(0xB0, NUMBER, 127)  # press "Bang it !"
            wait_until(lambda: len(events_seen()) >= len(expected), 10)
            first = events_seen()
            peer.send(0xB0, NUMBER, 0)  # its release
            time.sleep(1.5)
            after_release = events_seen()
            c.stop()
    check(first == expected, "the six events leave in event order, every byte in range",
          " ".join(m.hex() for m in first))
    check(after_release == first, "a release launches nothing", str(len(after_release)))


if __name__ == "__main__":
    main(test_send_midi_events_reach_the_controller)

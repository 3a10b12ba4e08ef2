"""A Launchpad's pad lights from the console over MIDI: the console on a private JACK server
with "To LAUNCHPAD" on, a controller (python3-rtmidi) joined to its ports and the lock of fader
3 (control 148) learnt on its note 40. A press locks the fader and the pad lights green
(velocity 60); the release, a second message to the same control, unlocks it and the pad goes
dark (velocity 8). Nothing else is sent while the console stays as it is.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import struct
import time

from harness import (Console, JackServer, MidiPeer, check, first_start_saves_show, main,
                     own_network_namespace, write_show_file)

own_network_namespace()

CONTROLS = 3072
LOCK_FADER_3 = 148
KEY_ON, CHANNEL, NOTE = 1, 0, 40
LAUNCHPAD_SLOT = 43  # "To LAUNCHPAD" in the indexes file


def prepare_show(folder):
    write_show_file(folder, "indexs.omx", 4 * LAUNCHPAD_SLOT, struct.pack("<i", 1))
    for row, value in enumerate((KEY_ON, CHANNEL, NOTE)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + LOCK_FADER_3), struct.pack("<i", value))


def test_a_pressed_pad_lights_in_its_colour():
    with JackServer() as jack, Console(env=jack.env()) as c:
        first_start_saves_show(c)
        prepare_show(c.folder)
        with MidiPeer(jack) as peer:
            c.start()
            c.wait_window()
            check(peer.connect(), "the controller joined the console's ports")
            time.sleep(1.0)
            peer.clear()
            time.sleep(1.0)
            check(peer.received() == [], "a steady console sends nothing", str(peer.received()[:5]))

            peer.send(0x90, NOTE, 0x7F)
            lit = peer.wait_for(lambda m: m == bytes([0x90, NOTE, 60]), 5)
            check(lit is not None, "the press locks fader 3 and its pad lights green", str(peer.received()[:5]))
            peer.send(0x90, NOTE, 0x00)
            dark = peer.wait_for(lambda m: m == bytes([0x90, NOTE, 8]), 5)
            check(dark is not None, "the release unlocks it and the pad goes dark", str(peer.received()[:5]))
            # (what the thru may echo of the press and release is not a light)
            lights = [m for _, m in peer.received() if m[:2] == bytes([0x90, NOTE]) and m[2] not in (0x7F, 0)]
            c.stop()
    check(lights == [bytes([0x90, NOTE, 60]), bytes([0x90, NOTE, 8])], "one message per change", str(lights))


if __name__ == "__main__":
    main(test_a_pressed_pad_lights_in_its_colour)

"""A Launchpad's pad lights from the console over MIDI: the console on a private JACK server
with "To LAUNCHPAD" on, a controller (python3-rtmidi) joined to its ports and the lock of fader
3 (control 148) learnt on its note 40. A press locks the fader and the pad lights green
(velocity 60); the release, a second message to the same control, unlocks it and the pad goes
dark (velocity 8). Nothing else is sent while the console stays as it is.

A looping chaser of eight steps shown on the Launchpad's first row: the yellow marker (62) walks
pads 1 to 8 and comes back to pad 1 when the loop wraps, on the step that starts.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import contextlib
import struct
import time

from harness import (Console, JackServer, MidiPeer, check, first_start_saves_show, main,
                     own_network_namespace, wait_until, write_show_file)

own_network_namespace()

CONTROLS = 3072
LOCK_FADER_3 = 148
KEY_ON, CHANNEL, NOTE = 1, 0, 40
LAUNCHPAD_SLOT = 43  # "To LAUNCHPAD" in the indexes file


def prepare_show(folder):
    write_show_file(folder, "indexs.omx", 4 * LAUNCHPAD_SLOT, struct.pack("<i", 1))
    for row, value in enumerate((KEY_ON, CHANNEL, NOTE)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + LOCK_FADER_3), struct.pack("<i", value))

CHASER_PADS = 1048                     # row 1, columns 1..8
PAD_NOTE = 60                          # the pads learnt on notes 60..67
STEPS, STAY, YELLOW = 8, 2, 62
SELECTED_CHASER, LAUNCHPAD_CHASER_MODE, LAUNCHPAD_ROWS = 50, 52, 54  # slots of the indexes file


def learn(folder, control, kind, channel, number):
    for row, value in enumerate((kind, channel, number)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + control), struct.pack("<i", value))


def prepare_chaser_show(folder):
    """Chaser 1 selected and playing in a loop: eight "stay" steps of 0.4 s on track 1, its first
    row on the Launchpad's pads."""
    write_show_file(folder, "indexs.omx", 4 * LAUNCHPAD_SLOT, struct.pack("<i", 1))
    write_show_file(folder, "indexs.omx", 4 * SELECTED_CHASER, struct.pack("<i", 0))
    write_show_file(folder, "indexs.omx", 4 * LAUNCHPAD_CHASER_MODE, struct.pack("<i", 1))
    write_show_file(folder, "indexs.omx", 4 * LAUNCHPAD_ROWS, struct.pack("<i", 1))
    write_show_file(folder, "chaser_timeunit.omx", 0, struct.pack("<f", 0.4))
    write_show_file(folder, "chaser_step_beg.omx", 0, struct.pack("<i", 0))
    write_show_file(folder, "chaser_step_end.omx", 0, struct.pack("<i", STEPS - 1))
    write_show_file(folder, "chaser_step_op.omx", 0, struct.pack(f"<{STEPS}i", *[STAY] * STEPS))
    write_show_file(folder, "chaser_loop.omx", 0, bytes([1]))
    write_show_file(folder, "chaser_playing.omx", 0, bytes([1]))
    for col in range(STEPS):
        learn(folder, CHASER_PADS + col, KEY_ON, CHANNEL, PAD_NOTE + col)


@contextlib.contextmanager
def console_and_controller(prepare):
    """The console on a private JACK server with the show prepare(folder) made, started, and a
    controller joined to its ports."""
    with JackServer() as jack, Console(env=jack.env()) as c:
        first_start_saves_show(c)
        prepare(c.folder)
        with MidiPeer(jack) as peer:
            c.start()
            c.wait_window()
            check(peer.connect(), "the controller joined the console's ports")
            yield c, peer


def test_the_chaser_marker_comes_back_to_pad_1_when_the_loop_wraps():
    with console_and_controller(prepare_chaser_show) as (c, peer):
        def marked():
            """The pads (1..8) lit yellow, in order."""
            return [m[1] - PAD_NOTE + 1 for _, m in peer.received()
                    if len(m) == 3 and m[0] == 0x90 and PAD_NOTE <= m[1] < PAD_NOTE + STEPS and m[2] == YELLOW]

        def two_wraps():
            pads = marked()
            return pads.count(1) >= 2 and len(pads) - pads.index(1) > STEPS + 1

        wait_until(two_wraps, 20)  # a loop takes 3.2 s
        pads = marked()
        c.stop()
    check(1 in pads, "pad 1 lights yellow when the loop wraps", str(pads))
    walk = pads[pads.index(1):pads.index(1) + STEPS + 2]
    check(walk == list(range(1, STEPS + 1)) + [1, 2], "the marker walks pads 1 to 8, then 1 and 2 again",
          str(pads))


def test_a_pressed_pad_lights_in_its_colour():
    with console_and_controller(prepare_show) as (c, peer):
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
    main(test_a_pressed_pad_lights_in_its_colour, test_the_chaser_marker_comes_back_to_pad_1_when_the_loop_wraps)

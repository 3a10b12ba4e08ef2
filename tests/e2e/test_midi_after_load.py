"""MIDI assignments made in the console, saved at its quit and loaded at its next start: a
controller (python3-rtmidi) on a private JACK server, two faders playing channels 1 and 2, the
faders window open, the cue list's crossfaders and speed assigned with their feedback on. In the
first run faders 1 and 2 are learnt on control changes 7 and 8, the controller moves them
(Art-Net follows), "M.Out Fad." switches their feedback on and sends their levels, a click on
fader 1 sends its new level. The quit saves all of it. The second start is held after MIDI opens
and before the show loads, until the controller is joined: the load alone then sends the faders'
saved levels and the cue list's values, the controller drives the loaded assignments, "M.Out
Fad." sends the levels again when asked, and a click sends its change.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import os
import struct
import time

from harness import own_network_namespace

own_network_namespace()

from harness import (ArtDmxWatch, Console, HeldRead, JackServer, MidiPeer, UdpReceiver, check,  # noqa: E402
                     console_up, fader_plays, main, open_windows, read_show_file, replace_line,
                     set_faders_window_top, wait_until, write_show_file)

CONTROLS = 3072
CTRL_CHANGE = 4
CC = {0: 7, 1: 8}         # the controller's number for faders 1 and 2
# the cue list's stage and preset crossfaders and its speed: controls, their controller numbers
CUE_LIST = {491: 20, 492: 21, 493: 22}
X, Y = 200, 300           # fader 1's column and the faders window's top
FADER_STEP = 182          # one fader's column to the next
M_OUT_FADERS = (790, 10)  # "M.Out Fad." in the channel menu bar
MIDI_IN_LINE = (750, 102, 250, 18)  # the status area's text after ">>MIDI IN:"
LEARN_BUTTON = (621, 2, 58, 16)     # "MidiAffect", "MidiAff.X1" while learn is on


def faders_show(folder):
    """Faders 1 and 2 play channels 1 and 2 at full, both at 0; the faders window open at Y; the
    cue list's three controls assigned, with their feedback on."""
    for fader in (1, 2):
        fader_plays(folder, fader, {fader: 255})
    open_windows(folder, 906)
    # the crossfaders off their rest, stage at 200 and preset at 100, the speed at 40; their
    # feedback on, as an earlier run would have left them
    for control, number in CUE_LIST.items():
        for row, value in enumerate((CTRL_CHANGE, 0, number)):
            write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + control), struct.pack("<i", value))
        write_show_file(folder, "midi_send_out.omx", control, b"\x01")
    replace_line(os.path.join(folder, "saves", "last_save", "sequenciel.txt"), 1, "10 / 10 / 200 / 100 / 40 /")
    set_faders_window_top(folder, Y)


def fader_point(f, level):
    """Where a press puts fader f at that level (its top is 255)."""
    return X + FADER_STEP * f + 20, Y + 255 - level


def fader_feedback(peer, since=0.0, numbers=tuple(CC.values())):
    """The values the controller received on those controller numbers: (number, value) in order."""
    return [(m[1], m[2]) for t, m in peer.received()
            if t >= since and len(m) == 3 and m[0] == 0xB0 and m[1] in numbers]


def wait_feedback(peer, expected, since, timeout=10):
    """True once every (number, value) of expected came in after since."""
    numbers = {n for n, _ in expected}
    return bool(wait_until(lambda: all(e in fader_feedback(peer, since, numbers) for e in expected), timeout))


# Start-up reads its DMX settings after MIDI opens and before the show loads: their opening held
# (HeldRead) holds start-up there.
DMX_SETTINGS = "user/config_dmx.txt"


def check_feedback(peer, act, expected, label, timeout=10):
    """act(), then the controller gets every (number, value) of expected; returns when act began."""
    t = time.monotonic()
    act()
    check(wait_feedback(peer, expected, t, timeout), label, str(fader_feedback(peer, t)))
    return t


def learn(c, peer, f, number, level, learn_off):
    """MIDI learn as an operator does it: Insert, the controller's message, a press on the fader
    (which also sets its level). Each waits for the screen to show the one before; learn_off is
    the learn button as it looks with learn off."""
    # the last learn ended with its assignment
    shot = c.wait_screen(lambda s: s.region(*LEARN_BUTTON) == learn_off, 10)
    check(shot.region(*LEARN_BUTTON) == learn_off, "MIDI learn is off")
    c.key("Insert")
    shot = c.wait_screen(lambda s: s.region(*LEARN_BUTTON) != learn_off, 10)
    check(shot.region(*LEARN_BUTTON) != learn_off, "Insert turns MIDI learn on")
    before = shot.region(*MIDI_IN_LINE)
    peer.send(0xB0, number, 0)
    shot = c.wait_screen(lambda s: s.region(*MIDI_IN_LINE) != before, 10)
    check(shot.region(*MIDI_IN_LINE) != before, f"the console shows the control change {number} in")
    c.click(*fader_point(f, level))


def test_assignments_saved_then_loaded_drive_and_feed_back():
    with JackServer() as jack, UdpReceiver("127.0.0.1", 6454) as node, \
            Console(prepare=faders_show, env=jack.env()) as c:
        dmx = ArtDmxWatch(node)

        def output(slot_values, label, timeout=10):
            slots = dmx.wait_slots(lambda s: all(s[ch - 1] == v for ch, v in slot_values.items()), timeout)
            check(slots is not None, label, str(dmx.last_slots()[:2] if dmx.last_slots() else None))

        def press(level, slots, label):
            """A press on fader 1 at level, seen on the output."""
            c.click(*fader_point(0, level))
            output(slots, label)

        # --- first run: the assignments and the feedback switch made in the console
        with MidiPeer(jack) as peer:
            c.start()
            console_up(c)
            check(peer.connect(timeout=30), "the controller is joined to the console's ports")
            learn_off = c.screenshot().region(*LEARN_BUTTON)
            learn(c, peer, 0, CC[0], 200, learn_off)
            peer.send(0xB0, CC[0], 50)
            output({1: 100}, "fader 1 learnt on control change 7: 50 gives channel 1 at 100")
            learn(c, peer, 1, CC[1], 20, learn_off)
            peer.send(0xB0, CC[1], 100)
            output({1: 100, 2: 200}, "fader 2 learnt on control change 8: 100 gives channel 2 at 200")
            wait_until(lambda: fader_feedback(peer), 0.5)  # what a wrong echo would take to come
            check(fader_feedback(peer) == [], "no feedback while the faders' MIDI out is off",
                  str(fader_feedback(peer)))

            check_feedback(peer, lambda: c.click(*M_OUT_FADERS), [(7, 50), (8, 100)],
                           "\"M.Out Fad.\" sends both faders' levels")
            check_feedback(peer, lambda: press(60, {1: 60, 2: 200}, "a press on fader 1 at 60"), [(7, 30)],
                           "the press sends fader 1's new level, 30")
            check(c.stop() == 0, "the first run quits in order")

        for f, number in CC.items():
            stored = [struct.unpack("<i", read_show_file(c.folder, "midi_affectation.omx",
                                                         4 * (row * CONTROLS + f), 4))[0] for row in range(3)]
            check(stored == [CTRL_CHANGE, 0, number], f"fader {f + 1}'s assignment is saved", str(stored))
        check(read_show_file(c.folder, "midi_send_out.omx", 0, 2) == b"\x01\x01", "their MIDI out is saved on")
        stored = struct.unpack("<i", read_show_file(c.folder, "midi_affectation.omx", 4 * (2 * CONTROLS + 491), 4))[0]
        check(stored == CUE_LIST[491], "the stage crossfader's assignment is saved again", str(stored))
        check(read_show_file(c.folder, "fader_state.omx", 0, 2) == bytes([60, 200]),
              "the levels 60 and 200 are saved")

        # --- second run: the controller is there before the show loads
        hold = HeldRead(DMX_SETTINGS)
        hold.prepare(c.folder)
        runs, held = c.log().count("Init Backamnesia"), c.log().count("Loading Dmx conf")
        with MidiPeer(jack) as peer:
            c.start()
            check(bool(wait_until(lambda: c.log().count("Loading Dmx conf") > held, 30)),
                  "start-up is held after MIDI opens")
            check(peer.connect(timeout=30), "the controller is joined before the load")

            def load():
                check(hold.release(), "start-up is reading its DMX settings")
                hold.restore()  # no hold left for whoever reads it later
                console_up(c, runs + 1)
            t = check_feedback(peer, load, [(7, 30), (8, 100)], "the load sends the saved levels, 30 and 100", 15)
            time.sleep(0.5)  # anything else the load sends
            sent = fader_feedback(peer, t)
            check(set(sent) == {(7, 30), (8, 100)}, "and no other fader value", str(sent))
            cue_list = fader_feedback(peer, t, tuple(CUE_LIST.values()))
            check(set(cue_list) == {(20, 100), (21, 77), (22, 40)},
                  "and the cue list's: stage 200 as 100, preset 100 inverted as 77, speed 40", str(cue_list))
            output({1: 60, 2: 200}, "the output carries the loaded levels")

            def move_fader_2():
                peer.send(0xB0, CC[1], 20)
                output({1: 60, 2: 40}, "the loaded assignment drives fader 2: 20 gives 40")
            check_feedback(peer, move_fader_2, [(8, 20)], "and its new value comes back")
            check_feedback(peer, lambda: c.click(*M_OUT_FADERS), [(7, 30), (8, 20)],
                           "\"M.Out Fad.\" asked sends the levels as they are")
            check_feedback(peer, lambda: press(254, {1: 254, 2: 40}, "a press on fader 1 near its top"), [(7, 127)],
                           "the press sends 127")
            check(c.stop() == 0, "the second run quits in order")


if __name__ == "__main__":
    main(test_assignments_saved_then_loaded_drive_and_feed_back)

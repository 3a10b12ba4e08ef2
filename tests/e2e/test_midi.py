"""MIDI on the real console: a private JACK server, a controller (python3-rtmidi) joined to the
console's ports, and fixture shows that assign controls. Thru normalises and applies the per-key
reaction, a fader moved from the controller reaches Art-Net and comes back as feedback, the clock
keeps its tempo, events sent during a pause are all handled in order, and malformed bursts (an
unended SysEx last) leave the console running and listening.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import os
import struct
import time

from harness import Console, JackServer, MidiPeer, UdpReceiver, check, main, own_network_namespace, wait_until

own_network_namespace()

SHOW = os.path.join("saves", "last_save")
CONTROLS = 3072
CTRL_CHANGE, KEY_ON = 4, 1


class Show:
    """Edits the table images of the working show in a fresh run folder."""

    def __init__(self, folder):
        self.folder = os.path.join(folder, SHOW)

    def _patch(self, name, offset, data):
        path = os.path.join(self.folder, name)
        with open(path, "r+b") as f:
            f.seek(offset)
            f.write(data)

    def assign(self, control, type_, channel, pitch, feedback=False):
        for row, value in enumerate((type_, channel, pitch)):
            self._patch("midi_affectation.omx", 4 * (row * CONTROLS + control), struct.pack("<i", value))
        self._patch("midi_send_out.omx", control, bytes([1 if feedback else 0]))

    def option(self, slot, value):
        self._patch("indexs.omx", 4 * slot, struct.pack("<i", value))

    def reaction(self, channel, pitch, code):
        self._patch("midi_properties.omx", 4 * (channel * 128 + pitch), struct.pack("<i", code))

    def fader_plays_channel(self, fader, channel, level):
        dock = 0
        self._patch("fader_dock_type.omx", fader * 6 + dock, bytes([0]))  # channels
        self._patch("fader_dock_select.omx", fader * 6, bytes([1, 0, 0, 0, 0, 0]))
        self._patch("fader_dock_channels.omx", (fader * 6 + dock) * 514 + channel, bytes([level]))


THRU, CLOCK_ON, BPM = 2, 40, 41


def hex_of(m):
    return " ".join(f"{b:02X}" for b in m)


def started(jack, prepare):
    c = Console(prepare=prepare, env=jack.env())
    c.start()
    c.wait_window(timeout=30)
    # The window opens before the show is loaded: wait for the end of start-up.
    check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 60)), "start-up finished")
    time.sleep(0.5)
    return c


def test_thru_is_normalised_and_follows_the_reactions():
    def prepare(folder):
        show = Show(folder)
        show.option(THRU, 1)
        show.reaction(0, 10, 1)  # "Inversed 127-0" on controller 10 of channel 1
    with JackServer() as jack, MidiPeer(jack) as peer:
        c = started(jack, prepare)
        with c:
            check(peer.connect(), "the console's in and out ports are on the JACK server")
            peer.send(0x81, 0x3C, 0x40)
            m = peer.wait_for(lambda m: m[0] & 0xF0 in (0x80, 0x90))
            check(m == bytes([0x91, 0x3C, 0x00]), "a Note Off comes back as a Key On of value 0", hex_of(m or b""))
            peer.send(0xB0, 0x0A, 0x10)
            m = peer.wait_for(lambda m: m[0] == 0xB0)
            check(m == bytes([0xB0, 0x0A, 0x6F]), "the show's inversed reaction applies before thru", hex_of(m or b""))
            check(c.stop() == 0, "the console ends in order")


def test_a_fader_moves_artnet_and_comes_back():
    def prepare(folder):
        show = Show(folder)
        show.fader_plays_channel(0, 1, 255)
        show.assign(0, CTRL_CHANGE, 0, 7, feedback=True)  # fader 1 level on controller 7
    with JackServer() as jack, MidiPeer(jack) as peer, UdpReceiver("127.0.0.1", 6454) as node:
        c = started(jack, prepare)
        with c:
            check(peer.connect(), "ports joined")
            peer.clear()
            peer.send(0xB0, 0x07, 100)
            frame = node.wait_for(lambda d: d[8:10] == b"\x00\x50" and len(d) > 18 and d[18] == 200, timeout=10)
            check(frame is not None, "Art-Net slot 1 goes to 200 (2 x 100)")
            echo = peer.wait_for(lambda m: m[0] == 0xB0 and m[1] == 7)
            check(echo == bytes([0xB0, 0x07, 100]), "the fader's value is sent back", hex_of(echo or b""))
            peer.send(0xB0, 0x07, 127)
            frame = node.wait_for(lambda d: d[8:10] == b"\x00\x50" and len(d) > 18 and d[18] == 255, timeout=10)
            check(frame is not None, "127 gives full, 255")
            check(c.stop() == 0, "the console ends in order")


def test_the_clock_keeps_120_bpm():
    def prepare(folder):
        show = Show(folder)
        show.option(CLOCK_ON, 1)
        show.option(BPM, 120)
    with JackServer() as jack, MidiPeer(jack) as peer:
        c = started(jack, prepare)
        with c:
            check(peer.connect(), "ports joined")
            check(wait_until(lambda: len(peer.received()) > 10, 10), "clocks arrive")
            time.sleep(0.5)
            t0 = peer.received()[-1][0]
            time.sleep(10.5)
            got = [(t, m) for t, m in peer.received() if t > t0]
            window = [m for t, m in got if t <= t0 + 10.0]
            check(all(m == b"\xF8" for _, m in got), "nothing but Clock goes out",
                  str(sorted({hex_of(m) for _, m in got})))
            check(abs(len(window) - 480) <= 3, "480 clocks in 10 s at 120 BPM", str(len(window)))
            c.stop()


def test_events_sent_during_a_pause_are_all_handled_in_order():
    def prepare(folder):
        show = Show(folder)
        show.option(THRU, 1)
        show.assign(146, KEY_ON, 0, 60)  # "Lock" of fader 1: a 100 ms pause after its action
    with JackServer() as jack, MidiPeer(jack) as peer:
        c = started(jack, prepare)
        with c:
            check(peer.connect(), "ports joined")
            peer.clear()
            sent_at = time.monotonic()  # the same clock as the peer's
            peer.send(0x90, 60, 127)
            for n in range(40):
                peer.send(0xB0, 1, n)
            check(wait_until(lambda: len(peer.received()) >= 41, 10), "every event comes back",
                  str(len(peer.received())))
            got = peer.received()
            check(got[0][1] == bytes([0x90, 60, 127]), "the pausing press first", hex_of(got[0][1]))
            values = [m[2] for _, m in got[1:] if m[0] == 0xB0]
            check(values == list(range(40)), "then the 40 others in the order sent", str(values))
            check(got[0][0] - sent_at >= 0.09, "the press is echoed after its pause", f"{got[0][0] - sent_at:.3f} s")
            check(c.stop() == 0, "the console ends in order")


def test_malformed_bursts_leave_the_console_running():
    def prepare(folder):
        Show(folder).option(THRU, 1)
    with JackServer() as jack, MidiPeer(jack) as peer:
        c = started(jack, prepare)
        with c:
            check(peer.connect(), "ports joined")
            junk = [(0x90,), (0x90, 0x3C), (0xB0, 0xFF, 0xFF), (0x3C, 0x40), (0xA0, 1, 2), (0xD0, 5),
                    (0xF0, 1, 2, 3, 0xF7), (0xF2, 1, 2), (0xFF,), (0xC0,), (0xE0, 0x80, 0x80),
                    (0xB0, 1, 2, 3, 4, 5, 6)]
            for _ in range(100):
                for m in junk:
                    peer.send(*m)
            peer.send(0xF0, 0x01, 0x02)  # a SysEx that never ends
            peer.send(0xB0, 5, 55)
            m = peer.wait_for(lambda m: m == bytes([0xB0, 5, 55]), timeout=10)
            check(m is not None, "a good message after the junk and an unended SysEx still goes through")
            time.sleep(0.5)
            check(c.running(), "the console is running")
            odd = [hex_of(m) for _, m in peer.received() if m != bytes([0xB0, 5, 55])]
            check(odd == [], "nothing malformed is passed on", str(odd[:5]))
            check(c.stop() == 0, "the console ends in order")


if __name__ == "__main__":
    main(test_thru_is_normalised_and_follows_the_reactions, test_a_fader_moves_artnet_and_comes_back,
         test_the_clock_keeps_120_bpm, test_events_sent_during_a_pause_are_all_handled_in_order,
         test_malformed_bursts_leave_the_console_running)

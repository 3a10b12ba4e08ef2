"""The JACK server late for the console: frozen (SIGSTOP) before the console starts and let go
some seconds after start-up, MIDI opens by itself once the server answers and a controller then
drives a fader on Art-Net and hears its feedback; and a patchbay that joins the console's ports
the moment they show on the server (once each, as a patchbay watching the graph does) has its
connections taken, and its controller heard.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import os
import signal
import struct
import subprocess
import sys
import threading
import time
from contextlib import closing

from harness import (Console, JackServer, MidiPeer, UdpReceiver, check, main, own_network_namespace, wait_until,
                     write_show_file)

own_network_namespace()

CONTROLS = 3072
CTRL_CHANGE = 4
NO_ANSWER, BACK = "MIDI server does not answer", "MIDI server back: MIDI open again"


def fader_on_controller_7(folder):
    """Fader 1 plays channel 1 at full, its level on controller 7 of channel 1, with feedback."""
    write_show_file(folder, "fader_dock_type.omx", 0, bytes([0]))  # a channels dock
    write_show_file(folder, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_dock_channels.omx", 1, bytes([255]))
    for row, value in enumerate((CTRL_CHANGE, 0, 7)):
        write_show_file(folder, "midi_affectation.omx", 4 * row * CONTROLS, struct.pack("<i", value))
    write_show_file(folder, "midi_send_out.omx", 0, bytes([1]))


def log_lines(c):
    return c.log().splitlines()


def started(jack):
    c = Console(prepare=fader_on_controller_7, env=jack.env())
    c.start()
    c.wait_window(timeout=30)
    check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 60)), "start-up finished")
    return c


def slot_1(level):
    return lambda d: d[8:10] == b"\x00\x50" and len(d) > 18 and d[18] == level


def fader_answers(node, send, heard, label):
    """A control change 7 from the controller moves fader 1 (Art-Net slot 1 at twice the value)
    and comes back as its feedback."""
    for value in (100, 27):
        send(0xB0, 0x07, value)
        check(node.wait_for(slot_1(2 * value), timeout=10) is not None,
              f"{label}: controller 7 at {value} puts Art-Net slot 1 at {2 * value}")
        check(heard(bytes([0xB0, 0x07, value])), f"{label}: the fader's feedback comes back")


def test_a_server_frozen_at_start_is_waited_for():
    with JackServer() as jack, UdpReceiver("127.0.0.1", 6454) as node:
        jack.proc.send_signal(signal.SIGSTOP)
        try:
            c = started(jack)
        except BaseException:
            jack.proc.send_signal(signal.SIGCONT)
            raise
        with c:
            try:
                check(NO_ANSWER in log_lines(c), "the open that got no answer is told", c.log()[-400:])
                check("no MIDI system" not in log_lines(c), "not as no MIDI system: a server is there")
                time.sleep(5)
                check(BACK not in log_lines(c), "no MIDI while the server is frozen")
            finally:
                jack.proc.send_signal(signal.SIGCONT)
            check(bool(wait_until(lambda: BACK in log_lines(c), 20)), "MIDI opens once the server answers",
                  c.log()[-400:])
            with MidiPeer(jack) as peer:
                check(peer.connect(), "a controller joins the console's ports")
                fader_answers(node, peer.send, lambda m: peer.wait_for(lambda r: r == m, timeout=10) is not None,
                              "after the thaw")
            check(c.log().count(BACK) == 1, "told once")
            check(c.stop() == 0, "SIGTERM ends the console in order")


class Patchbay:
    """jack_patchbay.py on the server: joins the console's ports to source and sink the moment
    they show."""

    def __init__(self, jack, source, sink):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jack_patchbay.py")
        self.proc = subprocess.Popen([sys.executable, script, "Ombrelux", source, sink], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, env={**os.environ, **jack.env()})
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.strip())

    def said(self, word):
        return [line for line in self.lines if line.split()[:1] == [word]]

    def close(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def test_a_patchbay_joins_the_ports_as_they_appear():
    with JackServer() as jack, UdpReceiver("127.0.0.1", 6454) as node, MidiPeer(jack, name="desk") as desk:
        check(desk.open_virtual("knob", "ear"), "a controller's ports knob and ear")
        ports = wait_until(lambda: [p for p in desk.links() if p.endswith(":knob") or p.endswith(":ear")], 10)
        knob = next(p for p in ports if p.endswith(":knob"))
        ear = next(p for p in ports if p.endswith(":ear"))
        with closing(Patchbay(jack, knob, ear)) as bay:
            check(bool(wait_until(lambda: "ready" in bay.lines, 15)), "the patchbay listens")
            c = started(jack)
            with c:
                check(bool(wait_until(lambda: len(bay.said("joined")) + len(bay.said("refused")) >= 2, 15)),
                      "the patchbay met both ports", repr(bay.lines))
                check(bay.said("refused") == [], "no connection is refused", repr(bay.lines))
                links = desk.links()
                console_in = [p for p in links if p.startswith("Ombrelux") and p.endswith(":in")]
                console_out = [p for p in links if p.startswith("Ombrelux") and p.endswith(":out")]
                check(bool(console_in and knob in links[console_in[0]]), "the knob feeds the console",
                      repr(links))
                check(bool(console_out and ear in links[console_out[0]]), "the console feeds the ear",
                      repr(links))
                fader_answers(node, desk.send,
                              lambda m: desk.wait_for(lambda r: r == m, timeout=10) is not None,
                              "joined by the patchbay")
                check(c.stop() == 0, "SIGTERM ends the console in order")


if __name__ == "__main__":
    main(test_a_server_frozen_at_start_is_waited_for, test_a_patchbay_joins_the_ports_as_they_appear)

"""The JACK server killed under a console sending MIDI feedback (eight faders in saw cycles, each
sent on a control change): Art-Net keeps its rate, the loss is told once in log_file.txt, MIDI
opens again by itself when the server is back and the feedback reaches a controller there, and
SIGTERM then ends the console in order with the show saved. A server frozen (SIGSTOP) under the
same feedback holds neither the light nor the quit.

Runs in a private network namespace when it can (as root): the Art-Net port is fixed."""
import os
import signal
import struct
import time

from harness import (ARTDMX, Console, JackServer, MidiPeer, UdpReceiver, check, main,
                     own_network_namespace, wait_until, write_show_file)

own_network_namespace()

CONTROLS = 3072
CTRL_CHANGE = 4
FADERS = 8
LOST, BACK = "MIDI server lost", "MIDI server back: MIDI open again"
FROZEN = "MIDI server does not answer: MIDI closed without it"


def saw_show(folder):
    for f in range(FADERS):
        write_show_file(folder, "fader_state.omx", f, bytes([40]))
        write_show_file(folder, "fader_dock_select.omx", f * 6, bytes([1, 0, 0, 0, 0, 0]))
        write_show_file(folder, "fader_dock_type.omx", f * 6, bytes([0]))  # a channels dock
        write_show_file(folder, "fader_dock_channels.omx", f * 6 * 514 + f + 1, bytes([255]))
        write_show_file(folder, "dock_times.omx", f * 6 * 16, struct.pack("<4f", 0.0, 1.0, 0.0, 1.0))
        write_show_file(folder, "dock_loop.omx", f * 6, bytes([1]))
        write_show_file(folder, "lfo_speed.omx", 4 * f, struct.pack("<i", 64))
        write_show_file(folder, "lfo_mode.omx", 4 * f, struct.pack("<i", 1))  # rising
        write_show_file(folder, "lfo_cycle.omx", f, bytes([1]))              # in a saw
        for row, value in enumerate((CTRL_CHANGE, 0, 20 + f)):             # fader f on controller 20 + f
            write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + f), struct.pack("<i", value))
        write_show_file(folder, "midi_send_out.omx", f, bytes([1]))


def artdmx_times(node, since):
    return [t for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX]


def feedback(peer, since):
    return [m for t, m in peer.received() if t >= since and len(m) == 3 and m[0] == 0xB0 and 20 <= m[1] < 20 + FADERS]


def started_with_feedback(jack, node):
    c = Console(prepare=saw_show, env=jack.env())
    c.start()
    c.wait_window(timeout=30)
    check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 60)), "start-up finished")
    with MidiPeer(jack) as peer:
        check(peer.connect(), "a controller joined the console's ports")
        t = time.monotonic()
        time.sleep(2)
        sent = len(feedback(peer, t)) / 2
        check(sent > 100, "the saws send their feedback", f"{sent:.0f} a second")
    t = time.monotonic()
    time.sleep(2)
    rate = len(artdmx_times(node, t)) / 2
    check(rate > 20, "Art-Net runs", f"{rate:.1f} frames a second")
    return c, rate


def keeps_rate(node, rate, label):
    windows = []
    for _ in range(6):  # long enough for any ring of the library to fill many times over
        t = time.monotonic()
        time.sleep(2)
        windows.append(len(artdmx_times(node, t)) / 2)
    check(min(windows) >= 0.9 * rate, label, " ".join(f"{w:.1f}" for w in windows))


def quits_in_order(c, since):
    t = time.monotonic()
    status = c.stop(timeout=15)
    took = time.monotonic() - t
    check(status == 0, "SIGTERM ends the console in order", str(status))
    check(took < 6, "within a few seconds", f"{took:.1f} s")
    saved = os.path.getmtime(os.path.join(c.folder, "saves", "last_save", "fader_state.omx"))
    check(saved > time.time() - (time.monotonic() - since), "the show is saved at the quit")


def test_a_lost_server_never_stops_the_light():
    with JackServer() as jack, UdpReceiver("127.0.0.1", 6454) as node:
        c, rate = started_with_feedback(jack, node)
        with c:
            jack.kill()
            killed = time.monotonic()
            keeps_rate(node, rate, "Art-Net keeps its rate with the server gone")
            check(c.log().count(LOST) == 1, "the loss is told once in the log", c.log()[-300:])
            check(jack.start_again(), "the server is back")
            check(bool(wait_until(lambda: BACK in c.log(), 15)), "MIDI opens again by itself", c.log()[-300:])
            with MidiPeer(jack) as peer:
                check(peer.connect(), "a controller joins the console's ports again")
                t = time.monotonic()
                check(bool(wait_until(lambda: len(feedback(peer, t)) > 50, 10)), "the feedback reaches it again")
            quits_in_order(c, since=killed)


def test_a_frozen_server_holds_neither_the_light_nor_the_quit():
    with JackServer() as jack, UdpReceiver("127.0.0.1", 6454) as node:
        c, rate = started_with_feedback(jack, node)
        with c:
            jack.proc.send_signal(signal.SIGSTOP)
            try:
                frozen = time.monotonic()
                keeps_rate(node, rate, "Art-Net keeps its rate with the server frozen")
                quits_in_order(c, since=frozen)
                check(FROZEN in c.log(), "the close that got no answer is logged", c.log()[-300:])
            finally:
                jack.proc.send_signal(signal.SIGCONT)


if __name__ == "__main__":
    main(test_a_lost_server_never_stops_the_light, test_a_frozen_server_holds_neither_the_light_nor_the_quit)

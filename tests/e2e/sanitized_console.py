"""The whole console built with a sanitizer (ThreadSanitizer, or AddressSanitizer with
UndefinedBehaviorSanitizer), run from its start to its quit on a rich show: the full-load show
(every engine at its maximum), moving, with a MIDI controller on a private JACK server sending
and taking feedback, an Art-Net node feeding the input and watching the output, the main windows
open and one dragged, a quick save; then each way of quitting: SIGTERM, the quit window, and
SIGTERM with the display stopped. Every run must end with the show saved and the sanitizer
reporting nothing.

    sanitized_console.py tsan|asan

OMBRELUX_RUN_DIR: the sanitized tree's run folder; OMBRELUX_FULL_LOAD_SHOW: the program that
writes the full-load show into a run folder (olux_full_load_show of the same tree)."""
import glob
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import wave

from harness import (ArtDmxWatch, Console, JackServer, MidiPeer, UdpReceiver, allow_artnet_input, artdmx, check,
                     main, open_windows, own_network_namespace, set_artnet_input_address, wait_until,
                     write_artnet_settings)

own_network_namespace()

SANITIZER = sys.argv[1] if len(sys.argv) > 1 else "tsan"
NODE = "127.0.0.2"               # the output's destination, watched here
INPUT_FROM = "127.0.0.3"         # a node feeding the console's input
MIDI_CONTROLS, FADERS = 3072, 48
MIDI_CONTROL_CHANGE = 4          # the assignment's type for a control change
# the windows a show of every engine is played from; the configuration window in front
WINDOWS = [920, 906, 909, 910, 924, 919, 923, 926, 901, 913, 917, 912, 922, 915]
CONFIG_MOVE = (160, 220)         # the configuration window's move circle, at its origin 100, 200
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "tsan.supp")


def sanitizer_env(reports):
    if SANITIZER == "tsan":
        return {"TSAN_OPTIONS": f"halt_on_error=0 second_deadlock_stack=1 log_path={reports}/report "
                                f"suppressions={os.path.abspath(SUPPRESSIONS)}"}
    return {"ASAN_OPTIONS": f"detect_leaks=0 strict_string_checks=1 log_path={reports}/report",
            "UBSAN_OPTIONS": f"print_stacktrace=1 halt_on_error=1 log_path={reports}/report"}


def reports_in(folder):
    out = []
    for path in sorted(glob.glob(os.path.join(folder, "report*"))):
        with open(path, errors="replace") as f:
            text = f.read()
        if "WARNING:" in text or "ERROR:" in text or "runtime error" in text:
            out.append(text)
    return out


def write_loop_wav(path, seconds=1.0, rate=44100):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(int(seconds * rate)):
            v = int(8000 * math.sin(2 * math.pi * 440 * i / rate))
            frames += struct.pack("<hh", v, v)
        w.writeframes(bytes(frames))


def prepare(folder):
    tool = os.environ["OMBRELUX_FULL_LOAD_SHOW"]
    subprocess.run([tool, folder], check=True, stdout=subprocess.DEVNULL, env=sanitizer_free_env())
    write_loop_wav(os.path.join(folder, "audio", "demo", "loop.wav"))
    write_artnet_settings(folder, NODE)
    set_artnet_input_address(folder, "127.0.0.1")  # the input on a chosen address
    allow_artnet_input(folder)
    show = os.path.join(folder, "saves", "last_save")
    # the faders alone on the controller (control change f of channel 1 moves fader f): the
    # full-load show assigns every control, and a control change would run two dozen at once,
    # among them windows that take the keyboard
    table = [999] * (3 * MIDI_CONTROLS)
    for f in range(FADERS):
        table[f], table[MIDI_CONTROLS + f], table[2 * MIDI_CONTROLS + f] = MIDI_CONTROL_CHANGE, 0, f
    with open(os.path.join(show, "midi_affectation.omx"), "wb") as f:
        f.write(struct.pack(f"<{len(table)}i", *table))
    open_windows(folder, *WINDOWS)


def sanitizer_free_env():
    """The show writer is built with the same sanitizer: its own reports are not the console's."""
    env = dict(os.environ)
    env["TSAN_OPTIONS"] = "report_bugs=0"
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    return env


class InputNode:
    """Feeds the console's Art-Net input with a moving universe until stopped."""

    def __init__(self, sock):
        self.sock = sock
        self.stop = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        n = 0
        while not self.stop:
            packet = artdmx(0, bytes([(n + c) % 256 for c in range(512)]))
            try:
                self.sock.send(packet, 6454, "127.0.0.1")
            except OSError:
                pass
            n += 1
            time.sleep(0.02)

    def close(self):
        self.stop = True
        self.thread.join(2)


def play_the_show(c, jack, peer):
    """Everything moving at once for a while: MIDI in both ways, Art-Net in and out, a window
    dragged, a quick save."""
    check(peer.connect(), "the controller joined the console's MIDI ports")
    watch = ArtDmxWatch(c.node)
    feeder = InputNode(c.feeder)
    try:
        for i in range(200):  # the faders moved from the controller
            peer.send(0xB0, i % FADERS, (i * 7) % 128)
            time.sleep(0.01)
        check(bool(peer.wait_for(lambda m: len(m) == 3, 30)), "feedback reaches the controller")
        check(bool(wait_until(lambda: len(watch.frames()) > 10, 30)), "the output sends frames")
        c.drag(*CONFIG_MOVE, CONFIG_MOVE[0] + 100, CONFIG_MOVE[1] + 100, steps=20)
        c.focus()
        saved = os.path.join(c.folder, "saves", "last_save", "memories.omx")
        before = os.path.getmtime(saved)
        c.key("ctrl+s")  # the quick save
        check(bool(wait_until(lambda: os.path.getmtime(saved) > before, 60)), "the quick save writes the show")
        time.sleep(2)
    finally:
        feeder.close()


def run_and_quit(how):
    reports = tempfile.mkdtemp(prefix=f"olux-{SANITIZER}-")
    with JackServer() as jack, UdpReceiver(NODE, 6454) as node, UdpReceiver(INPUT_FROM, 0) as feeder:
        env = dict(jack.env())
        env.update(sanitizer_env(reports))
        with Console(prepare=prepare, env=env) as c, MidiPeer(jack) as peer:
            c.node, c.feeder = node, feeder
            c.start()
            c.wait_window(timeout=120)
            check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 120)), f"{how}: the console is up")
            time.sleep(2)
            c.focus()
            play_the_show(c, jack, peer)
            saves = os.path.join(c.folder, "saves", "last_save", "memories.omx")
            before = os.path.getmtime(saves)
            time.sleep(0.05)  # a save at the quit is seen by its time
            if how == "SIGTERM":
                status = c.stop(timeout=120)
            elif how == "the quit window":
                c.key("ctrl+F12")
                time.sleep(1.0)
                c.key("Return")
                status = c.wait_exit(120)
            else:  # the display stopped, then SIGTERM
                c.xvfb.send_signal(signal.SIGSTOP)
                try:
                    status = c.stop(timeout=120)
                finally:
                    c.xvfb.send_signal(signal.SIGCONT)
            check(status == 0, f"{how}: the console quits in order", f"exit status {status}")
            check(os.path.getmtime(saves) > before and "Saving Show" in c.log(), f"{how}: the show is saved")
    found = reports_in(reports)
    if not found:
        shutil.rmtree(reports, ignore_errors=True)
    check(not found, f"{how}: {SANITIZER} reports nothing", "\n\n".join(r[:6000] for r in found[:3]))


def test_sigterm():
    run_and_quit("SIGTERM")


def test_quit_window():
    run_and_quit("the quit window")


def test_display_stopped():
    run_and_quit("the display stopped")


if __name__ == "__main__":
    main(test_sigterm, test_quit_window, test_display_stopped)

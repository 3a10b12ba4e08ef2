"""End-to-end harness: the real console on a virtual screen, driven like an operator.

    from harness import Console, check, main

    def test_something():
        with Console() as c:              # fresh copy of $OMBRELUX_RUN_DIR, own Xvfb
            c.start()                     # starts ./ombrelux there
            c.wait_window()               # finds and focuses the main window
            c.key("F1"); c.type("12")     # xdotool keys, text
            c.hold("space", 0.1)          # keydown / sleep / keyup
            c.click(700, 300)
            shot = c.screenshot()         # Shot: pixel(x, y), region checks
            check(shot.pixel(5, 5) == (0, 0, 0), "background is black")
            status = c.stop()             # SIGTERM, wait, exit status
        # Xvfb and the program are always killed on leaving the block.

    if __name__ == "__main__":
        main(test_something)

Network peers use loopback only (UdpReceiver refuses any address outside 127.0.0.0/8).
MIDI: `with JackServer() as jack, Console(env=jack.env()) as c, MidiPeer(jack) as peer:` gives
the console a private JACK server and a controller (peer.connect(), peer.send(0xB0, 7, 100),
peer.wait_for(predicate)).
Set OMBRELUX_KEEP=1 to keep the temporary run folder (its path is printed).
"""

import ctypes
import ctypes.util
import hashlib
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import tty

SCREEN_W, SCREEN_H = 1280, 1024
TITLE = "Ombrelux"


# --- show files -------------------------------------------------------------------------

def write_show_file(folder, name, offset, data):
    """Bytes written in place into a table file of the working show (saves/last_save)."""
    with open(os.path.join(folder, "saves", "last_save", name), "r+b") as f:
        f.seek(offset)
        f.write(data)


def read_show_file(folder, name, offset, size):
    with open(os.path.join(folder, "saves", "last_save", name), "rb") as f:
        f.seek(offset)
        return f.read(size)


def replace_line(path, index, text):
    """Replaces the index-th line (from 0) of a text file; the other lines are kept as they are."""
    with open(path) as f:
        lines = f.read().split("\n")
    lines[index] = text
    with open(path, "w") as f:
        f.write("\n".join(lines))


def open_windows(folder, *window_ids):
    """The working show's window list (windows.omx): these windows, and no other, open at the next start."""
    with open(os.path.join(folder, "saves", "last_save", "windows.omx"), "wb") as f:
        f.write(struct.pack("<72i", *window_ids, *([0] * (72 - len(window_ids)))))


def set_faders_window_top(folder, y):
    """The faders window's top in the working show: the line after "FadersSpace" in config_windows.txt."""
    path = os.path.join(folder, "saves", "last_save", "config_windows.txt")
    with open(path) as f:
        lines = f.read().splitlines()
    i = next(n for n, line in enumerate(lines) if "FadersSpace" in line) + 1
    lines[i] = f"{y} /" + lines[i].split("/", 1)[1]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


DOCKS, CHANNEL_ROWS = 6, 514                                 # docks a fader, channel rows a dock
DOCK_CHANNELS, DOCK_ARTNET_INPUT, DOCK_DMX_INPUT = 0, 2, 3   # kinds of dock (fader_dock_type.omx)


def fader_dock(folder, fader, kind, level=0):
    """Fader 1..48 of the working show on its first dock, of that kind (DOCK_*), at level 0..255."""
    f = fader - 1
    write_show_file(folder, "fader_dock_type.omx", f * DOCKS, bytes([kind]))
    write_show_file(folder, "fader_dock_select.omx", f * DOCKS, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_state.omx", f, bytes([level]))


def fader_plays(folder, fader, levels, level=0):
    """Fader 1..48 on a channels dock holding levels ({channel 1..512: 0..255}), at level 0..255."""
    fader_dock(folder, fader, DOCK_CHANNELS, level)
    with open(os.path.join(folder, "saves", "last_save", "fader_dock_channels.omx"), "r+b") as f:
        for channel, value in levels.items():
            f.seek((fader - 1) * DOCKS * CHANNEL_ROWS + channel)
            f.write(bytes([value]))


def fader_plays_artnet(folder, fader, universe, level=0):
    """Fader 1..48 on a dock of the Art-Net input's universe 0..15, at level 0..255."""
    fader_dock(folder, fader, DOCK_ARTNET_INPUT, level)
    write_show_file(folder, "fader_dock_net.omx", (fader - 1) * DOCKS, bytes([universe]))


def digest(folder, subfolders=("saves", "user")):
    """The SHA-256 of every file below the given sub-folders of folder, by relative path: what a
    test compares to say that no show or settings file changed. What is not a regular file (a
    pipe) is left out: reading it would wait for its writer."""
    out = {}
    for sub in subfolders:
        for root, _, files in os.walk(os.path.join(folder, sub)):
            for name in files:
                p = os.path.join(root, name)
                if not os.path.isfile(p):
                    continue
                with open(p, "rb") as f:
                    out[os.path.relpath(p, folder)] = hashlib.sha256(f.read()).hexdigest()
    return out


def saved_window_origin(folder, line, pair):
    """A window's origin as config_windows.txt of the working show holds it: the pair-th X Y pair
    of its line-th value line (comments skipped)."""
    with open(os.path.join(folder, "saves", "last_save", "config_windows.txt")) as f:
        values = [v for v in f.read().splitlines() if not v.startswith("#")]
    numbers = [int(v) for v in values[line].replace("/", " ").split()]
    return numbers[2 * pair], numbers[2 * pair + 1]


def run_once(c):
    """One whole run: the start, the end of start-up (a quit asked before the show is loaded would
    stop it there, unsaved), the orderly stop that saves the show. Returns the exit status."""
    runs = c.log().count("Init Backamnesia")
    c.start()
    c.wait_window()
    check(bool(wait_until(lambda: c.log().count("Init Backamnesia") > runs, 30)), "start-up finished")
    return c.stop()


def timed_quit(c, sig, limit):
    """Sends sig; the exit status, the seconds to the exit, and the seconds the show's own save
    took (from "Saving Show" to the next line in the log, read every 5 ms; 0 when none)."""
    asked = time.monotonic()
    c.proc.send_signal(sig)
    seen = {}
    while c.proc.poll() is None and time.monotonic() - asked < limit:
        log = c.log()
        for line in ("\nSaving Show\n", "\nSaving Video Conf\n"):
            if line not in seen and line in log:
                seen[line] = time.monotonic()
        time.sleep(0.005)
    status = c.wait_exit(0.1)
    took = time.monotonic() - asked
    saving = seen.get("\nSaving Video Conf\n", 0) - seen.get("\nSaving Show\n", 0) if len(seen) == 2 else 0
    return status, took, max(saving, 0)


def start_with_window(c, *window_ids, prepare=None):
    """Starts the console twice: once to write the working show, then, once prepare(folder) has
    edited it, with that show's window list holding only window_ids, so that the first opens with
    the focus; waits until it is up and focused."""
    check(run_once(c) == 0, "first run starts and stops")
    if prepare:
        prepare(c.folder)
    open_windows(c.folder, *window_ids)
    c.start()
    console_up(c, runs=2)

# --- checks -------------------------------------------------------------------------------

def check(condition, label, detail=""):
    """One line per check; a failed check raises AssertionError."""
    if condition:
        print(f"ok   {label}", flush=True)
    else:
        print(f"FAIL {label}" + (f": {detail}" if detail else ""), flush=True)
        raise AssertionError(label)


def main(*tests):
    """Runs each test function; exit status 1 when any fails."""
    failed = 0
    for t in tests:
        print(f"== {t.__name__}", flush=True)
        try:
            t()
        except Exception:  # noqa: BLE001 - report every failure, then go on
            failed += 1
            traceback.print_exc()
    sys.exit(1 if failed else 0)


def wait_until(predicate, timeout, interval=0.05):
    """Polls predicate until it is true or timeout seconds pass; returns its last value."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= end:
            return value
        time.sleep(interval)


def poke(path, offset, data):
    """Overwrites bytes of a file in place (a show file's table entry, before the start)."""
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(data)


def poke_ints(path, index, *values):
    """Overwrites int32 values in place from the index-th int of a file (little-endian)."""
    poke(path, 4 * index, struct.pack(f"<{len(values)}i", *values))


def write_start_options(folder, camera=0, arduino=0, remote=0, expert_mode=0):
    """What the console opens at start-up: user/config_onstart.txt of a run folder."""
    with open(os.path.join(folder, "user", "config_onstart.txt"), "w") as f:
        f.write("#arguments:values 0-1: open camera / open arduino / open Remoxa server / expert_mode /\n"
                f"{camera} / {arduino} / {remote} / {expert_mode} /\n")


ARTNET_INPUT_SLOT = 34  # "Art-Net input on" in indexs.omx


def allow_artnet_input(folder):
    """Switches the Art-Net input on in the working show (its slot in indexs.omx)."""
    poke_ints(os.path.join(folder, "saves", "last_save", "indexs.omx"), ARTNET_INPUT_SLOT, 1)


def write_artnet_settings(folder, address, universe=0):
    """user/config_artnet.txt of a run folder: the output sent unicast to address, universe 0..15."""
    with open(os.path.join(folder, "user", "config_artnet.txt"), "w") as f:
        f.write("#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \u00e0 15)"
                f"\n0 {universe}\n#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast "
                f"X.X.X.X\n{address}")


def set_artnet_input_address(folder, address):
    """The address the Art-Net input binds, "" for every address (user/config_network.txt)."""
    path = os.path.join(folder, "user", "config_network.txt")
    with open(path) as f:
        first = f.readline()
    check(first.startswith("#arguments: Receive art-net Socket"), "the shipped network settings' first line")
    replace_line(path, 1, address)


def write_arduino_settings(folder, port, request_rate=20):
    """arduino.txt of the working show: COM port, 14400 baud, request_rate a second, last pin 13, last input 5."""
    with open(os.path.join(folder, "saves", "last_save", "arduino.txt"), "w") as f:
        f.write("#arguments:COM PORT / BAUDRATE / REQUEST RATE / MAX IO / MAX ANALOG /\n"
                f"{port} / 14400 / {request_rate} / 13 / 5 /\n")


def record_audio(c):
    """Makes OpenAL's wave writer record c's sound, device open to shut-down, in c.tmp; returns the file."""
    recording, conf = os.path.join(c.tmp, "out.wav"), os.path.join(c.tmp, "alsoft.conf")
    with open(conf, "w") as f:
        f.write(f"[general]\ndrivers = wave\n[wave]\nfile = {recording}\n")
    c.extra_env.update({"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": conf})
    return recording


def wave_format(d):
    """(format tag, channels, rate, bits, samples' offset, size) from a WAV file's first bytes; None if short."""
    pos, fmt = 12, None
    while pos + 8 <= len(d):
        cid, size = d[pos:pos + 4], struct.unpack("<I", d[pos + 4:pos + 8])[0]
        body = pos + 8
        if cid == b"fmt ":
            if len(d) < body + 16:
                return None
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", d[body:body + 16])
            if tag == 0xFFFE:  # extensible: its sub-format's tag, 1 integer or 3 float
                tag = struct.unpack("<H", d[body + 24:body + 26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            return fmt + (body, size) if fmt else None
        pos = body + size + (size & 1)
    return None


class HeldStep:
    """Start-up held before one of its steps, as a read on a stale mount would hold it: the
    console's test hook (OMBRELUX_HOLD_STEP, OMBRELUX_HOLD_FILE) waits there while the hold file
    exists. Give env() to the Console (or to its extra_env before a later start)."""

    def __init__(self, step):
        self.step = step
        fd, self.file = tempfile.mkstemp(prefix="olux-hold-")
        os.close(fd)

    def env(self):
        return {"OMBRELUX_HOLD_STEP": self.step, "OMBRELUX_HOLD_FILE": self.file}

    def hold(self):
        """Holds again, for the next start."""
        open(self.file, "w").close()

    def held(self, c, before=0, timeout=30):
        """True once start-up of c waits at the step (the log's count of it goes past before)."""
        line = "Start-up held before: " + self.step
        return bool(wait_until(lambda: c.log().count(line) > before, timeout))

    def release(self):
        if os.path.exists(self.file):
            os.remove(self.file)


def own_network_namespace():
    """Runs this script again in a private network namespace with its own loopback, when it can
    (as root): a test on a fixed port (Art-Net 6454) then shares it with no other test run.
    Call it first thing, before any socket or program is started."""
    if os.environ.get("OLUX_ARTNET_NETNS") is None and os.geteuid() == 0 and shutil.which("unshare"):
        os.environ["OLUX_ARTNET_NETNS"] = "1"
        script = "ip link set lo up && exec \"$0\" \"$@\""
        os.execvp("unshare", ["unshare", "-n", "sh", "-c", script, sys.executable] + sys.argv)


# --- the console's output ---------------------------------------------------------------

ARTDMX = b"Art-Net\x00\x00\x50"


def artdmx(universe, slots, sequence=0, header=ARTDMX):
    """An ArtDmx datagram: header (ID and opcode), protocol 14, universe as a port-address, slots."""
    return (header + bytes([0, 14, sequence, 0, universe & 255, universe >> 8]) + struct.pack(">H", len(slots))
            + bytes(slots))


def artpoll_reply(address):
    """An ArtPollReply of 240 bytes from address, port 6454, its other fields 0 for the caller to fill."""
    d = bytearray(240)
    d[0:8] = b"Art-Net\x00"
    d[8:10] = b"\x00\x21"
    d[10:14] = bytes(int(p) for p in address.split("."))
    d[14:16] = b"\x36\x19"
    return d


def console_up(c, runs=1):
    """Waits for the main window and the end of start-up (runs-th start in this folder), then focuses it."""
    c.wait_window()
    check(bool(wait_until(lambda: c.log().count("Init Backamnesia") >= runs, 30)), "the console is up")
    time.sleep(0.5)
    c.focus()


class ArtDmxWatch:
    """The ArtDmx frames a UdpReceiver got since a mark: slot 1 alone, or all 512 slots."""

    def __init__(self, node):
        self.node = node
        self.since = time.monotonic()

    def mark(self):
        self.since = time.monotonic()

    def _datagrams(self):
        return [(t, d) for t, d, _ in self.node.received()
                if t >= self.since and d[:10] == ARTDMX and len(d) == 530]

    def frames(self):
        return [(t, d[18]) for t, d in self._datagrams()]

    def first_at(self, level, timeout=3.0):
        def find():
            return next((t for t, v in self.frames() if v == level), None)
        return wait_until(find, timeout)

    def holds(self, level, after, seconds=0.6):
        """Every frame from the first at level on, for a while, carries it."""
        time.sleep(seconds)
        later = [v for t, v in self.frames() if t >= after]
        return bool(later) and all(v == level for v in later), later[:8]

    def last_slots(self):
        frames = self._datagrams()
        return frames[-1][1][18:] if frames else None

    def wait_slots(self, predicate, timeout=3.0):
        """The slots of the first frame seen that satisfies predicate, or None."""
        def find():
            slots = self.last_slots()
            return slots if slots is not None and predicate(slots) else None
        return wait_until(find, timeout)

    def slots_since(self, since):
        """The 512 slots of every frame received from since on, in order."""
        return [d[18:] for t, d, _ in self.node.received() if t >= since and d[:10] == ARTDMX and len(d) == 530]

    def resend_until_seen(self, send, slots, timeout=20):
        """Calls send() every half second until a frame carries exactly slots; True once one did."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            send()
            if self.wait_slots(lambda s: s == slots, 0.5) is not None:
                return True
        return False

    def check_each_ignored(self, cases, held, take, prefix="", noun="packet"):
        """Checks for each (what, send, settle, slots) that send() changes nothing and slots come next."""
        # send() what the input must ignore, settle seconds, then take(slots) until they come out;
        # no frame in between may differ from held (told by the first channel that does)
        for what, send, settle, slots in cases:
            sent = time.monotonic()
            send()
            time.sleep(settle)
            check(take(slots), f"{prefix}after {what} the next {noun} is taken")
            frames = self.slots_since(sent)
            before = frames[:frames.index(slots)] if slots in frames else frames
            changed = [next(i + 1 for i in range(512) if s[i] != held[i]) for s in before if s != held]
            check(not changed, f"{prefix}{what} changes nothing", repr(changed[:3]))
            held = slots
        return held


# --- screenshots --------------------------------------------------------------------------

class Shot:
    """A screenshot of the whole virtual screen, RGB."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        # P6 <w> <h> <maxval> <one whitespace> <bytes>
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit binary PPM")
        w, h = int(fields[1]), int(fields[2])
        return Shot(w, h, data[pos + 1:pos + 1 + 3 * w * h])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def region(self, x, y, w, h):
        """Every pixel of a rectangle, row by row."""
        return [self.pixel(i, j) for j in range(y, y + h) for i in range(x, x + w)]

    def count(self, colour, x=0, y=0, w=None, h=None, tolerance=0):
        w = self.width - x if w is None else w
        h = self.height - y if h is None else h
        return sum(1 for p in self.region(x, y, w, h) if close(p, colour, tolerance))

    def mean(self, x, y, w, h):
        """Average colour of a rectangle."""
        px = self.region(x, y, w, h)
        return tuple(sum(p[i] for p in px) / len(px) for i in range(3))

    def all_black(self):
        return not any(self.rgb)

    def save_png(self, path):
        header = f"P6 {self.width} {self.height} 255\n".encode()
        subprocess.run(["convert", "ppm:-", path], input=header + self.rgb, check=True)


def close(a, b, tolerance=0):
    return all(abs(int(p) - int(q)) <= tolerance for p, q in zip(a, b))


def settled_region(c, region, timeout=5):
    """A region (x, y, w, h) of c's screen once two screenshots agree (a hover drawn, a flash gone)."""
    last, end = None, time.monotonic() + timeout
    while True:
        now = c.screenshot().region(*region)
        if now == last or time.monotonic() > end:
            return now
        last = now
        time.sleep(0.1)


def region_changes(c, region, before, timeout=10):
    """Waits until the region settles on something else than before; True when it did."""
    end = time.monotonic() + timeout
    while True:
        now = c.screenshot().region(*region)
        if now != before and settled_region(c, region, 2) == now:
            return True
        if time.monotonic() > end:
            return False
        time.sleep(0.1)


CONFIRMATION = (300 + 113, 300 + 63, 64, 24)  # the confirmation window's ESC button: the window blinks
CONFIRMATION_OK = (300 + 275, 300 + 75)


def confirm(c, act):
    """act() asks for a confirmation: waits for it, answers OK, waits until it closes (and act is done)."""
    before = settled_region(c, CONFIRMATION)
    act()
    check(region_changes(c, CONFIRMATION, before), "the confirmation opens")
    c.move(*CONFIRMATION_OK)  # a hover drawn is no change
    shown = settled_region(c, CONFIRMATION)
    c.click(*CONFIRMATION_OK)
    check(region_changes(c, CONFIRMATION, shown, timeout=30), "OK closes the confirmation")


# --- an Arduino board on a pseudo-terminal --------------------------------------------------

class ArduinoBoard:
    """An Arduino board: the test's end of a raw pseudo-terminal, the console opening the other."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        os.set_blocking(self.master, False)
        self.name = os.ttyname(self.slave)
        self.data = b""  # everything the console wrote, as far as read() has drained it

    def link_as(self, folder, port):
        """Links the board as user/com/COM<port> of a run folder, where the console opens port."""
        os.makedirs(os.path.join(folder, "user", "com"), exist_ok=True)
        os.symlink(self.name, os.path.join(folder, "user", "com", f"COM{port}"))

    def read(self):
        """Drains what the console wrote, without waiting; returns all it wrote so far."""
        try:
            while True:
                chunk = os.read(self.master, 65536)
                if not chunk:
                    break
                self.data += chunk
        except (BlockingIOError, OSError):
            pass
        return self.data

    def send(self, data):
        """Bytes from the board to the console."""
        os.write(self.master, data)

    def close(self):
        os.close(self.master)
        os.close(self.slave)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- UDP peer on loopback ------------------------------------------------------------------

class UdpReceiver:
    """Binds a loopback address and drains it on a thread of its own (pages come as bursts)."""

    def __init__(self, address="127.0.0.1", port=0):
        if not address.startswith("127."):
            raise ValueError("tests listen on loopback only")
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4 << 20)
        self.sock.bind((address, port))
        self.address, self.port = self.sock.getsockname()
        self.datagrams = []  # (monotonic time, bytes, (host, port))
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while not self._stop:
            r, _, _ = select.select([self.sock], [], [], 0.05)
            if r:
                data, peer = self.sock.recvfrom(65536)
                with self._lock:
                    self.datagrams.append((time.monotonic(), data, peer))

    def received(self):
        with self._lock:
            return list(self.datagrams)

    def wait_for(self, predicate=lambda d: True, timeout=5.0):
        """The first datagram (bytes) for which predicate holds, or None after timeout."""
        def find():
            for _, data, _ in self.received():
                if predicate(data):
                    return data
            return None
        return wait_until(find, timeout)

    def send(self, data, port, address="127.0.0.1"):
        if not address.startswith("127."):
            raise ValueError("tests send to loopback only")
        self.sock.sendto(data, (address, port))

    def close(self):
        self._stop = True
        self._thread.join(1)
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Capture:
    """dumpcap on the loopback for one UDP port (Art-Net by default), when tshark is installed;
    rows() stops it and gives (opcode, protver, universe, length, malformed) per packet."""

    def __init__(self, port=6454):
        self.dir = tempfile.mkdtemp(prefix="olux-artnet-cap-")
        self.file = os.path.join(self.dir, "cap.pcapng")
        self.proc = None
        if not (shutil.which("dumpcap") and shutil.which("tshark")):
            print("skip tshark decoding: tshark is not installed", flush=True)
            return
        log = open(os.path.join(self.dir, "dumpcap.log"), "w")
        self.proc = subprocess.Popen(["dumpcap", "-q", "-i", "lo", "-f", f"udp port {port}", "-w", self.file],
                                     stdout=subprocess.DEVNULL, stderr=log)
        wait_until(lambda: "Capturing on" in open(os.path.join(self.dir, "dumpcap.log")).read(), 10)
        time.sleep(1.0)  # the filter is live a little after the message

    def rows(self):
        if self.proc is None:
            return None
        time.sleep(0.3)
        self.proc.send_signal(2)
        self.proc.wait(10)
        out = subprocess.run(["tshark", "-n", "-r", self.file, "-T", "fields", "-E", "separator=/t",
                              "-E", "occurrence=f", "-e", "artnet.header.opcode", "-e", "artnet.header.protver",
                              "-e", "artnet.output.universe", "-e", "artnet.output.length", "-e", "_ws.malformed"],
                             capture_output=True, text=True).stdout
        return [(line.split("\t") + [""] * 5)[:5] for line in out.splitlines()]

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


# --- MIDI: a private JACK server and a controller on it ----------------------------------

def _die_with_parent():
    """In a child before exec: it gets SIGTERM when the test ends, even when the test is killed."""
    libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


_OWN_SHM = None


def own_shm():
    """Gives this process, and every program it starts from now on, a /dev/shm of its own, when it
    can (as root): libjack names a client's notification socket after the client alone
    (/dev/shm/jack_<client>_<uid>_0), whatever its server, so that two tests opening "Ombrelux" on
    servers of their own at the same moment took each other's socket, and an open failed or hung.
    Once per process; the shared /dev/shm otherwise."""
    global _OWN_SHM
    if _OWN_SHM is None:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.unshare.argtypes = [ctypes.c_int]
        libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_void_p]
        CLONE_NEWNS, MS_REC, MS_PRIVATE = 0x20000, 0x4000, 0x40000
        _OWN_SHM = (os.geteuid() == 0 and libc.unshare(CLONE_NEWNS) == 0 and
                    libc.mount(None, b"/", None, MS_REC | MS_PRIVATE, None) == 0 and
                    libc.mount(b"olux-jack", b"/dev/shm", b"tmpfs", 0, b"mode=1777") == 0)
    return _OWN_SHM


class JackServer:
    """jackd with the dummy back end under one of a few names shared by every test run on this
    machine: a lock file per name keeps two runs apart, and reusing the names lets a server
    reclaim its name from a dead one (the machine's JACK registry holds only 8 servers).
    As root it has a /dev/shm of its own (own_shm). env() gives the variables that put a program
    on it."""

    NAMES = 8

    def __init__(self, timeout=120):
        own_shm()
        self.proc = None
        self.lock = None
        self.log = tempfile.TemporaryFile()
        end = time.monotonic() + timeout
        while not self._start_one():
            if time.monotonic() > end:
                self.log.close()
                raise RuntimeError("no JACK server could be started")
            time.sleep(0.5)

    def _start_one(self):
        import fcntl
        for i in range(self.NAMES):
            lock = open(os.path.join(tempfile.gettempdir(), f"olux-jack-{i}.lock"), "w")
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                lock.close()
                continue
            self.name = f"olux-test-{i}"
            if self._launch():
                self.lock = lock
                return True
            self._stop()
            lock.close()
        return False

    def _launch(self):
        self.proc = subprocess.Popen(["jackd", "-n", self.name, "-S", "--no-realtime", "-t", "5000", "-d", "dummy",
                                      "-r", "48000", "-p", "256"], stdout=self.log, stderr=self.log,
                                     preexec_fn=_die_with_parent)
        up = subprocess.run(["jack_wait", "-w", "-t", "10"], env={**os.environ, **self.env()},
                            capture_output=True).returncode == 0
        return up and self.proc.poll() is None

    def kill(self):
        """The server gone at once (SIGKILL), as a crash leaves it: its socket stays behind."""
        self.proc.kill()
        self.proc.wait()

    def start_again(self):
        """The same server name up again after kill(); True once it answers."""
        return self._launch()

    def env(self):
        return {"JACK_DEFAULT_SERVER": self.name}

    def _stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def close(self):
        self._stop()
        if self.lock:
            self.lock.close()
            self.lock = None
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class MidiPeer:
    """A MIDI controller (python3-rtmidi, system Python) joined to the console's ports, or ports it connects."""

    PYTHON = "/usr/bin/python3"

    def __init__(self, jack, name="peer"):
        self.jack = jack
        self.name = name
        env = dict(os.environ)
        env.update(jack.env())
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "midi_peer.py")
        self.proc = subprocess.Popen([self.PYTHON, script, name], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1, env=env)
        self.lines = []
        self.messages = []  # (seconds, bytes)
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        for line in self.proc.stdout:
            words = line.split()
            with self._lock:
                if words and words[0] == "rx":
                    self.messages.append((float(words[1]), bytes(int(w, 16) for w in words[2:])))
                else:
                    self.lines.append(line.strip())

    def _command(self, text):
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()

    def connect(self, client=TITLE, timeout=15):
        """Joins the console's in and out ports; True when both links hold on the server.
        python3-rtmidi says a port is open even when the server refused the link: the links are
        read on the server and made again until they hold."""
        self._command(f"connect {client}")
        answer = wait_until(lambda: [l for l in self.lines if l in ("connected", "no ports")], timeout)
        if not (answer and answer[0] == "connected"):
            return False
        return bool(wait_until(lambda: self._links_hold(client), timeout, 0.2))

    def open_virtual(self, out_port, in_port, timeout=30):
        """Opens a sending and a listening port of the peer's own, joined to nothing; True once open."""
        self._command(f"virtual {out_port} {in_port}")
        return bool(wait_until(lambda: "virtual" in self.lines, timeout))

    def links(self):
        """Every port of the server with the ports linked to it (jack_lsp -c)."""
        env = {**os.environ, **self.jack.env()}
        out = subprocess.run(["jack_lsp", "-c"], env=env, capture_output=True, text=True, timeout=20).stdout
        links, port = {}, None
        for line in out.splitlines():
            if line[:1].isspace():
                if port is not None:
                    links[port].add(line.strip())
            else:
                port = line.strip()
                links.setdefault(port, set())
        return links

    def _links_hold(self, client):
        links = self.links()

        def ports(prefix, suffix):
            return [p for p in links if p.startswith(prefix) and p.endswith(suffix)]
        console_out, console_in = ports(client, ":out"), ports(client, ":in")
        peer_in, peer_out = ports(self.name, ":in"), ports(self.name, ":out")
        if not (console_out and console_in and peer_in and peer_out):
            return False
        pairs = [(console_out[0], peer_in[0]), (peer_out[0], console_in[0])]
        held = [b in links[a] for a, b in pairs]
        env = {**os.environ, **self.jack.env()}
        for (a, b), ok in zip(pairs, held):
            if not ok:
                subprocess.run(["jack_connect", a, b], env=env, capture_output=True, timeout=20)
        return all(held)

    def send(self, *data):
        self._command("send " + " ".join(f"{b:02X}" for b in data))

    def received(self):
        with self._lock:
            return list(self.messages)

    def clear(self):
        with self._lock:
            self.messages.clear()

    def wait_for(self, predicate, timeout=5.0):
        """The first message (bytes) received for which predicate holds, or None."""
        def find():
            for _, m in self.received():
                if predicate(m):
                    return m
            return None
        return wait_until(find, timeout)

    def close(self):
        if self.proc.poll() is None:
            try:
                self._command("quit")
                self.proc.wait(5)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                self.proc.kill()
                self.proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- the close button without a window manager --------------------------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display, window):
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError(f"cannot open display {display}")
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        if not x.XSendEvent(d, window, 0, 0, ctypes.byref(ev)):
            raise RuntimeError("XSendEvent refused")
        x.XFlush(d)
    finally:
        x.XCloseDisplay(d)


# --- the console on its own virtual screen -------------------------------------------------

class Console:
    def __init__(self, run_dir=None, prepare=None, env=None, args=()):
        """run_dir: the assembled run folder (default $OMBRELUX_RUN_DIR).
        prepare(folder): called on the fresh copy before the start (edit settings, remove files).
        """
        src = run_dir or os.environ.get("OMBRELUX_RUN_DIR")
        if not src or not os.path.isfile(os.path.join(src, "ombrelux")):
            raise RuntimeError("OMBRELUX_RUN_DIR must name a built run folder")
        self.tmp = tempfile.mkdtemp(prefix="olux-e2e-")
        self.folder = os.path.join(self.tmp, "run")
        shutil.copytree(src, self.folder, symlinks=True)
        if prepare:
            prepare(self.folder)
        self.extra_env = dict(env or {})
        self.args = list(args)
        self.xvfb = None
        self.proc = None
        self.display = None
        self.window = None
        self.exit_status = None

    # files of the run folder
    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def read(self, *parts, mode="r"):
        with open(self.path(*parts), mode) as f:
            return f.read()

    def write(self, relative, content, mode="w"):
        """Writes a file of the run folder (settings before start, for instance)."""
        p = self.path(*relative.split("/"))
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, mode) as f:
            f.write(content)

    def log(self):
        p = self.path("log_file.txt")
        return self.read("log_file.txt") if os.path.exists(p) else ""

    def output(self):
        """What the program wrote on stdout and stderr."""
        out = []
        for name in ("stdout.txt", "stderr.txt"):
            p = os.path.join(self.tmp, name)
            if os.path.exists(p):
                with open(p, errors="replace") as f:
                    out.append(f.read())
        return "".join(out)

    # virtual screen
    def start_xvfb(self, tries=5):
        """Xvfb on a free display it picks itself. Servers starting side by side can meet on one
        number, and the loser exits at once: it is started again."""
        said = []
        for _ in range(tries):
            r, w = os.pipe()
            log = tempfile.TemporaryFile()
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=log)
            os.close(w)
            number = b""
            ready, _, _ = select.select([r], [], [], 15)
            while ready:
                chunk = os.read(r, 16)
                if not chunk:
                    break
                number += chunk
                if number.endswith(b"\n"):
                    break
                ready, _, _ = select.select([r], [], [], 5)
            os.close(r)
            if number.strip():
                log.close()
                self.display = ":" + number.decode().strip()
                return
            if self.xvfb.poll() is None:
                self.xvfb.kill()
            self.xvfb.wait()
            log.seek(0)
            said = log.read().decode(errors="replace").strip().splitlines()[-3:]
            log.close()
        raise RuntimeError("Xvfb did not start: " + " / ".join(said))

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        e.setdefault("ALSOFT_DRIVERS", "null")  # no sound card: a silent audio device
        e.update(self.extra_env)
        return e

    def start(self):
        if self.display is None:
            self.start_xvfb()
        self.stdout = open(os.path.join(self.tmp, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(self.tmp, "stderr.txt"), "wb")
        self.proc = subprocess.Popen([self.path("ombrelux")] + self.args, cwd=self.folder,
                                     env=self.env(), stdout=self.stdout, stderr=self.stderr)
        return self

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def xdotool(self, *args, check_status=True, timeout=20):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True,
                           text=True, timeout=timeout)
        if check_status and r.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout

    def find_windows(self, name, visible=True):
        args = ["search"] + (["--onlyvisible"] if visible else []) + ["--name", name]
        out = self.xdotool(*args, check_status=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name=TITLE, timeout=20):
        """Waits for the program's visible window and gives it the keyboard focus."""
        def found():
            if not self.running():
                raise RuntimeError("the program ended before its window opened:\n" + self.output())
            ws = self.find_windows(f"^{name}$")
            return ws[0] if ws else None
        w = wait_until(found, timeout, 0.1)
        if not w:
            raise RuntimeError(f"no window named {name!r} after {timeout} s")
        self.window = w
        self.focus()
        return w

    def focus(self):
        # No window manager: focus follows the pointer, so the pointer goes inside too.
        self.xdotool("mousemove", "--window", self.window, 10, 10)
        self.xdotool("windowfocus", "--sync", self.window)

    def geometry(self, window=None):
        out = self.xdotool("getwindowgeometry", "--shell", window or self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return {k: int(v) for k, v in values.items() if v.lstrip("-").isdigit()}

    def request_close(self, window=None):
        """What a window manager sends for the close button: WM_DELETE_WINDOW."""
        send_delete_window(self.display, window or self.window)

    # operator input
    def key(self, *keys, delay_ms=30):
        self.xdotool("key", "--delay", delay_ms, *keys)

    def type(self, text, delay_ms=40):
        self.xdotool("type", "--delay", delay_ms, text)

    def hold(self, key, seconds=0.1):
        """A held key, long enough to be seen between two polls of the key state."""
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1, hold=0.1):
        """Press and release at a screen position, held long enough for the fast tick."""
        self.xdotool("mousemove", x, y)
        self.xdotool("mousedown", button)
        time.sleep(hold)
        self.xdotool("mouseup", button)

    def drag(self, x1, y1, x2, y2, button=1, steps=10, step_s=0.03):
        self.xdotool("mousemove", x1, y1)
        self.xdotool("mousedown", button)
        for i in range(1, steps + 1):
            time.sleep(step_s)
            self.xdotool("mousemove", x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
        time.sleep(step_s)
        self.xdotool("mouseup", button)

    def wheel(self, clicks):
        """Mouse wheel: positive up, negative down."""
        button = 4 if clicks > 0 else 5
        for _ in range(abs(clicks)):
            self.xdotool("click", button)

    # screen
    def screenshot(self, save_as=None):
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                             capture_output=True, check=True, timeout=20).stdout
        ppm = subprocess.run(["convert", "xwd:-", "-depth", "8", "ppm:-"], input=xwd,
                             capture_output=True, check=True, timeout=20).stdout
        shot = Shot.from_ppm(ppm)
        if save_as:
            shot.save_png(save_as)
        return shot

    def wait_screen(self, predicate, timeout=10, interval=0.3):
        """The first screenshot for which predicate(shot) holds, else the last one taken."""
        end = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if predicate(shot) or time.monotonic() >= end:
                return shot
            time.sleep(interval)

    # ending
    def stop(self, sig=signal.SIGTERM, timeout=30):
        """Asks for the orderly shut-down; returns the exit status (0..255, or -N for a signal)."""
        if self.proc is None:
            return None
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
        try:
            self.exit_status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError(f"no shut-down within {timeout} s")
        return self.exit_status

    def wait_exit(self, timeout=30):
        try:
            self.exit_status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        return self.exit_status

    def close(self):
        for p in (self.proc, self.xvfb):
            if p is not None and p.poll() is None:
                p.kill()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    pass
        for f in (getattr(self, "stdout", None), getattr(self, "stderr", None)):
            if f:
                f.close()
        if os.environ.get("OMBRELUX_KEEP"):
            print(f"kept {self.tmp}", flush=True)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            out = self.output()
            if out:
                print("--- program output ---\n" + out[-4000:], flush=True)
        self.close()
        return False


def first_start_saves_show(c):
    """A first start in the fresh folder writes the working show; its orderly stop saves it."""
    check(run_once(c) == 0, "first start stopped in order: the show is saved")


def second_start(c):
    """Starts the console again on the show the first start saved, and waits for its start-up."""
    c.start()
    c.wait_window()
    check(bool(wait_until(lambda: c.log().count("Init Backamnesia") >= 2, 30)), "second start finished")


def start_on_patched_show(c, prepare):
    """A first start writes the show, prepare(folder) patches its files, a second start loads it."""
    first_start_saves_show(c)
    prepare(c.folder)
    second_start(c)

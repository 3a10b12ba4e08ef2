"""The Enttec DMX USB Pro on pseudo-terminals, found where the console looks for it: FTDI names
under /dev/serial/by-id, here in a /dev of this test's own (a private mount namespace with a
tmpfs on /dev that carries every device of the real one, and nothing of it changed).

Output: every engine tick one message 0x7E, label 6, length 514, the start code, slots 1..512,
the spare, 0xE7, byte for byte the levels of a fader's channel dock and of a typed channel, the
same as on Art-Net; a serial device that is not an FTDI one gets nothing.
Input: opened on the DMX page, label 5 messages (status, start code, 512 slots) reach fader 1's
DMX-input dock and so the Art-Net output on loopback and the USB Pro output; a wrong end byte,
a length above 514, another label, a cut frame and noise change nothing and the next message is
taken; a shorter message sets only its slots; once the input is closed nothing more comes in.
Open DMX: its FTDI device (libftdi over USB) cannot be emulated here, so what is seen is its
refusal: the console runs on, and the DMX page's feedback line shows the very words of the
refused USB Pro input ("Impossible to open interface, is it PLUGGED ?"); the USB Pro output
switched off on that page stops its frames, and on again they come back.

Runs in a private network namespace when it can (as root): Art-Net uses the fixed port 6454."""
import contextlib
import ctypes
import functools
import os
import select
import stat
import threading
import time
import tty

from harness import (DOCK_DMX_INPUT, ArtDmxWatch, Console, UdpReceiver, check, console_up, fader_dock, fader_plays,
                     main, open_windows, own_network_namespace, wait_until, write_artnet_settings)

own_network_namespace()

PORTS = "/dev/serial/by-id"
OUT_NAME = "usb-FTDI_DMX_USB_Pro_EN000001-if00-port0"
IN_NAME = "usb-FTDI_DMX_USB_Pro_EN000002-if00-port0"
OTHER_NAME = "usb-1a86_USB2.0-Serial-if00-port0"  # sorts first, and is no FTDI chip
WATCHER = "127.0.0.2"
ENGINE_RATE = 50                                    # the shipped show's engine ticks a second
WX, WY = 100, 200                                   # the configuration window in the shipped show
PX, PY = WX, WY + 40                                # its panel, the DMX page's origin
DMX_TAB = (WX + 145, WY + 25)
OPEN_DMX_ROW = (PX + 110, PY + 100)
PRO_OUT_ROW = (PX + 110, PY + 130)
PRO_IN = (PX + 345, PY + 130)
FEEDBACK = (PX + 12, PY + 267, 556, 21)             # inside the feedback line's box
DMX_CONF = "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n"


def private_dev():
    """Puts this process (and what it starts) in a mount namespace of its own whose /dev is a
    tmpfs holding the real /dev's devices, links and folders (bound), plus an empty
    /dev/serial/by-id. False when that cannot be done (not root)."""
    if os.geteuid() != 0:
        return False
    libc = ctypes.CDLL(None, use_errno=True)
    libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_void_p]
    MS_BIND, MS_REC, MS_PRIVATE, CLONE_NEWNS = 0x1000, 0x4000, 0x40000, 0x20000

    def mount(src, dst, fstype, flags, data=None):
        enc = lambda s: s.encode() if s is not None else None  # noqa: E731
        if libc.mount(enc(src), enc(dst), enc(fstype), flags, enc(data)) != 0:
            e = ctypes.get_errno()
            raise OSError(e, f"mount {src} on {dst}: {os.strerror(e)}")

    if libc.unshare(CLONE_NEWNS) != 0:
        return False
    mount(None, "/", None, MS_REC | MS_PRIVATE)
    old = os.open("/dev", os.O_RDONLY | os.O_DIRECTORY)
    mount("olux-dev", "/dev", "tmpfs", 0, "mode=755")
    for name in os.listdir(old):
        st = os.stat(name, dir_fd=old, follow_symlinks=False)
        new = os.path.join("/dev", name)
        if stat.S_ISLNK(st.st_mode):
            os.symlink(os.readlink(name, dir_fd=old), new)
        elif stat.S_ISDIR(st.st_mode):
            os.mkdir(new, stat.S_IMODE(st.st_mode))
            mount(f"/proc/self/fd/{old}/{name}", new, None, MS_BIND | MS_REC)
        elif stat.S_ISCHR(st.st_mode) or stat.S_ISBLK(st.st_mode):
            os.mknod(new, st.st_mode, st.st_rdev)
        else:
            open(new, "w").close()
            mount(f"/proc/self/fd/{old}/{name}", new, None, MS_BIND)
    os.makedirs(PORTS)
    return True


HAVE_PORTS = private_dev()


def skipped():
    if not HAVE_PORTS:
        print("skip: a /dev of the test's own needs root", flush=True)
    return not HAVE_PORTS


class Widget:
    """The interface's end of a pseudo-terminal, linked under /dev/serial/by-id as name; a
    thread drains what the console writes."""

    def __init__(self, name):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.link = os.path.join(PORTS, name)
        os.symlink(os.ttyname(self.slave), self.link)
        self.chunks = []  # (monotonic time, bytes)
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._drain, daemon=True)
        self._thread.start()

    def _drain(self):
        while not self._stop:
            r, _, _ = select.select([self.master], [], [], 0.05)
            if r:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    time.sleep(0.05)
                    continue
                with self._lock:
                    self.chunks.append((time.monotonic(), data))

    def data(self):
        with self._lock:
            return b"".join(d for _, d in self.chunks)

    def frames(self, since=0.0):
        """The label-6 messages written, whole, in order: (time, 514 data bytes); raises when the
        stream holds anything else."""
        with self._lock:
            chunks = list(self.chunks)
        stream, times = b"", []
        for t, d in chunks:
            stream += d
            times.append((len(stream), t))
        out, pos, size = [], 0, 4 + 514 + 1
        while pos + size <= len(stream):
            frame = stream[pos:pos + size]
            if frame[:4] != b"\x7e\x06\x02\x02" or frame[-1] != 0xE7:
                raise AssertionError(f"not a whole label-6 message at byte {pos}: {frame[:8].hex()}")
            end = pos + size
            t = next(t for n, t in times if n >= end)
            if t >= since:
                out.append((t, frame[4:-1]))
            pos = end
        return out

    def in_messages(self, ended=False):
        """Everything written so far is label-6 messages, whole but for the one being written
        (none once the console ended)."""
        try:
            self.frames()
        except AssertionError as e:
            print(e, flush=True)
            return False
        return not ended or len(self.data()) % 519 == 0

    def send(self, data):
        os.write(self.master, data)

    def close(self):
        self._stop = True
        self._thread.join(1)
        os.unlink(self.link)
        os.close(self.master)
        os.close(self.slave)


def levels(seed):
    """512 levels, none of them 0x7E or 0xE7: a frame boundary is never found inside one."""
    out = bytearray((seed + 11 * c + (c >> 4)) % 256 for c in range(1, 513))
    for i, v in enumerate(out):
        if v in (0x7E, 0xE7):
            out[i] = v + 1
    return bytes(out)


def received_dmx(data, label=5, length=None, end=0xE7):
    n = len(data) if length is None else length
    return bytes([0x7E, label, n & 255, n >> 8]) + data + bytes([end])


def pro_data(slots):
    """What the console's USB Pro output carries for these 512 levels: start code, slots, spare."""
    return b"\x00" + slots + b"\x00"


def write_conf(folder, flags, windows=()):
    with open(os.path.join(folder, "user", "config_dmx.txt"), "w") as f:
        f.write(DMX_CONF + " / ".join(str(v) for v in flags) + " /\n")
    write_artnet_settings(folder, WATCHER)
    open_windows(folder, *windows)


def fader_1_plays(folder, slots):
    """Fader 1 at full on a channels dock holding slots, from channel 1 on."""
    fader_plays(folder, 1, dict(enumerate(slots, 1)), 255)


@contextlib.contextmanager
def console_with(prepare, *names):
    """The console up on the prepared show with an interface under each name, and its Art-Net
    output watched: yields the console, the watch and the interfaces."""
    widgets = []
    try:
        for n in names:
            widgets.append(Widget(n))
        with UdpReceiver(WATCHER, 6454) as watcher, Console(prepare=prepare) as c:
            c.start()
            console_up(c)
            yield c, ArtDmxWatch(watcher), widgets
    finally:
        for w in widgets:
            w.close()


def test_output_frames_carry_the_show():
    if skipped():
        return
    show = levels(3)[:511] + b"\x00"  # channel 512 left for the keyboard

    def prepare(folder):
        write_conf(folder, (0, 1, 0, 1, 0, 0))
        fader_1_plays(folder, show)

    with console_with(prepare, OTHER_NAME, OUT_NAME) as (c, wire, (other, out)):
        seen = wait_until(lambda: [f for _, f in out.frames() if f == pro_data(show)], 20)
        check(bool(seen), "the USB Pro gets the fader's 512 levels, byte for byte",
              repr(out.frames()[-1][1][:16] if out.frames() else out.data()[:16]))
        check(wire.wait_slots(lambda s: s == show, 10) is not None, "Art-Net carries the same levels")
        start = time.monotonic()
        time.sleep(4.0)
        n = len(out.frames(since=start + 0.5)) / 3.5
        check(0.5 * ENGINE_RATE <= n <= 1.5 * ENGINE_RATE,
              f"one message every engine tick ({ENGINE_RATE} a second)",
              f"{n:.1f} a second")

        typed = show[:511] + bytes([128])
        c.key("5", "1", "2", "KP_Add", "5", "0", "Return")
        check(bool(wait_until(lambda: [f for _, f in out.frames() if f == pro_data(typed)], 10)),
              "512 + 50 Enter: slot 512 at 128 on the USB Pro, the rest unchanged")
        check(wire.wait_slots(lambda s: s == typed, 10) is not None, "and on Art-Net")
        check(other.data() == b"", "the serial device that is no FTDI chip gets nothing", repr(other.data()[:16]))
        check(c.stop() == 0, "the console stops in order")
        check(bool(wait_until(lambda: out.in_messages(ended=True), 3)),
              "every byte the port got, up to the last, is in whole messages",
              str(len(out.data()) % 519))


def test_dmx_input_reaches_a_dock_and_goes_on():
    if skipped():
        return

    def prepare(folder):
        write_conf(folder, (0, 1, 0, 1, 0, 0), windows=[920])
        fader_dock(folder, 1, DOCK_DMX_INPUT, 255)

    with console_with(prepare, OUT_NAME, IN_NAME) as (c, wire, (out, inp)):
        c.click(*DMX_TAB)
        time.sleep(0.5)
        c.click(*PRO_IN)

        def send_until_seen(slots, message=None, timeout=20):
            return wire.resend_until_seen(lambda: inp.send(message or received_dmx(b"\x00\x00" + slots)), slots,
                                          timeout)

        current = levels(1)
        check(send_until_seen(current), "a label-5 message reaches fader 1's DMX-input dock: Art-Net, 512 slots")
        check(bool(wait_until(lambda: [f for _, f in out.frames() if f == pro_data(current)], 5)),
              "and the USB Pro output, byte for byte")

        cases = [
            ("a wrong end byte", received_dmx(b"\x00\x00" + levels(40), end=0x00), 1.0),
            ("a length above 514", received_dmx(b"\x00\x00" + levels(50) + b"\x01"), 1.0),
            ("another label", received_dmx(b"\x00\x00" + levels(60), label=6), 1.0),
            ("a frame cut short", received_dmx(b"\x00\x00" + levels(70)[:100], length=102)[:-40], 4.0),
            ("noise", b"\x11\x13\x0a\x0d\xff\x00\x03" * 40, 1.0),
        ]
        current = wire.check_each_ignored(
            [(what, functools.partial(inp.send, message), settle, levels(100 + n))
             for n, (what, message, settle) in enumerate(cases)],
            current, lambda slots: send_until_seen(slots, timeout=10), noun="message")

        shorter = levels(200)[:100]
        expected = shorter + current[100:]
        check(send_until_seen(expected, received_dmx(b"\x00\x00" + shorter), 10),
              "a message of 100 slots sets slots 1..100 and leaves 101..512")
        current = expected
        check(bool(wait_until(lambda: [f for _, f in out.frames() if f == pro_data(current)], 5)),
              "the USB Pro output carries it too")

        c.click(*PRO_IN)  # closes the input
        time.sleep(1.0)
        sent = time.monotonic()
        inp.send(received_dmx(b"\x00\x00" + levels(210)))
        time.sleep(2.0)
        check(all(s == current for s in wire.slots_since(sent)) and wire.last_slots() == current,
              "once the input is closed a message changes nothing")
        check(out.in_messages(), "the USB Pro port got whole messages only")
        check(c.stop() == 0, "the console stops in order")


def test_open_dmx_is_refused_cleanly():
    if skipped():
        return

    def prepare(folder):
        write_conf(folder, (0, 1, 1, 1, 0, 0), windows=[920])
        fader_1_plays(folder, levels(5))

    with console_with(prepare, OUT_NAME) as (c, wire, (out,)):
        check(bool(wait_until(lambda: [f for _, f in out.frames() if f == pro_data(levels(5))], 20)),
              "with the Open DMX wanted and absent, the USB Pro gets its frames")
        check(wire.wait_slots(lambda s: s == levels(5), 10) is not None, "and Art-Net too")
        c.click(*DMX_TAB)
        time.sleep(1.0)

        def feedback(wanted=lambda r: True, timeout=10):
            """The feedback line once it holds still for three screenshots and satisfies
            wanted (an open's last words written and painted), else as it is then."""
            end, seen = time.monotonic() + timeout, []
            while True:
                seen = (seen + [c.screenshot().region(*FEEDBACK)])[-3:]
                if len(seen) == 3 and seen[0] == seen[1] == seen[2] and wanted(seen[2]):
                    return seen[2]
                if time.monotonic() > end:
                    return seen[-1]
                time.sleep(0.2)

        detected = feedback()
        c.click(*OPEN_DMX_ROW)
        time.sleep(0.5)
        c.click(*OPEN_DMX_ROW)
        refused = feedback(lambda r: r != detected)
        check(refused != detected, "switching the Open DMX on again writes a new report")
        c.click(*PRO_IN)  # no second FTDI port: the input is refused
        check(feedback(lambda r: r == refused) == refused, "the Open DMX's report reads as the refused input's: "
              "\"Impossible to open interface, is it PLUGGED ?\"")

        c.click(*PRO_OUT_ROW)
        time.sleep(1.0)
        off = time.monotonic()
        time.sleep(1.5)
        check(not out.frames(since=off), "the USB Pro output switched off sends nothing")
        closed = feedback(lambda r: r not in (detected, refused))
        check(closed not in (detected, refused), "and says so")
        c.click(*PRO_OUT_ROW)
        on = time.monotonic()
        check(bool(wait_until(lambda: out.frames(since=on), 10)), "switched on again its frames come back")
        check(feedback(lambda r: r == detected) == detected, "with the report of the port found, as at the start")
        check(out.in_messages(), "the USB Pro port got whole messages only")
        check(c.running(), "the console runs on")
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_output_frames_carry_the_show, test_dmx_input_reaches_a_dock_and_goes_on, test_open_dmx_is_refused_cleanly)

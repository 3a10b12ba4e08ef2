#!/usr/bin/env python3
"""The console and QLC+ side by side, in the same time window, each on a virtual screen of its
own: CPU of each process and of the console's threads (from /proc), resident memory, and the
cadence of each one's ArtDmx frames.

    python3 bench/side_by_side.py [--seconds 20] [--rounds 3] [--settle 8] [--run build/run]
                                  [--console idle|fade1|fade512|saw1|saw512] [--qlc idle|chase512|busy|busyrest|none]
                                  [--windows none|all|front] [--damage-log]

--console idle: the default show at rest. fade512: memory 2.0 holds all 512 channels at full
with a fade in that lasts the measure plus 3 s; once the console has settled the preset is
moved to it (Shift+X) and GO pressed (Space), so every channel rises all through the measure.
fade1: the same with channel 1 alone at full, over 20 s or the measure plus 3 s if longer: one
level changing, what a show does most. saw1: fader 1's saw over channel 1, 0.45 s up and
0.45 s down, the level changing at every tick (50 a second); saw512: the same saw over all 512
channels. Each round also gives the time from each program's exec to its first ArtDmx frame.
--windows all: every window (ids 900 to 927 but the confirmation, 911) open through the show's
windows.omx, the template window in front; front: the same with the fader panel (906) and the
sequence window (909) in front, fader 1's column in view. --damage-log: the console's log names
the windows and elements whose changes showed (OMBRELUX_DAMAGE_LOG), printed after each round.
--qlc idle: a workspace of four dimmers, nothing running. chase512: 512 dimmers chased in four
steps of 500 ms with 250 ms fades, started with the workspace. busy (the default with --windows
all): QLC+'s busy screen, the chase with the virtual console's 48 level sliders on channels 1 to
48 following their levels and the Fixture Monitor open below them (bench/qlc_workspace.py);
busyrest: the same screen, nothing running.
none: the console alone. Each round gives the changes each screen showed a second: drawn, the X
server's damage reports on its root window, and visible, those whose box holds other pixels than
the screen held (read back; reports within 8 ms are one change, a change lasts 20 ms at most).
The console sends universe 2 to 127.0.0.3, QLC+ universe 1 to 127.0.0.2, each received by a
socket bound to that address (QLC+ drops Art-Net that arrives from its own interface address:
bound to 127.0.0.1 beside a console sending there, it counts nothing). As root it runs in a
network namespace of its own, so nothing meets another run on the machine and nothing leaves.
QLC+ is Debian's qlcplus package (apt-get install qlcplus)."""
import argparse, ctypes, os, re, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, threading, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import write_show_file  # noqa: E402
from soak import HZ, Receiver, Xvfb, cpu_by_thread, own_network_namespace, rss_mb, threads  # noqa: E402
from qlc_workspace import workspace as qlc_workspace  # noqa: E402

CONSOLE_TO, QLC_TO = "127.0.0.3", "127.0.0.2"
CONSOLE_UNIVERSE = 2
FADE_MEMORY = 20  # memory 2.0


def process_ticks(pid):
    f = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(f[11]) + int(f[12])


def cadence(times, t0, t1):
    t = [x for x in times if t0 <= x <= t1]
    if len(t) < 3:
        return "%d frames" % len(t)
    iv = sorted((b - a) * 1000 for a, b in zip(t, t[1:]))
    return "%.2f frames/s, interval median %.3f ms, sd %.3f, p99 %.3f, largest %.3f" % (
        (len(t) - 1) / (t[-1] - t[0]), statistics.median(iv), statistics.pstdev(iv), iv[int(0.99 * (len(iv) - 1))],
        iv[-1])


def frames_shown(log, at):
    """The rate of frames the console showed, from its log's "Frames swapped" lines after byte at."""
    try:
        with open(log, "rb") as f:
            f.seek(at)
            text = f.read().decode("latin-1")
    except OSError:
        return "no log"
    lines = re.findall(r"Frames swapped: (\d+) in ([0-9.]+) s", text)
    seconds = sum(float(s) for _, s in lines)
    if seconds <= 0:
        return "no line"
    return "%.1f a second (%d in %.1f s)" % (sum(int(n) for n, _ in lines) / seconds, sum(int(n) for n, _ in lines),
                                           seconds)


def set_setting(run, name, values_after_comment):
    """Replaces the value lines of user/NAME, each the line after a comment, in order."""
    path = os.path.join(run, "user", name)
    lines = open(path, encoding="latin-1").read().split("\n")
    at = [i + 1 for i, line in enumerate(lines) if line.startswith("#")]
    for i, value in zip(at, values_after_comment):
        lines[i] = value
    open(path, "w", encoding="latin-1").write("\n".join(lines))


def console_artnet(run):
    set_setting(run, "config_artnet.txt", ["0 %d" % CONSOLE_UNIVERSE, CONSOLE_TO])  # unicast, universe, address
    set_setting(run, "config_dmx.txt", ["0 / 1 / 0 / 0 / 0 / 0 /"])  # Art-Net alone


def console_fade(run, seconds, channels=512):
    """Memory 2.0: the first channels at 255, fade in and out over the given time, no delays."""
    write_show_file(run, "memories.omx", FADE_MEMORY * 514 + 1, b"\xff" * channels + b"\x00" * (512 - channels))
    write_show_file(run, "memories_exists.omx", FADE_MEMORY, b"\x01")
    write_show_file(run, "memories_times.omx", FADE_MEMORY * 16,
                    struct.pack("<4f", 0.0, seconds, 0.0, seconds))


SAW_RUN = 0.45  # seconds up, and down: at 50 ticks a second no tick repeats a level


def console_saw(run, channels):
    """Fader 1 at 0 with the first channels at full in its dock, its saw looping (soak.py's
    fade_show over as many channels)."""
    write_show_file(run, "fader_state.omx", 0, bytes([0]))
    write_show_file(run, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(run, "fader_dock_type.omx", 0, bytes([0]))  # a channels dock
    write_show_file(run, "fader_dock_channels.omx", 1, b"\xff" * channels)  # dock 1 of fader 1
    write_show_file(run, "dock_times.omx", 0, struct.pack("<4f", 0.0, SAW_RUN, 0.0, SAW_RUN))
    write_show_file(run, "dock_loop.omx", 0, bytes([1]))
    write_show_file(run, "lfo_cycle.omx", 0, bytes([1]))
    write_show_file(run, "lfo_speed.omx", 0, struct.pack("<i", 64))


ALL_WINDOWS = [w for w in range(900, 928) if w != 911]


def console_windows(run, which):
    """The stack stored with the show: a loaded stack comes back in the reverse order, its last
    entry in front."""
    if which == "none":
        return
    ids = ALL_WINDOWS if which == "all" else [w for w in ALL_WINDOWS if w not in (906, 909)] + [909, 906]
    with open(os.path.join(run, "saves", "last_save", "windows.omx"), "wb") as f:
        f.write(struct.pack("<72i", *(ids + [0] * (72 - len(ids)))))


def damage_lines(log, at, lines=14):
    """The last damage log of the console's log after byte at."""
    try:
        with open(log, "rb") as f:
            f.seek(at)
            text = f.read().decode("latin-1").split("\n")
    except OSError:
        return []
    starts = [i for i, line in enumerate(text) if line.startswith("Damage from")]
    if len(starts) < 2:
        return []
    return text[starts[-2]:starts[-2] + lines]


def press_go(display):
    env = dict(os.environ, DISPLAY=display)
    w = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True, text=True,
                       env=env).stdout.split()
    if w:
        subprocess.run(["xdotool", "windowfocus", "--sync", w[0]], env=env, capture_output=True)
    subprocess.run(["xdotool", "key", "shift+x"], env=env, capture_output=True)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "space"], env=env, capture_output=True)


class ScreenChanges:
    """The changes a display's screen showed, from the X server's damage reports on its root
    window (XDamage, a report for every drawing): drawn, the runs of reports each less than MERGE
    after the one before (what a program draws for one frame); visible, those whose box holds
    pixels other than the screen held (read back with XGetImage against a copy of the screen).
    A frame's pieces can come some milliseconds apart under load; a program drawing without a
    pause is counted a change every FRAME (both programs' ticks come 20 ms apart)."""
    MERGE, FRAME = 0.008, 0.020

    def __init__(self, display):
        x, xd = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXdamage.so.1")
        vp, ul, ci = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        x.XOpenDisplay.restype, x.XOpenDisplay.argtypes = vp, [ctypes.c_char_p]
        for f in ("XDefaultRootWindow", "XPending", "XFlush", "XConnectionNumber", "XCloseDisplay"):
            getattr(x, f).argtypes = [vp]
        x.XDefaultRootWindow.restype = ul
        x.XNextEvent.argtypes = [vp, vp]
        x.XGetImage.restype = vp
        x.XGetImage.argtypes = [vp, ul, ci, ci, ctypes.c_uint, ctypes.c_uint, ul, ci]
        x.XDestroyImage.argtypes = [vp]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [vp, ci]
        xd.XDamageCreate.restype = ul
        xd.XDamageCreate.argtypes = [vp, ul, ci]
        xd.XDamageSubtract.argtypes = [vp, ul, ul, ul]
        xd.XDamageQueryExtension.argtypes = [vp, vp, vp]
        self.x, self.xd = x, xd
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not xd.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("no DAMAGE extension on " + display)
        self.notify = event_base.value  # XDamageNotify
        self.root = x.XDefaultRootWindow(self.dpy)
        self.width, self.height = x.XDisplayWidth(self.dpy, 0), x.XDisplayHeight(self.dpy, 0)
        self.damage = xd.XDamageCreate(self.dpy, self.root, 0)  # ReportRawRectangles: every drawing
        self.screen = bytearray(self.width * self.height * 4)
        self.read_back(0, 0, self.width, self.height)
        x.XFlush(self.dpy)
        self.drawn, self.visible, self.running = [], [], True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def read_back(self, x0, y0, w, h):
        """Copies the box into the screen's copy; true where a pixel of it changed."""
        image = self.x.XGetImage(self.dpy, self.root, x0, y0, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        data = ctypes.cast(image + 16, ctypes.POINTER(ctypes.c_void_p))[0]
        per_line = ctypes.cast(image + 44, ctypes.POINTER(ctypes.c_int))[0]
        pixels = ctypes.string_at(data, per_line * h)
        changed = False
        for row in range(h):
            at = ((y0 + row) * self.width + x0) * 4
            line = pixels[row * per_line:row * per_line + w * 4]
            if self.screen[at:at + w * 4] != line:
                self.screen[at:at + w * 4] = line
                changed = True
        self.x.XDestroyImage(image)
        return changed

    def run(self):
        fd, event = self.x.XConnectionNumber(self.dpy), ctypes.create_string_buffer(192)
        last, box = 0.0, None  # the last report's time, the box of the change being drawn
        while self.running:
            ready = select.select([fd], [], [], self.MERGE if box else 0.2)[0]
            now = time.time()
            if box and (not ready or now - last >= self.MERGE or now - self.drawn[-1] >= self.FRAME):
                # the change is drawn: its box, read back, shows whether it is seen
                x0, y0, x1, y1 = box
                x0, y0, x1, y1 = max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1)
                if x1 > x0 and y1 > y0 and self.read_back(x0, y0, x1 - x0, y1 - y0):
                    self.visible.append(self.drawn[-1])
                box = None
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, event)
                if struct.unpack_from("i", event.raw)[0] != self.notify:
                    continue
                x, y, w, h = struct.unpack_from("hhHH", event.raw, 64)  # XDamageNotifyEvent.area
                now = time.time()
                if box is None:
                    self.drawn.append(now)
                    box = (x, y, x + w, y + h)
                else:
                    box = (min(box[0], x), min(box[1], y), max(box[2], x + w), max(box[3], y + h))
                last = now
            self.xd.XDamageSubtract(self.dpy, self.damage, 0, 0)
            self.x.XFlush(self.dpy)

    def rate(self, t0, t1):
        n = lambda times: sum(1 for t in times if t0 <= t <= t1)  # noqa: E731
        return "%.1f visible a second (%.1f drawn)" % (n(self.visible) / (t1 - t0), n(self.drawn) / (t1 - t0))

    def close(self):
        self.running = False
        self.thread.join(2)
        self.x.XCloseDisplay(self.dpy)


def xdotool(display, *args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True,
                          env=dict(os.environ, DISPLAY=display), timeout=20).stdout.split()


def qlc_busy_screen(display):
    """QLC+'s main window over the top of its screen, the virtual console's 48 sliders in view, and
    the Fixture Monitor (Ctrl+M) below it, every channel's level shown."""
    for _ in range(100):  # its start takes longer than the settle under load
        main = xdotool(display, "search", "--onlyvisible", "--name", "Q Light Controller Plus")
        if main:
            break
        time.sleep(0.2)
    else:
        sys.exit("QLC+ shows no window")
    xdotool(display, "windowsize", main[0], "1280", "560", "windowmove", main[0], "0", "0")
    xdotool(display, "mousemove", "400", "300")
    for _ in range(5):  # a key sent before its window takes keys is lost
        xdotool(display, "windowfocus", "--sync", main[0])
        xdotool(display, "key", "ctrl+m")
        for _ in range(20):
            monitor = xdotool(display, "search", "--onlyvisible", "--name", "Fixture Monitor")
            if monitor:
                xdotool(display, "windowmove", monitor[0], "0", "580", "windowsize", monitor[0], "1280", "440")
                return
            time.sleep(0.1)
    sys.exit("QLC+'s Fixture Monitor did not open")


def stop(p, seconds=30):
    if p is None:
        return
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(seconds)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def one_round(args, n):
    work = tempfile.mkdtemp(prefix="olux-side-by-side-")
    run = os.path.join(work, "run")
    shutil.copytree(args.run, run, symlinks=True)
    console_artnet(run)
    if args.console == "fade512":
        console_fade(run, args.seconds + 3)
    elif args.console == "fade1":
        console_fade(run, max(20.0, args.seconds + 3), channels=1)
    elif args.console in ("saw1", "saw512"):
        console_saw(run, 1 if args.console == "saw1" else 512)
    console_windows(run, args.windows)
    rx_console, rx_qlc = Receiver(CONSOLE_TO), Receiver(QLC_TO)
    x_console, x_qlc = Xvfb("1280x1024"), (Xvfb("1280x1024") if args.qlc != "none" else None)
    o = q = None
    started = {}
    try:
        started["console"] = time.time()
        o = subprocess.Popen([os.path.join(run, "ombrelux")], cwd=run,
                             env=dict(os.environ, DISPLAY=x_console.display, ALSOFT_DRIVERS="null",
                                      OMBRELUX_FRAMES_LOG_SECONDS="1",
                                      **({"OMBRELUX_DAMAGE_LOG": "1"} if args.damage_log else {})),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if x_qlc:
            qhome = os.path.join(work, "qlc")
            os.makedirs(qhome)
            workspace = os.path.join(qhome, args.qlc + ".qxw")
            with open(workspace, "w") as f:
                f.write(qlc_workspace(args.qlc, QLC_TO))
            started["qlc"] = time.time()
            q = subprocess.Popen(["qlcplus", "-o", workspace, "-p"],
                                 env=dict(os.environ, HOME=qhome, XDG_RUNTIME_DIR=qhome, DISPLAY=x_qlc.display,
                                          QT_QPA_PLATFORM="xcb"),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(args.settle)
        if args.qlc in ("busy", "busyrest"):
            qlc_busy_screen(x_qlc.display)
            time.sleep(2)
        if args.console in ("fade512", "fade1"):
            press_go(x_console.display)
            time.sleep(1)
        if o.poll() is not None or (q and q.poll() is not None):
            sys.exit("a program ended during start-up (console %s, QLC+ %s)" % (o.poll(), q and q.poll()))
        log = os.path.join(run, "log_file.txt")
        log_at = os.path.getsize(log) if os.path.exists(log) else 0
        shown = [ScreenChanges(x.display) for x in (x_console, x_qlc) if x]
        time.sleep(0.5)
        a = (process_ticks(o.pid), q and process_ticks(q.pid), threads(o.pid), time.time())
        prof = None
        if args.perf:
            prof = subprocess.Popen(["perf", "record", "-q", "--call-graph", "dwarf,16384", "-F", "2000", "-o", "%s.%d" % (args.perf, n),
                                     "-p", str(o.pid), "--", "sleep", str(args.seconds)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(args.seconds)
        if prof:
            prof.wait()
        b = (process_ticks(o.pid), q and process_ticks(q.pid), threads(o.pid), time.time())
        for x in shown:
            x.close()
        seconds = b[3] - a[3]
        pct = lambda ticks: 100.0 * ticks / HZ / seconds  # noqa: E731
        top = sorted(cpu_by_thread(o.pid, a[2], b[2], seconds).items(), key=lambda kv: -kv[1])[:5]
        print("round %d, %.0f s, console %s, windows %s, QLC+ %s, load %.1f" % (
            n, seconds, args.console, args.windows, args.qlc, os.getloadavg()[0]))
        if q:
            print("  CPU %% of a core: console %.1f, QLC+ %.1f, ratio %.2f"
                  % (pct(b[0] - a[0]), pct(b[1] - a[1]), pct(b[0] - a[0]) / max(pct(b[1] - a[1]), 0.1)))
            print("  resident MB: console %.0f, QLC+ %.0f" % (rss_mb(o.pid), rss_mb(q.pid)))
        else:
            print("  CPU %% of a core: console %.1f" % pct(b[0] - a[0]))
            print("  resident MB: console %.0f" % rss_mb(o.pid))
        print("  console threads: " + ", ".join("%s %.1f" % kv for kv in top))
        print("  console frames shown: " + frames_shown(log, log_at))
        print("  screen changes: console " + shown[0].rate(a[3], b[3]) +
              (", QLC+ " + shown[1].rate(a[3], b[3]) if q else ""))
        print("  ArtDmx console: " + cadence(rx_console.times, a[3], b[3]))
        first = lambda rx, who: "%.2f s" % (rx.times[0] - started[who]) if rx.times else "none"  # noqa: E731
        print("  exec to first ArtDmx: console %s%s" % (first(rx_console, "console"),
                                                       ", QLC+ " + first(rx_qlc, "qlc") if q else ""))
        if q:
            print("  ArtDmx QLC+:    " + cadence(rx_qlc.times, a[3], b[3]))
        if args.damage_log:
            for line in damage_lines(log, log_at):
                print("  | " + line)
        sys.stdout.flush()
    finally:
        stop(o)
        stop(q)
        for x in (x_console, x_qlc):
            if x:
                x.stop()
        rx_console.close()
        rx_qlc.close()
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seconds", type=float, default=20, help="length of each measure")
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--settle", type=float, default=8, help="seconds given to both programs to start")
    ap.add_argument("--run", default="build/run", help="a built run folder (the ombrelux executable beside user/)")
    ap.add_argument("--perf", metavar="FILE", help="also records the console with perf into FILE.N (its figures then "
                    "include perf's own cost)")
    ap.add_argument("--console", default="idle", choices=["idle", "fade1", "fade512", "saw1", "saw512"])
    ap.add_argument("--windows", default="none", choices=["none", "all", "front"])
    ap.add_argument("--damage-log", action="store_true", help="print the windows and elements whose changes showed")
    ap.add_argument("--qlc", choices=["idle", "chase512", "busy", "busyrest", "none"],
                    help="QLC+'s side (busy with --windows all, else idle)")
    args = ap.parse_args()
    if args.qlc is None:
        args.qlc = "busy" if args.windows == "all" else "idle"
    if not os.path.exists(os.path.join(args.run, "ombrelux")):
        sys.exit("no %s/ombrelux: build first (./run, or cmake --build build --target ombrelux)" % args.run)
    if args.qlc != "none" and not shutil.which("qlcplus"):
        sys.exit("no qlcplus: apt-get install qlcplus, or --qlc none for the console alone")
    own_network_namespace()
    for n in range(1, args.rounds + 1):
        one_round(args, n)


if __name__ == "__main__":
    main()

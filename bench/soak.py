#!/usr/bin/env python3
"""Soak: the real console under Xvfb for N minutes at 250 engine ticks a second on the full-load
show (every engine at its maximum, written by bench_full_load --write-show), Art-Net to loopback,
the screen painting. Prints the ArtDmx frame interval (median, p99, largest gap, mean against
the tick period), the longest run of late frames, CPU by thread and resident memory at the start
and the end.

--fade runs the default show instead, with fader 1's saw on channel 1 rising and falling without
a hold: every tick changes the level and sends a frame, so the frames are the ticks and their
mean interval is the engine's rate on the wire (20 ms at 50 ticks a second, 4 ms at 250).
--windows opens the heaviest windows over it, for a paint pass that holds the tables longer.

    python3 bench/soak.py [--minutes 10] [--build build] [--rate 250] [--fade] [--windows]

Runs itself in a private network namespace (as root) so that its fixed Art-Net port meets no
other run on the machine."""
import argparse, os, shutil, signal, socket, statistics, struct, subprocess, sys, tempfile, threading, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import write_show_file  # noqa: E402

HZ = os.sysconf("SC_CLK_TCK")


def own_network_namespace():
    if os.environ.get("OLUX_SOAK_NETNS") is None and os.geteuid() == 0 and shutil.which("unshare"):
        os.environ["OLUX_SOAK_NETNS"] = "1"
        os.execvp("unshare", ["unshare", "-n", "sh", "-c", 'ip link set lo up && exec "$0" "$@"', sys.executable] + sys.argv)


class Xvfb:
    def __init__(self, size="1400x900"):
        r, w = os.pipe()
        self.p = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                  pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        num = b""
        while not num.endswith(b"\n"):
            c = os.read(r, 1)
            if not c:
                break
            num += c
        os.close(r)
        self.display = ":" + num.decode().strip()

    def stop(self):
        self.p.terminate()
        self.p.wait(10)


SO_TIMESTAMPNS = getattr(socket, "SO_TIMESTAMPNS", 35)


class Receiver:
    """The arrival time of every ArtDmx on address:6454, as the kernel stamped it (wall clock):
    a late wake of this thread does not show as a late frame."""
    def __init__(self, address="127.0.0.1"):
        self.s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
        self.s.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        self.s.bind((address, 6454))
        self.s.settimeout(0.2)
        self.times, self.stop_flag = [], False
        self.t = threading.Thread(target=self.run, daemon=True)
        self.t.start()

    def run(self):
        while not self.stop_flag:
            try:
                d, anc, _, _ = self.s.recvmsg(2048, socket.CMSG_SPACE(16))
            except socket.timeout:
                continue
            if d[:8] == b"Art-Net\0" and d[8:10] == b"\x00\x50":
                stamp = [struct.unpack("qq", v[:16]) for level, kind, v in anc
                         if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS]
                self.times.append(stamp[0][0] + stamp[0][1] * 1e-9 if stamp else time.time())

    def close(self):
        self.stop_flag = True
        self.t.join(1)
        self.s.close()


def threads(pid):
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            name = open("/proc/%d/task/%s/comm" % (pid, tid)).read().strip()
            f = open("/proc/%d/task/%s/stat" % (pid, tid)).read().rsplit(")", 1)[1].split()
            out[int(tid)] = (name, int(f[11]) + int(f[12]))
        except OSError:
            pass
    return out


def cpu_by_thread(pid, a, b, seconds):
    """Per cent of a core of each thread between two threads() readings; the rasteriser's
    threads counted together, the first thread named main."""
    groups = {}
    for tid, (name, c1) in b.items():
        c0 = a.get(tid, (name, 0))[1]
        key = "main" if tid == pid else ("llvmpipe (all)" if name.startswith("llvmpipe") else "%s:%d" % (name, tid))
        groups[key] = groups.get(key, 0) + 100.0 * (c1 - c0) / HZ / seconds
    return groups


def rss_mb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def set_engine_rate(run, rate):
    path = os.path.join(run, "user", "config_core.txt")
    lines = open(path, encoding="latin-1").read().split("\n")
    # the value line after the comment that names the engine rate: the rate comes first
    at = next(i for i, line in enumerate(lines) if line.startswith("#") and "BPS RATE" in line) + 1
    lines[at] = "%d /%s" % (rate, lines[at].split("/", 1)[1])
    open(path, "w", encoding="latin-1").write("\n".join(lines))


SAW_RUN = 0.45  # seconds up, and down


def fade_show(run, rate):
    """Fader 1 at 0 with channel 1 at full in its dock, its saw looping over 0.45 s up and 0.45 s
    down with no delay: 11.3 levels a tick at 50 ticks a second, 2.27 at 250, so no tick repeats
    the last level (a whole number of steps in a run, as with 0.5 s, lands on 0 a tick early and
    then holds it a tick)."""
    write_show_file(run, "fader_state.omx", 0, bytes([0]))
    write_show_file(run, "fader_dock_select.omx", 0, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(run, "fader_dock_type.omx", 0, bytes([0]))        # a channels dock
    write_show_file(run, "fader_dock_channels.omx", 1, bytes([255]))  # dock 1 of fader 1, channel 1
    write_show_file(run, "dock_times.omx", 0, struct.pack("<4f", 0.0, SAW_RUN, 0.0, SAW_RUN))
    write_show_file(run, "dock_loop.omx", 0, bytes([1]))
    write_show_file(run, "lfo_cycle.omx", 0, bytes([1]))
    write_show_file(run, "lfo_speed.omx", 0, struct.pack("<i", 64))
    assert 255 / (SAW_RUN * rate) > 1, "at this rate a tick of the saw may repeat a level"


# faders, sequence, chasers, grids, patch, plan, mover, minifaders, bangers, wave, echo, draw,
# colour mixer, audio
HEAVY_WINDOWS = [906, 909, 923, 926, 907, 912, 924, 922, 917, 910, 913, 901, 902, 919]


def open_windows(run, ids):
    with open(os.path.join(run, "saves", "last_save", "windows.omx"), "wb") as f:
        f.write(struct.pack("<72i", *(ids + [0] * (72 - len(ids)))))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--build", default="build")
    ap.add_argument("--rate", type=int, default=250)
    ap.add_argument("--settle", type=float, default=10)
    ap.add_argument("--fade", action="store_true", help="the default show with one fade changing at every tick")
    ap.add_argument("--windows", action="store_true", help="the heaviest windows open")
    args = ap.parse_args()
    own_network_namespace()
    work = tempfile.mkdtemp(prefix="olux-soak-")
    run = os.path.join(work, "run")
    shutil.copytree(os.path.join(args.build, "run"), run, symlinks=True)
    if args.fade:
        fade_show(run, args.rate)
    else:
        subprocess.run([os.path.join(args.build, "bench_full_load"), "--write-show", run], check=True,
                       stdout=subprocess.DEVNULL)
    set_engine_rate(run, args.rate)
    if args.windows:
        open_windows(run, HEAVY_WINDOWS)
    rx, x = Receiver(), Xvfb()
    o = subprocess.Popen([os.path.join(run, "ombrelux")], cwd=run,
                         env=dict(os.environ, DISPLAY=x.display, ALSOFT_DRIVERS="null"),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(args.settle)
        if o.poll() is not None:
            sys.exit("the console ended during start-up (%s)" % o.poll())
        a, rss0, t0 = threads(o.pid), rss_mb(o.pid), time.time()
        time.sleep(args.minutes * 60)
        b, rss1, t1 = threads(o.pid), rss_mb(o.pid), time.time()
        if o.poll() is not None:
            sys.exit("the console ended during the soak (%s)" % o.poll())
    finally:
        o.send_signal(signal.SIGTERM)
        try:
            o.wait(60)
        except subprocess.TimeoutExpired:
            o.kill()
        x.stop()
        rx.close()
        shutil.rmtree(work, ignore_errors=True)
    period = 1000.0 / args.rate
    t = [v for v in rx.times if t0 <= v <= t1]
    print("soak: %.1f min at %d ticks/s, %s, Art-Net to loopback, screen painting"
          % ((t1 - t0) / 60, args.rate, ("one fade changing at every tick" if args.fade else "full-load show")
             + (", %d windows open" % len(HEAVY_WINDOWS) if args.windows else "")))
    if len(t) < 3:
        print("  ArtDmx: %d frames" % len(t))
    else:
        iv = sorted((q - p) * 1000 for p, q in zip(t, t[1:]))
        late, run_len = 0, 0
        for p, q in zip(t, t[1:]):
            run_len = run_len + 1 if (q - p) * 1000 > 1.5 * period else 0
            late = max(late, run_len)
        # a tick whose levels did not change sends nothing: the frames are a share of the ticks
        print("  ArtDmx: %d frames (%.1f %% of the ticks), interval median %.3f ms, p99 %.3f, largest gap %.3f ms"
              % (len(t), 100.0 * len(t) / ((t1 - t0) * args.rate), statistics.median(iv),
                 iv[int(0.99 * (len(iv) - 1))], iv[-1]))
        print("  longest run of late frames (interval above 1.5 ticks): %d" % late)
        # late ticks are caught up back to back: a run of frames closer than a quarter of a tick
        # is what the engine had to catch up after a hold
        caught, run_len = 0, 0
        for p, q in zip(t, t[1:]):
            run_len = run_len + 1 if (q - p) * 1000 < 0.25 * period else 0
            caught = max(caught, run_len + 1 if run_len else 0)
        print("  longest run of late ticks (frames caught up back to back, under a quarter of a tick apart): %d"
              % caught)
        n = len(t)
        mean = (t[-1] - t[0]) * 1000 / (n - 1)
        # the slope of arrival time on frame number: the lateness of the first and the last
        # frame weighs no more than any other's
        mid, avg = (n - 1) / 2.0, sum(t) / n
        fitted = sum((i - mid) * (v - avg) for i, v in enumerate(t)) * 1000 / (n * (n * n - 1) / 12.0)
        due = (t[-1] - t[0]) * args.rate
        print("  mean interval %.4f ms (%+.3f %% against %.3f ms), fitted over every frame %.4f ms (%+.3f %%); "
              "%d frames for %.0f ticks due, %+d" % (mean, 100.0 * (mean - period) / period, period, fitted,
                                                     100.0 * (fitted - period) / period, n - 1, due, round(n - 1 - due)))
    groups = cpu_by_thread(o.pid, a, b, t1 - t0)
    print("  CPU %% of a core: total %.1f; " % sum(groups.values()) +
          ", ".join("%s %.1f" % kv for kv in sorted(groups.items(), key=lambda kv: -kv[1])[:6]))
    print("  resident memory: %.0f MB at the start, %.0f MB at the end" % (rss0, rss1))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Soak: the real console under Xvfb for N minutes at 250 engine ticks a second on the full-load
show (every engine at its maximum, written by bench_full_load --write-show), Art-Net to loopback,
the screen painting. Prints the ArtDmx frame interval (median, p99, largest gap), the longest
run of late frames, CPU by thread and resident memory at the start and the end.

    python3 bench/soak.py [--minutes 10] [--build build] [--rate 250]

Runs itself in a private network namespace (as root) so that its fixed Art-Net port meets no
other run on the machine."""
import argparse, os, shutil, signal, socket, statistics, subprocess, sys, tempfile, threading, time

HZ = os.sysconf("SC_CLK_TCK")


def own_network_namespace():
    if os.environ.get("OLUX_SOAK_NETNS") is None and os.geteuid() == 0 and shutil.which("unshare"):
        os.environ["OLUX_SOAK_NETNS"] = "1"
        os.execvp("unshare", ["unshare", "-n", "sh", "-c", 'ip link set lo up && exec "$0" "$@"', sys.executable] + sys.argv)


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.p = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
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


class Receiver:
    """The arrival time of every ArtDmx on 127.0.0.1:6454."""
    def __init__(self):
        self.s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
        self.s.bind(("127.0.0.1", 6454))
        self.s.settimeout(0.2)
        self.times, self.stop_flag = [], False
        self.t = threading.Thread(target=self.run, daemon=True)
        self.t.start()

    def run(self):
        while not self.stop_flag:
            try:
                d, _ = self.s.recvfrom(2048)
            except socket.timeout:
                continue
            if d[:8] == b"Art-Net\0" and d[8:10] == b"\x00\x50":
                self.times.append(time.monotonic())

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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--build", default="build")
    ap.add_argument("--rate", type=int, default=250)
    ap.add_argument("--settle", type=float, default=10)
    args = ap.parse_args()
    own_network_namespace()
    work = tempfile.mkdtemp(prefix="olux-soak-")
    run = os.path.join(work, "run")
    shutil.copytree(os.path.join(args.build, "run"), run, symlinks=True)
    subprocess.run([os.path.join(args.build, "bench_full_load"), "--write-show", run], check=True,
                   stdout=subprocess.DEVNULL)
    set_engine_rate(run, args.rate)
    rx, x = Receiver(), Xvfb()
    o = subprocess.Popen([os.path.join(run, "ombrelux")], cwd=run,
                         env=dict(os.environ, DISPLAY=x.display, ALSOFT_DRIVERS="null"),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(args.settle)
        if o.poll() is not None:
            sys.exit("the console ended during start-up (%s)" % o.poll())
        a, rss0, t0 = threads(o.pid), rss_mb(o.pid), time.monotonic()
        time.sleep(args.minutes * 60)
        b, rss1, t1 = threads(o.pid), rss_mb(o.pid), time.monotonic()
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
    print("soak: %.1f min at %d ticks/s, full-load show, Art-Net to loopback, screen painting" % ((t1 - t0) / 60, args.rate))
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
    el = t1 - t0
    groups = {}
    for tid, (name, c1) in b.items():
        c0 = a.get(tid, (name, 0))[1]
        key = "main" if tid == o.pid else ("llvmpipe (all)" if name.startswith("llvmpipe") else "%s:%d" % (name, tid))
        groups[key] = groups.get(key, 0) + 100.0 * (c1 - c0) / HZ / el
    print("  CPU %% of a core: total %.1f; " % sum(groups.values()) +
          ", ".join("%s %.1f" % kv for kv in sorted(groups.items(), key=lambda kv: -kv[1])[:6]))
    print("  resident memory: %.0f MB at the start, %.0f MB at the end" % (rss0, rss1))


if __name__ == "__main__":
    main()

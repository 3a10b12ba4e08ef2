#!/usr/bin/env python3
"""The console and QLC+ side by side, in the same time window, each on a virtual screen of its
own: CPU of each process and of the console's threads (from /proc), resident memory, and the
cadence of each one's ArtDmx frames.

    python3 bench/side_by_side.py [--seconds 20] [--rounds 3] [--settle 8] [--run build/run]
                                  [--console idle|fade1|fade512|saw1|saw512] [--qlc idle|chase512|none]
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
steps of 500 ms with 250 ms fades, started with the workspace. none: the console alone.
The console sends universe 2 to 127.0.0.3, QLC+ universe 1 to 127.0.0.2, each received by a
socket bound to that address (QLC+ drops Art-Net that arrives from its own interface address:
bound to 127.0.0.1 beside a console sending there, it counts nothing). As root it runs in a
network namespace of its own, so nothing meets another run on the machine and nothing leaves.
QLC+ is Debian's qlcplus package (apt-get install qlcplus)."""
import argparse, os, re, shutil, signal, statistics, struct, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import write_show_file  # noqa: E402
from soak import HZ, Receiver, Xvfb, cpu_by_thread, own_network_namespace, rss_mb, threads  # noqa: E402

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


def qlc_workspace(kind):
    """A QLC+ workspace: dimmers on universe 1, sent by Art-Net to QLC_TO; for chase512 a chaser
    of four steps over 512 channels (channel c lit in step c % 4), started with the workspace."""
    channels = 512 if kind == "chase512" else 4
    steps = []
    for step in range(4):
        values = ",".join("%d,%d" % (c, 255 if c % 4 == step else 0) for c in range(channels))
        steps.append('  <Function ID="%d" Type="Scene" Name="Step %d">\n'
                     '   <Speed FadeIn="0" FadeOut="0" Duration="0"/>\n'
                     '   <FixtureVal ID="0">%s</FixtureVal>\n  </Function>\n' % (step, step + 1, values))
    chaser = ('  <Function ID="10" Type="Chaser" Name="Chase">\n'
              '   <Speed FadeIn="250" FadeOut="250" Duration="500"/>\n'
              '   <Direction>Forward</Direction>\n   <RunOrder>Loop</RunOrder>\n'
              '   <SpeedModes FadeIn="Common" FadeOut="Common" Duration="Common"/>\n' +
              "".join('   <Step Number="%d" FadeIn="0" Hold="0" FadeOut="0">%d</Step>\n' % (s, s) for s in range(4)) +
              '  </Function>\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE Workspace>\n'
            '<Workspace xmlns="http://www.qlcplus.org/Workspace" CurrentWindow="VirtualConsole">\n'
            ' <Creator>\n  <Name>Q Light Controller Plus</Name>\n  <Version>4.12.6</Version>\n'
            '  <Author>ombrelux bench</Author>\n </Creator>\n'
            ' <Engine%s>\n  <InputOutputMap>\n   <BeatGenerator BeatType="Disabled" BPM="0"/>\n'
            '   <Universe Name="Universe 1" ID="0">\n    <Output Plugin="ArtNet" UID="127.0.0.1" Line="0">\n'
            '     <PluginParameters outputIP="%s" outputUni="1" transmitMode="Full"/>\n    </Output>\n'
            '   </Universe>\n  </InputOutputMap>\n'
            '  <Fixture>\n   <Manufacturer>Generic</Manufacturer>\n   <Model>Generic</Model>\n'
            '   <Mode>%d Channel</Mode>\n   <ID>0</ID>\n   <Name>Dimmers</Name>\n   <Universe>0</Universe>\n'
            '   <Address>0</Address>\n   <Channels>%d</Channels>\n  </Fixture>\n%s%s </Engine>\n</Workspace>\n'
            % (' Autostart="10"' if kind == "chase512" else "", QLC_TO, channels, channels, "".join(steps), chaser))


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
                f.write(qlc_workspace(args.qlc))
            started["qlc"] = time.time()
            q = subprocess.Popen(["qlcplus", "-o", workspace, "-p"],
                                 env=dict(os.environ, HOME=qhome, XDG_RUNTIME_DIR=qhome, DISPLAY=x_qlc.display,
                                          QT_QPA_PLATFORM="xcb"),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(args.settle)
        if args.console in ("fade512", "fade1"):
            press_go(x_console.display)
            time.sleep(1)
        if o.poll() is not None or (q and q.poll() is not None):
            sys.exit("a program ended during start-up (console %s, QLC+ %s)" % (o.poll(), q and q.poll()))
        log = os.path.join(run, "log_file.txt")
        log_at = os.path.getsize(log) if os.path.exists(log) else 0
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
        seconds = b[3] - a[3]
        pct = lambda ticks: 100.0 * ticks / HZ / seconds  # noqa: E731
        top = sorted(cpu_by_thread(o.pid, a[2], b[2], seconds).items(), key=lambda kv: -kv[1])[:5]
        print("round %d, %.0f s, console %s, windows %s, QLC+ %s, load %.1f" % (
            n, seconds, args.console, args.windows, args.qlc, os.getloadavg()[0]))
        if q:
            print("  CPU %% of a core: console %.1f, QLC+ %.1f, ratio %.1f"
                  % (pct(b[0] - a[0]), pct(b[1] - a[1]), pct(b[0] - a[0]) / max(pct(b[1] - a[1]), 0.1)))
            print("  resident MB: console %.0f, QLC+ %.0f" % (rss_mb(o.pid), rss_mb(q.pid)))
        else:
            print("  CPU %% of a core: console %.1f" % pct(b[0] - a[0]))
            print("  resident MB: console %.0f" % rss_mb(o.pid))
        print("  console threads: " + ", ".join("%s %.1f" % kv for kv in top))
        print("  console frames shown: " + frames_shown(log, log_at))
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
    ap.add_argument("--qlc", default="idle", choices=["idle", "chase512", "none"])
    args = ap.parse_args()
    if not os.path.exists(os.path.join(args.run, "ombrelux")):
        sys.exit("no %s/ombrelux: build first (./run, or cmake --build build --target ombrelux)" % args.run)
    if args.qlc != "none" and not shutil.which("qlcplus"):
        sys.exit("no qlcplus: apt-get install qlcplus, or --qlc none for the console alone")
    own_network_namespace()
    for n in range(1, args.rounds + 1):
        one_round(args, n)


if __name__ == "__main__":
    main()

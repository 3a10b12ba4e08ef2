"""A generated clip stands in for the camera: its first tracking region drives channel 1 on
Art-Net through a video dock, and the screen keeps its frame rate with the video window open.

The clip (olux_camera_clip, beside the run folder) shows one second of a dark picture and one
second of a white square over region 1, in a loop. The show opens the video window, enables
region 1 of preset 0 with channel 1 in it, takes the tracker at once (decay 127), and fader 1
plays a video dock at full; the mode in use counts the pixels above a threshold. Runs in a private network namespace when it can (as root), so that
nothing else shares port 6454 with it."""
import os
import re
import struct
import subprocess
import time

from harness import Console, UdpReceiver, check, main, own_network_namespace, poke, wait_until

own_network_namespace()

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
DOCK_VIDEO = 4
WINDOW_VIDEO = 904
DECAY_SLOT = 16  # of the indexes file
MODE_NONE, MODE_FIELDS = 1, 16  # the mode in use and its row of camera_modes.omx
THRESHOLD_LEVEL, THRESHOLD_ON = 0, 8
CLIP_FPS = 30
FRAME_RATE = 60


def make_clip(path):
    tool = os.path.join(os.path.dirname(os.environ["OMBRELUX_RUN_DIR"].rstrip("/")), "olux_camera_clip")
    subprocess.run([tool, path, str(CLIP_FPS)], check=True, timeout=60)


def prepare(folder):
    show = os.path.join(folder, "saves", "last_save")
    f = lambda name: os.path.join(show, name)  # noqa: E731
    poke(f("video_xy.omx"), 0, struct.pack("<4i", 25, 100, 25, 25))  # preset 0, region 1
    poke(f("video_spaces_on.omx"), 0, bytes([1]))
    poke(f("video_channels.omx"), 1, bytes([1]))  # channel 1 in region 1
    poke(f("indexs.omx"), 4 * DECAY_SLOT, struct.pack("<i", 127))
    row = 4 * MODE_FIELDS * MODE_NONE  # the dark picture counts nothing above the threshold
    poke(f("camera_modes.omx"), row + 4 * THRESHOLD_LEVEL, struct.pack("<i", 65))
    poke(f("camera_modes.omx"), row + 4 * THRESHOLD_ON, struct.pack("<i", 1))
    poke(f("fader_dock_type.omx"), 0, bytes([DOCK_VIDEO]))
    poke(f("fader_dock_select.omx"), 0, bytes([1, 0, 0, 0, 0, 0]))
    poke(f("fader_state.omx"), 0, bytes([255]))
    with open(f("windows.omx"), "wb") as out:
        out.write(struct.pack("<72i", WINDOW_VIDEO, *([0] * 71)))
    onstart = os.path.join(folder, "user", "config_onstart.txt")
    lines = open(onstart).read().splitlines()
    lines[1] = re.sub(r"^\s*\d+", "1", lines[1])  # open the camera at start-up
    with open(onstart, "w") as out:
        out.write("\n".join(lines) + "\n")


def channel_1(node, since):
    return [(t, d[18]) for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) >= 19]


def changes(samples):
    """When slot 1 turned high (>= 200) or low (<= 20): [(high?, time)]. The output sends a
    slot when it changes, so a run of one level is its first datagram and the quiet after it."""
    turns = []
    for t, v in samples:
        state = True if v >= 200 else False if v <= 20 else None
        if state is not None and (not turns or turns[-1][0] != state):
            turns.append((state, t))
    return turns


def test_region_drives_channel_1_and_the_screen_keeps_its_rate():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
        clip = os.path.join(c.tmp, "camera.avi")
        make_clip(clip)
        c.extra_env["OMBRELUX_CAMERA"] = clip
        c.start()
        c.wait_window()
        check(node.wait_for(lambda d: d[:10] == ARTDMX, timeout=30) is not None, "ArtDmx comes")
        since = time.monotonic()
        wait_until(lambda: len(changes(channel_1(node, since))) >= 6, 20)
        turns = changes(channel_1(node, since))
        check(len(turns) >= 6, "slot 1 goes up and down with the white square", str(turns[:8]))
        lengths = [b[1] - a[1] for a, b in zip(turns[1:], turns[2:])]  # the first one is cut
        check(all(0.6 <= n <= 1.4 for n in lengths), "each for about the clip's one second",
              ", ".join(f"{n:.2f}" for n in lengths))

        status = c.stop()
        check(status == 0, "the console stops in order", str(status))
        found = re.findall(r"Frames swapped: (\d+) in ([0-9.]+) s", c.log())
        check(len(found) > 0, "the log says how many frames were swapped", c.log()[-1500:])
        swaps, seconds = int(found[-1][0]), float(found[-1][1])
        rate = swaps / seconds
        print(f"video window open: {swaps} frames swapped in {seconds} s ({rate:.1f}/s)")
        check(rate <= FRAME_RATE, f"at most {FRAME_RATE} frames a second", f"{rate:.1f}/s")
        # every picture of the camera changes the screen: the paint loop keeps up with them. The
        # software rasteriser shares the machine with the other test runs: on a machine with more
        # runnable work than cores the rate says nothing about the console, only the log keeps it.
        if os.getloadavg()[0] < (os.cpu_count() or 1):
            check(rate >= 0.75 * CLIP_FPS, "every camera picture reaches the screen", f"{rate:.1f}/s")
        else:
            print(f"machine overloaded (load {os.getloadavg()[0]:.0f}): the picture rate is not judged")


if __name__ == "__main__":
    main(test_region_drives_channel_1_and_the_screen_keeps_its_rate)

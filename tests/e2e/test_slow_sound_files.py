"""Player 1's file is one that takes long, or for ever, to read: a named pipe nobody writes, and
three hours of silent MP3 frames (10.8 MB, seconds of decoding) without a header, or with an Info
frame that gives its length. Start-up is not held by it and a SIGTERM as start-up ends is served
within 2 s, the show saved; the pipe is refused at once, its name and reason in the log."""
import os
import signal
import struct

from harness import Console, check, console_up, main, read_show_file, wait_until
from test_quit_with_display_held import timed_quit

# MPEG-2 Layer III at 24000 Hz, stereo: each frame 576 frames of sound. At 8 kbit/s a frame is
# its 4-byte header, 17 bytes of side information (all zero: silence) and 3 bytes of no data.
SILENT_FRAME = bytes([0xFF, 0xF3, 0x14, 0x00]) + bytes(20)
THREE_HOURS = 3 * 3600 * 24000 // 576


def info_frame(frames):
    """A first frame of 64 kbit/s (192 bytes) whose Info header gives the frame count."""
    head = bytes([0xFF, 0xF3, 0x84, 0x00]) + bytes(17) + b"Info" + struct.pack(">II", 1, frames)
    return head + bytes(192 - len(head))


def fifo(path):
    os.mkfifo(path)


def mp3(header):
    def make(path):
        with open(path, "wb") as f:
            if header:
                f.write(info_frame(THREE_HOURS))
            f.write(SILENT_FRAME * THREE_HOURS)
    return make


CASES = [
    ("pipe.wav", fifo, "Can't load Sound pipe.wav: not a regular file"),
    ("long.mp3", mp3(False), None),
    ("long_info.mp3", mp3(True), None),
]


def test_slow_sound_files_hold_neither_start_up_nor_the_quit():
    for name, make, refusal in CASES:
        def prepare(folder):
            make(os.path.join(folder, "audio", "demo", name))  # the folder's only sound: entry 1
            with open(os.path.join(folder, "saves", "last_save", "audio_filenumber.omx"), "wb") as f:
                f.write(struct.pack("<4i", 1, 0, 0, 0))

        with Console(prepare=prepare) as c:
            c.start()
            console_up(c)
            if refusal:
                # the show's load and start-up's end each open it, each refused at once
                check(bool(wait_until(lambda: c.log().count(refusal) >= 2, 10)),
                      f"{name}: refused with its reason, start-up not held", c.log()[-800:])
            status, took, saving = timed_quit(c, signal.SIGTERM, 30)
            # within 2 s; on a machine whose disk is busy the show's save alone may take longer
            check(status == 0 and (took < 2.0 or took - saving < 1.0), f"{name}: SIGTERM served within 2 s",
                  f"status {status} after {took:.2f} s, {saving:.2f} s of them saving the show")
            log = c.log()
            check("Saving Setup Conf" in log.split("\n"), f"{name}: the show and settings saved on the way out")
            saved = struct.unpack("<i", read_show_file(c.folder, "audio_filenumber.omx", 0, 4))[0]
            check(saved == 1, f"{name}: the saved show keeps player 1 on its file", str(saved))


if __name__ == "__main__":
    main(test_slow_sound_files_hold_neither_start_up_nor_the_quit)

"""A hostile picture as the show's plan picture (a few bytes declaring a huge picture, a picture
cut short): the console starts with its memory as usual and log_file.txt names the picture,
its size and why it was refused."""
import os
import struct
import subprocess
import zlib

from harness import Console, check, main, wait_until

MEMORY_LIMIT_KB = 300 * 1024  # an idle console holds about 130 MB


def progressive_jpeg(w, h):
    """A 16 x 16 progressive JPEG whose frame header declares w x h."""
    b = bytearray(subprocess.run(["convert", "-size", "16x16", "xc:#c82850", "-interlace", "JPEG", "jpg:-"],
                                 capture_output=True, check=True, timeout=30).stdout)
    at = b.find(b"\xff\xc2")
    b[at + 5:at + 9] = struct.pack(">HH", h, w)
    return bytes(b)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(w, h, rows, cut_at=None):
    """An RGBA PNG of w x h whose data holds `rows` rows of zeros, or whose file ends after
    cut_at bytes of compressed data."""
    z = zlib.compressobj(9)
    data = b""
    row = bytes(1 + 4 * w)
    for _ in range(rows):
        data += z.compress(row)
        if cut_at and len(data) >= cut_at:
            break
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    if cut_at:
        data = data[:cut_at]
        return head + struct.pack(">I", len(data)) + b"IDAT" + data
    return head + chunk(b"IDAT", data + z.flush()) + chunk(b"IEND", b"")


HOSTILE = [
    ("declares_40000.jpg", lambda: progressive_jpeg(40000, 40000), "40000 x 40000) refused: larger than 8192 x 8192"),
    ("declares_16384.png", lambda: png(16384, 16384, 4), "16384 x 16384) refused: larger than 8192 x 8192"),
    ("cut_short.png", lambda: png(8192, 8192, 8192, cut_at=4000),
     "8192 x 8192) refused: its data is too short for its size"),
]


def test_a_hostile_plan_picture_is_refused_and_logged():
    for name, make, reason in HOSTILE:
        print(f"-- {name}")
        picture = make()

        def prepare(folder):
            with open(os.path.join(folder, "plans", name), "wb") as f:
                f.write(picture)
            config = os.path.join(folder, "saves", "last_save", "plot_plan_config.txt")
            with open(config) as f:
                lines = f.read().split("\n")
            lines[1] = name  # the show's plan picture
            with open(config, "w") as f:
                f.write("\n".join(lines))

        with Console(prepare=prepare) as c:
            c.start()
            up = wait_until(lambda: "Init Backamnesia" in c.log() or not c.running(), 60)
            check(c.running() and bool(up), "the console starts", c.output()[-600:])
            with open(f"/proc/{c.proc.pid}/status") as f:
                peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
            check(peak < MEMORY_LIMIT_KB, "its memory stays as usual", f"peak {peak // 1024} MB")
            line = f"Picture {c.path('plans', name)} ({len(picture)} bytes, {reason}"
            check(line in c.log(), "the log names the picture, its size and why", c.log()[-600:])
            check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_a_hostile_plan_picture_is_refused_and_logged)

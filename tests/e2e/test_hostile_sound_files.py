"""Sound files that lie or are cut short, in the four players of the show the console starts
with: it starts, keeps its memory, quits and saves. A FLAC named .wav declaring 2,147,418,111
frames in 58 bytes; a FLAC of silence 2^28 frames long (2 GB once decoded whole) in 145 kB; a
WAV header saying 2 GB of data and holding none; a WAV cut inside its header."""
import os
import struct
import time

from harness import Console, check, main, wait_until

FULL_DECODE_MB = (1 << 28) * 4 // (1 << 20)  # the silence, stereo 16-bit


def crc8(data):
    c = 0
    for b in data:
        c ^= b
        for _ in range(8):
            c = ((c << 1) ^ 0x07) & 0xFF if c & 0x80 else (c << 1) & 0xFF
    return c


CRC16 = []
for i in range(256):
    c = i << 8
    for _ in range(8):
        c = ((c << 1) ^ 0x8005) & 0xFFFF if c & 0x8000 else (c << 1) & 0xFFFF
    CRC16.append(c)


def crc16(data):
    c = 0
    for b in data:
        c = ((c << 8) & 0xFFFF) ^ CRC16[(c >> 8) ^ b]
    return c


def flac_header(frames, block=32768):
    """fLaC and its only block, STREAMINFO: stereo 16-bit at 44100 Hz, the frames declared."""
    info = struct.pack(">HH", block, block) + b"\0" * 6
    info += ((44100 << 44) | (1 << 41) | (15 << 36) | frames).to_bytes(8, "big") + b"\0" * 16
    return b"fLaC" + bytes([0x80, 0, 0, 34]) + info


def silent_flac(frames, block=32768):
    """A FLAC of silence: each frame one CONSTANT subframe per channel."""
    def number(n):  # the frame number, UTF-8 coded
        if n < 0x80:
            return bytes([n])
        if n < 0x800:
            return bytes([0xC0 | n >> 6, 0x80 | n & 0x3F])
        return bytes([0xE0 | n >> 12, 0x80 | (n >> 6) & 0x3F, 0x80 | n & 0x3F])
    out = [flac_header(frames, block)]
    for i, start in enumerate(range(0, frames, block)):
        size = min(block, frames - start)
        head = bytes([0xFF, 0xF8, 0x70, 0x18]) + number(i) + struct.pack(">H", size - 1)
        frame = head + bytes([crc8(head)]) + b"\0\0\0" * 2
        out.append(frame + struct.pack(">H", crc16(frame)))
    return b"".join(out)


def wav_header(data_bytes):
    fmt = struct.pack("<HHIIHH", 1, 1, 44100, 88200, 2, 16)
    return b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " + struct.pack("<I", 16) + fmt + \
        b"data" + struct.pack("<I", data_bytes)


FILES = {
    "a_lying_flac.wav": flac_header(2147418111) + b"\xff\xf8" + b"x" * 14,
    "b_silence.wav": silent_flac(1 << 28),
    "c_lying_wav.wav": wav_header(0x7FFFFFF0),
    "d_cut_wav.wav": wav_header(2000)[:30],
}


def peak_mb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) // 1024
    return 0


def test_hostile_sound_files_neither_stop_the_console_nor_take_its_memory():
    def prepare(folder):
        demo = os.path.join(folder, "audio", "demo")
        os.makedirs(demo, exist_ok=True)
        for name, data in FILES.items():
            with open(os.path.join(demo, name), "wb") as f:
                f.write(data)
        check(len(FILES["a_lying_flac.wav"]) == 58, "the lying FLAC is 58 bytes")
        # the four players hold folder entries 1 to 4: the four files, in whatever order listed
        with open(os.path.join(folder, "saves", "last_save", "audio_filenumber.omx"), "wb") as f:
            f.write(struct.pack("<4i", 1, 2, 3, 4))

    with Console(prepare=prepare) as c:
        c.start()
        c.wait_window()
        check(bool(wait_until(lambda: "Init Backamnesia" in c.log().split("\n"), 30, 0.1)), "start-up went on")
        pid = c.proc.pid
        # the players' files are opened at the end of start-up: watch the console a while
        peak = 0
        for _ in range(40):
            if not c.running():
                break
            peak = max(peak, peak_mb(pid))
            time.sleep(0.2)
        check(c.running(), "still running with the four files in its players")
        check(peak < FULL_DECODE_MB // 2, f"resident memory peaked at {peak} MB, "
              f"less than half the {FULL_DECODE_MB} MB of the silence decoded whole")
        status = c.stop()
        check(status == 0, "orderly exit, status 0", str(status))
        check("Saving Setup Conf" in c.log().split("\n"), "the show and settings are saved on the way out")


if __name__ == "__main__":
    main(test_hostile_sound_files_neither_stop_the_console_nor_take_its_memory)

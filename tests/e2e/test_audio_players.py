"""The audio players heard: OpenAL Soft's wave writer records the console's mix into a file,
read as it grows. Player 1 holds a generated WAV of six half-second tones (500 to 3000 Hz), the
show's folder entry for it; the audio window is open and its buttons are pressed with the mouse.
Play gives the six tones once, in order, then silence, the player back at its start; the volume
fader at 64 plays it again at 64/127 of the level. Loop plays it again and again past its end;
with the cue loop on, the loop on or off, and the cue points the folder's cue file gives (tones
3 and 5 begin there) it turns between tones 3 and 4. The position a player was stopped at is saved
at quit, and the next start plays from there. A show stores a player's file as its number in the
folder list: after the folder is copied elsewhere, file by file in another order, that number
opens the same file, the one of that rank in name order."""
import array
import math
import os
import shutil
import struct
import tempfile
import wave

from harness import (Console, check, console_up, main, open_windows, read_show_file, record_audio, wait_until,
                     wave_format)

RATE = 44100
SEGMENT = RATE // 2                      # frames of each tone
TONES = [500, 1000, 1500, 2000, 2500, 3000]
LENGTH = SEGMENT * len(TONES)
NAME = "stairs.wav"
AUDIO_WINDOW = 919

# The audio window at its saved origin (100, 200); player 1's strip at (5, 70) in it.
SX, SY = 105, 270
PLAY, SEEK_START, LOOP = (SX + 10, SY + 40), (SX + 35, SY + 40), (SX + 60, SY + 40)
CUE = (SX + 270, SY + 10)
SEEK_CUE = (SX + 220, SY + 40)


def volume_point(v):
    return SX + 300, SY + 127 - v


TOTAL_1 = (SX + 118, SY + 41, 80, 12)        # "Total: %.1f" of player 1
TOTAL_2 = (SX + 118, SY + 140 + 41, 80, 12)  # the same of player 2, which stays empty

WINDOWS_PER_SECOND = 50                   # analysis windows


def stairs(tones=TONES):
    frames = array.array("h")
    for f in tones:
        frames.extend(int(8000 * math.sin(2 * math.pi * f * k / RATE)) for k in range(SEGMENT))
    return frames.tobytes()


def write_wave(path, frames):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def audio_show(folder, cues=None):
    """The tones in the show's audio folder (demo), player 1 on its first entry, the audio
    window open; cues: (in, out) for the folder's cue file."""
    demo = os.path.join(folder, "audio", "demo")
    write_wave(os.path.join(demo, NAME), stairs())
    with open(os.path.join(demo, "audio_cues_in_out.txt"), "w") as f:
        f.write("#arguments: audiofilename / cuein / cueout\n")
        if cues:
            f.write(f"{NAME} / {cues[0]} / {cues[1]}\n")
    show = os.path.join(folder, "saves", "last_save")
    with open(os.path.join(show, "audio_filenumber.omx"), "wb") as f:
        f.write(struct.pack("<4i", 1, 0, 0, 0))
    open_windows(folder, AUDIO_WINDOW)


class Recording:
    """The wave writer's file while it grows: per 20 ms window of the left channel, the tone
    heard (its index in TONES), None for silence or "?" for anything else, with its RMS."""

    def __init__(self, path):
        self.path = path
        self.data_at = None
        self.offset = 0
        self.rest = b""
        self.windows = []  # (label, rms)

    def _header(self, d):
        fmt = wave_format(d)
        if fmt is None:
            return False
        tag, self.channels, self.rate, bits, self.data_at, _ = fmt  # the size is written at the close
        self.float = tag == 3
        self.width = bits // 8
        self.offset = self.data_at
        return True

    def update(self):
        if not os.path.exists(self.path):
            return self
        with open(self.path, "rb") as f:
            if self.data_at is None:
                if not self._header(f.read(4096)):
                    return self
            f.seek(self.offset)
            new = f.read()
        self.offset += len(new)
        data = self.rest + new
        frame = self.channels * self.width
        size = (self.rate // WINDOWS_PER_SECOND) * frame
        whole = len(data) // size * size
        self.rest = data[whole:]
        samples = array.array("f" if self.float else "h")
        samples.frombytes(data[:whole])
        scale = 1.0 if self.float else 1 / 32768
        step = size // self.width
        for start in range(0, len(samples), step):
            self.windows.append(self._label(samples[start:start + step:self.channels], scale))
        return self

    def _label(self, left, scale):
        rms = math.sqrt(sum(x * x for x in left) / len(left)) * scale
        if rms < 0.005:
            return None, rms
        crossings = sum(1 for a, b in zip(left, left[1:]) if (a < 0) != (b < 0))
        heard = crossings / 2 * WINDOWS_PER_SECOND
        near = min(range(len(TONES)), key=lambda i: abs(TONES[i] - heard))
        return (near if abs(TONES[near] - heard) < 100 and rms > 0.02 else "?"), rms

    def mark(self):
        return len(self.update().windows)

    def runs(self, since=0):
        """The tones heard from window since on: [tone, seconds, mean RMS] per run of at least
        three windows; short runs (a window across a tone change) are left out."""
        out, current = [], None
        for label, rms in self.windows[since:] + [("end", 0)]:
            if current and current[0] == label:
                current[1] += 1
                current[2] += rms
                continue
            if current and current[0] not in (None, "?") and current[1] >= 3:
                out.append([current[0], current[1] / WINDOWS_PER_SECOND, current[2] / current[1]])
            current = [label, 1, rms]
        return out

    def tones(self, since=0):
        return [r[0] for r in self.runs(since)]

    def silent_for(self, seconds, since=0):
        """The last windows are silence, for that long, after some tone since the mark."""
        tail = self.windows[since:]
        n = int(seconds * WINDOWS_PER_SECOND)
        return any(label not in (None, "?") for label, _ in tail) and len(tail) >= n and \
            all(label is None for label, _ in tail[-n:])


def recording_console(prepare):
    c = Console(prepare=prepare)
    return c, record_audio(c)


def started(c, out, runs=1):
    """The console up with a fresh recording, once player 1's file is in. Start-up opens the
    players' files once more at its very end, and a press then would be undone: only the paint
    loop, which comes after start-up, draws the audio window and the file's length in it."""
    if os.path.exists(out):
        os.remove(out)
    c.start()
    console_up(c, runs)
    shot = c.wait_screen(lambda s: s.region(*TOTAL_1) != s.region(*TOTAL_2), 30)
    check(shot.region(*TOTAL_1) != shot.region(*TOTAL_2), "player 1 shows its file's length")
    rec = Recording(out)
    check(bool(wait_until(lambda: rec.update().data_at is not None, 15)), "the mix is being recorded")
    return rec


def durations_ok(runs, first=None):
    """Each tone lasted its half second (the first one from where the play began)."""
    for i, (tone, seconds, _) in enumerate(runs):
        expected = first if i == 0 and first is not None else SEGMENT / RATE
        if abs(seconds - expected) > 0.1:
            return False
    return True


def test_play_gives_the_file_once_at_the_volume_set():
    c, out = recording_console(audio_show)
    with c:
        rec = started(c, out)
        mark = rec.mark()
        check(rec.tones() == [], "nothing is heard before play")
        c.click(*PLAY)
        check(bool(wait_until(lambda: rec.update().silent_for(1.0, mark), 20)), "the file plays and ends")
        first = rec.runs(mark)
        check([r[0] for r in first] == list(range(6)), "play gives the six tones once, in order",
              str([(r[0], round(r[1], 2)) for r in first]))
        check(durations_ok(first), "each tone lasts its half second", str([round(r[1], 2) for r in first]))
        level = sum(r[2] for r in first) / len(first)

        c.click(*volume_point(64))
        mark = rec.mark()
        c.click(*PLAY)  # at its end the player went back to the start
        check(bool(wait_until(lambda: rec.update().silent_for(1.0, mark), 20)), "it plays again and ends")
        second = rec.runs(mark)
        check([r[0] for r in second] == list(range(6)), "the second play starts again from the first tone",
              str([r[0] for r in second]))
        ratio = sum(r[2] for r in second) / len(second) / level
        check(abs(ratio - 64 / 127) < 0.02, "at volume 64 the level is 64/127 of the first", f"{ratio:.4f}")
        check(c.stop() == 0, "the console quits in order")
        position = struct.unpack("<i", read_show_file(c.folder, "audio_plposition.omx", 0, 4))[0]
        check(position == 0, "played to its end the player went back to its start", str(position))


def test_loop_and_cue_loop_play_again():
    c, out = recording_console(lambda folder: audio_show(folder, cues=(2 * SEGMENT, 4 * SEGMENT)))
    with c:
        rec = started(c, out)
        c.click(*LOOP)
        mark = rec.mark()
        c.click(*PLAY)
        looped = list(range(6)) * 2 + [0, 1]
        check(bool(wait_until(lambda: rec.update().tones(mark)[:14] == looped, 30)),
              "with loop on the file plays again past its end, twice", str(rec.tones(mark)))
        gaps = [label for label, _ in rec.windows[mark:]]
        first = gaps.index(0)
        check(None not in gaps[first:first + 12 * WINDOWS_PER_SECOND // 2], "with no silence between the turns")

        c.click(*PLAY)
        check(bool(wait_until(lambda: rec.update().silent_for(0.3) and rec.windows[-1][0] is None, 10)),
              "play again stops it")
        c.click(*SEEK_START)
        c.click(*CUE)  # loop on and cue loop on: between the cue points
        mark = rec.mark()
        c.click(*PLAY)

        def steady():
            # the tick sees the cue out a little late: a glimpse of tone 5 may come before the jump
            return [r for r in rec.update().runs(mark) if r[1] >= 0.2]
        cue_loop = [0, 1, 2, 3, 2, 3, 2]
        check(bool(wait_until(lambda: [r[0] for r in steady()][:7] == cue_loop, 30)),
              "with the cue loop the tones between cue in and cue out come again",
              str([(r[0], round(r[1], 2)) for r in rec.runs(mark)][:12]))
        turns = steady()[2:6]
        check(durations_ok(turns), "each of them whole, half a second", str([round(r[1], 2) for r in turns]))
        check(c.stop() == 0, "the console quits in order")


def test_the_cue_button_alone_loops_between_the_cue_points():
    c, out = recording_console(lambda folder: audio_show(folder, cues=(2 * SEGMENT, 4 * SEGMENT)))
    with c:
        rec = started(c, out)
        c.click(*CUE)
        c.click(*SEEK_CUE)
        mark = rec.mark()
        c.click(*PLAY)

        def steady():
            return [r for r in rec.update().runs(mark) if r[1] >= 0.2]
        cue_loop = [2, 3] * 4
        check(bool(wait_until(lambda: [r[0] for r in steady()][:8] == cue_loop, 30)),
              "with loop off the cue button alone turns between cue in and cue out",
              str([(r[0], round(r[1], 2)) for r in rec.runs(mark)][:12]))
        turns = steady()[1:7]
        check(durations_ok(turns), "each of them whole, half a second", str([round(r[1], 2) for r in turns]))

        c.click(*CUE)  # off again: the next turn runs on to the end of the file, which stops it
        check(bool(wait_until(lambda: rec.update().silent_for(1.0, mark), 20)), "without the cue loop it ends")
        tail = [r[0] for r in steady()]
        check(tail[-2:] == [4, 5], "past cue out to the last tone", str(tail))

        c.click(*CUE)
        c.click(*SEEK_CUE)
        mark = rec.mark()
        c.click(*PLAY)
        check(bool(wait_until(lambda: [r[0] for r in steady()][:6] == [2, 3] * 3, 30)), "on again it turns again",
              str([(r[0], round(r[1], 2)) for r in rec.runs(mark)][:12]))
        check(c.stop() == 0, "the console quits in order")
        position = struct.unpack("<i", read_show_file(c.folder, "audio_plposition.omx", 0, 4))[0]
        check(2 * SEGMENT <= position <= 4 * SEGMENT, "the position saved while it turns lies between the cue points",
              str(position))


def test_the_position_is_saved_at_quit_and_played_from_at_the_next_start():
    c, out = recording_console(audio_show)
    with c:
        rec = started(c, out)
        mark = rec.mark()
        c.click(*PLAY)
        check(bool(wait_until(lambda: any(t == 1 and s >= 0.1 for t, s, _ in rec.update().runs(mark)), 20)),
              "the second tone is heard")
        c.click(*PLAY)
        check(bool(wait_until(lambda: rec.update().silent_for(0.5, mark), 10)), "play again stops it")
        played = sum(r[1] for r in rec.runs(mark))
        check(c.stop() == 0, "the first run quits in order")
        position = struct.unpack("<i", read_show_file(c.folder, "audio_plposition.omx", 0, 4))[0]
        check(SEGMENT < position < LENGTH, "a position in the second tone or later is saved", str(position))
        check(abs(position / RATE - played) < 0.25, "where the sound stopped",
              f"{position / RATE:.2f} s saved, {played:.2f} s heard")

        open_windows(c.folder, AUDIO_WINDOW)
        rec = started(c, out, runs=2)
        mark = rec.mark()
        c.click(*PLAY)
        check(bool(wait_until(lambda: rec.update().silent_for(1.0, mark), 20)), "the second run plays to the end")
        runs = rec.runs(mark)
        tone = position // SEGMENT
        first = ((tone + 1) * SEGMENT - position) / RATE
        if first < 0.1:  # too little of that tone is left to be told apart
            runs = [r for r in runs if r[0] != tone]
            tone, first = tone + 1, SEGMENT / RATE
        check([r[0] for r in runs] == list(range(tone, 6)), f"play starts in tone {tone + 1} and goes on to the end",
              str([(r[0], round(r[1], 2)) for r in runs]))
        check(durations_ok(runs, first=first), "from the saved position on", str([round(r[1], 2) for r in runs]))
        check(c.stop() == 0, "the second run quits in order")


NAME_1 = (SX + 2, SY + 2, 200, 16)  # "1 <file name>" of player 1
ONE_TONE = ["a.wav", "b.wav", "c.wav", "d.wav", "e.wav"]  # each plays TONES[its rank]


def tmpfs_folder():
    """A new folder on a tmpfs, which lists a folder's names newest first (/dev/shm where it is
    one); elsewhere a plain temporary folder."""
    with open("/proc/mounts") as f:
        shm = any(line.split()[1:3] == ["/dev/shm", "tmpfs"] for line in f)
    return tempfile.mkdtemp(prefix="olux-audio-", dir="/dev/shm" if shm else None)


def test_a_stored_file_number_opens_the_same_file_after_the_folder_is_copied():
    place = tmpfs_folder()
    first, second = os.path.join(place, "first"), os.path.join(place, "second")

    def prepare(folder):
        # the show's audio folder lives on the tmpfs, its files made in name order
        os.mkdir(first)
        for rank, name in enumerate(ONE_TONE):
            write_wave(os.path.join(first, name), stairs([TONES[rank]]))
        demo = os.path.join(folder, "audio", "demo")
        shutil.rmtree(demo)
        os.symlink(first, demo)
        with open(os.path.join(folder, "saves", "last_save", "audio_filenumber.omx"), "wb") as f:
            f.write(struct.pack("<4i", 2, 0, 0, 0))
        open_windows(folder, AUDIO_WINDOW)

    def plays(c, out, runs):
        rec = started(c, out, runs)
        name = c.screenshot().region(*NAME_1)
        mark = rec.mark()
        c.click(*PLAY)
        check(bool(wait_until(lambda: rec.update().silent_for(1.0, mark), 20)),
              f"run {runs}: the file plays and ends")
        return name, rec.tones(mark)

    try:
        c, out = recording_console(prepare)
        with c:
            name, heard = plays(c, out, 1)
            check(heard == [1], "entry 2 of the list is b.wav, second in name order", str(heard))
            check(c.stop() == 0, "the first run quits in order")
            check(read_show_file(c.folder, "audio_filenumber.omx", 0, 4) == struct.pack("<i", 2),
                  "the show keeps player 1 on entry 2")

            # copied a file at a time, in the other order, to a folder that takes the first one's place
            os.mkdir(second)
            for entry in sorted(os.listdir(first), reverse=True):
                shutil.copy2(os.path.join(first, entry), second)
            demo = c.path("audio", "demo")
            os.remove(demo)
            os.symlink(second, demo)
            again, heard = plays(c, out, 2)
            check(heard == [1], "after the copy entry 2 still plays b.wav", str(heard))
            check(again == name, "and the audio window names the same file in player 1")
            check(c.stop() == 0, "the second run quits in order")
    finally:
        shutil.rmtree(place, ignore_errors=True)


if __name__ == "__main__":
    main(test_play_gives_the_file_once_at_the_volume_set, test_loop_and_cue_loop_play_again,
         test_the_cue_button_alone_loops_between_the_cue_points,
         test_the_position_is_saved_at_quit_and_played_from_at_the_next_start,
         test_a_stored_file_number_opens_the_same_file_after_the_folder_is_copied)

"""Bangers of every event family, fired by a GO on the keyboard (Space) toward memory 2.0, which
carries banger 1, and seen where an operator sees them: ArtDmx slots read by a node on loopback,
windows on the virtual screen, MIDI at a controller (python3-rtmidi on a private JACK server),
sound recorded by OpenAL's wave writer, an Arduino board on a pseudo-terminal, a phone remote
listening on loopback, the show saved at SIGTERM. Memory 2.0 holds both masters for 100 s (its
delays), so the stage stays on the wire.

- The five families with an undo, in one banger: Faders sets fader 1 (channel 1) at full, Send
  Midi sends a Key On, Windows opens the numeric pad (Val 2 = 2, which its undo closes), Alarm
  opens the alarm window, AudioPlayers loads a tone and plays it; a sixth event due in 600 s
  keeps the run going. Ctrl+Space (GO BACK) rolls the run back: channel 1 dark, a Key Off, both
  windows gone, the tone stops.
- The fourteen others, spread over bangers 1 to 4 (SetBanger launches 2, 3 and 4): the cue list
  loads memory 3.0 on stage, a chaser and a grid player start, a minifader selection is put at
  zero, a channel is set, the catch-up of a fader's MIDI control is armed (the controller no
  longer moves it), the Arduino link opens, the phone is sent page 5, the chronometer runs (the
  digits of the large chronometer on the screen), a drawing is cleared, an echo bounces, the wave
  plays and five emulated keys type "9 + 50 Enter". None of them has an undo.
- A GO BACK leaves memory 2.0 while its banger runs, once during the fade and once at rest after
  it: the banger is rolled back each time (fader 3 back on its first dock, the SetChannel due
  later never fires), and its Windows event, which opened the configuration window with Val 2 =
  1, leaves it open (the window list saved at the quit holds it).

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import array
import math
import os
import struct
import time
from collections import namedtuple

from harness import (ARTDMX, CHANNEL_ROWS, DOCKS, ArduinoBoard, Console, JackServer, MidiPeer, UdpReceiver, check,
                     fader_dock, fader_plays, main, open_windows, own_network_namespace, read_show_file, record_audio,
                     start_on_patched_show, wait_until, wave_format, write_arduino_settings, write_start_options)

own_network_namespace()

ARTNET_PORT = 6454
EVENTS = 6           # events a banger
CONTROLS = 3072      # MIDI control ids
HOLD = 100.0         # delay in and out of memory 2.0: the GO holds the stage that long
DOCK_CHASER, DOCK_GRID_PLAYER, DOCK_DRAW, DOCK_ECHO, DOCK_WAVE = 11, 12, 15, 16, 17

Event = namedtuple("Event", "family action v1 v2 delay", defaults=(0.0,))


class Show:
    """The table files of the working show (saves/last_save), patched between two starts."""

    def __init__(self, folder):
        self.root = folder
        self.folder = os.path.join(folder, "saves", "last_save")

    def path(self, name):
        return os.path.join(self.folder, name)

    def put(self, name, fmt, index, *values):
        """values written little-endian from the index-th element of type fmt on"""
        with open(self.path(name), "r+b") as f:
            f.seek(index * struct.calcsize("<" + fmt))
            f.write(struct.pack("<" + fmt * len(values), *values))

    def get(self, name, fmt, index):
        with open(self.path(name), "rb") as f:
            f.seek(index * struct.calcsize("<" + fmt))
            return struct.unpack("<" + fmt, f.read(struct.calcsize("<" + fmt)))[0]

    def banger(self, number, events):
        for e, ev in enumerate(events):
            slot = (number - 1) * EVENTS + e
            self.put("banger_types.omx", "i", slot, ev.family)
            self.put("banger_actions.omx", "i", slot, ev.action)
            self.put("banger_values.omx", "i", 2 * slot, ev.v1, ev.v2)
            self.put("banger_times.omx", "f", slot, ev.delay)

    def cue_list(self, banger, more_memories=()):
        """1.0 on stage, 2.0 in preset carrying the banger, held by its delays; no window open."""
        for m in (10, 20) + tuple(more_memories):
            self.put("memories_exists.omx", "B", m, 1)
        self.put("memories_times.omx", "f", 20 * 4, HOLD, 1.0, HOLD, 1.0)
        self.put("memories_bangs.omx", "i", 20, banger)
        with open(self.path("sequenciel.txt"), "w") as f:
            f.write("#arguments: mem_on_stage*10 / mem_on_preset*10 / master_stage / master_preset / speed /\n"
                    "10 / 20 / 255 / 0 / 64 /\n3.0 /\n0 0 /\n")
        open_windows(self.root)

    def window_place(self, line, pair, x, y):
        """The pair-th X Y of the line-th value line of config_windows.txt."""
        with open(self.path("config_windows.txt")) as f:
            lines = f.read().split("\n")
        i = [n for n, text in enumerate(lines) if text and not text.startswith("#")][line]
        fields = lines[i].split("/")
        fields[pair] = f"{' ' if pair else ''}{x} {y} "
        lines[i] = "/".join(fields)
        with open(self.path("config_windows.txt"), "w") as f:
            f.write("\n".join(lines))


class Wire:
    """The ArtDmx slots a node on loopback received, frame by frame."""

    def __init__(self, node):
        self.node = node

    def frames(self, since=0.0):
        return [(t, d[18:]) for t, d, _ in self.node.received() if t >= since and d[:10] == ARTDMX and len(d) == 530]

    def level(self, channel):
        frames = self.frames()
        return frames[-1][1][channel - 1] if frames else None

    def levels(self, channel, since=0.0):
        return [slots[channel - 1] for _, slots in self.frames(since)]

    def wait(self, channel, predicate, timeout=15):
        return wait_until(lambda: self.level(channel) is not None and predicate(self.level(channel)), timeout)


def lit(shot, box):
    """Pixels of the box that are not the black of the empty screen."""
    x, y, w, h = box
    return sum(1 for p in shot.region(x, y, w, h) if max(p) > 40)


def peaks(values):
    """The local maxima of a level sequence, its repeats dropped."""
    v = [x for i, x in enumerate(values) if i == 0 or x != values[i - 1]]
    return [v[i] for i in range(1, len(v) - 1) if v[i - 1] < v[i] > v[i + 1]]


CHRONO_BOX = (225, 128, 240, 50)  # the digits of the large chronometer, over the channel grid


def main_screen_up(c):
    """Waits for the main screen: on a loaded machine the start-up picture can stay up for a while
    after the end of start-up. The large chronometer is part of it."""
    shot = c.wait_screen(lambda s: lit(s, CHRONO_BOX) > 500, 60)
    check(lit(shot, CHRONO_BOX) > 500, "the main screen is up", str(lit(shot, CHRONO_BOX)))


# --- families 1 to 5: fired by the GO, rolled back by the GO BACK ---------------------------

NUMPAD_AT, ALARM_AT = (700, 560), (600, 380)
NUMPAD_BOX = (NUMPAD_AT[0] + 10, NUMPAD_AT[1] + 10, 300, 150)
ALARM_BOX = (ALARM_AT[0] + 5, ALARM_AT[1] + 5, 290, 100)
KEY_ON, KEY_OFF = bytes([0x93, 60, 127]), bytes([0x83, 60, 127])
RATE = 44100

UNDO_BANGER = [
    Event(1, 11, 1, 100),       # Faders, "Set Fader at": fader 1 at 100 %
    Event(2, 0, 3, 60),         # Send Midi, "Key-On V:127": channel 3 (0x93), pitch 60
    Event(3, 16, 0, 2),         # Windows, "NumPad Window": opened by 2, closed by its undo
    Event(4, 0, 0, 1),          # Alarm: on
    Event(5, 3, 1, 1),          # AudioPlayers, "Load & Play": player 1, file 1 of the folder
    Event(1, 11, 2, 100, 600),  # due in 600 s: the run goes on until the GO BACK
]


def tone(path, seconds=20):
    """A 440 Hz tone, 16-bit mono."""
    samples = array.array("h", (int(12000 * math.sin(2 * math.pi * 440 * i / RATE)) for i in range(RATE * seconds)))
    data = samples.tobytes()
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, RATE, 2 * RATE, 2, 16) + b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def loudness(path, step_s=0.1):
    """RMS of the recorded output, step by step, whatever the writer's sample format."""
    with open(path, "rb") as f:
        d = f.read()
    tag, channels, rate, bits, start, size = wave_format(d)
    data = d[start:start + size]
    samples = array.array("f" if tag == 3 else {8: "b", 16: "h", 32: "i"}[bits])
    samples.frombytes(data[:len(data) // samples.itemsize * samples.itemsize])
    full = 1.0 if tag == 3 else float(1 << (bits - 1))
    step = int(rate * step_s) * channels
    return [math.sqrt(sum(x * x for x in samples[i:i + step]) / step) / full
            for i in range(0, len(samples) - step + 1, step)]


def test_go_fires_and_go_back_rolls_back_the_families_with_an_undo():
    def prepare(folder):
        show = Show(folder)
        show.cue_list(banger=1)
        show.banger(1, UNDO_BANGER)
        fader_plays(folder, 1, {1: 255}, 0)
        show.put("indexs.omx", "i", 21, 0)  # a Key Off is sent as a Key Off
        with open(show.path("banger_alarms.omx"), "r+b") as f:
            f.write(b"Cue the rain\0")
        show.window_place(0, 1, *NUMPAD_AT)
        show.window_place(3, 0, *ALARM_AT)

    with JackServer() as jack, UdpReceiver("127.0.0.1", ARTNET_PORT) as node, MidiPeer(jack) as peer, \
            Console(env=jack.env()) as c:
        # what the players play; the first start's recording is dropped with the patch
        recording = record_audio(c)
        tone(c.path("audio", "demo", "tone.wav"))

        def patch(folder):
            if os.path.exists(recording):
                os.remove(recording)
            prepare(folder)

        wire = Wire(node)
        start_on_patched_show(c, patch)
        check(peer.connect(), "the controller joined the console's ports")
        c.focus()
        check(bool(wire.wait(1, lambda v: v == 0)), "channel 1 is dark before the GO", str(wire.level(1)))
        main_screen_up(c)
        shot = c.screenshot()
        check(lit(shot, NUMPAD_BOX) == 0 and lit(shot, ALARM_BOX) == 0, "no window where the pad and the alarm go")
        check(not peer.received(), "no MIDI before the GO", str(peer.received()[:3]))

        def fire(key, level, message, shown, labels):
            """The key pressed, then channel 1 at level, message at the controller, and the pad and
            the alarm window each as shown(pixels lit) wants; returns when the key was pressed."""
            at = time.monotonic()
            c.key(key)
            on_wire, midi, pad, alarm = labels
            check(bool(wire.wait(1, lambda v: v == level)), on_wire, str(wire.level(1)))
            check(peer.wait_for(lambda m: m == message, 10) == message, midi,
                  str([m.hex() for _, m in peer.received()]))
            shot = c.wait_screen(lambda s: shown(lit(s, NUMPAD_BOX)) and shown(lit(s, ALARM_BOX)), 15)
            check(shown(lit(shot, NUMPAD_BOX)), pad, str(lit(shot, NUMPAD_BOX)))
            check(shown(lit(shot, ALARM_BOX)), alarm, str(lit(shot, ALARM_BOX)))
            return at

        go_at = fire("space", 255, KEY_ON, lambda n: n > 500,
                     ("Faders: the GO sets fader 1 at full, channel 1 at 255",
                      "Send Midi: Key On channel 3, pitch 60, 127",
                      "Windows: the numeric pad opens", "Alarm: the alarm window opens"))
        time.sleep(max(0.0, go_at + 2.5 - time.monotonic()))  # the tone plays meanwhile
        back_at = fire("ctrl+space", 0, KEY_OFF, lambda n: n == 0,
                       ("Faders undone: fader 1 back at 0, channel 1 dark", "Send Midi undone: its Key Off",
                        "Windows undone: the pad is closed", "Alarm undone: the alarm window is closed"))
        time.sleep(max(0.0, back_at + 3.0 - time.monotonic()))  # silence meanwhile
        sent = [m for _, m in peer.received()]
        check(sent == [KEY_ON, KEY_OFF], "nothing else reached the controller", str([m.hex() for m in sent]))
        check(c.stop() == 0, "the console stops in order")

        # sound from the GO on, silence from the GO BACK to the end
        check(os.path.exists(recording), "the players' output was recorded")
        levels = loudness(recording)
        sounding = [i for i, v in enumerate(levels) if v > 0.05]
        check(bool(sounding), "AudioPlayers: the tone is heard after the GO", str(max(levels, default=None)))
        start, end = sounding[0], sounding[-1] + 1
        silent = (len(levels) - end) * 0.1  # the GO BACK came 3 s before the stop
        check(silent >= 2.0, "AudioPlayers undone: silence from the GO BACK on",
              f"{silent:.1f} s of silence at the end")
        played, gap = (end - start) * 0.1, back_at - go_at
        check(0.8 <= played <= gap + 1.0, "the tone sounds from the GO to the GO BACK",
              f"{played:.1f} s of sound, {gap:.1f} s apart")


# --- families 6 to 19: fired by the same GO, through bangers 1 to 4 -------------------------

SEQ_CH, CHASER_CH, GRID_CH, MINI_CH, SET_CH, MUTED_CH, DRAW_CH, ECHO_CH, KBD_CH = 43, 40, 41, 42, 44, 45, 46, 47, 9
WAVE_CHANNELS = range(101, 127)
MUTED_FADER, MUTED_CC = 7, 7
COM = 4
REMOTE_PAGE, REMOTE_DEVICE_PORT = 5, 6662
KBD_9, KBD_PLUS, KBD_5, KBD_0, KBD_ENTER = 37, 56, 33, 28, 53

BANGERS = {
    1: [Event(6, 0, 3, 0),       # Sequences, "SetMem onStage": memory 3.0
        Event(12, 0, 2, 1),      # SetBanger, "On/Off": banger 2 on
        Event(12, 0, 3, 1),      # banger 3 on
        Event(12, 0, 4, 1),      # banger 4 on
        Event(7, 1, 1, 1),       # Chasers, "Play": chaser 1
        Event(14, 0, 2, 2)],     # GridPlayer, "1-Load&Play": grid 2, step 2
    2: [Event(8, 0, 6, 1),       # MiniFaders, "Select Num.": fader 6
        Event(8, 9, 0, 1),       # "Sel. AllAt": the selection at zero
        Event(11, 3, SET_CH, 200),   # SetChannel, "/255 Set At"
        Event(13, 2, MUTED_FADER, 1),  # MidiMute, "Fader": its level control's catch-up armed
        Event(15, 0, COM, 1),    # Hardware, "Arduino ON/Off": COM4 on
        Event(9, 0, REMOTE_PAGE, 0)],  # Remoxa, "Select Page Num"
    3: [Event(10, 1, 1, 0),      # Chrono, "Play Chrono"
        Event(17, 8, 1, 0),      # Draw, "Clear Drawing": matrix 1
        Event(18, 18, 1, 0),     # Echo, "E. S-K-B !": echo 1
        Event(19, 10, 1, 0)],    # Wave, "Set Play"
    4: [Event(16, a, 0, 0) for a in (KBD_9, KBD_PLUS, KBD_5, KBD_0, KBD_ENTER)],  # Emulate Kbd
}


def wave_path(frames):
    """The brightest wave channel frame by frame, its repeats dropped."""
    brightest = [max(WAVE_CHANNELS, key=lambda ch: slots[ch - 1]) for _, slots in frames
                 if max(slots[ch - 1] for ch in WAVE_CHANNELS) >= 40]
    return [ch for i, ch in enumerate(brightest) if i == 0 or brightest[i - 1] != ch]


def test_go_fires_the_families_without_an_undo():
    board = ArduinoBoard()

    def prepare(folder):
        show = Show(folder)
        show.cue_list(banger=1, more_memories=(30,))
        show.put("memories.omx", "B", 30 * CHANNEL_ROWS + SEQ_CH, 200)
        for number, events in BANGERS.items():
            show.banger(number, events)
        # chaser 1 on fader 4, stopped: one track, channel 40 faded in, held and out in 1 s steps
        fader_dock(folder, 4, DOCK_CHASER, 255)
        show.put("faders_chaser.omx", "i", 3 * DOCKS, 0)
        show.put("chaser_trackcontent.omx", "i", CHASER_CH, 255)
        show.put("chaser_step_op.omx", "i", 0, 1, 2, 3)
        show.put("chaser_track_on.omx", "B", 0, 1)
        show.put("chaser_timeunit.omx", "f", 0, 1.0)
        show.put("chaser_step_end.omx", "i", 0, 2)
        show.put("chaser_stepis.omx", "i", 0, 0)
        show.put("chaser_loop.omx", "B", 0, 0)
        show.put("chaser_playing.omx", "B", 0, 0)
        # grid player 1 on fader 5, stopped on grid 2 step 2; step 3 holds channel 41, 2 s in
        fader_dock(folder, 5, DOCK_GRID_PLAYER, 255)
        show.put("faders_grid_affect.omx", "i", 4 * DOCKS, 0)
        show.put("grids_levels_1.omx", "B", (1 * 1024 + 2) * 513 + GRID_CH - 1, 255)
        show.put("grids_times.omx", "f", (1 * 1024 + 2) * 4, 0.0, 2.0, 0.0, 2.0)
        show.put("gridpl_grid.omx", "i", 0, 1)
        show.put("gridpl_step.omx", "i", 0, 1)
        show.put("gridpl_autost.omx", "B", 0, 1)
        show.put("gridpl_accel.omx", "i", 0, 64)
        fader_plays(folder, 6, {MINI_CH: 255}, 255)
        fader_plays(folder, MUTED_FADER, {MUTED_CH: 255}, 0)
        for row, value in enumerate((4, 0, MUTED_CC)):  # a control change on MIDI channel 1
            show.put("midi_affectation.omx", "i", row * CONTROLS + MUTED_FADER - 1, value)
        # draw matrix 1 on fader 9: its first cell at full, routed to channel 46
        fader_dock(folder, 9, DOCK_DRAW, 255)
        show.put("faders_draw.omx", "i", 8 * DOCKS, 0)
        show.put("draw_chrouting.omx", "i", 0, DRAW_CH)
        show.put("draw_levels.omx", "f", 0, 1.0)
        # echo 1 on fader 11 follows fader 10, which holds channel 47 at full
        fader_plays(folder, 10, {ECHO_CH: 255}, 255)
        fader_dock(folder, 11, DOCK_ECHO, 255)
        show.put("faders_echo.omx", "i", 10 * DOCKS, 0)
        show.put("echo_take_fader.omx", "i", 0, 10)
        show.put("echo_global_specs.omx", "f", 0, 0.5, 1.0, 1.0)
        # the wave on fader 12: a one-slot brush over channels 101..126, 600 beats a minute
        fader_dock(folder, 12, DOCK_WAVE, 255)
        show.put("wave_channels.omx", "i", 0, *WAVE_CHANNELS)
        show.put("wave_brush.omx", "f", 0, 0.0, 1.0)
        show.put("wave_brush_pr.omx", "i", 0, 1)
        show.put("indexs.omx", "i", 69, 600)
        # the board answers on COM4, closed at start
        board.link_as(folder, COM)
        write_start_options(folder, arduino=0, remote=1)
        show.put("remoxa_or_page.omx", "i", REMOTE_PAGE - 1, 1)  # page 5 lies on its side
        write_arduino_settings(folder, COM)

    with board, JackServer() as jack, UdpReceiver("127.0.0.1", ARTNET_PORT) as node, MidiPeer(jack) as peer, \
            UdpReceiver("127.0.0.1", REMOTE_DEVICE_PORT) as phone, Console(env=jack.env()) as c:
        wire = Wire(node)
        start_on_patched_show(c, prepare)
        check(peer.connect(), "the controller joined the console's ports")
        c.focus()
        check(bool(wire.wait(ECHO_CH, lambda v: v == 255)), "the show is on the wire", str(wire.level(ECHO_CH)))

        # Before the GO: the controller moves fader 7, the chronometer stands still, the board
        # hears nothing, the wave stays where it is.
        peer.send(0xB0, MUTED_CC, 64)
        check(bool(wire.wait(MUTED_CH, lambda v: v > 100)), "the controller moves fader 7",
              str(wire.level(MUTED_CH)))
        peer.send(0xB0, MUTED_CC, 0)
        check(bool(wire.wait(MUTED_CH, lambda v: v == 0)), "and back to 0", str(wire.level(MUTED_CH)))
        main_screen_up(c)
        still = c.screenshot().region(*CHRONO_BOX)
        time.sleep(1.2)
        check(c.screenshot().region(*CHRONO_BOX) == still, "the chronometer stands still before the GO")
        before = {ch: wire.level(ch) for ch in (SEQ_CH, CHASER_CH, GRID_CH, MINI_CH, SET_CH, DRAW_CH, KBD_CH)}
        check(before == {SEQ_CH: 0, CHASER_CH: 0, GRID_CH: 0, MINI_CH: 255, SET_CH: 0, DRAW_CH: 255, KBD_CH: 0},
              "the channels as the show has them before the GO", str(before))
        check(len(set(wave_path(wire.frames()))) <= 1, "the wave stands still", str(wave_path(wire.frames())))
        check(b"DO/" not in board.read(), "the board hears nothing")
        check(bool(phone.wait_for(lambda d: d == b"orientation 0\0", 30)), "the phone shows page 1, upright")
        check(phone.wait_for(lambda d: d == b"orientation 1\0", 0.1) is None, "not page 5")

        go_at = time.monotonic()
        c.key("space")
        # (what, channel, level wanted, in the last frame or in any frame since the GO)
        cases = [
            ("Sequences: memory 3.0 on stage, channel 43 at 200", SEQ_CH, lambda v: v == 200, False),
            ("Chasers: chaser 1 plays on fader 4, channel 40 fades in", CHASER_CH, lambda v: v > 0, True),
            ("GridPlayer: grid player 1 crossfades to step 3, channel 41 at 255", GRID_CH, lambda v: v == 255,
             False),
            ("MiniFaders: fader 6 selected and put at zero, channel 42 dark", MINI_CH, lambda v: v == 0, False),
            ("SetChannel: channel 44 at 200", SET_CH, lambda v: v == 200, False),
            ("Draw: matrix 1 cleared, channel 46 dark", DRAW_CH, lambda v: v == 0, False),
            ("Emulate Kbd: 9 + 50 Enter puts channel 9 at 128", KBD_CH, lambda v: v == 128, False),
        ]
        for label, channel, wanted, ever in cases:
            def seen():
                levels = wire.levels(channel, go_at)
                return any(map(wanted, levels)) if ever else bool(levels) and wanted(levels[-1])
            check(bool(wait_until(seen, 20)), label, str(wire.levels(channel, go_at)[-8:]))
        check(bool(wait_until(lambda: b"DO/" in board.read(), 20)), "Hardware: the Arduino link opens on COM4",
              repr(board.read()[:40]))
        shot = c.screenshot().region(*CHRONO_BOX)
        moved = c.wait_screen(lambda s: s.region(*CHRONO_BOX) != shot, 15).region(*CHRONO_BOX)
        check(moved != shot, "Chrono: the chronometer runs")
        check(bool(wait_until(lambda: len(set(wave_path(wire.frames(go_at)))) >= 6, 20)),
              "Wave: the light goes round its channels", str(wave_path(wire.frames(go_at))))
        check(bool(wait_until(lambda: len(peaks(wire.levels(ECHO_CH, go_at))) >= 2, 20)),
              "Echo: fader 10 killed, echo 1 bounces channel 47", str(wire.levels(ECHO_CH, go_at)[:40]))
        check(min(wire.levels(ECHO_CH, go_at)) < 128, "from a fall")

        peer.send(0xB0, MUTED_CC, 127)
        time.sleep(1.5)
        check(wire.level(MUTED_CH) == 0, "MidiMute: fader 7 holds while its catch-up is armed",
              str(wire.level(MUTED_CH)))
        check(bool(phone.wait_for(lambda d: d == b"orientation 1\0", 20)),
              "Remoxa: the phone gets page 5, on its side")
        check(c.stop() == 0, "the console stops in order")
        page = Show(c.folder).get("indexs.omx", "i", 59)
        check(page == REMOTE_PAGE - 1, "Remoxa: the show saved with remote page 5 in use", str(page + 1))


# --- a GO BACK, during the fade or at rest, rolls back the banger of the memory it leaves --------

FIRST_DOCK_CH, THIRD_DOCK_CH, LATE_CH, STAGE_CH = 30, 31, 42, 43
FADE, LATE = 6.0, 12.0  # 2.0's fade; the SetChannel's delay, well after a GO BACK at rest
WINDOW_CONFIG = 920

LEFT_BANGER = [
    Event(1, 9, 3, 3),                # Faders, "Set Dock Is": fader 3 on its dock 3
    Event(3, 17, 0, 1),               # Windows, "CFG MENU": opened by Val 2 = 1, kept by its undo
    Event(11, 0, LATE_CH, 99, LATE),  # SetChannel, "/100 Set At": channel 42 at 99 %, LATE s on
]


def test_go_back_rolls_back_the_banger_of_the_memory_it_leaves():
    def prepare(folder):
        show = Show(folder)
        show.cue_list(banger=1)
        show.put("memories_times.omx", "f", 10 * 4, 0.0, 1.0, 0.0, 1.0)
        show.put("memories_times.omx", "f", 20 * 4, 0.0, FADE, 0.0, FADE)
        show.put("memories.omx", "B", 20 * CHANNEL_ROWS + STAGE_CH, 255)
        show.banger(1, LEFT_BANGER)
        # fader 3 at full on its first dock (channel 30); its third dock holds channel 31
        fader_plays(folder, 3, {FIRST_DOCK_CH: 255}, 255)
        show.put("fader_dock_type.omx", "B", 2 * DOCKS + 2, 0)
        show.put("fader_dock_channels.omx", "B", (2 * DOCKS + 2) * CHANNEL_ROWS + THIRD_DOCK_CH, 255)

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        wire = Wire(node)
        start_on_patched_show(c, prepare)
        c.focus()
        check(bool(wire.wait(FIRST_DOCK_CH, lambda v: v == 255)), "fader 3 plays its first dock",
              str(wire.level(FIRST_DOCK_CH)))
        main_screen_up(c)

        def go_then_back(when, at_rest, back_after):
            go_at = time.monotonic()
            c.key("space")
            check(bool(wire.wait(THIRD_DOCK_CH, lambda v: v == 255)) and wire.level(FIRST_DOCK_CH) == 0,
                  f"{when}: the GO's banger puts fader 3 on its dock 3", str(wire.level(FIRST_DOCK_CH)))
            if at_rest:
                check(bool(wire.wait(STAGE_CH, lambda v: v == 255, FADE + 10)), f"{when}: 2.0 on stage")
            time.sleep(max(0.0, go_at + back_after - time.monotonic()))
            c.key("ctrl+space")
            back = bool(wire.wait(FIRST_DOCK_CH, lambda v: v == 255))
            back = back and bool(wire.wait(THIRD_DOCK_CH, lambda v: v == 0))
            check(back, f"{when}: the GO BACK puts fader 3 on its first dock again",
                  str((wire.level(FIRST_DOCK_CH), wire.level(THIRD_DOCK_CH))))
            check(bool(wire.wait(STAGE_CH, lambda v: v == 0, FADE + 10)), f"{when}: the cue list fades back to 1.0")
            if not at_rest:
                check(max(wire.levels(STAGE_CH, go_at)) < 255, f"{when}: the GO BACK came before the fade's end",
                      str(max(wire.levels(STAGE_CH, go_at))))
            time.sleep(max(0.0, go_at + LATE + 2.0 - time.monotonic()))
            late = wire.levels(LATE_CH, go_at)
            check(bool(late) and max(late) == 0, f"{when}: the SetChannel due {LATE:.0f} s after the GO never fires",
                  str(max(late, default=None)))
            check(wire.level(THIRD_DOCK_CH) == 0, f"{when}: fader 3 stays on its first dock")

        go_then_back("during the fade", False, 1.5)
        go_then_back("at rest", True, FADE + 1.0)
        check(c.stop() == 0, "the console stops in order")
        windows = struct.unpack("<72i", read_show_file(c.folder, "windows.omx", 0, 72 * 4))
        check(WINDOW_CONFIG in windows, "the Windows event's undo leaves the configuration window open",
              str([w for w in windows if w]))


if __name__ == "__main__":
    main(test_go_fires_and_go_back_rolls_back_the_families_with_an_undo, test_go_fires_the_families_without_an_undo,
         test_go_back_rolls_back_the_banger_of_the_memory_it_leaves)

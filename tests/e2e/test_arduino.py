"""An Arduino board on a pseudo-terminal, linked as port 4 (user/com/COM4), opened at start:
the console sends its exchanges at the show's 20 a second, an answer with analog input 1 at
200 moves fader 1 (which plays channel 1) and the channel is seen at 200 on Art-Net; an
answer with a wrong prefix changes nothing. With the input's filter on and its settings from
the saved show (process 0, measurement 1, estimation 1), a steady 100 walks 50, 66, 75.

A board that answers each exchange with six copies of its frame (138 bytes) for 15 s is never
read behind: each move of its input 1 reaches the wire within 0.2 s, and so does the GO of its
pin 2 (set to "Seq: GO"); the exchanges keep their rate.

Runs in a private network namespace when it can (as root), so that nothing else shares port
6454 with it; the console only ever sends to loopback."""
import os
import struct
import threading
import time

from harness import (ARTDMX, CHANNEL_ROWS, ArduinoBoard, Console, UdpReceiver, check, fader_plays, main,
                     own_network_namespace, wait_until, write_arduino_settings, write_show_file, write_start_options)

own_network_namespace()

ARTNET_PORT = 6454
SLOT_1 = 18  # the first slot after the ArtDmx header
EXCHANGE = b"SD/\x00DO/" + b"\x01" * 14 + b"ED/SD/\x00"


def answer(board, head, analog_0):
    board.send(head + b"\x20" * 14 + bytes([analog_0, 0, 0, 0, 0, 0]))


def board_show(board):
    def prepare(folder):
        board.link_as(folder, 4)
        write_start_options(folder, arduino=1)
        write_arduino_settings(folder, 4)
        write_show_file(folder, "arduino_AN_typ.omx", 0, struct.pack("<i", 1))  # input 1: "Fader Level:"
        write_show_file(folder, "arduino_AN_aff.omx", 0, struct.pack("<i", 0))  # of fader 1
        write_show_file(folder, "arduino_AN_ON.omx", 0, bytes([1]))             # active
        fader_plays(folder, 1, {1: 255})
    return prepare


def level_of(node, slot):
    """The last level of a slot on the wire, or None."""
    levels = [d[slot] for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) > slot]
    return levels[-1] if levels else None


def channel_1_of(node):
    return level_of(node, SLOT_1)


def test_a_board_drives_a_fader():
    with ArduinoBoard() as board, UdpReceiver("127.0.0.1", ARTNET_PORT) as node, \
            Console(prepare=board_show(board)) as c:
        c.start()
        check(wait_until(lambda: EXCHANGE in board.read(), 40), "the board gets its first exchange",
              repr(board.read()[:60]))
        time.sleep(0.5)
        board.read()
        start = len(board.data)
        time.sleep(2.0)
        exchanges = board.read()[start:].count(b"DO/")
        check(36 <= exchanges <= 44, "20 exchanges a second", str(exchanges))
        rest = board.data.replace(EXCHANGE, b"")  # at most the start of the exchange being written
        check(EXCHANGE.startswith(rest), "nothing but whole exchanges, in order", repr(rest[:40]))

        def channel_1():
            return channel_1_of(node)

        answer(board, b"OB/", 200)
        check(wait_until(lambda: channel_1() == 200, 10), "the answer moves fader 1: channel 1 at 200",
              str(channel_1()))
        answer(board, b"XB/", 50)
        time.sleep(1.0)
        check(channel_1() == 200, "an answer with a wrong prefix changes nothing", str(channel_1()))
        check(c.stop() == 0, "the console stops in order")


def test_a_loaded_filter_smooths_its_input():
    with ArduinoBoard() as board:
        with_board = board_show(board)

        def prepare(folder):
            with_board(folder)
            inputs = 63  # the filters' settings: process noise, measurement noise, estimation error
            write_show_file(folder, "arduino_Kalman.omx", 0, struct.pack("<3d", 0.0, 0.0, 0.0))
            write_show_file(folder, "arduino_Kalman.omx", 8 * inputs, struct.pack("<d", 1.0))
            write_show_file(folder, "arduino_Kalman.omx", 16 * inputs, struct.pack("<d", 1.0))
            write_show_file(folder, "arduino_Kalman_on.omx", 0, bytes([1]))  # input 1's filter on

        with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
            c.start()
            check(wait_until(lambda: EXCHANGE in board.read(), 40), "the board gets its first exchange")
            check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 60)), "start-up finished")
            walk = []
            for expected in (50, 66, 75):
                answer(board, b"OB/", 100)
                wait_until(lambda: channel_1_of(node) == expected, 10)
                walk.append(channel_1_of(node))
            check(walk == [50, 66, 75], "a steady 100 walks 50, 66, 75 of the way", str(walk))
            check(c.stop() == 0, "the console stops in order")


SEQ_GO, PIN_INPUT, GO_PIN = 12, 1, 2
SLOT_2 = SLOT_1 + 1


class Answering:
    """The board answering each exchange it receives with copies of its frame, on a thread of its own:
    pins (a string of 14 "0"/"1") and analog input 1 as set."""

    def __init__(self, board, copies):
        self.board, self.copies = board, copies
        self.pins, self.analog_0 = "0" * 14, 100
        self.exchanges = 0
        self._stop = False
        self._thread = threading.Thread(target=self._run, daemon=True)

    def frame(self):
        return b"OB/" + bytes(127 if p == "1" else 32 for p in self.pins) + bytes([self.analog_0, 0, 0, 0, 0, 0])

    def _run(self):
        while not self._stop:
            done = self.board.read().count(EXCHANGE)
            if done > self.exchanges:
                self.board.send(self.frame() * self.copies)
                self.exchanges = done
            time.sleep(0.002)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop = True
        self._thread.join(2)


def first_seen(node, since, slot, accept):
    """The time of the first ArtDmx after since whose slot passes accept, or None."""
    for t, d, _ in node.received():
        if t >= since and d[:10] == ARTDMX and len(d) > slot and accept(d[slot]):
            return t
    return None


def test_a_board_answering_six_frames_an_exchange_is_never_behind():
    with ArduinoBoard() as board:
        with_board = board_show(board)

        def prepare(folder):
            with_board(folder)
            write_show_file(folder, "arduino_IO_typ.omx", 4 * GO_PIN, struct.pack("<i", PIN_INPUT))
            write_show_file(folder, "arduino_IO_aff.omx", 8 * GO_PIN, struct.pack("<2i", SEQ_GO, 0))
            # memory 1.0 on preset: channel 2 at full in 1 s
            write_show_file(folder, "memories_exists.omx", 10, b"\x01")
            write_show_file(folder, "memories_times.omx", 16 * 10, struct.pack("<4f", 0, 1, 0, 1))
            write_show_file(folder, "memories.omx", CHANNEL_ROWS * 10 + 2, b"\xff")
            with open(os.path.join(folder, "saves", "last_save", "sequenciel.txt"), "w") as f:
                f.write("#arguments: mem_on_stage*10 / mem_on_preset*10 / master_stage / master_preset / speed /\n"
                        "0 / 10 / 255 / 0 / 64 /\n3.0 /\n0 0 /\n")

        with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=prepare) as c:
            c.start()
            check(wait_until(lambda: EXCHANGE in board.read(), 40), "the board gets its first exchange")
            check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 60)), "start-up finished")
            with Answering(board, copies=6) as answering:
                start, first = time.monotonic(), answering.exchanges
                lags = []
                for k, value in enumerate((200, 100, 200, 100)):  # at 3, 6, 9 and 12 s of long answers
                    time.sleep(start + 3 * (k + 1) - time.monotonic())
                    answering.analog_0, moved = value, time.monotonic()
                    wait_until(lambda: first_seen(node, moved, SLOT_1, lambda v: v == value), 5)
                    seen = first_seen(node, moved, SLOT_1, lambda v: v == value)
                    lags.append(round(seen - moved, 3) if seen else None)
                before = level_of(node, SLOT_2) or 0
                answering.pins, pressed = "00100000000000", time.monotonic()
                wait_until(lambda: first_seen(node, pressed, SLOT_2, lambda v: v > before), 5)
                go = first_seen(node, pressed, SLOT_2, lambda v: v > before)
                rate = (answering.exchanges - first) / (time.monotonic() - start)
            check(c.stop() == 0, "the console stops in order")
        check(all(lag is not None and lag < 0.2 for lag in lags),
              "each move of input 1 is on the wire within 0.2 s, after 3 to 12 s of long answers", str(lags))
        check(go is not None and go - pressed < 0.2, "the GO of pin 2 is on the wire within 0.2 s",
              str(go and round(go - pressed, 3)))
        check(16 <= rate <= 24, "the exchanges keep their 20 a second", f"{rate:.1f}")


if __name__ == "__main__":
    main(test_a_board_drives_a_fader, test_a_loaded_filter_smooths_its_input,
         test_a_board_answering_six_frames_an_exchange_is_never_behind)

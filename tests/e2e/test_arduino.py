"""An Arduino board on a pseudo-terminal, linked as port 4 (user/com/COM4), opened at start:
the console sends its exchanges at the show's 20 a second, an answer with analog input 1 at
200 moves fader 1 (which plays channel 1) and the channel is seen at 200 on Art-Net; an
answer with a wrong prefix changes nothing. With the input's filter on and its settings from
the saved show (process 0, measurement 1, estimation 1), a steady 100 walks 50, 66, 75.

Runs in a private network namespace when it can (as root), so that nothing else shares port
6454 with it; the console only ever sends to loopback."""
import struct
import time

from harness import (ARTDMX, ArduinoBoard, Console, UdpReceiver, check, fader_plays, main, own_network_namespace,
                     wait_until, write_arduino_settings, write_show_file, write_start_options)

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


def channel_1_of(node):
    levels = [d[SLOT_1] for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) > SLOT_1]
    return levels[-1] if levels else None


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


if __name__ == "__main__":
    main(test_a_board_drives_a_fader, test_a_loaded_filter_smooths_its_input)

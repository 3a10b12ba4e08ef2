"""The Arduino page of the configuration window: a board on a pseudo-terminal opened from the
page by its port number, its exchange rate, its last pin and an output pin fed by a channel seen
in the bytes it gets, then closed."""
import struct
import time

from config_window import (PX, PY, SHOW, click_and_see, digits, start_on_config, values, Board, frame_of)
from harness import (Console, check, main, write_arduino_settings)


# --- Arduino page --------------------------------------------------------------------------

def setting(s):
    """The centre of the Arduino page's settings field s: port, speed, rate, last pin, last
    input, open."""
    return PX + 145, PY + 39 + 30 * s


def setting_value(s):
    return PX + 122, PY + 30 + 30 * s, 46, 18


def pin_box(pin, column):
    """The centre of a pin row's kind (0), action (1) or value (2) box."""
    x = (240, 355, 450)[column]
    return PX + x, PY + 39 + 20 * pin


def test_arduino_page():
    with Board() as board:
        def prepare(folder):
            board.link_as(folder, 4)
            write_arduino_settings(folder, 2, request_rate=10)

        with Console() as c:
            start_on_config(c, prepare, page=5)
            check(b"DO/" not in board.read(), "the board is not opened at start")
            click_and_see(c, setting(0), setting_value(0), "DEVICE ON COM: takes 4", digits("4"))
            idle = frame_of([1] * 14)
            check(bool(board.wait_frame(idle)), "the port opens: the board gets exchanges, 14 pins idle",
                  repr(board.read()[-40:]))
            slow = board.rate()
            check(slow < 16, "at the show's 10 a second", f"{slow:.1f}")
            click_and_see(c, setting(2), setting_value(2), "REQUEST-RATE: takes 50", digits("50"))
            fast = board.rate()
            check(fast > 30, "the exchanges speed up to 50 a second", f"{slow:.1f} -> {fast:.1f}")

            kind = (PX + 205, PY + 70, 70, 18)
            click_and_see(c, pin_box(2, 0), kind, "pin 2 becomes an Input")
            click_and_see(c, pin_box(2, 0), kind, "then an Output")
            click_and_see(c, pin_box(2, 1), (PX + 285, PY + 70, 140, 18), "fed by a channel")
            click_and_see(c, pin_box(2, 2), (PX + 435, PY + 70, 30, 18), "channel 1", digits("1"))
            check(bool(board.wait_frame(frame_of([1, 1, 0x20] + [1] * 11))), "pin 2 is sent off while channel 1 is out")
            c.key("1", "KP_Add", "1", "0", "0", "Return")   # channel 1 at full
            check(bool(board.wait_frame(frame_of([1, 1, 0x7F] + [1] * 11))), "and on once channel 1 is up",
                  repr(board.last_frame()))
            click_and_see(c, setting(3), setting_value(3), "LAST I/O: takes 7", digits("7"))
            check(bool(board.wait_frame(frame_of([1, 1, 0x7F] + [1] * 5))), "the frame carries pins 0 to 7 only",
                  repr(board.last_frame()))

            click_and_see(c, setting(5), setting_value(5), "OPEN: is OFF")
            time.sleep(0.5)                                 # an exchange under way ends
            count = board.exchanges()
            time.sleep(1.5)
            check(board.exchanges() == count, "closed: the board gets nothing more")
            check(c.stop() == 0, "the console stops on SIGTERM")
            check(values(c.path(SHOW, "arduino.txt"))[0][:5] == ["4", "14400", "50", "7", "5"],
                  "the show keeps the port, speed, rate, last pin and input", repr(values(c.path(SHOW, "arduino.txt"))))
            with open(c.path(SHOW, "arduino_IO_typ.omx"), "rb") as f:
                kinds = struct.unpack("<3i", f.read(12))
            check(kinds == (0, 0, 2), "and pin 2 as an Output", repr(kinds))


if __name__ == "__main__":
    main(test_arduino_page)

"""The command keyboard of the real program under Xvfb, typed with xdotool and read on the wire
(ArtDmx on loopback) and on disk: levels in percent, the step to full and no further, blackout,
a GO whose delay out holds the stage for its second, the confirmation of a delete (ESC, then OK),
and the two quits: with saving the whole show is written, without saving no file changes.
Modifier keys are quick taps (xdotool key shift+F12): the console takes them at key-down.

Runs in a private network namespace when it can (as root): Art-Net uses the fixed port 6454."""
import os
import time

from harness import ArtDmxWatch as Wire, Console, UdpReceiver, check, digest, main, own_network_namespace, wait_until
from harness import console_up as started

own_network_namespace()

ARTNET_PORT = 6454


def digits(c, text):
    c.key(*list(text))


def test_levels_steps_blackout_and_go():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console() as c:
        c.start()
        started(c)
        wire = Wire(node)

        c.key("1", "KP_Add", "5", "0", "Return")
        at = wire.first_at(128)
        check(at is not None, "1 + 50 Enter: slot 1 at 128")
        ok, seen = wire.holds(128, at)
        check(ok, "slot 1 stays 128 in every later frame", str(seen))

        wire.mark()
        c.key("9", "9", "Return")
        check(wire.first_at(253) is not None, "99 Enter: 253")
        wire.mark()
        c.key("Up")
        at = wire.first_at(255)
        check(at is not None, "Up: 255")
        c.key("Up", "Up")
        ok, seen = wire.holds(255, at)
        check(ok, "and no further: the level never wraps", str(seen))

        wire.mark()
        c.key("F12")
        check(wire.first_at(0) is not None, "F12 blacks out")

        wire.mark()
        c.key("1", "KP_Add")
        digits(c, "9" * 30)
        c.key("Return")
        at = wire.first_at(255)
        check(at is not None, "thirty nines: full, never a wrapped level")
        ok, seen = wire.holds(255, at, 0.4)
        check(ok, "and it stays full", str(seen))

        # Slot 1 full on stage becomes a memory; the preset's delay out is typed as 1 s.
        c.key("shift+F1")
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.3)
        c.key("1", "shift+j")
        time.sleep(0.3)
        wire.mark()
        pressed = time.monotonic()
        c.key("space")
        falling = wait_until(lambda: next((t for t, v in wire.frames() if v < 255), None), 5)
        check(falling is not None, "GO fades the stage out")
        delay = falling - pressed
        check(0.95 <= delay <= 1.3, "the stage holds for the 1 s delay out before it falls", f"{delay:.3f} s")
        check(c.stop() == 0, "the console stops in order")


def test_quit_without_saving_changes_no_file():
    with Console() as c:
        c.start()
        started(c)
        time.sleep(1.0)
        before = digest(c.folder)
        c.key("1", "KP_Add", "7", "0", "Return")  # a change that must not reach the disk
        c.key("shift+F12")
        time.sleep(0.5)
        check(c.running(), "Shift+F12 only asks")
        c.key("Return")
        check(c.wait_exit(30) == 0, "Return confirms: the console quits")
        after = digest(c.folder)
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        check(not changed, "every show and settings file is byte-identical", ", ".join(changed[:8]))


def read_at(path, offset, size=1):
    with open(path, "rb") as f:
        f.seek(offset)
        return f.read(size)


def test_cancelled_quit_then_quit_with_save_writes_the_whole_show():
    with Console() as c:
        c.start()
        started(c)
        # Two memories: 1.0 with slot 1 full, then 2.0 (on stage) with slot 2 full.
        c.key("1", "KP_Add", "1", "0", "0", "Return", "1", "shift+F1")
        time.sleep(0.4)
        c.key("Return", "Escape", "2", "KP_Add", "1", "0", "0", "Return", "2", "shift+F1")
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.3)

        # The delete of the stage memory is asked; ESC cancels it, OK confirms it.
        # Its frame at 300, 300 is filled with the blinking red of the theme (alpha 0.2 to 1).
        def reddish(shot):
            return sum(1 for r, g, b in shot.region(300, 300, 400, 100) if r >= 40 and g < 30 and b < 30)

        quiet = reddish(c.screenshot())

        def red(shot):
            return reddish(shot) > quiet + 20000

        c.key("shift+Delete")
        check(red(c.wait_screen(red, 3)), "Shift+Delete opens the confirmation")
        c.key("Escape")
        check(not red(c.wait_screen(lambda s: not red(s), 3)), "ESC closes it")
        c.key("shift+Delete")
        check(red(c.wait_screen(red, 3)), "asked again")
        c.click(300 + 275, 300 + 75)
        check(not red(c.wait_screen(lambda s: not red(s), 3)), "OK closes it")

        c.key("shift+F12")
        time.sleep(0.5)
        c.key("Escape")
        time.sleep(0.3)
        check(c.running(), "the quit without saving was cancelled")
        c.key("ctrl+F12")
        time.sleep(0.5)
        c.key("Return")
        check(c.wait_exit(30) == 0, "Ctrl+F12 and Return quit")
        show = c.path("saves", "last_save")
        check(read_at(os.path.join(show, "memories_exists.omx"), 10) == b"\x01", "memory 1.0 was saved")
        level = read_at(os.path.join(show, "memories.omx"), 10 * 514 + 1)
        check(level == b"\xff", "with its level", repr(level))
        check(read_at(os.path.join(show, "memories_exists.omx"), 20) == b"\x00", "the deleted memory 2.0 is gone")
        check(read_at(os.path.join(show, "memories_isdeleted.omx"), 20) == b"\x01", "and marked deleted")


if __name__ == "__main__":
    main(test_levels_steps_blackout_and_go, test_quit_without_saving_changes_no_file,
         test_cancelled_quit_then_quit_with_save_writes_the_whole_show)

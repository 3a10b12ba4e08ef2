"""The phone remote's touches drive the real program: a device on 127.0.0.1 speaking the app's
messages holds a grand-master slider, and Art-Net slot 1 follows it; a tap on a GO button runs
the GO, and the stage fades. A FLASH button tapped as the device taps ("B", "E" and "X 0" read in
three polls in a row) latches the flash, and the next tap ends it, with either finger: slot 1 at
full then back at its level, and the button's picture on then off.

The page: a vertical grand-master slider at (10, 20), factor 2 (device pixels 20..52 x 40..296),
and a GO button at (60, 20), factor 1 (120..152 x 40..72). Runs in a private network namespace
when it can (as root): Art-Net 6454 and the remote's 6661 and 6662 are fixed ports."""
import os
import signal
import time

from harness import (ARTDMX, Console, UdpReceiver, check, fader_plays, main, own_network_namespace, poke,
                     poke_ints, wait_until, write_start_options)

own_network_namespace()

DEVICE_PORT, CONSOLE_PORT, ARTNET_PORT = 6662, 6661, 6454


def show_file(folder, name):
    return os.path.join(folder, "saves", "last_save", name)


def one_button(folder, family, action, target):
    """The page's one button at (60, 20), factor 1: device pixels 120..152 x 40..72."""
    f = lambda name: show_file(folder, name)  # noqa: E731
    poke_ints(f("remoxa_nbbutton.omx"), 0, 1)
    poke_ints(f("remoxa_pobutton.omx"), 2 * 1, 60, 20)
    poke_ints(f("remoxa_sizebutton.omx"), 1, 1)
    poke_ints(f("remoxa_typbutton.omx"), 1, family)
    poke_ints(f("remoxa_actbutton.omx"), 1, action)
    poke_ints(f("remoxa_valbutton.omx"), 1, target)


def prepare(folder):
    write_start_options(folder, remote=1)
    f = lambda name: show_file(folder, name)  # noqa: E731
    poke_ints(f("remoxa_nbsliders.omx"), 0, 1)
    poke_ints(f("remoxa_posliders.omx"), 2 * 1, 10, 20)
    poke(f("remoxa_orsliders.omx"), 1, b"\x00")
    poke_ints(f("remoxa_typsliders.omx"), 1, 4)  # grand master
    poke_ints(f("remoxa_valsliders.omx"), 1, 0)
    poke_ints(f("remoxa_sizesliders.omx"), 1, 2)
    one_button(folder, 3, 1, 0)  # sequences, GO


def slot1(node, since):
    return [(t, d[18]) for t, d, _ in node.received() if t >= since and d[:10] == ARTDMX and len(d) == 530]


def first_at(node, since, test, timeout):
    return wait_until(lambda: next((t for t, v in slot1(node, since) if test(v)), None), timeout)


def page_on_the_device(c, device):
    c.start()
    c.wait_window()
    check(device.wait_for(lambda d: d.startswith(b"model button1 image"), timeout=30) is not None,
          "the page reaches the device")
    time.sleep(2.0)  # the start-up's page request is served first


def test_a_slider_and_a_go_from_the_device():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, UdpReceiver("127.0.0.1", DEVICE_PORT) as device, \
            Console(prepare=prepare) as c:
        page_on_the_device(c, device)
        c.focus()
        mark = time.monotonic()
        c.key("1", "KP_Add", "1", "0", "0", "Return")
        check(first_at(node, mark, lambda v: v == 255, 5) is not None, "slot 1 full on stage")

        def say(text):
            device.send(text.encode(), CONSOLE_PORT)
            time.sleep(0.05)

        # Finger 1 on the slider, 128 device pixels above its bottom edge at size 2: level 128.
        mark = time.monotonic()
        say("X 1")
        say("B 36 168 1")
        at = first_at(node, mark, lambda v: v == 128, 5)
        check(at is not None, "the grand master at 128 halves slot 1", repr(slot1(node, mark)[-3:]))
        say("M 36 296 1")
        check(first_at(node, mark, lambda v: v == 0, 5) is not None, "at the bottom edge the grand master is 0")
        say("M 36 40 1")
        check(first_at(node, time.monotonic(), lambda v: v == 255, 5) is not None, "and at the top edge full")
        time.sleep(0.3)
        released = time.monotonic()
        say("E 36 40 1")
        say("X 0")
        time.sleep(0.5)
        later = [v for _, v in slot1(node, released)]  # the output sends a slot when it changes
        check(all(v == 255 for v in later), "let go, the grand master stays", repr(later[:5]))

        # The stage recorded as a memory, then GO tapped on the device: the stage fades out.
        c.key("shift+F1")
        time.sleep(0.4)
        c.key("Return")
        time.sleep(0.5)
        mark = time.monotonic()
        say("X 1")
        say("B 136 56 1")
        say("E 136 56 1")
        say("X 0")
        check(first_at(node, mark, lambda v: v < 255, 10) is not None, "a GO tap fades the stage")
        check(first_at(node, mark, lambda v: v == 0, 20) is not None, "down to 0")
        check(c.stop() == 0, "the console quits cleanly")


def prepare_flash(folder):
    """Fader 1 at 0 on a dock holding channel 1 at full, and a FLASH button for it."""
    write_start_options(folder, remote=1)
    fader_plays(folder, 1, {1: 255}, 0)
    one_button(folder, 1, 8, 1)  # faders, FLASH, fader 1


def test_a_flash_tapped_twice_from_the_device():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, UdpReceiver("127.0.0.1", DEVICE_PORT) as device, \
            Console(prepare=prepare_flash) as c:
        page_on_the_device(c, device)
        check(first_at(node, 0, lambda v: v == 0, 10) is not None, "slot 1 dark: fader 1 at 0")

        def tap(finger):
            """The device's tap on the button: its three messages waiting together, so that the
            console reads them in three polls in a row (the console is held while they are sent)."""
            os.kill(c.proc.pid, signal.SIGSTOP)
            try:
                for text in (f"B 136 56 {finger}", f"E 136 56 {finger}", "X 0"):
                    device.send(text.encode(), CONSOLE_PORT)
            finally:
                os.kill(c.proc.pid, signal.SIGCONT)

        def picture(since, name):
            wanted = b"model button1 image "
            return wait_until(lambda: any(d.startswith(wanted) and d.rstrip(b"\0").endswith(name.encode())
                                          for t, d, _ in device.received() if t >= since), 10)

        def from_first(since, level):
            """Slot 1 in the frames since `since`, from the first at level on."""
            values = [v for _, v in slot1(node, since)]
            return values[values.index(level):] if level in values else []

        # (slot 1 after the tap, the button's picture, what the tap does)
        taps = [(255, "/lfo_flash_on.jpg", "latches the flash"), (0, "/lfo_flash_off.jpg", "ends it")]
        for finger in (1, 2):
            for level, shown, what in taps:
                mark = time.monotonic()
                tap(finger)
                check(first_at(node, mark, lambda v: v == level, 5) is not None, f"finger {finger}: a tap {what}")
                check(bool(picture(mark, shown)), f"finger {finger}: the button shows {shown}")
                time.sleep(1.0)
                kept = from_first(mark, level)
                check(set(kept) == {level}, f"finger {finger}: slot 1 stays at {level}", repr(kept[-5:]))
        check(c.stop() == 0, "the console quits cleanly")


if __name__ == "__main__":
    main(test_a_slider_and_a_go_from_the_device, test_a_flash_tapped_twice_from_the_device)

"""The minifaders window and the colour mixer played with the mouse under Xvfb, read on
Art-Net. Faders 1 and 2 play channels 1 and 2; fader 3 plays colour preset 1, whose red, green
and blue roles hold channels 10, 11 and 12. The minifaders window is opened from the show's
window list: a level-track drag sets channel 1 exactly; with strips 1 and 2 selected, "Faders"
blacks both and "RECALL" brings them back. Then the colour mixer: a press at the wheel centre
gives each channel 85 plus a third of the preset's hue, and a gel row gives the gel's colour.

By MIDI, from a controller on a private JACK server: faders 3 and 7 selected with the
minifaders' controls, "all at zero" lowers those two alone (no other fader flashes, none sends
its level back); the colour wheel's control moves the hue of preset 1 on the wire within a few
ticks of each message, the window closed.

Runs in a private network namespace when it can (as root): port 6454 is the console's own."""
import os
import struct
import time

from harness import own_network_namespace

own_network_namespace()

from harness import (Console, JackServer, MidiPeer, UdpReceiver, check, main, read_show_file,  # noqa: E402
                     wait_until, write_show_file)

ARTNET_PORT = 6454
ARTDMX = b"Art-Net\x00\x00\x50"
CHANNEL_ROWS, DOCKS, ROLES = 514, 6, 4
CONTROLS = 3072
CTRL_CHANGE = 4
MX, MY = 100, 300          # the minifaders window's origin
CX, CY = 600, 400          # the colour mixer's wheel centre
RGB_CHANNELS = (10, 11, 12)


def set_window_origins(folder):
    path = os.path.join(folder, "saves", "last_save", "config_windows.txt")
    with open(path) as f:
        lines = f.read().splitlines()
    i = next(n for n, line in enumerate(lines) if "Colors / Numeric" in line) + 1
    lines[i] = f"{CX} {CY} /" + lines[i].split("/", 1)[1]
    i = next(n for n, line in enumerate(lines) if "Minifaders" in line) + 1
    parts = lines[i].split("/")
    parts[1] = f" {MX}  {MY} "
    lines[i] = "/".join(parts)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def show(folder, window):
    for f, channel in ((0, 1), (1, 2)):
        write_show_file(folder, "fader_state.omx", f, bytes([0]))
        write_show_file(folder, "fader_dock_select.omx", f * DOCKS, bytes([1, 0, 0, 0, 0, 0]))
        write_show_file(folder, "fader_dock_type.omx", f * DOCKS, bytes([0]))
        write_show_file(folder, "fader_dock_channels.omx", f * DOCKS * CHANNEL_ROWS + channel, bytes([255]))
    # Fader 3 at full plays a colour dock linked to colour preset 1.
    write_show_file(folder, "fader_state.omx", 2, bytes([255]))
    write_show_file(folder, "fader_dock_select.omx", 2 * DOCKS, bytes([1, 0, 0, 0, 0, 0]))
    write_show_file(folder, "fader_dock_type.omx", 2 * DOCKS, bytes([1]))
    write_show_file(folder, "fader_color_to_dock.omx", 0, struct.pack("<2i", 2, 0))
    for role, channel in enumerate(RGB_CHANNELS):
        write_show_file(folder, "dockcolor_ch.omx", role * CHANNEL_ROWS + channel, bytes([1]))
    write_show_file(folder, "windows.omx", 0, struct.pack("<72i", window, *([0] * 71)))
    set_window_origins(folder)


def assign(folder, control, number, feedback=False):
    """Control on a control change of MIDI channel 1."""
    for row, value in enumerate((CTRL_CHANGE, 0, number)):
        write_show_file(folder, "midi_affectation.omx", 4 * (row * CONTROLS + control), struct.pack("<i", value))
    write_show_file(folder, "midi_send_out.omx", control, bytes([1 if feedback else 0]))


def started(c):
    c.start()
    c.wait_window()
    check(bool(wait_until(lambda: "Init Backamnesia" in c.log(), 30)), "start-up finished")
    time.sleep(0.5)


def last_levels(node):
    """The level of a channel in the last ArtDmx frame received."""
    def level(channel):
        f = [d for _, d, _ in node.received() if d[:10] == ARTDMX and len(d) > 30]
        return f[-1][17 + channel] if f else None
    return level


def test_minifaders_and_colour_mixer():
    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=lambda f: show(f, 922)) as c:
        started(c)
        level = last_levels(node)

        def settles(channel, value, timeout=5):
            return wait_until(lambda: level(channel) == value, timeout)

        # Strip 1's level track, from Y + 20 (254) to Y + 147 (0): 2 x (Y + 147 - y).
        c.move(MX + 10, MY + 100)
        c.xdotool("mousedown", 1)
        check(settles(1, 94), "a press 47 pixels above the foot gives 94", str(level(1)))
        c.move(MX + 10, MY - 50)
        check(settles(1, 254), "dragged above the track: 254, never 255", str(level(1)))
        c.xdotool("mouseup", 1)
        c.drag(MX + 30, MY + 140, MX + 30, MY + 60)  # strip 2 to 2 x 87
        check(settles(2, 174), "strip 2 dragged to 174", str(level(2)))

        # Strips 1 and 2 selected, "Faders" then "RECALL".
        for strip in (0, 1):
            c.click(MX + 20 * strip + 10, MY + 7)
        xc = MX + 480
        c.click(xc + 60 + 25, MY + 80 + 20)  # "Faders"
        check(settles(1, 0) and settles(2, 0), "both selected faders at 0", f"{level(1)} {level(2)}")
        c.click(xc + 60 + 25, MY + 80 + 20 + 25 * 7)  # "RECALL"
        check(settles(1, 254) and settles(2, 174), "RECALL brings both back", f"{level(1)} {level(2)}")
        check(c.stop() == 0, "the console stops in order")

    with UdpReceiver("127.0.0.1", ARTNET_PORT) as node, Console(prepare=lambda f: show(f, 902)) as c:
        hue = struct.unpack("<3i", read_show_file(c.folder, "dockcolor_picker.omx", 0, 12))
        started(c)
        level = last_levels(node)

        def colour():
            return tuple(level(ch) for ch in RGB_CHANNELS)

        c.click(CX, CY, hold=0.3)
        expected = tuple(int((255 + h) / 3 + 0.5) for h in hue)  # the barycentre, rounded
        check(wait_until(lambda: colour() == expected, 5), "the wheel centre mixes black, white and the hue",
              f"{colour()} expected {expected}")
        c.click(CX + 175 + 100, CY - 150 + 2 * 16 + 8)  # gel row 3: Lee 102 Straw
        check(wait_until(lambda: colour() == (255, 230, 160), 5), "a gel row gives its colour", str(colour()))
        check(c.stop() == 0, "the console stops in order")


def artdmx_frames(node, since):
    return [d for t, d, _ in node.received() if t > since and d[:10] == ARTDMX and len(d) > 30]


NEXT, SELECT, ALL_AT_ZERO = 775, 776, 785
LEVEL_CC = 50  # fader f's level on controller 50 + f, sent back


def test_midi_all_at_zero_lowers_only_the_selected_faders():
    def prepare(folder):
        show(folder, 0)
        for f in (1, 2, 5, 6):  # faders 2, 3, 6 and 7 play channels 2, 3, 6 and 7
            write_show_file(folder, "fader_state.omx", f, bytes([255 if f in (2, 6) else 0]))
            write_show_file(folder, "fader_dock_select.omx", f * DOCKS, bytes([1, 0, 0, 0, 0, 0]))
            write_show_file(folder, "fader_dock_type.omx", f * DOCKS, bytes([0]))
            write_show_file(folder, "fader_dock_channels.omx", f * DOCKS * CHANNEL_ROWS + f + 1, bytes([255]))
            assign(folder, f, LEVEL_CC + f, feedback=True)
        for control, number in ((NEXT, 40), (SELECT, 41), (ALL_AT_ZERO, 42)):
            assign(folder, control, number)

    with JackServer() as jack, MidiPeer(jack) as peer, UdpReceiver("127.0.0.1", ARTNET_PORT) as node, \
            Console(prepare=prepare, env=jack.env()) as c:
        started(c)
        check(peer.connect(), "the controller joined the console's ports")
        level = last_levels(node)
        check(wait_until(lambda: (level(3), level(7)) == (255, 255), 10), "faders 3 and 7 at full",
              f"{level(3)} {level(7)}")
        for moves in (2, 4):  # the minifader position from 1 to 3, then to 7, each selected
            for _ in range(moves):
                peer.send(0xB0, 40, 127)
            peer.send(0xB0, 41, 127)
        time.sleep(0.5)
        for press in (1, 2):
            peer.clear()
            since = time.monotonic()
            peer.send(0xB0, 42, 127)
            check(wait_until(lambda: (level(3), level(7)) == (0, 0), 5),
                  f"all at zero {press}: the selected faders 3 and 7 at 0", f"{level(3)} {level(7)}")
            time.sleep(1.0)
            flashed = {ch: max(d[17 + ch] for d in artdmx_frames(node, since)) for ch in (2, 6)}
            check(flashed == {2: 0, 6: 0}, f"all at zero {press}: faders 2 and 6 stay at 0, no flash", str(flashed))
            sent = sorted({(m[1], m[2]) for _, m in peer.received() if len(m) == 3 and m[0] == 0xB0})
            check(all(n in (LEVEL_CC + 2, LEVEL_CC + 6) for n, _ in sent),
                  f"all at zero {press}: only the selected faders send their level back", str(sent))
            if press == 1:
                check(sent == [(LEVEL_CC + 2, 0), (LEVEL_CC + 6, 0)], "their level 0 is sent back", str(sent))
        check(c.stop() == 0, "the console stops in order")


WHEEL = 497


def test_the_colour_wheel_by_midi_reaches_the_light_at_once():
    def prepare(folder):
        show(folder, 0)  # no window open: the colour mixer closed
        assign(folder, WHEEL, 21)

    with JackServer() as jack, MidiPeer(jack) as peer, UdpReceiver("127.0.0.1", ARTNET_PORT) as node, \
            Console(prepare=prepare, env=jack.env()) as c:
        started(c)
        check(peer.connect(), "the controller joined the console's ports")
        level = last_levels(node)

        def colour():
            return tuple(level(ch) for ch in RGB_CHANNELS)

        seen = []
        for turn in range(3):
            for value in (43, 0, 85):
                before = colour()
                since = time.monotonic()
                peer.send(0xB0, 21, value)
                time.sleep(1.0)
                settled = colour()
                peer.send(0xB0, 21, value)  # the same message again: what it gives at once
                time.sleep(0.3)
                check(colour() == settled != before, f"wheel at {value}: the colour moved, the same message again "
                      "changes nothing", f"{before} -> {settled} then {colour()}")
                # when the light took the colour: the first frame holding it (the MIDI event comes
                # in within a few milliseconds; the engine at rest sends a frame every tick)
                took = next((t - since for t, d, _ in node.received() if t > since and d[:10] == ARTDMX and
                             len(d) > 30 and tuple(d[17 + ch] for ch in RGB_CHANNELS) == settled), None)
                check(took is not None and took < 0.5, f"wheel at {value} (turn {turn + 1}): the light follows at once",
                      f"after {took} s")
                seen.append(settled)
        check(len(set(seen[:3])) == 3 and seen[:3] == seen[3:6] == seen[6:],
              "each value gives its own colour, the same each time", str(seen))
        check(c.stop() == 0, "the console stops in order")


if __name__ == "__main__":
    main(test_minifaders_and_colour_mixer, test_midi_all_at_zero_lowers_only_the_selected_faders,
         test_the_colour_wheel_by_midi_reaches_the_light_at_once)

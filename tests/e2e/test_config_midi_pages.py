"""The MIDI pages of the configuration window: two ports of another program connected from the
devices page; Midi THRU and a key's change reaction set on the options page, seen on the wire and
again after a restart."""
import time

from config_window import (PX, PY, tab, click_and_see, start_on_config, restart)
from harness import (Console, JackServer, MidiPeer, check, main)


# --- MIDI pages ----------------------------------------------------------------------------

def midi_page_button(i):
    return PX + 150 * i + 70, PY + 18


DEVICE_IN_ROW, DEVICE_OUT_ROW = (PX + 115, PY + 92), (PX + 520, PY + 92)
THRU_OPTION = (PX + 47, PY + 265)
REACTION_ROW_5 = (PX + 355 + 60, PY + 70 + 100 + 7)


def connect_desk(c, desk):
    """The devices page: the desk's two ports listed, each connected by a click on its row; a note
    sent from knob reaching the console and thru'd back to ear proves both."""
    click_and_see(c, DEVICE_IN_ROW, (PX + 20, PY + 80, 190, 25), "the knob's row is outlined: connected")
    click_and_see(c, DEVICE_OUT_ROW, (PX + 425, PY + 80, 190, 25), "the ear's row is outlined: connected")


def test_midi_pages():
    # Another program's MIDI ports on the JACK server: "knob" sends, "ear" listens; neither is
    # connected to anything until the console's devices page connects them.
    with JackServer() as jack, MidiPeer(jack, name="desk") as desk, Console(env=jack.env()) as c:
        check(desk.open_virtual("knob", "ear"), "another program opens its MIDI ports knob and ear")

        def heard():
            return [m for _, m in desk.received()]

        def comes_back(value, back, label):
            """A control change sent from knob with value comes back to ear with back."""
            desk.send(0xB0, 0x05, value)
            check(desk.wait_for(lambda m: m == bytes([0xB0, 0x05, back])) is not None, label, repr(heard()))

        start_on_config(c)
        click_and_see(c, tab(2), (PX + 20, PY + 80, 190, 25), "the MIDI tab opens on the devices page: the knob")
        connect_desk(c, desk)
        desk.send(0xB0, 0x05, 0x10)
        time.sleep(1.0)
        check(not heard(), "with Midi THRU off nothing comes back", repr(heard()))

        click_and_see(c, midi_page_button(1), (PX + 20, PY + 255, 55, 20), "the options page")
        click_and_see(c, THRU_OPTION, (PX + 20, PY + 255, 55, 20), "Midi THRU lights")
        comes_back(0x10, 0x10, "Midi THRU on: the controller comes back as sent")
        click_and_see(c, REACTION_ROW_5, (PX + 360, PY + 170, 140, 15), "pitch 5 of channel 0 is Inversed")
        comes_back(0x10, 0x6F, "its reaction inverses it: 0x10 comes back 0x6F")
        check(c.stop() == 0, "the console stops on SIGTERM")

        restart(c, runs=3)
        c.click(*midi_page_button(0))    # the window reopens on the MIDI tab
        connect_desk(c, desk)
        desk.clear()
        comes_back(0x20, 0x5F, "after a restart thru and the reaction still hold")
        check(c.stop() == 0, "the console stops on SIGTERM")


if __name__ == "__main__":
    main(test_midi_pages)

"""A MIDI controller for the end-to-end tests, on the JACK server named by JACK_DEFAULT_SERVER.
Runs under the system Python (/usr/bin/python3), which has python3-rtmidi.

    midi_peer.py [CLIENT]    (the client's name on the server, "peer" by default)

Lines on stdin:  "connect PREFIX"  joins our ports to the ports of the client named PREFIX...
                 "virtual OUT IN"  opens ports of our own named OUT (sends) and IN (listens),
                                   joined to nothing, for another program to connect
                 "send HEX HEX .." sends one message
                 "quit"
Lines on stdout: "connected" or "no ports", "virtual", then "rx SECONDS HEX HEX .." per message
                 received (SECONDS on the monotonic clock of this machine)."""
import sys
import time

import rtmidi

API = rtmidi.API_UNIX_JACK


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def on_message(event, _data):
    message, _delta = event
    say("rx %.6f %s" % (time.monotonic(), " ".join("%02X" % b for b in message)))


def find(ports, prefix, suffix):
    for i, name in enumerate(ports):
        if name.startswith(prefix) and name.endswith(suffix):
            return i
    return None


def main():
    client = sys.argv[1] if len(sys.argv) > 1 else "peer"
    midi_in = rtmidi.MidiIn(API, client)
    midi_in.ignore_types(sysex=False, timing=False, active_sense=False)
    midi_out = rtmidi.MidiOut(API, client)
    midi_in.set_callback(on_message)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "quit":
            break
        if words[0] == "connect":
            prefix = words[1]
            end = time.monotonic() + 10
            while True:
                i = find(midi_in.get_ports(), prefix, ":out")
                o = find(midi_out.get_ports(), prefix, ":in")
                if i is not None and o is not None:
                    midi_in.open_port(i, "in")
                    midi_out.open_port(o, "out")
                    say("connected")
                    break
                if time.monotonic() > end:
                    say("no ports")
                    break
                time.sleep(0.1)
        elif words[0] == "virtual":
            midi_out.open_virtual_port(words[1])
            midi_in.open_virtual_port(words[2])
            say("virtual")
        elif words[0] == "send":
            try:
                midi_out.send_message([int(w, 16) for w in words[1:]])
            except Exception as e:  # noqa: BLE001 - the library may refuse odd bytes
                say("refused " + str(e))
    # The library's thread waits for the interpreter to call on_message: let it finish before
    # the ports close (closing waits for that thread's cycle).
    midi_in.cancel_callback()
    time.sleep(0.1)
    midi_in.close_port()
    midi_out.close_port()
    midi_in.delete()
    midi_out.delete()


if __name__ == "__main__":
    main()

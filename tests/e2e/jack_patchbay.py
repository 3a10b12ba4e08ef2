"""A patchbay on the JACK server named by JACK_DEFAULT_SERVER: it joins the ports of a client the
moment they show on the server, once each, and never tries again, as a patchbay or a session
manager that watches the graph does. It looks as fast as it can (the port list is read from
the server's shared memory, without asking the server), so that it meets a port in the
instant after its registration. Only the JACK client library, through ctypes.

    jack_patchbay.py PREFIX SOURCE SINK

A port of a client whose name starts with PREFIX that ends in ":in" gets SOURCE connected to it;
one that ends in ":out" is connected to SINK.
Lines on stdout: "ready" once the patchbay looks, then "joined FROM TO" or "refused FROM TO"
for each connection asked. It stops looking once it has met both ports, and ends when its
stdin closes."""
import ctypes
import os
import sys

jack = ctypes.CDLL("libjack.so.0")
jack.jack_client_open.restype = ctypes.c_void_p
jack.jack_client_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_void_p]
jack.jack_get_ports.restype = ctypes.POINTER(ctypes.c_char_p)
jack.jack_get_ports.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong]
jack.jack_free.argtypes = [ctypes.c_void_p]
jack.jack_connect.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
jack.jack_activate.argtypes = [ctypes.c_void_p]
jack.jack_client_close.argtypes = [ctypes.c_void_p]

JACK_NO_START_SERVER = 0x01


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def ports(client, pattern):
    found = jack.jack_get_ports(client, pattern, None, 0)
    names = []
    if found:
        i = 0
        while found[i]:
            names.append(found[i].decode())
            i += 1
        jack.jack_free(found)
    return names


def main():
    prefix, source, sink = sys.argv[1:4]
    client = jack.jack_client_open(b"patchbay", JACK_NO_START_SERVER, None)
    if not client or jack.jack_activate(client) != 0:
        say("no server")
        return 1
    say("ready")
    pattern = ("^" + prefix).encode()
    met = set()
    while len(met) < 2:
        for name in ports(client, pattern):
            if name in met:
                continue
            if name.endswith(":in"):
                pair = (source, name)
            elif name.endswith(":out"):
                pair = (name, sink)
            else:
                continue
            met.add(name)
            rc = jack.jack_connect(client, pair[0].encode(), pair[1].encode())
            say(("joined" if rc == 0 else "refused") + f" {pair[0]} {pair[1]}")
        os.sched_yield()
    sys.stdin.read()
    jack.jack_client_close(client)
    return 0


if __name__ == "__main__":
    sys.exit(main())

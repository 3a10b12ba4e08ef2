#pragma once
// The X server of the display DISPLAY names, as seen from a signal handler: whether the server
// the program talks to has gone. Everything but x11_server_find is safe in a signal handler.

// Reads DISPLAY: the server's local socket (none for a remote display).
void x11_server_find();
// Connects to the server's socket and leaves again: 0, the errno of the refusal, or -1 when no
// local socket is known.
int x11_socket_refusal();
// The path of the server's socket, empty when none is known.
const char* x11_socket_path();
// The server the program talks to has gone: one of the program's connections to it was closed
// by the server, or its socket refuses connections. A server being killed closes its
// connections a moment before its socket, and another server may take the display's number at
// once: asked again every 10 ms for up to wait_ms, or until give_up() says so (may be null).
bool x11_server_gone(int wait_ms, bool (*give_up)());

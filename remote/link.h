#pragma once
// The remote's send path. Every command is formatted whole into a buffer of the caller's own
// (none is ever cut: one that would not fit is refused) and queued in order; a sender thread of
// the remote's own puts each queued command on the wire as one datagram, so a page of thousands
// of datagrams never holds the thread that formatted it. Callers: timer thread (ticks), main
// thread (start-up, builder), MIDI callback; the queue and the sockets are guarded inside.
#include <cstddef>
#include <cstdint>

// Longest command: a text zone's prefix with the 255-character status line, or a picture
// command with the longest picture base.
constexpr int REMOTE_COMMAND_SIZE = 512;
constexpr int REMOTE_GREETING_SIZE = 32; // the open's two commands, zero-padded
// Queued bytes beyond which further commands are dropped (a sender far slower than its callers).
constexpr size_t REMOTE_QUEUE_LIMIT = size_t(64) << 20;

// One command: its text and its terminating zero as one datagram. 0 when queued, -1 when the
// link is closed, the command too long or the queue full.
int remote_sendf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A command of raw bytes (the greeting's padded datagrams).
int remote_send_bytes(const void* data, size_t length);

// While one lives in a thread, that thread's commands gather in it and are queued together when
// the outermost one ends (one lock for a whole refresh). A full page send repeats what it holds.
class RemoteBatch {
public:
    RemoteBatch();
    ~RemoteBatch();
    RemoteBatch(const RemoteBatch&) = delete;
    RemoteBatch& operator=(const RemoteBatch&) = delete;
    // Queues what was gathered `times` times in a row now, and starts empty again.
    void send(int times);
};

// Waits until every queued command has left the socket (tests, benchmarks, the close).
// False when it takes longer than timeout_ms.
bool remote_wait_until_sent(int timeout_ms);
// Commands put on the wire since the program started (tests, benchmarks).
uint64_t remote_datagrams_sent();
// The port the receive socket is bound to, 0 when closed (a test binds port 0).
int remote_receive_port();
// A device address the link can send to: a dotted IPv4 host address, not a broadcast or
// multicast one.
bool remote_device_address_ok(const char* text);
// The device's last accepted datagram came from this address (dotted), "" before any.
extern char remote_sender_ip[16];

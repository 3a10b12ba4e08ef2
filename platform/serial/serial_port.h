#pragma once
// Serial ports in raw mode (DMX USB Pro, and any widget that speaks bytes): every read and
// write waits at most its time-out through poll, never longer.
#include <cstddef>
#include <cstdint>

constexpr int SERIAL_NO_PORT = -1;

// Opens path raw, 8N1 at baud (57600, 115200, 250000 ...), no flow control, no character
// translation. SERIAL_NO_PORT on failure; errno_out (when given) keeps the error.
int serial_open(const char* path, int baud, int* errno_out = nullptr);
void serial_close(int port);
// Drops what waits in both directions; false when the port refuses.
bool serial_flush(int port);
// Writes all len bytes, waiting at most timeout_ms in all; false when short or failed.
bool serial_write_all(int port, const void* data, size_t len, int timeout_ms);
// Reads exactly len bytes, waiting at most first_byte_ms for the first and per_byte_ms more
// per byte; false when they did not all come in time (what did come is consumed).
bool serial_read_exact(int port, void* data, size_t len, int first_byte_ms, int per_byte_ms);

// ---- Ports that must never make their caller wait (the Arduino board, from the timer thread) ----
// Opens path raw 8N1 with CLOCAL|CREAD, non-blocking, not as controlling terminal, and for this
// process alone (TIOCEXCL, and an flock that holds even against root). Hardware flow control is
// left as the driver has it. The speed is set exactly, any rate (termios2), and read back: a
// port that does not keep it fails the open. SERIAL_NO_PORT on failure, errno_out the cause.
int serial_open_exclusive(const char* path, int baud, int* errno_out = nullptr);
// The port's output speed in baud as the driver reports it; -1 when it cannot be read.
int serial_speed(int port);
// Sets the speed exactly (termios2, BOTHER), both directions; false when refused or not kept.
bool serial_set_exact_speed(int port, int baud);
// Writes what the driver takes at once, never waiting: the bytes written, 0 when none (a full
// queue, a closed or failed port).
int serial_write_now(int port, const void* data, size_t len);
// Bytes waiting to be read (FIONREAD); 0 when none or the port fails.
int serial_input_waiting(int port);
// Reads min(waiting, limit) bytes, never waiting for more: the bytes delivered, 0 when none.
int serial_read_now(int port, void* data, size_t limit);

// Serial devices whose name under dir contains pattern, sorted by name, full paths.
// Returns how many were stored (at most max), -1 when dir cannot be read.
int serial_list_ports(const char* dir, const char* pattern, char (*paths)[256], int max);
// The real device behind a link, for comparing two names of one port.
bool serial_same_device(const char* a, const char* b);

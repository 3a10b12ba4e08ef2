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

// Serial devices whose name under dir contains pattern, sorted by name, full paths.
// Returns how many were stored (at most max), -1 when dir cannot be read.
int serial_list_ports(const char* dir, const char* pattern, char (*paths)[256], int max);
// The real device behind a link, for comparing two names of one port.
bool serial_same_device(const char* a, const char* b);

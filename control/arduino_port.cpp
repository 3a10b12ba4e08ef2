// CSerial over platform/serial. Callers: the Arduino link, under its lock (timer thread for
// the exchange, main thread and timer thread for opening and closing).
#include "control/arduino_port.h"

#include <sys/stat.h>
#include <termios.h>

#include <cstdio>

#include "core/tables/core.h"
#include "platform/serial/serial_port.h"

CSerial serial0;

bool arduino_port_device(int port, char* out, size_t size) {
    char link[sizeof mondirectory + 32];
    std::snprintf(link, sizeof link, "%suser/com/COM%d", mondirectory, port);
    struct stat st {};
    int written;
    if (lstat(link, &st) == 0)
        written = std::snprintf(out, size, "%s", link);
    else
        written = std::snprintf(out, size, "/dev/ttyACM%d", port - 1);
    return written >= 0 && static_cast<size_t>(written) < size;
}

bool CSerial::Open(int port, int speed) {
    if (opened) return true;
    if (!arduino_port_device(port, path, sizeof path)) return false;
    const int fd = serial_open_exclusive(path, speed);
    if (fd == SERIAL_NO_PORT) return false;
    handle = fd;
    opened = true;
    return true;
}

bool CSerial::Close() {
    if (!opened || handle < 0) return true;
    tcflush(handle, TCOFLUSH); // a stuck line would otherwise hold close() until it drains
    serial_close(handle);
    handle = -1;
    opened = false;
    return true;
}

int CSerial::SendData(const char* bytes, int n) {
    if (!opened || handle < 0 || n <= 0) return 0;
    return serial_write_now(handle, bytes, static_cast<size_t>(n));
}

int CSerial::ReadData(char* buffer, int limit) {
    if (!opened || handle < 0 || limit <= 0) return 0;
    return serial_read_now(handle, buffer, static_cast<size_t>(limit));
}

int CSerial::ReadDataWaiting() {
    if (!opened || handle < 0) return 0;
    return serial_input_waiting(handle);
}

int CSerial::Flush() { return 0; }

int CSerial::speed() const { return opened ? serial_speed(handle) : -1; }

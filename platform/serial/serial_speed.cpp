// Exact line speeds through termios2: rates such as 14400, 28800 or 250000 have no B constant.
// Kept apart from serial_port.cpp: the kernel's termbits.h and the C library's termios.h
// cannot share one file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "platform/serial/serial_port.h"

bool serial_set_exact_speed(int port, int baud) {
    if (port < 0 || baud <= 0) return false;
    termios2 t{};
    if (ioctl(port, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(port, TCSETS2, &t) != 0) return false;
    return serial_speed(port) == baud;
}

int serial_speed(int port) {
    termios2 t{};
    if (port < 0 || ioctl(port, TCGETS2, &t) != 0) return -1;
    return static_cast<int>(t.c_ospeed);
}

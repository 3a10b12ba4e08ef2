/*
 * Opens serial devices in raw mode and moves bytes through them in two styles. serial_write_all
 * and serial_read_exact work against a deadline, going on until the full count is done or time is
 * up; the _now functions do what the system allows at once and return the count. Both ways of
 * opening give a non-blocking descriptor, which the two styles rely on. The caller owns that
 * descriptor and gives it back through serial_close.
 */
#include "platform/serial/serial_port.h"
#include "platform/files/folder_names.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {
speed_t speed_of(int baud) {
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // Any other speed, 250000 for instance, falls back to 57600; serial_open_exclusive does not
    // come through here.
    default: return B57600;
    }
}

using Clock = std::chrono::steady_clock;

// Cut down to whole milliseconds and never negative, since poll takes a negative time as no limit.
int ms_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

bool wait_ready(int port, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{port, events, 0};
        int r = poll(&p, 1, ms_left(deadline));
        // poll also wakes for a hang-up or an error; without the wanted event that counts as
        // failure, so the callers do not spin.
        if (r > 0) return (p.revents & events) != 0;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}
} // namespace

int serial_open(const char* path, int baud, int* errno_out) {
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno_out) *errno_out = errno;
        return SERIAL_NO_PORT;
    }
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        if (errno_out) *errno_out = errno;
        close(fd);
        return SERIAL_NO_PORT;
    }
    // Raw: otherwise 0x0a, 0x11, 0x13 and others are changed or eaten on the way.
    cfmakeraw(&t);
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS | CSIZE);
    // Eight data bits, with one stop bit and no parity from the line above. CLOCAL ignores the
    // modem lines, so a device that raises no carrier still works.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once, with 0 bytes when nothing waits.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed_of(baud));
    cfsetospeed(&t, speed_of(baud));
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        if (errno_out) *errno_out = errno;
        close(fd);
        return SERIAL_NO_PORT;
    }
    return fd;
}

void serial_close(int port) {
    if (port >= 0) close(port);
}

bool serial_flush(int port) { return port >= 0 && tcflush(port, TCIOFLUSH) == 0; }

bool serial_write_all(int port, const void* data, size_t len, int timeout_ms) {
    if (port < 0) return false;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    const auto* p = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < len) {
        ssize_t n = write(port, p + done, len - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (!wait_ready(port, POLLOUT, deadline)) return false;
    }
    return true;
}

bool serial_read_exact(int port, void* data, size_t len, int first_byte_ms, int per_byte_ms) {
    if (port < 0) return false;
    // One deadline covers the whole block: 10 bytes with first_byte_ms 100 and per_byte_ms 2 give
    // 120 ms in all. On false the bytes already read are gone from the port, and their number is
    // not told.
    auto deadline =
        Clock::now() + std::chrono::milliseconds(first_byte_ms + per_byte_ms * static_cast<int>(len));
    auto* p = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < len) {
        ssize_t n = read(port, p + done, len - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (!wait_ready(port, POLLIN, deadline)) return false;
    }
    return true;
}

int serial_open_exclusive(const char* path, int baud, int* errno_out) {
    auto fail = [&](int fd, int err) {
        if (errno_out) *errno_out = err;
        if (fd >= 0) close(fd);
        return SERIAL_NO_PORT;
    };
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(-1, errno);
    if (!isatty(fd)) return fail(fd, ENOTTY);
    // TIOCEXCL keeps other users out; root passes it, so the lock is what stops a second copy.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(fd, errno == EWOULDBLOCK ? EBUSY : errno);
    if (ioctl(fd, TIOCEXCL) != 0) return fail(fd, errno);
    termios t{};
    if (tcgetattr(fd, &t) != 0) return fail(fd, errno);
    // The device's present hardware flow setting is kept: the mask below clears CRTSCTS and the
    // line after it puts the saved bit back.
    const tcflag_t hardware_flow = t.c_cflag & CRTSCTS;
    cfmakeraw(&t); // binary frames: no byte may be changed or eaten on the way
    t.c_cflag &= ~(CSTOPB | PARENB | CSIZE | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD | hardware_flow;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) return fail(fd, errno);
    // Comes after tcsetattr, because t still carries the speed the port had before, and applying
    // it later would undo this one.
    if (!serial_set_exact_speed(fd, baud)) return fail(fd, EINVAL);
    return fd;
}

int serial_write_now(int port, const void* data, size_t len) {
    if (port < 0 || data == nullptr || len == 0) return 0;
    for (;;) {
        ssize_t n = write(port, data, len);
        if (n >= 0) return static_cast<int>(n);
        if (errno != EINTR) return 0;
    }
}

int serial_input_waiting(int port) {
    int n = 0;
    if (port < 0 || ioctl(port, FIONREAD, &n) != 0 || n < 0) return 0;
    return n;
}

int serial_read_now(int port, void* data, size_t limit) {
    if (port < 0 || data == nullptr || limit == 0) return 0;
    // With 300 bytes waiting and a limit of 64, 64 are read and 236 stay for the next call.
    const size_t waiting = static_cast<size_t>(serial_input_waiting(port));
    if (waiting == 0) return 0;
    for (;;) {
        ssize_t n = read(port, data, std::min(waiting, limit));
        if (n >= 0) return static_cast<int>(n);
        if (errno != EINTR) return 0;
    }
}

int serial_list_ports(const char* dir, const char* pattern, char (*paths)[256], int max) {
    std::vector<std::string> names;
    if (!read_folder_names(dir, names)) return -1;
    int n = 0;
    for (const auto& name : names) {
        if (n >= max) break;
        if (name[0] == '.' || (pattern && !strstr(name.c_str(), pattern))) continue;
        char path[256];
        int w = snprintf(path, sizeof path, "%s/%s", dir, name.c_str());
        // A path cut short would name another file, so one over 255 characters is skipped.
        if (w < 0 || w >= static_cast<int>(sizeof path)) continue;
        struct stat st {};
        if (stat(path, &st) != 0 || !S_ISCHR(st.st_mode)) continue; // dangling link or not a device
        memcpy(paths[n], path, sizeof path);
        n++;
    }
    return n;
}

// stat follows links, so a link and its target compare equal; two separate nodes for one device
// number do not, and a missing path matches nothing, not even itself.
bool serial_same_device(const char* a, const char* b) {
    struct stat sa {
    }, sb{};
    if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
    return sa.st_rdev == sb.st_rdev && sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev;
}

#include "platform/files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

namespace {
void say(std::string* why, const char* text) {
    if (why) *why = text;
}
} // namespace

int open_for_reading(const char* path, std::string* why) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        say(why, std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        say(why, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        say(why, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
        ::close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FILE* open_stream(const char* path, std::string* why) {
    const int fd = open_for_reading(path, why);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        say(why, std::strerror(errno));
        ::close(fd);
    }
    return f;
}

bool read_whole(const char* path, std::vector<unsigned char>& out, size_t max, std::string* why) {
    out.clear();
    const int fd = open_for_reading(path, why);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        say(why, std::strerror(errno));
    } else if ((unsigned long long)st.st_size > max) {
        say(why, "too large");
        ok = false;
    } else {
        // Never past the size it had when opened: a file that grows while read is cut there.
        out.resize((size_t)st.st_size);
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                say(why, std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;
            got += (size_t)n;
        }
        out.resize(got);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

} // namespace regular_file

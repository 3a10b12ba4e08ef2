/*
 * Each read here starts in open_for_reading, which opens first and then checks the descriptor
 * itself, so the file checked is the file read. open_stream wraps that descriptor in stdio, while
 * read_whole copies the contents into memory. read_as_stream puts such a copy behind a custom
 * stdio stream, which owns its memory_stream until fclose deletes it through stream_close.
 */
#include "platform/files/regular_file.h"

#include <algorithm>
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
    // Not waiting was needed only for the open; clearing just that bit leaves the other status
    // flags as they were.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

FILE* open_stream(const char* path, std::string* why) {
    const int fd = open_for_reading(path, why);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    if (!f) {
        say(why, std::strerror(errno));
        ::close(fd);
    }
    return f;
}

namespace {
template <class Bytes> bool read_into(const char* path, Bytes& out, size_t max, std::string* why) {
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
            const ssize_t n =
                ::read(fd, reinterpret_cast<unsigned char*>(out.data()) + got, out.size() - got);
            // A signal interrupted the read before any byte came: try again from the same offset.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                say(why, std::strerror(errno));
                ok = false;
                break;
            }
            // The file shrank after fstat. That still counts as success: with 100 bytes announced
            // and 60 read, the resize below drops the 40 unread ones.
            if (n == 0) break;
            got += (size_t)n;
        }
        out.resize(got);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

// A stream over a text of its own, read-only.
struct memory_stream {
    std::string text;
    size_t at = 0;
};

ssize_t stream_read(void* cookie, char* buf, size_t size) {
    auto* m = static_cast<memory_stream*>(cookie);
    // The subtraction cannot wrap because stream_seek keeps the position within the text; at the
    // end n is 0, which stdio takes as end of file.
    const size_t n = std::min(size, m->text.size() - m->at);
    std::memcpy(buf, m->text.data() + m->at, n);
    m->at += n;
    return (ssize_t)n;
}

int stream_seek(void* cookie, off64_t* offset, int whence) {
    auto* m = static_cast<memory_stream*>(cookie);
    const long long base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? (long long)m->at
                                                : (long long)m->text.size();
    const long long to = base + *offset;
    // The very end is a valid position, anything past it is not: in a text of 10 bytes at position
    // 4, SEEK_CUR by 6 lands on 10, while 7 fails and leaves the position alone.
    if (to < 0 || to > (long long)m->text.size()) return -1;
    m->at = (size_t)to;
    *offset = to;
    return 0;
}

int stream_close(void* cookie) {
    delete static_cast<memory_stream*>(cookie);
    return 0;
}
} // namespace

bool read_whole(const char* path, std::vector<unsigned char>& out, size_t max, std::string* why) {
    return read_into(path, out, max, why);
}

bool read_whole(const char* path, std::string& out, size_t max, std::string* why) {
    return read_into(path, out, max, why);
}

FILE* read_as_stream(const char* path, size_t max, std::string* why) {
    auto* m = new memory_stream;
    if (!read_whole(path, m->text, max, why)) {
        delete m;
        return nullptr;
    }
    FILE* f = fopencookie(m, "rb", cookie_io_functions_t{stream_read, nullptr, stream_seek, stream_close});
    if (!f) {
        say(why, std::strerror(errno));
        // No stream took the text over, so stream_close will not run for it.
        delete m;
    }
    return f;
}

} // namespace regular_file

#include "tests/core/page_frames.h"

#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {
uintptr_t page_size() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }

// The whole pages inside a table, [*from, *to).
void pages_inside(const void* table, size_t bytes, uintptr_t* from, uintptr_t* to) {
    const auto p = reinterpret_cast<uintptr_t>(table);
    *from = (p + page_size() - 1) / page_size() * page_size();
    *to = (p + bytes) / page_size() * page_size();
}

// The range lies in storage of no file.
bool of_no_file(uintptr_t from, uintptr_t to) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream in(line);
        std::string range, perms, offset, dev, inode;
        in >> range >> perms >> offset >> dev >> inode;
        const uintptr_t lo = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
        const uintptr_t hi = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
        if (from >= lo && to <= hi) return inode == "0";
    }
    return false;
}

// The frame of a page in memory, 0 when none (or when the kernel keeps frames from this user).
uint64_t frame_of(uintptr_t address) {
    static const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    uint64_t e = 0;
    if (pread(map, &e, sizeof e, static_cast<off_t>(address / page_size() * sizeof e)) != sizeof e) return 0;
    return (e >> 63) & 1 ? e & ((uint64_t{1} << 55) - 1) : 0;
}

// A page of zeros only read is the kernel's zero page.
alignas(65536) unsigned char read_only_once[65536];
uint64_t zero_page_frame() {
    volatile unsigned char c = read_only_once[32768];
    (void)c;
    return frame_of(reinterpret_cast<uintptr_t>(&read_only_once[32768]));
}
} // namespace

bool page_frames_visible() { return zero_page_frame() != 0; }

bool drop_table_pages(void* table, size_t bytes) {
    uintptr_t from, to;
    pages_inside(table, bytes, &from, &to);
    return to > from && of_no_file(from, to) &&
           madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0;
}

int pages_holding_memory(const void* table, size_t bytes) {
    uintptr_t from, to;
    pages_inside(table, bytes, &from, &to);
    const uint64_t zero = zero_page_frame();
    int n = 0;
    for (uintptr_t p = from; p < to; p += page_size()) {
        const uint64_t f = frame_of(p);
        n += f != 0 && f != zero;
    }
    return n;
}

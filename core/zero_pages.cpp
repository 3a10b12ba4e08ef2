#include "core/zero_pages.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The linker's bounds of the program's zero-initialised storage, where the tables live (weak:
// a linker that gives none leaves every page compared).
extern "C" __attribute__((weak)) char __bss_start[], _end[];

namespace {
constexpr uintptr_t PAGE = 4096;
const unsigned char zeros[PAGE] = {};

// Below this a range is compared as it stands: looking its pages up costs more than a compare.
constexpr size_t LOOK_UP_FROM = 16 * PAGE;

bool all_zero(const unsigned char* p, size_t n) { return std::memcmp(p, zeros, n) == 0; }

// The kernel's map of this process's pages, 8 bytes a page: bit 63 in memory, bit 62 swapped
// out. -1 where it cannot be read (then every page is compared).
int page_map() {
    static const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    return fd;
}

// Which pages of a range were never brought into memory: a page of zero-initialised storage
// neither in memory nor swapped out was never written nor read, and reads as zeros. Reading
// it to find that out would map it (16,000 faults for the grids' 64 MB, some 30 ms, far more
// on a busy machine). The map is read a batch of pages at a time.
class UntouchedPages {
public:
    UntouchedPages(const unsigned char* from, size_t bytes)
        : end_(reinterpret_cast<uintptr_t>(from + bytes - 1) / PAGE + 1),
          look_up_(bytes >= LOOK_UP_FROM && __bss_start != nullptr && _end != nullptr && page_map() >= 0 &&
                   from >= reinterpret_cast<unsigned char*>(__bss_start) &&
                   from + bytes <= reinterpret_cast<unsigned char*>(_end)) {}

    bool at(const unsigned char* p) {
        if (!look_up_) return false;
        const uintptr_t page = reinterpret_cast<uintptr_t>(p) / PAGE;
        if (page < first_ || page >= first_ + count_) read_from(page);
        return page - first_ < count_ && (entries_[page - first_] >> 62) == 0;
    }

private:
    static constexpr size_t BATCH = 512; // 2 MB of table a read
    void read_from(uintptr_t page) {
        first_ = page;
        const size_t want = end_ - page < BATCH ? end_ - page : BATCH;
        const ssize_t got = ::pread(page_map(), entries_, want * sizeof entries_[0],
                                    static_cast<off_t>(page * sizeof entries_[0]));
        count_ = got > 0 ? static_cast<size_t>(got) / sizeof entries_[0] : 0;
        if (count_ == 0) look_up_ = false; // refused: compare from here on
    }

    uintptr_t end_;
    bool look_up_;
    uintptr_t first_ = 0;
    size_t count_ = 0;
    uint64_t entries_[BATCH];
};

// Calls block(at, n, untouched) for the pieces of [table, table + bytes) that end at page
// boundaries; untouched: the piece's page was never brought into memory (it holds zeros).
template <class Block> void by_pages(void* table, size_t bytes, Block block) {
    if (bytes == 0) return;
    auto* at = static_cast<unsigned char*>(table);
    UntouchedPages untouched(at, bytes);
    while (bytes > 0) {
        const size_t to_page = PAGE - reinterpret_cast<uintptr_t>(at) % PAGE;
        const size_t n = bytes < to_page ? bytes : to_page;
        block(at, n, untouched.at(at));
        at += n;
        bytes -= n;
    }
}
} // namespace

void fill_zero(void* table, size_t bytes) {
    by_pages(table, bytes, [](unsigned char* at, size_t n, bool untouched) {
        if (!untouched && !all_zero(at, n)) std::memset(at, 0, n);
    });
}

void copy_into_table(void* table, const void* from, size_t bytes) {
    const auto* src = static_cast<const unsigned char*>(from);
    const unsigned char* base = static_cast<unsigned char*>(table);
    by_pages(table, bytes, [&](unsigned char* at, size_t n, bool untouched) {
        const unsigned char* s = src + (at - base);
        if (all_zero(s, n) && (untouched || all_zero(at, n))) return;
        std::memcpy(at, s, n);
    });
}

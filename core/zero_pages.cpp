#include "core/zero_pages.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr uintptr_t PAGE = 4096;
const unsigned char zeros[PAGE] = {};

bool all_zero(const unsigned char* p, size_t n) { return std::memcmp(p, zeros, n) == 0; }

// Calls block(at, n) for the pieces of [table, table + bytes) that end at page boundaries.
template <class Block>
void by_pages(void* table, size_t bytes, Block block) {
  auto* at = static_cast<unsigned char*>(table);
  while (bytes > 0) {
    const size_t to_page = PAGE - reinterpret_cast<uintptr_t>(at) % PAGE;
    const size_t n = bytes < to_page ? bytes : to_page;
    block(at, n);
    at += n;
    bytes -= n;
  }
}
} // namespace

void fill_zero(void* table, size_t bytes) {
  by_pages(table, bytes, [](unsigned char* at, size_t n) {
    if (!all_zero(at, n)) std::memset(at, 0, n);
  });
}

void copy_into_table(void* table, const void* from, size_t bytes) {
  const auto* src = static_cast<const unsigned char*>(from);
  const unsigned char* base = static_cast<unsigned char*>(table);
  by_pages(table, bytes, [&](unsigned char* at, size_t n) {
    const unsigned char* s = src + (at - base);
    if (all_zero(s, n) && all_zero(at, n)) return;
    std::memcpy(at, s, n);
  });
}

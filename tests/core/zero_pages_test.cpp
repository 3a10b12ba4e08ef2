// Zeroing and copying into the tables: the bytes come out as memset and memcpy would leave them,
// and the pages of a table that was never written stay out of memory (the kernel's own count,
// mincore), as the grids' 64 MB do through a show reset and the load of an empty show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <vector>

#include "core/zero_pages.h"

namespace {
constexpr size_t PAGE = 4096;
constexpr size_t TABLE = 64 * PAGE + 300; // not a whole number of pages

// Zero-initialised storage as the tables are, each used by one case only: a case needs a table
// no one has read or written yet (see untouched).
alignas(PAGE) unsigned char never_zeroed[TABLE];
alignas(PAGE) unsigned char never_given_zeros[TABLE];
alignas(PAGE) unsigned char never_given_data[TABLE];
alignas(PAGE) unsigned char written_then_zeroed[TABLE];
alignas(PAGE) unsigned char written_then_given_zeros[TABLE];
alignas(PAGE) unsigned char edges[TABLE];

// Pages of [p, p + bytes) in memory, whole pages only.
int pages_in_memory(const unsigned char* p, size_t bytes) {
  std::vector<unsigned char> in(bytes / PAGE + 1);
  EXPECT_EQ(mincore(const_cast<unsigned char*>(p), bytes / PAGE * PAGE, in.data()), 0);
  int n = 0;
  for (size_t i = 0; i < bytes / PAGE; i++) n += in[i] & 1;
  return n;
}

// Gives the table's whole pages back to the kernel, as if nothing had read or written them:
// another test of this program may have read all of its storage (the tick watch compares every
// byte). They read as zeros again. The last, partial page may hold someone else's data: kept.
void untouched(unsigned char* table) {
  ASSERT_EQ(madvise(table, TABLE / PAGE * PAGE, MADV_DONTNEED), 0);
}

bool all_zero(const unsigned char* p, size_t bytes) {
  for (size_t i = 0; i < bytes; i++)
    if (p[i] != 0) return false;
  return true;
}
} // namespace

TEST(ZeroPages, ATableNeverWrittenStaysOutOfMemory) {
  untouched(never_zeroed);
  untouched(never_given_zeros);
  ASSERT_EQ(pages_in_memory(never_zeroed, TABLE), 0);
  fill_zero(never_zeroed, TABLE);
  EXPECT_EQ(pages_in_memory(never_zeroed, TABLE), 0) << "zeroing read or wrote the pages";
  EXPECT_EQ(pages_in_memory(never_given_zeros, TABLE), 0);

  const std::vector<unsigned char> zeros(TABLE, 0);
  copy_into_table(never_given_zeros, zeros.data(), TABLE);
  EXPECT_EQ(pages_in_memory(never_given_zeros, TABLE), 0) << "copying zeros read or wrote the pages";
  EXPECT_TRUE(all_zero(never_zeroed, TABLE) && all_zero(never_given_zeros, TABLE));
}

TEST(ZeroPages, DataComesInWhereItIsAndZerosLeaveTheRestOut) {
  std::vector<unsigned char> show(TABLE, 0);
  for (size_t page : {3u, 40u})
    for (size_t i = 0; i < PAGE; i += 7) show[page * PAGE + i] = static_cast<unsigned char>(i / 7 + 1);
  show[TABLE - 1] = 9; // in the last, partial page
  untouched(never_given_data);
  copy_into_table(never_given_data, show.data(), TABLE);
  EXPECT_LE(pages_in_memory(never_given_data, TABLE), 2) << "pages of zeros were read or written";
  EXPECT_EQ(std::memcmp(never_given_data, show.data(), TABLE), 0); // this reads them all
}

TEST(ZeroPages, WrittenPagesAreZeroed) {
  std::memset(written_then_zeroed, 0x5a, TABLE);
  std::memset(written_then_given_zeros, 0xa5, TABLE / 2);
  fill_zero(written_then_zeroed, TABLE);
  const std::vector<unsigned char> zeros(TABLE, 0);
  copy_into_table(written_then_given_zeros, zeros.data(), TABLE);
  EXPECT_TRUE(all_zero(written_then_zeroed, TABLE));
  EXPECT_TRUE(all_zero(written_then_given_zeros, TABLE));
}

TEST(ZeroPages, OnlyTheRangeIsTouched) {
  // Ranges that start and end inside pages, some pages written, some never: the bytes just
  // outside each range keep what they held.
  struct Case { size_t from, bytes; bool copy; };
  std::memset(edges + 20 * PAGE, 0x33, 8 * PAGE);
  std::vector<unsigned char> data(TABLE, 0x77);
  for (Case c : {Case{100, 30 * PAGE, false}, Case{31 * PAGE + 5, 20 * PAGE + 11, true},
                 Case{PAGE * 60 - 1, 2, false}}) {
    edges[c.from - 1] = 0x11;
    edges[c.from + c.bytes] = 0x22;
    if (c.copy) copy_into_table(edges + c.from, data.data(), c.bytes);
    else fill_zero(edges + c.from, c.bytes);
    EXPECT_EQ(edges[c.from - 1], 0x11) << c.from;
    EXPECT_EQ(edges[c.from + c.bytes], 0x22) << c.from;
    for (size_t i = c.from; i < c.from + c.bytes; i++)
      if (edges[i] != (c.copy ? 0x77 : 0)) {
        ADD_FAILURE() << "byte " << i << " of the range from " << c.from;
        break;
      }
  }
}

// The wall-clock text: the local time, and the same bytes after its end at every call.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/tables/storage.h"
#include "core/wall_clock.h"

// Leaves the stack below the caller full of non-zero bytes.
[[gnu::noinline]] void dirty_the_stack() {
  volatile unsigned char junk[512];
  for (unsigned char& b : const_cast<unsigned char(&)[512]>(junk)) b = 0xA5;
}

// The text is compared byte for byte at every tenth (the tenth tick's watched tables): what
// follows its end is the same at every call, whatever the stack held.
TEST(WallClock, TheBytesAfterTheTextAreAlwaysTheSame) {
  dirty_the_stack();
  get_current_time();
  const size_t n = std::strlen(tmp_time);
  for (size_t i = n; i < sizeof tmp_time; i++) EXPECT_EQ(tmp_time[i], '\0') << "byte " << i;
}

TEST(WallClock, HoursMinutesSecondsOfTheLocalTime) {
  std::time_t before = std::time(nullptr);
  get_current_time();
  std::time_t after = std::time(nullptr);
  unsigned h = 99, m = 99, s = 99;
  char tail[8] = "";
  ASSERT_EQ(std::sscanf(tmp_time, "%2uh %2umin %2usec%7s", &h, &m, &s, tail), 3) << tmp_time;
  EXPECT_EQ(std::strlen(tmp_time), std::strlen("00h 00min 00sec")) << tmp_time;
  bool matches = false;
  for (std::time_t t = before; t <= after; ++t) {
    std::tm local {};
    localtime_r(&t, &local);
    matches |= (int)h == local.tm_hour && (int)m == local.tm_min && (int)s == local.tm_sec;
  }
  EXPECT_TRUE(matches) << tmp_time;
}

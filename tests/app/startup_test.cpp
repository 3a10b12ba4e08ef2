// The program folder, the wall-clock text, the keyboard layer without a screen, quit requests.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "core/tables/core.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"

TEST(ProgramFolder, IsTheExecutablesFolderWithItsTrailingSlash) {
  char exe[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string expected(exe);
  expected.erase(expected.rfind('/') + 1);

  ASSERT_TRUE(On_Open_name_of_directory());
  EXPECT_EQ(std::string(mondirectory), expected);
  EXPECT_EQ(mondirectory[std::strlen(mondirectory) - 1], '/');
}

TEST(ProgramFolder, APathThatDoesNotFitIsRefusedNotCut) {
  char exe[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const int len = static_cast<int>(std::strlen(exe));
  struct Case { int size; bool ok; };
  for (Case c : {Case{len + 1, true}, Case{len, false}, Case{len - 1, false}, Case{1, false},
                 Case{0, false}}) {
    char out[PATH_MAX];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(window_executable_path(out, c.size), c.ok) << "size " << c.size;
    if (c.ok) {
      EXPECT_STREQ(out, exe);
    } else if (c.size > 0) {
      EXPECT_EQ(out[0], '\0') << "size " << c.size;
    }
  }
}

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

TEST(Keyboard, NoInputBeforeTheWindowLayerIsUp) {
  // Callers may poll before start-up installed the keyboard and mouse: nothing happens.
  EXPECT_FALSE(window_keypressed());
  EXPECT_EQ(window_readkey(), 0);
  window_simulate_keypress(KEY_ENTER << 8); // the key buffer itself works without a screen
  EXPECT_EQ(window_readkey(), KEY_ENTER << 8);
  EXPECT_FALSE(window_key_down(KEY_ENTER));
  EXPECT_FALSE(window_key_down(-1));
  EXPECT_FALSE(window_key_down(100000));
  EXPECT_EQ(window_mouse_b(), 0);
}

TEST(QuitRequests, TermIntAndHupOnlyRaiseTheFlag) {
  window_install_quit_requests();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    window_clear_quit_request();
    ASSERT_FALSE(window_quit_requested());
    ASSERT_EQ(kill(getpid(), sig), 0); // the process survives: the loop will quit in order
    for (int i = 0; i < 5000 && !window_quit_requested(); ++i) usleep(1000);
    EXPECT_TRUE(window_quit_requested()) << "signal " << sig;
  }
  window_clear_quit_request();
}

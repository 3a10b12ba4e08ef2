// The program folder, the keyboard layer without a screen, quit requests.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/startup.h"
#include "core/tables/core.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"

// Checks the start-up and window layer against the real process, with no screen open. The folder
// tests take the running executable's path from the system as the reference. The quit test sends
// real signals to its own process, so the handlers must be installed first: the default action of
// all three would end the test run.
TEST(ProgramFolder, IsTheExecutablesFolderWithItsTrailingSlash) {
  char exe[PATH_MAX] = {};
  // readlink writes no terminator; the zeroed array and the byte held back supply it.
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
  // The size counts the terminator: len + 1 just fits, len is one byte short.
  for (Case c : {Case{len + 1, true}, Case{len, false}, Case{len - 1, false}, Case{1, false},
                 Case{0, false}}) {
    char out[PATH_MAX];
    // Filled with 'x' so that an empty result proves the call wrote the terminator itself.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(window_executable_path(out, c.size), c.ok) << "size " << c.size;
    if (c.ok) {
      EXPECT_STREQ(out, exe);
    } else if (c.size > 0) {
      EXPECT_EQ(out[0], '\0') << "size " << c.size;
    }
  }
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
    // Lowered before each signal, so a flag left by the previous one cannot pass for this one.
    window_clear_quit_request();
    ASSERT_FALSE(window_quit_requested());
    ASSERT_EQ(kill(getpid(), sig), 0); // the process survives: the loop will quit in order
    // Polls for up to about 5 seconds (5000 waits of 1 ms) and stops once the flag rises.
    for (int i = 0; i < 5000 && !window_quit_requested(); ++i) usleep(1000);
    EXPECT_TRUE(window_quit_requested()) << "signal " << sig;
  }
  window_clear_quit_request();
}

// The window's events are read by the frame wait: a pass that ends after its frame's slot (a
// held button draws every pass, and a busy screen under a software rasteriser takes longer than
// a slot) must still read what the display sent, or a release is never seen and the button
// stays held, the keys behind it with it.
#include "platform/window/window.h"
#include "platform/xvfb_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<int> flags_seen{0};

int64_t monotonic_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST(WindowEvents, AWaitWhoseDeadlineHasPassedStillReadsTheDisplay) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  testx::in_child([] {
    ASSERT_TRUE(window_system_init()) << window_last_error();
    ASSERT_TRUE(window_open_screen(320, 240, false, 0, 0, "window events test"));
    ASSERT_TRUE(window_install_input());
    window_set_mouse_hook([](int flags) { flags_seen |= flags; });
    // mapped and shown first: a press before then goes to the root window
    for (int i = 0; i < 20; ++i) window_wait_events_until(monotonic_ns() + 10'000'000);
    // a real press, through the server (no window manager: the pointer's window takes it)
    ASSERT_EQ(std::system("xdotool mousemove 20 20 mousedown 1 mouseup 1"), 0);
    for (int i = 0; i < 200 && !(flags_seen & MOUSE_HOOK_LEFT_UP); ++i) {
      window_wait_events_until(monotonic_ns() - 1'000'000); // the slot is already over
      window_take_mouse_events();
      window_take_mouse_events(); // a release waits for the pass after its press
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(flags_seen & MOUSE_HOOK_LEFT_DOWN);
    EXPECT_TRUE(flags_seen & MOUSE_HOOK_LEFT_UP) << "the release was never read";
    window_set_mouse_hook(nullptr);
  });
}

} // namespace

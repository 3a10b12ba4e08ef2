// The window's events are read by the frame wait: a pass that ends after its frame's slot (a
// held button draws every pass, and a busy screen under a software rasteriser takes longer than
// a slot) must still read what the display sent, or a release is never seen and the button
// stays held, the keys behind it with it. A frame's drawing reads them too.
#include "platform/gfx/gfx.h"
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

// The window with its input, the mouse events' flags gathered, mapped and shown: a press before
// then goes to the root window.
void open_window(const char* title) {
  ASSERT_TRUE(window_system_init()) << window_last_error();
  ASSERT_TRUE(window_open_screen(320, 240, false, 0, 0, title));
  ASSERT_TRUE(window_install_input());
  window_set_mouse_hook([](int flags) { flags_seen |= flags; });
  for (int i = 0; i < 20; ++i) window_wait_events_until(monotonic_ns() + 10'000'000);
}

TEST(WindowEvents, AWaitWhoseDeadlineHasPassedStillReadsTheDisplay) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  testx::in_child([] {
    open_window("window events test");
    if (::testing::Test::HasFatalFailure()) return;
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

std::atomic<int> inputs_told{0};

// A key and a click that come while the main thread draws a frame (a busy screen takes tens of
// milliseconds) are read during that frame and told, so that the fast input tick takes them then
// rather than after the frame: the frame's drawing reads the window's events between its regions.
TEST(WindowEvents, AKeyAndAClickThatComeWhileAFrameIsDrawnAreReadDuringIt) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  testx::in_child([] {
    open_window("input during a frame");
    if (::testing::Test::HasFatalFailure()) return;
    gfx::set_input_reader(window_read_events);
    window_on_input([] { inputs_told++; });
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::refresh();
    window_wait_events_until(monotonic_ns()); // what came so far is read
    inputs_told = 0;
    flags_seen = 0;
    ASSERT_EQ(std::system("xdotool mousemove 20 20 && xdotool search --name 'input during a frame' windowfocus "
                          "--sync key a click 1"),
              0);
    // the events reach the program's connection; no wait reads them before the frame
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(window_keypressed());
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(10, 10, 20, 20, gfx::Rgba::RED);
    gfx::rect_fill(280, 200, 20, 20, gfx::Rgba::GREEN);
    gfx::refresh();
    EXPECT_TRUE(window_keypressed()) << "the key was read while the frame was drawn";
    EXPECT_GE(inputs_told.load(), 1) << "and told";
    window_take_mouse_events();
    EXPECT_TRUE(flags_seen & MOUSE_HOOK_LEFT_DOWN) << "the click was read while the frame was drawn";
    gfx::set_input_reader(nullptr);
    window_on_input(nullptr);
    window_set_mouse_hook(nullptr);
  });
}

} // namespace

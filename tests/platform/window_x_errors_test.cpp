// An X error (a request the server refuses) on the window's display: Xlib's own handler would
// print it and end the process. The window layer logs it and takes the display for lost; the
// process goes on to its orderly quit.
#include "platform/gfx/gl_window.h"
#include "platform/window/window.h"
#include "platform/xvfb_server.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::string logged;
std::atomic<int> losses{0};

// A window that does not exist, mapped: BadWindow, reported at the sync.
void refused_request() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(gfx::gl_window(), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  using MapFn = int (*)(Display*, Window);
  using SyncFn = int (*)(Display*, int);
  auto map = reinterpret_cast<MapFn>(dlsym(RTLD_DEFAULT, "XMapWindow"));
  auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
  ASSERT_TRUE(map && sync);
  map(info.info.x11.display, 0x7ffffff);
  sync(info.info.x11.display, 0);
}

TEST(WindowXErrors, AnErrorIsLoggedAndTakenForTheDisplayLostNeverAnExit) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child([] {
    window_set_log([](const char* line) { logged += std::string(line) + "\n"; });
    window_on_display_lost([] { losses++; });
    ASSERT_TRUE(window_system_init()) << window_last_error();
    ASSERT_TRUE(window_open_screen(320, 240, false, 0, 0, "x errors test"));
    EXPECT_FALSE(window_display_lost());
    refused_request();
    // still here: Xlib's handler would have ended the process with status 1
    EXPECT_NE(logged.find("X error: BadWindow"), std::string::npos) << logged;
    EXPECT_NE(logged.find("the display is taken as lost"), std::string::npos) << logged;
    EXPECT_TRUE(window_display_lost());
    EXPECT_EQ(losses.load(), 1);
  });
}

} // namespace

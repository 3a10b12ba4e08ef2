#pragma once
// A virtual X server of the test's own on a free display (DISPLAY is set to it), for tests that
// draw through GL. up() is false when there is no Xvfb on the machine.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testx {

class Xvfb {
 public:
  explicit Xvfb(const char* screen = "640x480x24") {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    for (int d = 140 + getpid() % 50; d < 400; ++d) {
      const std::string sock = "/tmp/.X11-unix/X" + std::to_string(d);
      const std::string lock = "/tmp/.X" + std::to_string(d) + "-lock";
      if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
      pid_ = fork();
      if (pid_ == 0) {
        // Never outlive the test program.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string disp = ":" + std::to_string(d);
        execl("/usr/bin/Xvfb", "Xvfb", disp.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      // Wait for the server's socket (start-up, not a timing assertion).
      for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::filesystem::exists(sock)) {
        display_ = ":" + std::to_string(d);
        setenv("DISPLAY", display_.c_str(), 1);
      }
      return;
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool up() const { return !display_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

} // namespace testx

#include <cstdio>
#include <gtest/gtest.h>

namespace testx {

// Runs body in a child process, which leaves with _exit: the GL driver and the window library
// keep their X connection and memory until the process ends. The child's failures are printed
// by it; the parent fails when the child failed or crashed.
template <class Body>
void in_child(Body body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the drawing child crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

} // namespace testx

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx.h"

namespace testx {

using Frames = std::vector<std::vector<uint8_t>>;

// The frames of a run on the GL screen (w x h), each read back after the refresh that ends it:
// paint(f) draws frame f. With whole, every frame is drawn whole.
template <class Paint>
Frames frames_read_back(int frames, bool whole, int w, int h, Paint paint) {
  Frames shots;
  gfx::render_every_frame(whole);
  for (int f = 0; f < frames; ++f) {
    paint(f);
    gfx::refresh();
    std::vector<uint8_t> shot;
    EXPECT_TRUE(gfx::screen_read(0, 0, w, h, shot));
    shots.push_back(std::move(shot));
  }
  gfx::render_every_frame(false);
  return shots;
}

// Two runs' frames pixel for pixel: one failure for each frame that differs, with its first
// differing pixel.
inline void expect_same_frames(const Frames& a, const Frames& b, int w) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t f = 0; f < a.size(); ++f) {
    ASSERT_EQ(a[f].size(), b[f].size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < a[f].size(); ++i)
      if (a[f][i] != b[f][i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "frame " << f << ": first differing pixel at (" << first / 4 % w << ", "
                          << first / 4 / w << ")";
  }
}

} // namespace testx

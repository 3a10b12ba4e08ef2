#pragma once
// A virtual X server of the test's own on a free display (DISPLAY is set to it), for tests that
// draw through GL. up() is false when there is no Xvfb on the machine; a server that does not
// start is a failure of the test.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testx {

class Xvfb {
 public:
  // On a free display of its own, which the server chooses.
  explicit Xvfb(const char* screen = "640x480x24") { start(-1, screen); }
  // On the display number given, as a server taking another's number over would be.
  Xvfb(int display, const char* screen) { start(display, screen); }
  ~Xvfb() { stop(SIGTERM); }
  // As a lost display is: at once, nothing cleaned up.
  void kill_now() { stop(SIGKILL); }
  bool up() const { return !display_.empty(); }
  // A number with neither a socket nor a lock, for a server started on it later. Test programs
  // run side by side, each choosing before its server holds the number: each starts its search
  // at a place of its own among 3,000, where a start near its pid let two programs take one
  // number (and one server refused). A server choosing its own starts from 0.
  static int free_display() {
    static unsigned calls = 0;
    const auto now = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned first = (static_cast<unsigned>(getpid()) * 2654435761u) ^ now ^ (++calls * 40503u);
    for (unsigned i = 0; i < SPREAD; ++i) {
      const int d = FIRST_DISPLAY + static_cast<int>((first + i) % SPREAD);
      if (!std::filesystem::exists(socket_path(d)) && !std::filesystem::exists("/tmp/.X" + std::to_string(d) + "-lock"))
        return d;
    }
    return -1;
  }

 private:
  static constexpr int FIRST_DISPLAY = 200;
  static constexpr unsigned SPREAD = 3000;
  static std::string socket_path(int d) { return "/tmp/.X11-unix/X" + std::to_string(d); }
  // The server writes its number (-displayfd) when its start-up is over: its socket takes
  // connections earlier, while the keymap compiler it runs as a child still holds that socket
  // (a server killed then left it bound, and the next server on the number refused to start).
  // It goes on as it is when its last client leaves (-noreset): a reset drops a client that
  // connects meanwhile, as a test's second window does, and SDL then drew off-screen.
  void start(int d, const char* screen) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipe for Xvfb: " << std::strerror(errno);
      return;
    }
    // made before the fork: the child only calls exec
    const std::string disp = ":" + std::to_string(d), fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                          "-noreset", d >= 0 ? disp.c_str() : nullptr, nullptr};
    pid_ = fork();
    if (pid_ == 0) {
      // Never outlive the test program.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      fcntl(ready[1], F_SETFD, 0); // open across exec
      execv("/usr/bin/Xvfb", const_cast<char* const*>(argv));
      _exit(127);
    }
    close(ready[1]);
    if (pid_ < 0) {
      close(ready[0]);
      ADD_FAILURE() << "no process for Xvfb: " << std::strerror(errno);
      return;
    }
    std::string number;
    char c = 0;
    // Start-up, not a timing assertion: a minute on a loaded machine.
    pollfd p{ready[0], POLLIN, 0};
    for (;;) {
      const int n = poll(&p, 1, 60'000);
      if (n < 0 && errno == EINTR) continue;
      if (n != 1 || read(ready[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(ready[0]);
    if (c != '\n' || number.empty()) {
      ADD_FAILURE() << "Xvfb " << (d >= 0 ? disp : "") << " did not start";
      stop(SIGKILL);
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }
  void stop(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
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
// differing pixel and its values there.
inline void expect_same_frames(const Frames& a, const Frames& b, int w) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t f = 0; f < a.size(); ++f) {
    ASSERT_EQ(a[f].size(), b[f].size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < a[f].size(); ++i)
      if (a[f][i] != b[f][i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "frame " << f << ": first differing pixel at (" << first / 4 % w << ", "
                          << first / 4 / w << "), byte " << first % 4 << ": " << int(a[f][first]) << " against "
                          << int(b[f][first]);
  }
}

} // namespace testx

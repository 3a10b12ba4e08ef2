// Whether the display's server has gone, asked as a crash handler asks it: with real X servers
// killed under a connection, and another server taking the display's number at once.
#include "platform/window/x11_server.h"
#include "xvfb_server.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A connection to the server as the X libraries make it: the abstract socket first.
int connect_to(int display, bool abstract) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  std::memcpy(a.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  const socklen_t n = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), n) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

class X11Server : public ::testing::Test {
protected:
  void SetUp() override {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    display_ = testx::Xvfb::free_display();
    ASSERT_GT(display_, 0);
    setenv("DISPLAY", (":" + std::to_string(display_)).c_str(), 1);
    x11_server_find();
    ASSERT_STRNE(x11_socket_path(), "");
  }
  int display_ = -1;
};

TEST_F(X11Server, AServerThereIsNotGoneAndOneKilledIs) {
  for (bool abstract : {true, false}) {
    testx::Xvfb s(display_, "64x64x24");
    ASSERT_TRUE(s.up());
    const int fd = connect_to(display_, abstract);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(x11_server_gone(50, nullptr)) << "abstract " << abstract;
    s.kill_now();
    EXPECT_TRUE(x11_server_gone(500, nullptr)) << "abstract " << abstract;
    close(fd);
  }
}

TEST_F(X11Server, AServerKilledIsGoneThoughAnotherTookItsNumber) {
  auto first = std::make_unique<testx::Xvfb>(display_, "64x64x24");
  ASSERT_TRUE(first->up());
  const int fd = connect_to(display_, true);
  ASSERT_GE(fd, 0);
  first->kill_now();
  testx::Xvfb second(display_, "64x64x24"); // as a test beside it, or a desktop starting again, would
  ASSERT_TRUE(second.up());
  EXPECT_TRUE(x11_server_gone(500, nullptr)) << "our connection was closed by the server we talked to";
  close(fd);
  EXPECT_FALSE(x11_server_gone(50, nullptr)) << "without a connection to it, the new server is there";
}

TEST_F(X11Server, TheWaitEndsWhenAskedToGiveUp) {
  testx::Xvfb s(display_, "64x64x24");
  ASSERT_TRUE(s.up());
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(x11_server_gone(60'000, [] { return true; }));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}

TEST(X11ServerRemote, ARemoteDisplayIsNeverTakenForGone) {
  setenv("DISPLAY", "otherhost:0", 1);
  x11_server_find();
  EXPECT_STREQ(x11_socket_path(), "");
  EXPECT_EQ(x11_socket_refusal(), -1);
  EXPECT_FALSE(x11_server_gone(0, nullptr));
}

} // namespace

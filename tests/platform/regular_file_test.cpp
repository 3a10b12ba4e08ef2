// What the console may be handed as a file: only a regular file is opened, and nothing else
// holds the caller.
#include "platform/files/regular_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/olux_regular_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        if (sock_ >= 0) close(sock_);
        std::system(("rm -rf " + dir_).c_str());
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    std::string dir_;
    int sock_ = -1;
};

TEST_F(RegularFile, OnlyARegularFileOpensAndNothingElseWaits) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    sock_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path("socket").c_str());
    ASSERT_EQ(bind(sock_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {path("pipe"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/urandom", "not a regular file"},
        {path("socket"), "No such device or address"}, // a socket cannot be opened at all
        {path("folder"), "a folder, not a file"},
        {path("missing"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        std::vector<unsigned char> data;
        EXPECT_EQ(regular_file::open_for_reading(c.path.c_str(), &why), -1);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(regular_file::open_stream(c.path.c_str()), nullptr);
        EXPECT_FALSE(regular_file::read_whole(c.path.c_str(), data, 1 << 20, &why));
        EXPECT_TRUE(data.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST_F(RegularFile, AFileIsReadWholeUpToItsBound) {
    const std::string p = path("show.txt");
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("0123456789", f);
    std::fclose(f);

    std::vector<unsigned char> data;
    std::string why;
    ASSERT_TRUE(regular_file::read_whole(p.c_str(), data, 10, &why));
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789");
    EXPECT_FALSE(regular_file::read_whole(p.c_str(), data, 9, &why));
    EXPECT_EQ(why, "too large");
    EXPECT_TRUE(data.empty());

    FILE* s = regular_file::open_stream(p.c_str());
    ASSERT_NE(s, nullptr);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "0123456789");
    std::fclose(s);
}

} // namespace

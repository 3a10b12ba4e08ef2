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

// Gives each test a fresh directory under /tmp and removes it afterwards, along with any socket
// left open. One test builds things that are not regular files and checks that every way of
// opening or reading refuses them quickly and with a reason. The other writes a ten-byte file and
// checks the size bound and the stream that holds a copy of its contents.
class RegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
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
    // Nobody ever opens the writing end, so an ordinary blocking open for reading would wait here
    // forever.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    sock_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path("socket").c_str());
    // Binding is what creates the socket's entry in the folder; until then there is no path to
    // try.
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
        // Starts non-empty to show that a refused read clears the caller's buffer instead of
        // leaving old content in it.
        std::string text = "kept?";
        EXPECT_FALSE(regular_file::read_whole(c.path.c_str(), text, 1 << 20, &why));
        EXPECT_EQ(text, "");
        // Emptied so that the check below sees the reason given by read_as_stream and not one left
        // over from read_whole.
        why.clear();
        EXPECT_EQ(regular_file::read_as_stream(c.path.c_str(), 1 << 20, &why), nullptr);
        EXPECT_EQ(why, c.why);
        // The one second covers all five attempts on this path together.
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
    // The bound is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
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

    // Read whole when opened: what is added later is not read, and the stream seeks in it.
    FILE* m = regular_file::read_as_stream(p.c_str(), 10, &why);
    ASSERT_NE(m, nullptr);
    f = std::fopen(p.c_str(), "ab");
    std::fputs("added\n", f);
    std::fclose(f);
    int first = 0, second = 0;
    // Each %5d takes at most five digits, so 0123456789 splits into 01234 and 56789; %d reads
    // decimal, so the leading zero only disappears.
    ASSERT_EQ(std::fscanf(m, "%5d%5d", &first, &second), 2);
    EXPECT_EQ(first, 1234);
    EXPECT_EQ(second, 56789);
    // The line appended above would show up here if the stream were still reading from the file on
    // disk.
    EXPECT_EQ(std::fgetc(m), EOF);
    std::rewind(m);
    ASSERT_NE(std::fgets(line, sizeof line, m), nullptr);
    EXPECT_STREQ(line, "0123456789");
    std::fclose(m);
    // The six appended bytes bring the file from 10 to 16, past the same limit that let it through
    // before.
    EXPECT_EQ(regular_file::read_as_stream(p.c_str(), 10, &why), nullptr) << "16 bytes now";
    EXPECT_EQ(why, "too large");
}

} // namespace

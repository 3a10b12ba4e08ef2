// A table of flags read from a show file: any byte but 0 is true, and the zeros of a reset show
// are left where they are, out of memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "storage/show/show_files.h"
#include "tests/core/page_frames.h"

namespace {
constexpr int FLAGS = 64 * 4096;
alignas(4096) bool flags[FLAGS]; // zero-initialised, as the tables are

std::string folder_with(const std::vector<unsigned char>& bytes) {
    char tmpl[] = "/tmp/olux_flags_XXXXXX";
    const std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    std::ofstream(dir + "/flags.omx", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir;
}
} // namespace

TEST(FlagsLoaded, AreTrueOrFalseAndTheirZerosTakeNoMemory) {
    if (!page_frames_visible()) GTEST_SKIP() << "the page map shows no frames to this user";
    ASSERT_TRUE(drop_table_pages(flags, sizeof flags));
    std::vector<unsigned char> file(FLAGS, 0);
    for (int i : {7, 8, 9}) file[static_cast<size_t>(i)] = static_cast<unsigned char>(i == 7 ? 1 : i == 8 ? 2 : 255);
    const show_step s{0, "flags.omx", flags, 1, FLAGS, elem_kind::boolean};
    const std::string dir = folder_with(file);
    const load_outcome r = load_table_image(s, dir);
    EXPECT_TRUE(r.opened && r.whole);
    for (int i : {7, 8, 9}) {
        unsigned char b;
        std::memcpy(&b, &flags[i], 1);
        EXPECT_EQ(b, 1) << i;
    }
    EXPECT_EQ(pages_holding_memory(flags, sizeof flags), 1) << "the flags' zeros were written (only the first page holds a true one)";
    std::system(("rm -rf " + dir).c_str());
}

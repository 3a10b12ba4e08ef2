// The audio folder's cue file when its name is no file: a named pipe held the show load in its
// opening, /dev/zero was read as 127 lines of zeros. Each is refused at once and said as a
// missing one is, with its name and why in the log.
#include "audio_fixture.h"
#include "not_a_file.h"

namespace {

TEST_F(AudioFolder, ACueFileThatIsNoFileIsRefusedAtOnce) {
    const std::string path = folder() + "/audio_cues_in_out.txt";
    for (const NotAFile& k : not_files) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(make_not_a_file(path, k));
        const auto said = report_of_read(Load_audiofiles_cues);
        ASSERT_TRUE(said) << "the read did not return";
        EXPECT_EQ(*said, "Error on opening demo");
        EXPECT_NE(read_file(root + "/log_file.txt").find(refused_line(path, k) + "\n"), std::string::npos)
            << read_file(root + "/log_file.txt");
    }
}

} // namespace

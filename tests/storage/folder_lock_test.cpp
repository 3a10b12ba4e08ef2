// FolderLock: one holder at a time, whichever descriptor asks (the same process included), and
// never a lock on a folder that is not there.
#include <gtest/gtest.h>

#include "storage/show/folder_lock.h"
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(FolderLock, OneHolderAtATimeAndNoneOnAFolderThatIsNotThere) {
    char tmpl[] = "/tmp/olux-lock-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    using Take = FolderLock::Take;
    FolderLock first, second;
    EXPECT_EQ(first.take(dir + "/missing"), Take::no_folder);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(first.take(dir), Take::taken);
    EXPECT_EQ(second.take(dir), Take::held_elsewhere);
    EXPECT_FALSE(second.held());
    FolderLock moved = std::move(first); // the lock goes with it
    EXPECT_EQ(second.take(dir), Take::held_elsewhere);
    moved.release();
    EXPECT_EQ(second.take(dir), Take::taken);
    second.release();
    ASSERT_EQ(rmdir(dir.c_str()), 0);
    EXPECT_EQ(second.take(dir), Take::no_folder);
}

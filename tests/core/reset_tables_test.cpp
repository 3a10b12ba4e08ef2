// The resets of a new show leave the zeros of their big tables where they already are: written
// over, they took memory for nothing (the kernel's page map says which pages hold their own).
#include <gtest/gtest.h>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "tests/core/page_frames.h"

TEST(ResetTables, ZerosOfANewShowTakeNoMemory) {
    if (!page_frames_visible()) GTEST_SKIP() << "the page map shows no frames to this user";
    const struct {
        void (*reset)();
        void* table;
        size_t bytes;
        const char* name;
    } cases[] = {
        {reset_chaser_tables, chaser_step_operation, sizeof chaser_step_operation, "chaser_step_operation"},
        {reset_fader_contents_tables, FaderDockContains, sizeof FaderDockContains, "FaderDockContains"},
        {reset_memory_bangers_tables, Banger_Memoire, sizeof Banger_Memoire, "Banger_Memoire"},
        {reset_memory_ratio_tables, ratio_cross_manuel, sizeof ratio_cross_manuel, "ratio_cross_manuel"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(drop_table_pages(c.table, c.bytes)) << c.name;
        c.reset();
        EXPECT_EQ(pages_holding_memory(c.table, c.bytes), 0) << c.name;
    }
    EXPECT_EQ(chaser_step_operation[NB_CHASERS - 1][NB_CHASER_TRACKS - 1][NB_CHASER_STEPS - 1], STEP_OFF);
    EXPECT_EQ(chaser_end_step_is[0], NB_CHASER_STEPS - 1); // the rest of the reset still runs
}

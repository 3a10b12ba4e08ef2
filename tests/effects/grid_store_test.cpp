/*
 * Exercises clearing, copying and inserting steps in the global grid tables, and the memory cost
 * of a full reset. The fixture empties grids 5 and 6, then marks steps 0 to 19 of grid 5 with tags
 * 1 to 20, so the tag found in a step tells which step its content came from. Each fixture test
 * runs an operation and reads the tables back through tag_of and is_empty. The reset test stands
 * apart: it drops the tables' pages first and counts them again afterwards.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "tests/core/page_frames.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/status.h"

namespace {
// Marks step s of grid g with a recognisable content: level 0 and 512, times, macros.
void mark(int g, int s, int tag) {
    // The tag is cut to a byte and the last level gets tag + 1, so tags from 1 to 254 keep both
    // levels non-zero.
    grid_levels[g][s][0] = (unsigned char)tag;
    grid_levels[g][s][512] = (unsigned char)(tag + 1);
    grid_times[g][s][1] = (float)tag;
    grid_goto[g][s][0] = tag;
    grid_seekpos[g][s] = tag;
    grid_stoplay[g][s] = true;
    // The pass counter grid_counted_times is not marked; tests that care about it set it
    // themselves.
    grid_count[g][s] = tag;
}
int tag_of(int g, int s) { return grid_levels[g][s][0]; }
bool is_empty(int g, int s) {
    // An empty step is not all zeros: its time at index 1 is 3.0 and its goto and seek targets are
    // -1.
    return grid_levels[g][s][0] == 0 && grid_levels[g][s][512] == 0 && grid_times[g][s][1] == 3.0f &&
           grid_times[g][s][0] == 0.0f && grid_goto[g][s][0] == -1 && grid_goto[g][s][1] == -1 &&
           grid_seekpos[g][s] == -1 && !grid_stoplay[g][s] && grid_count[g][s] == 0 &&
           grid_counted_times[g][s] == 0;
}
struct GridStore : ::testing::Test {
    void SetUp() override {
        for (int g : {5, 6}) clear_part_of_a_grid(g, 0, NB_GRID_STEPS - 1);
        // Tags start at 1 because a tag of 0 would look like an empty level.
        for (int s = 0; s < 20; s++) mark(5, s, s + 1);
    }
};
}

TEST_F(GridStore, ClearStepRangeAndGrid) {
    clear_a_grid_step(5, 3);
    EXPECT_TRUE(is_empty(5, 3));
    EXPECT_STREQ(string_Last_Order, "Cleared Step 4 in Grid 6");
    clear_part_of_a_grid(5, 6, 8);
    for (int s : {6, 7, 8}) EXPECT_TRUE(is_empty(5, s)) << s;
    // The last step of the range is included, the next one is not: step 9 still carries 9 + 1 =
    // 10.
    EXPECT_EQ(tag_of(5, 9), 10);
    clear_part_of_a_grid(5, 12, 10); // last before first: nothing
    EXPECT_EQ(tag_of(5, 10), 11);

    mark(5, 1023, 77);
    std::strcpy(grider_name[5], "rain");
    clear_a_grid(5);
    for (int s : {0, 19, 1022, 1023}) EXPECT_TRUE(is_empty(5, s)) << s; // step 1024 too
    EXPECT_EQ(grider_name[5][0], 0);
    EXPECT_STREQ(string_Last_Order, "Cleared Grid 6");
}

TEST_F(GridStore, CopiesLandEveryStepAsItWas) {
    grid_counted_times[6][2] = 4;
    // The target's old counter of 4 must not survive the copy; it ends at 0, which is also the
    // source's value.
    copy_step_to_step(5, 0, 6, 2);
    EXPECT_EQ(tag_of(6, 2), 1);
    EXPECT_EQ(grid_levels[6][2][512], 2);
    EXPECT_EQ(grid_counted_times[6][2], 0);

    struct { int first, last, dest; } cases[] = {
        {0, 9, 5},   // overlap, target after the source
        {5, 14, 2},  // overlap, target before the source
        {0, 4, 1020} // runs past the grid's end: the steps beyond 1023 are dropped
    };
    for (auto c : cases) {
        SetUp();
        int before[NB_GRID_STEPS];
        // The expected tags are taken before the copy, since an overlapping copy changes its own
        // source. For 0-9 to 5, step 10 must get step 5's tag 6; a plain ascending copy would
        // already have put tag 1 there.
        for (int s = 0; s < NB_GRID_STEPS; s++) before[s] = tag_of(5, s);
        copy_grid_partially(5, c.first, c.last, 5, c.dest);
        for (int i = 0; i <= c.last - c.first && c.dest + i < NB_GRID_STEPS; i++)
            EXPECT_EQ(tag_of(5, c.dest + i), before[c.first + i]) << c.first << "->" << c.dest << " +" << i;
    }
}

TEST_F(GridStore, InsertOpensEmptyStepsAndLosesWhatPassesTheEnd) {
    grid_counted_times[5][4] = 7;
    insert_steps(5, 2, 2); // opens 3 steps after step 2
    EXPECT_EQ(tag_of(5, 2), 3);
    for (int s : {3, 4, 5}) EXPECT_TRUE(is_empty(5, s)) << s;
    EXPECT_EQ(tag_of(5, 6), 4);
    // Three steps were opened, so step 22 holds what was in step 19, tag 20.
    EXPECT_EQ(tag_of(5, 22), 20);
    EXPECT_EQ(grid_counted_times[5][7], 0); // counters stay at their indexes

    SetUp();
    mark(5, 1020, 50);
    // Six steps open after 1019 but only 1020 to 1023 exist, so the marked step 1020 would move to
    // 1026 and is lost.
    insert_steps(5, 1019, 5);
    EXPECT_TRUE(is_empty(5, 1020));
    EXPECT_TRUE(is_empty(5, 1023));
}

TEST_F(GridStore, ArgumentsOutsideTheTablesDoNothing) {
    void (*calls[])() = {
        [] { clear_a_grid_step(-1, 0); },          [] { clear_a_grid_step(5, 1024); },
        [] { clear_a_grid(128); },                 [] { clear_part_of_a_grid(-2, 0, 5); },
        [] { copy_step_to_step(5, 0, 128, 0); },   [] { copy_step_to_step(5, -1, 6, 0); },
        [] { copy_step_to_step(5, 0, 6, 1024); },  [] { copy_grid_partially(5, 0, 3, 6, -1); },
        [] { copy_grid_partially(128, 0, 3, 6, 0); }, [] { insert_steps(5, 1024, 2); },
        [] { insert_steps(-1, 0, 2); },            [] { insert_steps(5, 0, -4); },
    };
    for (auto call : calls) call();
    for (int s = 0; s < 20; s++) EXPECT_EQ(tag_of(5, s), s + 1) << s;
    EXPECT_TRUE(is_empty(6, 0));
}

// A show reset empties every step of the 128 grids: the zeros of their stop marks and pass
// counters are left where they already are, not written into a megabyte of memory.
TEST(GridReset, EmptyStepsBringNoZerosIntoMemory) {
    struct Table {
        void* at;
        size_t bytes;
        const char* name;
    } tables[] = {{grid_count, sizeof grid_count, "grid_count"},
                  {grid_counted_times, sizeof grid_counted_times, "grid_counted_times"},
                  {grid_stoplay, sizeof grid_stoplay, "grid_stoplay"}};
    if (!page_frames_visible()) GTEST_SKIP() << "the page map shows no frames to this user";
    for (const Table& t : tables) ASSERT_TRUE(drop_table_pages(t.at, t.bytes)) << t.name;
    reset_grid_tables();
    // The pages are counted before is_empty reads the same tables.
    for (const Table& t : tables) EXPECT_EQ(pages_holding_memory(t.at, t.bytes), 0) << t.name;
    for (int g : {0, 77, NB_GRIDS - 1})
        for (int s : {0, 500, NB_GRID_STEPS - 1}) EXPECT_TRUE(is_empty(g, s)) << g << " " << s;
}

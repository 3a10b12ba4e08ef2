#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/status.h"

namespace {
// Marks step s of grid g with a recognisable content: level 0 and 512, times, macros.
void mark(int g, int s, int tag) {
    grid_levels[g][s][0] = (unsigned char)tag;
    grid_levels[g][s][512] = (unsigned char)(tag + 1);
    grid_times[g][s][1] = (float)tag;
    grid_goto[g][s][0] = tag;
    grid_seekpos[g][s] = tag;
    grid_stoplay[g][s] = true;
    grid_count[g][s] = tag;
}
int tag_of(int g, int s) { return grid_levels[g][s][0]; }
bool is_empty(int g, int s) {
    return grid_levels[g][s][0] == 0 && grid_levels[g][s][512] == 0 && grid_times[g][s][1] == 3.0f &&
           grid_times[g][s][0] == 0.0f && grid_goto[g][s][0] == -1 && grid_goto[g][s][1] == -1 &&
           grid_seekpos[g][s] == -1 && !grid_stoplay[g][s] && grid_count[g][s] == 0 &&
           grid_counted_times[g][s] == 0;
}
struct GridStore : ::testing::Test {
    void SetUp() override {
        for (int g : {5, 6}) clear_part_of_a_grid(g, 0, NB_GRID_STEPS - 1);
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
    EXPECT_EQ(tag_of(5, 22), 20);
    EXPECT_EQ(grid_counted_times[5][7], 0); // counters stay at their indexes

    SetUp();
    mark(5, 1020, 50);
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

namespace {
// The whole pages inside a table, [*from, *to).
void pages_inside(const void* table, size_t bytes, uintptr_t* from, uintptr_t* to) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto p = reinterpret_cast<uintptr_t>(table);
    *from = (p + page - 1) / page * page;
    *to = (p + bytes) / page * page;
}
// The range lies in storage of no file (the zero-initialised tables past the program's data).
bool of_no_file(uintptr_t from, uintptr_t to) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream in(line);
        std::string range, perms, offset, dev, inode;
        in >> range >> perms >> offset >> dev >> inode;
        const uintptr_t lo = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
        const uintptr_t hi = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
        if (from >= lo && to <= hi) return inode == "0";
    }
    return false;
}
// The table's whole pages dropped (they read as zeros again, in no memory), as at start.
bool drop(void* table, size_t bytes) {
    uintptr_t from, to;
    pages_inside(table, bytes, &from, &to);
    return of_no_file(from, to) && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0;
}
// The frame of a page in memory, 0 when none (or when the kernel keeps frames from this user).
uint64_t frame_of(uintptr_t page_address) {
    static const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    uint64_t e = 0;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (pread(map, &e, sizeof e, static_cast<off_t>(page_address / page * sizeof e)) != sizeof e) return 0;
    return (e >> 63) & 1 ? e & ((uint64_t{1} << 55) - 1) : 0;
}
// A page of zeros only read is the kernel's one zero page: it takes no memory of its own.
alignas(65536) unsigned char read_only_once[65536];
uint64_t zero_page_frame() {
    volatile unsigned char c = read_only_once[32768];
    (void)c;
    return frame_of(reinterpret_cast<uintptr_t>(&read_only_once[32768]));
}
// The table's whole pages that hold memory of their own (written, not just read as zeros).
int pages_holding_memory(const void* table, size_t bytes) {
    uintptr_t from, to;
    pages_inside(table, bytes, &from, &to);
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uint64_t zero = zero_page_frame();
    int n = 0;
    for (uintptr_t p = from; p < to; p += page) {
        const uint64_t f = frame_of(p);
        n += f != 0 && f != zero;
    }
    return n;
}
} // namespace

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
    if (zero_page_frame() == 0) GTEST_SKIP() << "the page map shows no frames to this user";
    for (const Table& t : tables) ASSERT_TRUE(drop(t.at, t.bytes)) << t.name;
    reset_grid_tables();
    for (const Table& t : tables) EXPECT_EQ(pages_holding_memory(t.at, t.bytes), 0) << t.name;
    for (int g : {0, 77, NB_GRIDS - 1})
        for (int s : {0, 500, NB_GRID_STEPS - 1}) EXPECT_TRUE(is_empty(g, s)) << g << " " << s;
}

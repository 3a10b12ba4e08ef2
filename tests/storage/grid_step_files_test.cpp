// The grids' step times, GoTo and seek targets: a new show's steps take no memory, a load of
// steps at their defaults leaves them out of memory too, and the files a save writes hold the
// values byte for byte, whichever way the save copies them, and a load refuses bad values as before.
#include "storage_fixture.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "effects/grid.h"
#include "storage/show/show_folder.h"
#include "storage/show/show_reset.h"
#include "tests/core/page_frames.h"

namespace {
struct Table {
    void* at;
    size_t bytes;
    const char* name;
};
const Table tables[] = {{grid_times, sizeof grid_times, "grid_times"},
                        {grid_goto, sizeof grid_goto, "grid_goto"},
                        {grid_seekpos, sizeof grid_seekpos, "grid_seekpos"}};

void drop_pages() {
    for (const Table& t : tables) ASSERT_TRUE(drop_table_pages(t.at, t.bytes)) << t.name;
}
std::vector<int> pages_held() {
    std::vector<int> held;
    for (const Table& t : tables) held.push_back(pages_holding_memory(t.at, t.bytes));
    return held;
}

// Steps written apart from their defaults, in two pages of each table (a 0 where the default
// is -1, a time of 0 where it is 3 s, among them).
void write_known_steps() {
    grid_times[3][10][0] = 0.5f;
    grid_times[3][10][1] = 1.25f;
    grid_times[3][10][2] = 2.0f;
    grid_times[3][10][3] = 7.0f;
    grid_times[90][1000][3] = 0.0f;
    grid_goto[3][10][0] = 4;
    grid_goto[3][10][1] = 99;
    grid_goto[50][0][0] = 0;
    grid_seekpos[3][10] = 12;
    grid_seekpos[90][1000] = 0;
}

// The files as the show format has them: every step's values, the defaults included.
std::string expected_times() {
    std::vector<float> t(size_t{NB_GRIDS} * NB_GRID_STEPS * 4);
    for (size_t i = 0; i < t.size(); i++) t[i] = i % 2 ? 3.0f : 0.0f;
    const size_t s = (3 * NB_GRID_STEPS + 10) * 4;
    t[s] = 0.5f, t[s + 1] = 1.25f, t[s + 2] = 2.0f, t[s + 3] = 7.0f;
    t[(90 * NB_GRID_STEPS + 1000) * 4 + 3] = 0.0f;
    return std::string(reinterpret_cast<const char*>(t.data()), t.size() * sizeof t[0]);
}
std::string expected_goto() {
    std::vector<int32_t> g(size_t{NB_GRIDS} * NB_GRID_STEPS * 2, -1);
    g[(3 * NB_GRID_STEPS + 10) * 2] = 4;
    g[(3 * NB_GRID_STEPS + 10) * 2 + 1] = 99;
    g[(50 * NB_GRID_STEPS) * 2] = 0;
    return std::string(reinterpret_cast<const char*>(g.data()), g.size() * sizeof g[0]);
}
std::string expected_seekpos() {
    std::vector<int32_t> k(size_t{NB_GRIDS} * NB_GRID_STEPS, -1);
    k[3 * NB_GRID_STEPS + 10] = 12;
    k[90 * NB_GRID_STEPS + 1000] = 0;
    return std::string(reinterpret_cast<const char*>(k.data()), k.size() * sizeof k[0]);
}

void expect_known_steps() {
    EXPECT_EQ(grid_times[3][10][0], 0.5f);
    EXPECT_EQ(grid_times[3][10][1], 1.25f);
    EXPECT_EQ(grid_times[3][10][2], 2.0f);
    EXPECT_EQ(grid_times[3][10][3], 7.0f);
    EXPECT_EQ(grid_times[90][1000][3], 0.0f);
    EXPECT_EQ(grid_times[90][1000][1], 3.0f);
    EXPECT_EQ(grid_goto[3][10][0], 4);
    EXPECT_EQ(grid_goto[3][10][1], 99);
    EXPECT_EQ(grid_goto[50][0][0], 0);
    EXPECT_EQ(grid_goto[50][0][1], -1);
    EXPECT_EQ(grid_seekpos[3][10], 12);
    EXPECT_EQ(grid_seekpos[90][1000], 0);
    EXPECT_EQ(grid_seekpos[64][512], -1);
}
} // namespace

using GridStepFiles = ProgramFolder;

TEST_F(GridStepFiles, ANewShowsStepsTakeNoMemoryAndReadAsEmpty) {
    if (!page_frames_visible()) GTEST_SKIP() << "the page map shows no frames to this user";
    grid_times[20][30][1] = 9.0f; // a show's step, emptied by the reset
    grid_goto[20][30][0] = 5;
    drop_pages();
    reset_grid_tables();
    EXPECT_EQ(pages_held(), (std::vector<int>{0, 0, 0}));
    for (int g : {0, 20, NB_GRIDS - 1})
        for (int s : {0, 30, NB_GRID_STEPS - 1}) {
            EXPECT_EQ(grid_times[g][s][0], 0.0f);
            EXPECT_EQ(grid_times[g][s][1], 3.0f);
            EXPECT_EQ(grid_times[g][s][2], 0.0f);
            EXPECT_EQ(grid_times[g][s][3], 3.0f);
            EXPECT_EQ(grid_goto[g][s][0], -1);
            EXPECT_EQ(grid_goto[g][s][1], -1);
            EXPECT_EQ(grid_seekpos[g][s], -1);
        }
    // the first write takes the one page it lands in
    grid_times[20][30][3] = 4.5f;
    EXPECT_EQ(grid_times[20][30][3], 4.5f);
    EXPECT_EQ(grid_times[20][30][1], 3.0f);
    EXPECT_EQ(grid_times[20][31][3], 3.0f);
    EXPECT_EQ(pages_held(), (std::vector<int>{1, 0, 0}));
    // a new step time chosen by the user is the empty step's
    default_time = 2.0f;
    clear_a_grid_step(20, 30);
    EXPECT_EQ(grid_times[20][30][1], 2.0f);
    EXPECT_EQ(grid_times[20][30][3], 2.0f);
    EXPECT_EQ(grid_times[20][30][0], 0.0f);
    default_time = 3.0f;
    reset_grid_tables();
}

TEST_F(GridStepFiles, SavesWriteTheValuesALoadTakesOnlyTheChangedStepsAndRefusesBadValues) {
    const bool frames = page_frames_visible();
    reset_show();
    write_known_steps();
    set_all_saves_indexes_at(true);
    ASSERT_EQ(Save_Show(), 0);
    const std::string times = read_file(show() + "/grids_times.omx"), go_to = read_file(show() + "/grids_goto.omx"),
                      seek = read_file(show() + "/grids_seekpos.omx");
    EXPECT_TRUE(times == expected_times()) << "grids_times.omx differs";
    EXPECT_TRUE(go_to == expected_goto()) << "grids_goto.omx differs";
    EXPECT_TRUE(seek == expected_seekpos()) << "grids_seekpos.omx differs";

    reset_show();
    if (frames) drop_pages();
    set_all_saves_indexes_at(false);
    specify_who_to_save_load[part_grid] = true;
    Load_Show();
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    expect_known_steps();
    if (frames) {
        EXPECT_EQ(pages_held(), (std::vector<int>{2, 2, 2})) << "steps at their defaults were written";
    }

    // the background save copies the tables: the same bytes again
    set_all_saves_indexes_at(true);
    prepare_show_snapshot();
    ASSERT_TRUE(Save_Show_in_background());
    wait_for_show_save();
    EXPECT_TRUE(read_file(show() + "/grids_times.omx") == times);
    EXPECT_TRUE(read_file(show() + "/grids_goto.omx") == go_to);
    EXPECT_TRUE(read_file(show() + "/grids_seekpos.omx") == seek);

    // a value the load refuses is set back to its reset as the show format gives it
    std::string bad_times = times, bad_seek = seek;
    const float nan = std::bit_cast<float>(0x7fc00000u);
    std::memcpy(&bad_times[(5 * NB_GRID_STEPS + 6) * 16 + 4], &nan, 4);
    const int32_t past = NB_GRID_STEPS + 40;
    std::memcpy(&bad_seek[(5 * NB_GRID_STEPS + 6) * 4], &past, 4);
    write_file(show() + "/grids_times.omx", bad_times);
    write_file(show() + "/grids_seekpos.omx", bad_seek);
    set_all_saves_indexes_at(false);
    specify_who_to_save_load[part_grid] = true;
    Load_Show();
    EXPECT_EQ(grid_times[5][6][1], 0.0f); // a time that is no number reads 0, as before
    EXPECT_EQ(grid_times[5][6][3], 3.0f);
    EXPECT_EQ(grid_seekpos[5][6], -1);
    EXPECT_EQ(grid_seekpos[5][7], -1);
    EXPECT_GE(report_line_of("Loaded file grids_times.omx: 1 values out of range reset"), 0) << marked_lines();
    EXPECT_GE(report_line_of("Loaded file grids_seekpos.omx: 1 values out of range reset"), 0) << marked_lines();
    reset_show();
}

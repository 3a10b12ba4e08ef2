/*
 * Covers channel views, which are zero-ended lists of channels in Channel_View_ROUTING with a
 * count and a line total kept beside them. The tests fill views, the selection, memories, faders
 * or the patch, call one operation, and compare the resulting lists. View 0 is special: it is
 * generated from the patch. The rest covers range selection, scrolling to a channel, copy and
 * paste, and the presence checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/status.h"

namespace {

// Reads up to the first 0, which ends a list because 0 is not a channel; anything stored after a
// gap is not seen.
std::vector<int> view_list(int v) {
    std::vector<int> out;
    for (int pos = 0; pos < NB_CHANNEL_ROWS && Channel_View_ROUTING[v][pos]; pos++)
        out.push_back(Channel_View_ROUTING[v][pos]);
    return out;
}

// Writes the list as given, without sorting or removing repeats, and then recounts, since the
// count and the number of lines are separate tables. The list must fit in one row of the table.
void set_view(int v, std::vector<int> channels) {
    clear_selection_in(v);
    for (size_t i = 0; i < channels.size(); i++)
        Channel_View_ROUTING[v][i] = channels[i];
    count_number_of_channels_in_view(v);
}

// Replaces the whole selection instead of adding to it; an empty list clears it.
void select(std::vector<int> channels) {
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    for (int c : channels)
        Selected_Channel[c] = true;
}

class ChannelViews : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_channel_views_tables();
        reset_memories_tables();
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        std::memset(FaderDockContains, 0, sizeof FaderDockContains);
        // Dimmer d on channel d, a plain patch for the tests that do not care about patching.
        for (int d = 0; d < NB_CHANNEL_ROWS; d++)
            Patch[d] = d;
        ClassicalChannelView = true;
    }
};

} // namespace

// Twelve channels to a line, rounded up: 13 channels need 2 lines, and 512 / 12 = 42.7 needs 43.
TEST_F(ChannelViews, CountsAndLines) {
    struct Case {
        int count, lines;
    } cases[] = {{0, 0}, {1, 1}, {12, 1}, {13, 2}, {24, 2}, {512, 43}};
    for (auto c : cases) {
        std::vector<int> list;
        for (int i = 1; i <= c.count; i++)
            list.push_back(i);
        set_view(3, list);
        EXPECT_EQ(channel_number_in_View[3], c.count);
        EXPECT_EQ(channel_number_of_lines[3], c.lines) << c.count;
    }
}

// Record replaces a view with the selection in ascending order. Modify toggles: channel 3 was in
// view 4 and leaves it, channel 4 was not and joins. Report moves the selection into one view and
// takes it out of the others, except view 0.
TEST_F(ChannelViews, RecordModifyAndReportTheSelection) {
    select({5, 3, 9});
    record_selection_in(2);
    EXPECT_EQ(view_list(2), (std::vector<int>{3, 5, 9}));
    for (int c = 0; c < NB_CHANNEL_ROWS; c++)
        ASSERT_FALSE(Selected_Channel[c]) << "the selection is emptied";

    set_view(4, {1, 2, 3});
    select({3, 4});
    modify_selection_in(4);
    EXPECT_EQ(view_list(4), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(Selected_Channel[3]) << "modify keeps the selection";

    set_view(0, {2, 7, 8});
    set_view(1, {1, 2, 3, 7});
    set_view(6, {7, 20});
    select({2, 7});
    report_selection_in(5);
    EXPECT_EQ(view_list(5), (std::vector<int>{2, 7}));
    EXPECT_STREQ(channel_view_Name[5], "Reported View");
    EXPECT_EQ(view_list(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(channel_number_in_View[1], 2);
    EXPECT_EQ(view_list(6), (std::vector<int>{20}));
    EXPECT_EQ(view_list(0), (std::vector<int>{2, 7, 8})) << "view 0 is never touched";
}

// The whole row is scanned, not just the part before the first 0, so entries behind gaps at
// positions 3, 10 and 200 are kept. The second 9 and the out-of-range 600 are dropped.
TEST_F(ChannelViews, ReorderRemovesRepeatsAndSorts) {
    Channel_View_ROUTING[7][0] = 9;
    Channel_View_ROUTING[7][3] = 4;
    Channel_View_ROUTING[7][10] = 9;
    Channel_View_ROUTING[7][512] = 600; // not a channel
    Channel_View_ROUTING[7][200] = 1;
    reorder_channel_view_list_of_channels(7);
    EXPECT_EQ(view_list(7), (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(channel_number_in_View[7], 3);
}

// Any level above 0 puts a channel in the view, even 1. Memory numbers are stored times ten, so
// 125 is named 12.5.
TEST_F(ChannelViews, BuildsFromMemoriesAndFaders) {
    MemoiresExistantes[125] = true;
    Memoires[125][1] = 1;
    Memoires[125][512] = 1;
    build_preset_view_from_mem(125, 3);
    EXPECT_EQ(view_list(3), (std::vector<int>{1, 512}));
    EXPECT_STREQ(channel_view_Name[3], "Mem 12.5");
    build_preset_view_from_mem(130, 3); // not existing: nothing changes
    EXPECT_EQ(view_list(3), (std::vector<int>{1, 512}));

    FaderDockContains[0][2][10] = 5;
    FaderDockContains[4][0][10] = 9;
    FaderDockContains[47][5][300] = 1;
    // Building from one fader looks at its current dock. Fader 5 is index 4, so its dock 0 gives
    // channel 10.
    dock_used_by_fader_is[4] = 0;
    build_preset_view_from_fader(5, 8);
    EXPECT_EQ(view_list(8), (std::vector<int>{10}));
    EXPECT_STREQ(channel_view_Name[8], "Fader 5");
    // One past the 48 faders, so both the name and the list of the call before must stay.
    build_preset_view_from_fader(49, 8); // refused
    EXPECT_STREQ(channel_view_Name[8], "Fader 5");

    build_preset_view_from_all_faders(9);
    EXPECT_EQ(view_list(9), (std::vector<int>{10, 300})) << "docks not played count too, once";
    EXPECT_STREQ(channel_view_Name[9], "All Faders");
    build_preset_view_from_all_existing_mems(10);
    EXPECT_EQ(view_list(10), (std::vector<int>{1, 512}));
    EXPECT_STREQ(channel_view_Name[10], "All Mems");
    build_preset_view_from_all_existing_mems_and_faders(11);
    EXPECT_EQ(view_list(11), (std::vector<int>{1, 10, 300, 512}));
    EXPECT_STREQ(channel_view_Name[11], "All Mems and Faders");
}

// The patch maps dimmers to channels, and the generator inverts it. Channel 12 has six dimmers, of
// which the first four in rising order are kept: 3, 40, 41, 90. Unused places hold 0.
TEST_F(ChannelViews, ViewZeroAndFirstDimmersFollowThePatch) {
    std::memset(Patch, 0, sizeof Patch);
    for (int d : {3, 40, 41, 90, 200, 201})
        Patch[d] = 12; // six dimmers on channel 12
    Patch[7] = 5;
    generate_channel_view_list_from_patched_circuits();
    EXPECT_EQ(view_list(0), (std::vector<int>{5, 12}));
    EXPECT_EQ(show_first_dim_array[12][0], 3);
    EXPECT_EQ(show_first_dim_array[12][3], 90);
    EXPECT_TRUE(show_more_than_one_dim[12]);
    EXPECT_EQ(show_first_dim_array[5][0], 7);
    EXPECT_EQ(show_first_dim_array[5][1], 0);
    EXPECT_FALSE(show_more_than_one_dim[5]);

    Patch[7] = 0;   // repatch: channel 5 leaves view 0
    Patch[8] = 600; // a channel outside 1..512 is never listed
    // Generating again must clear what the old patch left behind, otherwise channel 5 would keep
    // dimmer 7.
    generate_channel_view_list_from_patched_circuits();
    EXPECT_EQ(view_list(0), (std::vector<int>{12}));
    EXPECT_EQ(show_first_dim_array[5][0], 0);
    EXPECT_STREQ(channel_view_Name[0], "PATCHED CHANNELS");
}

// The ends may come in either order and are limited to 1..512, so 0 to 3 selects 1..3 and 510 to
// 600 selects 510..512. Two equal ends select nothing. The message repeats the numbers as they
// were given, before limiting.
TEST_F(ChannelViews, RangeSelection) {
    struct Case {
        int a, b;
        int first, last; // selected range, 0 0 for none
    } cases[] = {{12, 5, 5, 12}, {0, 3, 1, 3}, {7, 7, 0, 0}, {510, 600, 510, 512}};
    for (auto c : cases) {
        select({});
        Channel_select_thruth(c.a, c.b);
        char expected[64];
        std::snprintf(expected, sizeof expected, ">> Selected from Ch %d to Ch %d", c.a, c.b);
        EXPECT_STREQ(string_Last_Order, expected);
        for (int ch = 0; ch < NB_CHANNEL_ROWS; ch++)
            ASSERT_EQ(Selected_Channel[ch], c.first && ch >= c.first && ch <= c.last)
                << c.a << "," << c.b << " ch " << ch;
    }
}

// In the classical grid, channels up to 48 need no scroll, and 481 to 512 share the last position,
// 236. Channel 0 leaves the scroll as it was.
TEST_F(ChannelViews, ScrollToAChannel) {
    struct Case {
        int ch, scroll;
    } cases[] = {{1, 0}, {48, 0}, {49, 23}, {200, 95}, {481, 236}, {512, 236}};
    for (auto c : cases) {
        set_channel_scroll(c.ch);
        EXPECT_EQ(scroll_channelspace, c.scroll) << c.ch;
    }
    scroll_channelspace = 77;
    set_channel_scroll(0);
    EXPECT_EQ(scroll_channelspace, 77);

    ClassicalChannelView = false;
    set_view(0, {1, 2});
    // Zeros just set the list up at its full size; the loop below writes channels 100..112, and 13
    // of them take two lines.
    set_view(3, std::vector<int>(13, 0));
    for (int i = 0; i < 13; i++)
        Channel_View_ROUTING[3][i] = 100 + i;
    count_number_of_channels_in_view(3);
    Channel_View_MODE[0] = Channel_View_MODE[3] = true;
    // Works from the line counts and the shown views, so both must be set first. One line takes
    // 100 pixels and two lines take 170, hence the total of 270.
    refresh_positions_preset_view_poignee();
    EXPECT_EQ(total_pixel_vision, 100 + 170);
    EXPECT_EQ(scroll_pos_preset[3], 270);
    set_channel_scroll(105);
    EXPECT_EQ(scroll_channelspace, (int)(100 * (270.0f / 270)));
}

// Copy keeps the higher of the cue list and fader levels: channel 4 has 10 and 60 and is pasted as
// 60. The paste goes to the channels that were copied, not to the present selection, so channel 9
// stays at 0.
TEST_F(ChannelViews, CopyPasteAndGrandMasterExclusion) {
    index_blind = false;
    select({4, 5});
    bufferSequenciel[4] = 10;
    bufferFaders[4] = 60;
    bufferSequenciel[5] = 70;
    channel_copy();
    select({9});
    std::memset(bufferSaisie, 0, sizeof bufferSaisie);
    channel_paste();
    EXPECT_STREQ(string_Last_Order, ">> Pasted channels from memory to Stage");
    EXPECT_EQ(bufferSaisie[4], 60);
    EXPECT_EQ(bufferSaisie[5], 70);
    EXPECT_EQ(bufferSaisie[9], 0);

    // The same copy and paste now work on the blind buffer, as the message shows.
    index_blind = true;
    bufferBlind[9] = 33;
    channel_copy();
    channel_paste();
    EXPECT_STREQ(string_Last_Order, ">> Pasted channels from memory to Blind");
    index_blind = false;

    select({2, 3});
    exclude_reinclude_channels_from_grand_master_action();
    EXPECT_TRUE(Channels_excluded_from_grand_master[2]);
    exclude_reinclude_channels_from_grand_master_action();
    EXPECT_FALSE(Channels_excluded_from_grand_master[2]) << "excluding twice re-includes";
}

// Channel 8 is in two views, but the search across views counts those that are shown, so it finds
// nothing until view 5 is switched on. View numbers outside the table, 16 and -1, must answer 0
// instead of reading beyond it.
TEST_F(ChannelViews, PresenceTests) {
    set_view(2, {4, 8});
    set_view(5, {8, 30});
    EXPECT_EQ(check_presence_of_A_channel_in_A_view(2, 8), 1);
    EXPECT_EQ(check_presence_of_a_channel_in_views(8), 0) << "no view is shown";
    Channel_View_MODE[5] = true;
    EXPECT_EQ(check_presence_of_a_channel_in_views(8), 1);
    EXPECT_EQ(check_wich_channel_is_in_view(8), 5);
    EXPECT_EQ(detect_last_activ_channel_in_activ_view(5), 30);
    select({30});
    EXPECT_EQ(check_presence_of_any_channel_in_A_view(5), 1);
    EXPECT_EQ(check_presence_of_any_channel_in_A_view(2), 0);
    EXPECT_EQ(check_presence_of_A_channel_in_A_view(16, 8), 0);
    EXPECT_EQ(check_presence_of_A_channel_in_A_view(-1, 8), 0);
}

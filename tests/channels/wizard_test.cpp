/*
 * Runs the wizard's bulk operations on memories and channels and checks the tables they rewrite. A
 * test builds a small show, sets the range, the action and its value in globals, then calls
 * do_wizard_mem or do_wizard_ch. Memory numbers are in tenths, so 15 stands for memory 1.5. A
 * renumbering that cannot keep every memory returns -1 and leaves the show as it was. Several
 * tests call SetUp again between scenarios, since an operation's result would otherwise be part of
 * the next show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "channels/wizard.h"
#include "cue_fixture.h"

namespace {

// Memory 0 exists in every show built here, which is why the expected lists begin with 0 unless
// existing() is asked to start at 1.
class Wizard : public CueList {
  protected:
    void SetUp() override {
        CueList::SetUp();
        // Takes out memory 1.0, so that besides 0.0 the show holds just what a test creates.
        MemoiresExistantes[10] = false;
        std::memset(MemoiresDetruites, 0, sizeof MemoiresDetruites);
        std::memset(MemoiresExclues, 0, sizeof MemoiresExclues);
        // While this is set the wizard replaces the range with its own, so the ranges chosen by
        // the tests need it off.
        wizard_amplitude_is_global = false;
        mode_rebuild = 0;
        dmx_view = 0;
        std::memset(wizard_buffer_in, 0, sizeof wizard_buffer_in);
        std::memset(wizard_buffer_out, 0, sizeof wizard_buffer_out);
    }
    void TearDown() override { dmx_view = 0; }

    // A memory whose channel 1 carries its own number (mod 256), with a text and a link.
    static void tagged(int m) {
        make_memory(m, 0);
        // Levels are bytes, so the number wraps: memory 500 carries 244. The tag shows which
        // memory's contents ended up at a new number.
        Memoires[m][1] = (uint8_t)(m % 256);
        std::snprintf(descriptif_memoires[m], MEMORY_TEXT_SIZE, "m%d", m);
        Links_Memoires[m] = m % 20 == 0;
        Banger_Memoire[m] = m % 7;
    }
    static std::vector<int> existing(int first = 0, int last = LAST_MEMORY) {
        std::vector<int> out;
        for (int m = first; m <= last; m++)
            if (MemoiresExistantes[m]) out.push_back(m);
        return out;
    }
    static void range(int from, int to) {
        wizard_from_mem = from;
        wizard_to_mem = to;
    }
};

} // namespace

TEST_F(Wizard, RebuildRenumbersWithEverythingThatTravels) {
    struct Case {
        // The mode sets the spacing from the start of the range: 0 gives steps of 0.1, 1 steps of
        // 1.0 and 2 steps of 10.0.
        int mode;
        std::vector<int> numbers;
    } cases[] = {{1, {10, 20, 30, 40, 50}}, {0, {10, 11, 12, 13, 14}}, {2, {10, 110, 210, 310, 410}}};
    for (auto& c : cases) {
        // The previous case left its renumbered memories behind, and they would join this case's
        // range.
        SetUp();
        for (int m : {10, 15, 20, 22, 30})
            tagged(m);
        MemoiresExclues[20] = true;
        range(10, 90);
        mode_rebuild = c.mode;
        wizard_action_mem = 0;
        ASSERT_EQ(do_wizard_mem(), 0);
        EXPECT_EQ(existing(1), c.numbers) << c.mode;
        EXPECT_EQ(Memoires[c.numbers[1]][1], 15) << "old 1.5 comes second";
        // Memory 22 is fourth in order, so its text and banger must appear at the fourth new
        // number, whatever the spacing.
        EXPECT_STREQ(descriptif_memoires[c.numbers[3]], "m22");
        EXPECT_EQ(Banger_Memoire[c.numbers[3]], 22 % 7);
        EXPECT_TRUE(MemoiresExclues[20]) << "the exclusion stays with the number";
        EXPECT_EQ(position_onstage, 10);
    }
}

TEST_F(Wizard, RenumberingThatWouldLoseAMemoryChangesNothing) {
    // Insert a gap of 5.0 in a show ending at 996.0: 995.0 and 996.0 would pass 999.9.
    for (int m = 9900; m <= 9960; m += 10)
        tagged(m);
    // A gap of 50 would send 9950 to 10000 and 9960 to 10010, beyond the last number, 9999.
    range(9900, 9960);
    wizard_action_mem = 1;
    variable_wizard_mem = 50;
    EXPECT_EQ(do_wizard_mem(), -1);
    EXPECT_STREQ(string_Last_Order, ">> Wizard: a memory would be lost, nothing changed");
    // Seven memories from 9900 to 9960, plus memory 0.
    EXPECT_EQ(existing().size(), 8u); // with 0.0
    EXPECT_EQ(Memoires[9960][1], 9960 % 256);

    // Rebuild whose new numbers run past the range onto a memory there.
    SetUp();
    for (int m : {10, 11, 12, 20})
        tagged(m);
    // At a spacing of 1.0 the three memories would become 10, 20 and 30, but 20 is already taken
    // by a memory outside the range.
    range(10, 12);
    mode_rebuild = 1;
    wizard_action_mem = 0;
    EXPECT_EQ(do_wizard_mem(), -1);
    EXPECT_EQ(existing(), (std::vector<int>{0, 10, 11, 12, 20}));
    EXPECT_EQ(Memoires[20][1], 20);

    // Move whose block would pass 999.9.
    SetUp();
    for (int m : {10, 20})
        tagged(m);
    // The block spans 11 slots, so starting at 9995 it would end at 10005.
    range(10, 20);
    wizard_action_mem = 3;
    variable_wizard_mem = 9995;
    EXPECT_EQ(do_wizard_mem(), -1);
    EXPECT_EQ(existing(), (std::vector<int>{0, 10, 20}));
}

TEST_F(Wizard, InsertOpensAGap) {
    for (int m : {50, 100, 110})
        tagged(m);
    // What lies from the start of the range upwards shifts by 50, so 100 and 110 become 150 and
    // 160, while 50, below the start, stays.
    range(100, 200);
    wizard_action_mem = 1;
    variable_wizard_mem = 50;
    ASSERT_EQ(do_wizard_mem(), 0);
    EXPECT_EQ(existing(), (std::vector<int>{0, 50, 150, 160}));
    EXPECT_EQ(Memoires[150][1], 100);
    // The end given was 200, but the shift concerns everything after the start, so the wizard
    // widens the range to the last number.
    EXPECT_EQ(wizard_to_mem, LAST_MEMORY);
    EXPECT_EQ(position_onstage, 100);
}

TEST_F(Wizard, MoveKeepsTheBlockAndPushesWhatFollows) {
    for (int m = 10; m <= 600; m += 10)
        tagged(m);
    for (int m = 11; m <= 19; m++)
        MemoiresExistantes[m] = false;
    range(10, 20); // 1.0 to 2.0: 11 slots
    wizard_action_mem = 3;
    variable_wizard_mem = 500;
    ASSERT_EQ(do_wizard_mem(), 0);
    EXPECT_EQ(Memoires[500][1], 10) << "old 1.0 at 50.0";
    EXPECT_EQ(Memoires[510][1], 20) << "old 2.0 at 51.0";
    // The numbers inside the block were empty before the move and must be empty after it: the
    // block keeps its gaps.
    EXPECT_EQ(existing(511, 519), std::vector<int>{});
    // What follows is pushed by whole memories, not by the 11 slots of the block: 500 moves by 20
    // to 520.
    EXPECT_EQ(Memoires[520][1], 500 % 256) << "old 50.0 pushed to 52.0";
    EXPECT_TRUE(MemoiresExistantes[620]) << "old 60.0 pushed to 62.0";
    // Memories between the old place and the new one keep their numbers.
    EXPECT_TRUE(MemoiresExistantes[30]);
    EXPECT_TRUE(MemoiresExistantes[490]);
    EXPECT_EQ(existing(10, 20), std::vector<int>{});
    EXPECT_EQ(position_onstage, 500);

    // A block of exactly 10 slots pushes by 2.0.
    SetUp();
    for (int m : {10, 19, 50, 60})
        tagged(m);
    range(10, 19);
    wizard_action_mem = 3;
    variable_wizard_mem = 50;
    ASSERT_EQ(do_wizard_mem(), 0);
    // The block lands on 50 to 59, and the old 50 and 60 move by 20 to 70 and 80.
    EXPECT_EQ(existing(), (std::vector<int>{0, 50, 59, 70, 80}));

    // Moving down leaves no copy at the old numbers.
    SetUp();
    for (int m : {300, 310})
        tagged(m);
    range(300, 310);
    wizard_action_mem = 3;
    variable_wizard_mem = 100;
    ASSERT_EQ(do_wizard_mem(), 0);
    EXPECT_EQ(existing(), (std::vector<int>{0, 100, 110}));
}

TEST_F(Wizard, DeleteRestoreAndResetTimes) {
    for (int m : {20, 40})
        tagged(m);
    range(10, 50);
    wizard_action_mem = 2;
    do_wizard_mem();
    // Counts the memories actually deleted, not the 41 numbers in the range.
    EXPECT_EQ(nbre_de_mems_manipulees, 2);
    EXPECT_EQ(existing(), std::vector<int>{0});
    EXPECT_FALSE(MemoiresDetruites[30]) << "an empty number is not marked";
    // Restoring works because deletion marks a memory and leaves its contents in the tables, as
    // the level checked below shows.
    wizard_action_mem = 5;
    do_wizard_mem();
    EXPECT_EQ(existing(), (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(Memoires[40][1], 40);
    Times_Memoires[20][0] = 5;
    Times_Memoires[20][1] = 9;
    wizard_action_mem = 6;
    do_wizard_mem();
    EXPECT_FLOAT_EQ(Times_Memoires[20][0], 0);
    EXPECT_FLOAT_EQ(Times_Memoires[20][1], default_time);

    // The range 3000 to 3000 is ignored: the wizard sets it to the whole show, from 0 to the last
    // existing memory, 40.
    wizard_amplitude_is_global = true;
    range(3000, 3000);
    wizard_action_mem = 2;
    do_wizard_mem();
    EXPECT_EQ(wizard_from_mem, 0);
    EXPECT_EQ(wizard_to_mem, 40);
}

TEST_F(Wizard, InspectListsTheLevels) {
    make_memory(70, 0);
    Memoires[70][1] = 255;
    Memoires[70][2] = 128;
    wizard_action_mem = 4;
    variable_wizard_mem = 70;
    // View 1 lists raw levels from 0 to 255, view 0 percentages: 128 shows as 50 and 200 as 78.
    dmx_view = 1;
    do_wizard_mem();
    EXPECT_STREQ(show_buff_wizOUT[0], "1=255 2=128 ");
    dmx_view = 0;
    do_wizard_mem();
    EXPECT_STREQ(show_buff_wizOUT[0], "1=100 2=50 ");
    for (int c = 1; c <= 512; c++)
        Memoires[70][c] = 200;
    do_wizard_mem();
    EXPECT_STREQ(show_buff_wizOUT[0],
                 "1=78 2=78 3=78 4=78 5=78 6=78 7=78 8=78 9=78 10=78 11=78 12=78 13=78 14")
        << "cut at 71 characters a line, an entry split across two";
    EXPECT_STREQ(show_buff_wizOUT[1],
                 "=78 15=78 16=78 17=78 18=78 19=78 20=78 21=78 22=78 23=78 24=78 25=78 2");
    // 36 lines of 71 characters hold 2556. Channels 1 to 99 use 585 and each later entry takes 7,
    // so 380 is the last complete one and the final line ends in "381=".
    EXPECT_STREQ(show_buff_wizOUT[35] + 68, "81=") << "what does not fit in 36 lines is not shown";
}

TEST_F(Wizard, ChannelOperations) {
    // Action 0 sets a level, 1 adds, 2 subtracts, 3 moves sources to targets and 4 swaps them. In
    // view 0 the level is a percentage: 50 counts as 128, so 200 becomes 72 when subtracted, while
    // 100 stops at 0. Moving repeats the sources over surplus targets (12 and 13 get 40 and 80)
    // and clears every source, even one without a target. Swapping leaves an unpaired channel
    // alone.
    struct Case {
        int action, view, level;
        std::vector<int> sources, targets;
        std::vector<std::pair<int, int>> before, after; // channel, level
    } cases[] = {
        {0, 0, 100, {1, 512}, {}, {{1, 0}, {512, 7}}, {{1, 255}, {512, 255}}},
        {0, 0, 1, {1}, {}, {{1, 99}}, {{1, 3}}},
        {0, 0, 60, {1}, {}, {{1, 99}}, {{1, 153}}},
        {0, 1, 77, {1}, {}, {{1, 99}}, {{1, 77}}},
        {1, 0, 0, {1, 2}, {}, {{1, 10}, {2, 0}}, {{1, 11}, {2, 0}}},
        {1, 0, 50, {1}, {}, {{1, 200}}, {{1, 255}}},
        {2, 0, 50, {1, 2}, {}, {{1, 100}, {2, 200}}, {{1, 0}, {2, 72}}},
        {3,
         0,
         0,
         {1, 2},
         {10, 11, 12, 13},
         {{1, 40}, {2, 80}},
         {{1, 0}, {2, 0}, {10, 40}, {11, 80}, {13, 80}}},
        {3, 0, 0, {1, 2, 3}, {10}, {{1, 40}, {2, 80}, {3, 90}}, {{1, 0}, {3, 0}, {10, 40}}},
        {4, 0, 0, {1, 2, 3}, {10}, {{1, 40}, {2, 80}, {10, 5}}, {{1, 5}, {10, 40}, {2, 80}}},
    };
    for (auto& c : cases) {
        SetUp();
        make_memory(20, 0);
        make_memory(30, 0);
        // Both ends of the range get the same levels, so the checks show that the operation covers
        // more than the stage memory.
        for (auto [ch, l] : c.before)
            Memoires[20][ch] = Memoires[30][ch] = (uint8_t)l;
        for (int ch : c.sources)
            wizard_buffer_in[ch] = true;
        for (int ch : c.targets)
            wizard_buffer_out[ch] = true;
        wizard_action = c.action;
        dmx_view = c.view;
        wizard_level_is = c.level;
        range(20, 30);
        position_onstage = 30;
        do_wizard_ch();
        for (auto [ch, l] : c.after) {
            EXPECT_EQ(Memoires[20][ch], l) << "action " << c.action << " level " << c.level << " ch " << ch;
            EXPECT_EQ(Memoires[30][ch], l);
            EXPECT_EQ(bufferSaisie[ch], l) << "the stage shows the stage memory again";
        }
    }
}

TEST_F(Wizard, ChannelListsAndUnusedChannels) {
    for (int c : {1, 2, 3, 10})
        Selected_Channel[c] = true;
    last_ch_selected = 10;
    wizard_store_channel_in();
    EXPECT_STREQ(show_buff_wizIN[0], "1-2-3-10-");
    EXPECT_EQ(number_inchannels, 4);
    EXPECT_FALSE(Selected_Channel[1]);
    EXPECT_EQ(last_ch_selected, 0);
    for (int c = 1; c <= 512; c++)
        Selected_Channel[c] = true;
    // Storing takes over the selection and clears it, so the next list holds just the channels
    // selected after this call.
    wizard_store_channel_in();
    EXPECT_EQ(number_inchannels, 512);
    Selected_Channel[4] = true;
    wizard_store_channel_in();
    EXPECT_STREQ(show_buff_wizIN[0], "4-");
    EXPECT_STREQ(show_buff_wizIN[1], "") << "a short list after a long one shows only itself";
    clear_wizard_store_ch_in();
    EXPECT_EQ(number_inchannels, 0);
    EXPECT_FALSE(wizard_buffer_in[4]);

    make_memory(20, 0);
    make_memory(30, 0);
    Memoires[20][5] = 9;
    Memoires[30][7] = 9;
    // The level of 9 on channel 7 stays in the table after deletion, so the search has to skip
    // memories that do not exist rather than look at levels alone.
    delete_memory(30); // lit only in a deleted memory: unused
    wizard_detect_unused_channels(0, 9999);
    EXPECT_FALSE(Selected_Channel[5]);
    EXPECT_TRUE(Selected_Channel[7]);
    EXPECT_TRUE(Selected_Channel[512]);
}

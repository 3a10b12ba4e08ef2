/*
 * Exercises the memory side of the cue list through its shared tables and position variables:
 * parsing and printing memory numbers, calling to stage or preset, searching, recording, copying,
 * deleting, restoring and timing. A memory index is ten times the number shown, so 2.3 is index
 * 23. The fixture rebuilds the tables before a test, leaving 0.0 and 1.0 existing and 1.0 on
 * stage, and several expectations lean on that start. Commands that read a typed number take it
 * from the global entry, which type_entry fills first; the outcome is then read from the tables,
 * the positions and string_Last_Order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "channels/channel_views.h"
#include "core/memory_index.h"
#include "cue_fixture.h"
#include "core/tables/plan.h"

using Memories = CueList;

TEST_F(Memories, TypedNumbersBecomeIndexesOrAreRefused) {
    // Out-of-range input collapses to one value on each side: 1000 and a 24-digit number both give
    // 10000, one past the last index 9999, so callers can refuse it with a plain range check. An
    // empty entry reads as 0, the same as a typed 0.
    struct Case {
        const char* typed;
        int index; // -1 negative, 10000 above 999.9
    } cases[] = {
        {"2.3", 23},
        {"999.9", 9999},
        {"0", 0},
        {"1", 10},
        {"12.5", 125},
        {"1000", 10000},
        {"999999999999999999999999", 10000},
        {"-0.1", -1},
        {"-999999999999999999999", -1},
        {"", 0},
    };
    for (auto c : cases) {
        // type_entry empties the entry before it writes, so the rows do not run into each other.
        type_entry(c.typed);
        EXPECT_EQ(typed_memory_index(), c.index) << c.typed;
    }
}

// The other way: an index written as the console shows it, and read back by the parser.
TEST(MemoryNumbers, AreWrittenAsTheirValueOverTenAndReadBack) {
    // Below zero, splitting into whole part and tenth needs care: -1 has the whole part 0, which
    // carries no sign, so the minus must be written separately, and only once. INT_MIN is listed
    // because its negation does not fit in an int.
    struct Case {
        int index;
        const char* text;
    } cases[] = {
        {0, "0.0"},         {1, "0.1"},
        {10, "1.0"},        {123, "12.3"},
        {9999, "999.9"},    {10000, "1000.0"}, // the last memory, and what the parser gives above it
        {99999, "9999.9"},  {-1, "-0.1"}, // a stray index keeps its sign once
        {-15, "-1.5"},      {INT_MAX, "214748364.7"},
        {INT_MIN, "-214748364.8"},
    };
    for (auto c : cases) EXPECT_STREQ(memory_number(c.index).text, c.text) << c.index;
    // ASSERT stops at the first index that fails to read back, instead of printing a failure for
    // thousands of them.
    for (int m = 0; m < NB_MEMORIES; m++) ASSERT_EQ(memory_index_from_text(memory_number(m).text), m) << m;
}

// A successful call to stage also moves the preset to the next memory, while a refused call must
// leave both positions alone. Memory 0.0 is accepted on preset but refused on stage.
TEST_F(Memories, CallsOnStageAndPresetReportAndRefuse) {
    make_memory(20, 100);
    struct Case {
        const char* typed;
        bool preset;
        const char* message;
        int stage, preset_pos;
    } cases[] = {
        {"2", false, "Loaded 2.0 on Stage", 20, 0},
        {"1000", false, "a Mem can't be > to 1000", 10, 10},
        {"999999999999999999999999", false, "a Mem can't be > to 1000", 10, 10},
        {"-3", false, "a Mem can't be < to 0", 10, 10},
        {"5", false, "Mem 5.0 doesn't exist", 10, 10},
        {"0", false, "Mem 0.0 can't be loaded on Stage", 10, 10},
        {"0", true, "Loaded 0.0 on preset", 10, 0},
        {"2", true, "Loaded 2.0 on preset", 10, 20},
        {"123456789012345678901234", true, "a Mem can't be > to 1000", 10, 10},
    };
    for (auto c : cases) {
        // Both positions restart at 1.0 for each row, so a refusal shows up as 10 and 10 whatever
        // the previous row did.
        position_onstage = 10;
        position_preset = 10;
        type_entry(c.typed);
        if (c.preset)
            call_mem_onpreset();
        else
            call_mem_onstage();
        EXPECT_STREQ(string_Last_Order, c.message) << c.typed;
        EXPECT_EQ(position_onstage, c.stage) << c.typed;
        // Nothing exists above 2.0, so the search for the next preset wraps round to 0.0, which
        // the fixture keeps in existence.
        if (!c.preset && c.stage == 20)
            EXPECT_EQ(position_preset, 0) << "after 2.0 the list wraps to 0.0";
        else
            EXPECT_EQ(position_preset, c.preset_pos) << c.typed;
        // Refusals must empty the entry too, or the next digits typed would be appended to the
        // rejected number.
        EXPECT_EQ(numeric_postext, 0) << "the entry is emptied in every case";
    }
}

TEST_F(Memories, SearchesWrapAndSkipExcludedMemories) {
    // next_preset and before are searched from stage, while previous_preset and following_preset
    // are searched from preset. In the first row, stage 30 has nothing above it and wraps to 0,
    // and 20 lies before it; from preset 0, stepping back wraps to the highest memory, 30, and
    // stepping forward gives 10.
    struct Case {
        std::vector<int> existing, excluded;
        int stage, preset;
        int next_preset, before, previous_preset, following_preset;
    } cases[] = {
        // 1.0 2.0 3.0 with 3.0 on stage: the next preset is 0.0, then 1.0.
        {{10, 20, 30}, {}, 30, 0, 0, 20, 30, 10},
        // 0.0 excluded: after 3.0 comes 1.0.
        {{10, 20, 30}, {0}, 30, 0, 10, 20, 30, 10},
        // 1.0 on stage with only 0.0 below: the memory before is the highest memory (1.0 itself here).
        {{10}, {}, 10, 10, 0, 10, 10, 0},
        {{10, 20, 30}, {}, 10, 30, 20, 30, 20, 0},
        // Stepping the preset backwards reaches an excluded memory; forwards skips it.
        {{10, 20, 30}, {20}, 10, 30, 30, 30, 20, 0},
        // 999.9 is reached only after the wrap on the way up.
        {{10, 9999}, {}, 9998, 9999, 0, 10, 10, 0},
        {{9999}, {0}, 9998, 9999, 9999, 9999, 9999, 9999},
    };
    for (auto& c : cases) {
        // Existence and exclusion flags set by the previous row have to go before this one is
        // built.
        fresh_cue_list();
        // Memory 1.0 exists after a reset, so it is cleared here and the row's own list decides
        // whether it is there; 0.0 stays.
        MemoiresExistantes[10] = false;
        for (int m : c.existing)
            MemoiresExistantes[m] = true;
        for (int m : c.excluded)
            MemoiresExclues[m] = true;
        position_onstage = c.stage;
        detect_mem_preset();
        EXPECT_EQ(position_preset, c.next_preset) << "stage " << c.stage;
        detect_mem_before_one();
        EXPECT_EQ(mem_before_one, c.before) << "stage " << c.stage;
        // detect_mem_preset has overwritten the preset above, and each step below moves it again,
        // so the starting point is put back before both steps.
        position_preset = c.preset;
        detect_mem_preset_previous();
        EXPECT_EQ(position_preset, c.previous_preset) << "preset " << c.preset;
        position_preset = c.preset;
        detect_next_preset();
        EXPECT_EQ(position_preset, c.following_preset) << "preset " << c.preset;
    }
}

// With no memory left to find, the searches must end after going round once and write nothing. The
// values 50, 60 and 40 differ from each other and name no existing memory, so a stray write would
// be noticed.
TEST_F(Memories, SearchesFindNothingAndLeaveThePositions) {
    MemoiresExistantes[0] = false;
    MemoiresExistantes[10] = false;
    position_onstage = 50;
    position_preset = 60;
    mem_before_one = 40;
    detect_mem_preset();
    detect_mem_before_one();
    detect_next_preset();
    detect_mem_preset_previous();
    EXPECT_EQ(position_preset, 60);
    EXPECT_EQ(mem_before_one, 40);
}

TEST_F(Memories, CreateRecordsTheOutputAndPutsItOnStage) {
    // Memory 2.0 gives the search a next preset to find once 1.5 has been created between 1.0 and
    // 2.0.
    make_memory(20, 0);
    for (int c = 1; c <= 512; c++)
        bufferSaisie[c] = (uint8_t)(c % 200);
    // create_memory records the output, not bufferSaisie, so one tick is needed to merge the stage
    // levels into it. Without the tick the new levels would not be in the output yet.
    engine_tick(); // output = stage at rest
    Selected_Channel[7] = true;
    symbol_is_selected[2][5] = true;
    // Recording moves the live ratio into the new memory's own entry and sets the live one back to
    // 0.
    ratio_X1X2_together = -40;
    create_memory(15);
    EXPECT_FALSE(symbol_is_selected[2][5]) << "recording deselects the plan's symbols too";
    EXPECT_TRUE(MemoiresExistantes[15]);
    EXPECT_STREQ(string_Last_Order, "Mem 1.5 created");
    for (int c = 1; c <= 512; c++)
        ASSERT_EQ(Memoires[15][c], c % 200) << c;
    EXPECT_EQ(position_onstage, 15);
    EXPECT_EQ(position_preset, 20);
    EXPECT_EQ(mem_before_one, 10);
    EXPECT_EQ(ratio_cross_manuel[15], -40);
    EXPECT_EQ(ratio_X1X2_together, 0);
    EXPECT_FALSE(Selected_Channel[7]);
    // Entries 1 and 3 are the time in and the time out; both take default_time, which the fixture
    // sets to 3 seconds.
    EXPECT_FLOAT_EQ(Times_Memoires[15][1], 3.0f);
    EXPECT_FLOAT_EQ(Times_Memoires[15][3], 3.0f);
    engine_tick();
    EXPECT_EQ(bufferSequenciel[150], 150) << "creating on stage does not change the output";
}

// In blind, the levels come from bufferBlind and the new memory becomes the preset, so the stage
// position does not move.
TEST_F(Memories, CreateInBlindRecordsThePresetBuffer) {
    index_blind = true;
    bufferBlind[3] = 77;
    create_memory(40);
    EXPECT_EQ(Memoires[40][3], 77);
    EXPECT_EQ(position_preset, 40);
    EXPECT_EQ(position_onstage, 10);
}

TEST_F(Memories, RecordingFromFadersTakesTheHigherLevelAndRefusesBlind) {
    // The output is written directly and no tick follows, because the cue-list merge would replace
    // these values. Channel 1 then records max(50, 90) = 90 and channel 2 max(200, 10) = 200.
    bufferSequenciel[1] = 50;
    bufferFaders[1] = 90;
    bufferSequenciel[2] = 200;
    bufferFaders[2] = 10;
    create_memory_plus_faders(30);
    EXPECT_STREQ(string_Last_Order, ">>Created mem 3.0 from faders and stage ");
    EXPECT_EQ(Memoires[30][1], 90);
    EXPECT_EQ(Memoires[30][2], 200);
    EXPECT_EQ(bufferSaisie[1], 90) << "the memory is loaded on stage";

    index_blind = true;
    // The fader is raised first so that an overrecord that went through would turn the stored 90
    // into 255.
    bufferFaders[1] = 255;
    overrecord_memory_plus_faders(30);
    EXPECT_STREQ(string_Last_Order, ">>[CTRL-F3] only for on stage recording");
    create_memory_plus_faders(40);
    EXPECT_STREQ(string_Last_Order, ">>[SHIFT-F3] only for on stage recording");
    EXPECT_FALSE(MemoiresExistantes[40]);
    EXPECT_EQ(Memoires[30][1], 90);
}

TEST_F(Memories, RefusedNumbersChangeNothing) {
    // The operations share one signature, so a table of function pointers can run them. Deleting
    // above the range has its own wording, unlike the other refusals.
    struct Case {
        void (*op)(int);
        int m;
        const char* message;
    } cases[] = {
        {create_memory, 10000, "a Mem can't be > to 1000"},
        {create_memory, -1, "a Mem can't be < to 0"},
        {delete_memory, 10000, "a Mem to be deleted > to 1000"},
        {delete_memory, -7, "a Mem can't be < to 0"},
        {copy_mem_in, 12345, "a Mem can't be > to 1000"},
        {Get_channels_from_memory, 10000, "a Mem can't be > to 1000"},
        {do_load_mem_preset_while_crossfade, 10000, "a Mem can't be > to 1000"},
        {do_load_mem_preset_while_crossfade, -2, "a Mem can't be < to 0"},
        {resurrect_memory, 10000, "a Mem can't be > to 1000"},
        {resurrect_memory, -10, "a Mem can't be < to 0"},
    };
    for (auto c : cases) {
        position_onstage = 10;
        position_preset = 10;
        c.op(c.m);
        EXPECT_STREQ(string_Last_Order, c.message) << c.m;
        EXPECT_EQ(position_onstage, 10);
        EXPECT_EQ(position_preset, 10);
        // A refused preset load must not start a fade either.
        EXPECT_FALSE(index_go);
    }
}

TEST_F(Memories, CopyTakesLevelsTextsTimesLinkAndBangerButNotExclusionNorCurve) {
    make_memory(50, 123, 1, 2, 3, 4);
    // The percent signs check that a memory's text is copied as data and never used as a format
    // string.
    std::snprintf(descriptif_memoires[50], MEMORY_TEXT_SIZE, "%s", "Sunrise %s %n");
    std::snprintf(annotation_memoires[50], MEMORY_TEXT_SIZE, "%s", "cue light");
    Links_Memoires[50] = true;
    Banger_Memoire[50] = 12;
    MemoiresExclues[50] = true;
    // Source and target get different ratios, so the 7 still found in 7.5 at the end proves that
    // the target kept its own.
    ratio_cross_manuel[50] = -100;
    ratio_cross_manuel[75] = 7;
    type_entry("5");
    snap_mem_to_copy();
    EXPECT_STREQ(string_Last_Order, "Mem. To Copy: 5.0");
    copy_mem_in(75);
    EXPECT_STREQ(string_Last_Order, "Copyed in Mem. 7.5 Mem. 5.0");
    EXPECT_TRUE(MemoiresExistantes[75]);
    EXPECT_EQ(Memoires[75][512], 123);
    EXPECT_STREQ(descriptif_memoires[75], "Sunrise %s %n");
    EXPECT_STREQ(annotation_memoires[75], "cue light");
    EXPECT_FLOAT_EQ(Times_Memoires[75][2], 3);
    EXPECT_TRUE(Links_Memoires[75]);
    EXPECT_EQ(Banger_Memoire[75], 12);
    EXPECT_FALSE(MemoiresExclues[75]);
    EXPECT_EQ(ratio_cross_manuel[75], 7);
}

TEST_F(Memories, CopySourceOutOfRangeIsRefusedWhenSnappedAndWhenUsed) {
    CTRLC_mem_to_copy = 20;
    // The long number is clamped to 10000 and refused, which leaves the earlier source, 20, in
    // place.
    type_entry("99999999999999999999");
    snap_mem_to_copy();
    EXPECT_EQ(CTRLC_mem_to_copy, 20);
    CTRLC_mem_to_copy = 1 << 30; // from anywhere else: never read outside the tables
    copy_mem_in(30);
    EXPECT_FALSE(MemoiresExistantes[30]);
}

// Deleting only swaps flags: the memory stops existing and is marked destroyed, while its levels
// stay in the table, which is what lets resurrect_memory bring it back. The preset position and
// the loaded blind buffer are not touched.
TEST_F(Memories, DeleteKeepsDataAndPositions) {
    make_memory(20, 60);
    position_preset = 20;
    refresh_mem_onpreset(20);
    delete_memory(20);
    EXPECT_STREQ(string_Last_Order, "Mem 2.0 deleted");
    EXPECT_FALSE(MemoiresExistantes[20]);
    EXPECT_TRUE(MemoiresDetruites[20]);
    EXPECT_EQ(Memoires[20][1], 60);
    EXPECT_EQ(position_preset, 20);
    EXPECT_EQ(bufferBlind[1], 60);
    delete_memory(20);
    EXPECT_STREQ(string_Last_Order, "Mem 2.0 do not exist");
}

TEST_F(Memories, TimesFromTheEntryAndFromTheChronometer) {
    // Digits after a single dot count hundredths, not a decimal fraction: 12.5 is 12 s and 5/100,
    // or 12.05, while 12.50 is 12.5. Two dots separate minutes from seconds, so 1..30.25 is 60 +
    // 30 + 0.25 = 90.25. Seconds stop at 59, as 75 shows.
    struct Case {
        const char* typed;
        float seconds;
    } cases[] = {{"12.50", 12.5f}, {"12.5", 12.05f}, {"1..30.25", 90.25f},           {"1..30", 90.0f},
                 {".25", 0.25f},   {"75", 59.0f},    {"99999999999999999999", 59.0f}};
    for (auto c : cases) {
        type_entry(c.typed);
        affect_time_entry_to_mem(1, 20);
        EXPECT_NEAR(Times_Memoires[20][1], c.seconds, 1e-4) << c.typed;
        EXPECT_EQ(numeric_postext, 0);
    }
    type_entry("1..30.25");
    affect_time_entry_to_mem(0, 20);
    EXPECT_STREQ(string_Last_Order, "Your entry: 1 min 30 sec 25 1/100");

    time_minutes = 2;
    time_secondes = 3;
    time_centiemes = 40;
    // Only the flagged times receive the chronometer's 2 × 60 + 3 + 0.40 = 123.4 s; time 0 is not
    // flagged and keeps its 9.
    index_type_of_time_to_affect[1] = index_type_of_time_to_affect[3] = true;
    Times_Memoires[30][0] = 9;
    affect_time_from_chrono_to_mem(30);
    EXPECT_NEAR(Times_Memoires[30][1], 123.4f, 1e-4);
    EXPECT_NEAR(Times_Memoires[30][3], 123.4f, 1e-4);
    EXPECT_FLOAT_EQ(Times_Memoires[30][0], 9);
    EXPECT_TRUE(show_im_recording_a_time[0]);
    index_type_of_time_to_affect[1] = index_type_of_time_to_affect[3] = false;
}

TEST_F(Memories, FirstFreeWholeMemoryFromThePreset) {
    // Whole memories are the multiples of ten. Above 25 the first is 30, which is taken, so 40 is
    // the answer.
    position_preset = 25;
    MemoiresExistantes[20] = MemoiresExistantes[30] = true;
    EXPECT_EQ(first_free_whole_memory_from_preset(), 40);
    for (int n = 0; n <= 999; n++)
        MemoiresExistantes[n * 10] = true;
    // With all thousand whole memories taken, 0 means that none is free.
    EXPECT_EQ(first_free_whole_memory_from_preset(), 0);
}

TEST_F(Memories, ResurrectAndExclude) {
    make_memory(20, 70);
    make_memory(30, 80);
    put_on_stage(10);
    delete_memory(20);
    detect_mem_preset();
    EXPECT_EQ(position_preset, 30);
    // Restoring 2.0 also searches for the preset again: 2.0 lies between the stage at 1.0 and the
    // current preset 3.0, so it takes over and its level 70 is loaded into the blind buffer.
    resurrect_memory(20);
    EXPECT_TRUE(MemoiresExistantes[20]);
    EXPECT_EQ(position_preset, 20);
    EXPECT_EQ(bufferBlind[1], 70) << "the preset is loaded again";
    toggle_memory_exclusion(20);
    // The search is run by hand here so that the new exclusion flag is taken into account.
    detect_mem_preset();
    EXPECT_EQ(position_preset, 30);
    toggle_memory_exclusion(20);
    EXPECT_FALSE(MemoiresExclues[20]);
    toggle_memory_exclusion(10000); // ignored
}

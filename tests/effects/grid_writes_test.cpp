// The grid players window's direct writes into a player's current step: sources, the one
// channel mapping element = channel - first channel, the matrix cell, times, macros and name.
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {
struct GridWrites : ::testing::Test {
    // Player, grid and step differ from one another, so an index used in the wrong place reaches
    // another cell.
    static constexpr int P = 1, G = 3, S = 7;
    void SetUp() override {
        // The reset comes first because it puts the players' selected grid back to its default;
        // done later it would undo the selection below.
        reset_grid_tables();
        clean_buffers();
        index_grider_selected[P] = G;
        index_grider_step_is[P] = S;
        index_enable_edit_Grider = true;
        grider_begin_channel_is = 1;
        index_blind = false;
        dmx_view = 0;
        index_type = false;
        index_text_auto_close = false;
        reset_numeric_entry();
    }
    // All this state is global, so the edit mode, the armed action modes and the typed entry are
    // taken back here for whichever test runs next.
    void TearDown() override {
        reset_grid_tables();
        clean_buffers();
        index_enable_edit_Grider = false;
        grider_begin_channel_is = 1;
        index_do_dock = index_do_modify = index_do_report = index_affect_time = false;
        index_type = false;
        reset_numeric_entry();
    }
    static void clean_buffers() {
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        std::memset(bufferBlind, 0, sizeof bufferBlind);
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
        std::memset(bufferFaders, 0, sizeof bufferFaders);
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        // Memory 125 is the one typed as "12.5": the tables are indexed by ten times the displayed
        // number.
        std::memset(Memoires[125], 0, sizeof Memoires[125]);
        MemoiresExistantes[125] = false;
    }
    // Points at the levels of the step the player is on, so element e of the current step is
    // step()[e].
    static unsigned char* step() { return grid_levels[G][S]; }
    static void type(const char* text) { set_typed_entry_text(text); }
};

// Channel 3 at 30, channel 10 at 100 and channel 512 at 200 in the source of each write.
enum Write { STAGE, PRESET, MEMORY, MODIFY, MODIFY_BLIND, REPORT, SNAPSHOT };

// The three channels are selected whatever the source, because a modify writes only selected
// channels.
void fill_source(Write w) {
    const int channels[] = {3, 10, 512};
    const unsigned char levels[] = {30, 100, 200};
    for (int i = 0; i < 3; i++) {
        const int c = channels[i];
        switch (w) {
        case STAGE: case MODIFY: bufferSaisie[c] = levels[i]; break;
        case PRESET: case MODIFY_BLIND: bufferBlind[c] = levels[i]; break;
        case MEMORY: Memoires[125][c] = levels[i]; break;
        // The faders get half the stage level, so channel 10 has 100 and 50: a result of 100 can
        // only be the higher one, not the sum or the faders alone.
        case REPORT: bufferSequenciel[c] = levels[i]; bufferFaders[c] = levels[i] / 2; break;
        case SNAPSHOT: FaderDoDmx[6][c] = levels[i]; break;
        }
        Selected_Channel[c] = true;
    }
}

// Sets the blind flag from the kind of write, arms the action mode that write needs and calls the
// player function. PRESET and MODIFY_BLIND use the same calls as STAGE and MODIFY; only the flag
// makes them read the blind buffer.
bool perform(Write w) {
    index_blind = w == PRESET || w == MODIFY_BLIND;
    switch (w) {
    case STAGE: case PRESET: index_do_dock = true; return gridplayer_store_stage(GridWrites::P);
    case MEMORY: index_do_dock = true; MemoiresExistantes[125] = true; set_typed_entry_text("12.5");
        return gridplayer_store_memory(GridWrites::P);
    case MODIFY: case MODIFY_BLIND: index_do_modify = true; return gridplayer_modify(GridWrites::P);
    case REPORT: index_do_report = true; return gridplayer_report(GridWrites::P);
    // The snapshot arms no action mode; the player's own fader choice, index 6, picks the row of
    // FaderDoDmx that fill_source filled.
    case SNAPSHOT: GplSnapFader[GridWrites::P] = 6; return gridplayer_fader_snapshot(GridWrites::P);
    }
    return false;
}
} // namespace

TEST_F(GridWrites, EveryWriteMapsChannelsFromTheFirstGridChannel) {
    const Write writes[] = {STAGE, PRESET, MEMORY, MODIFY, MODIFY_BLIND, REPORT, SNAPSHOT};
    for (int b : {1, 5}) {
        for (Write w : writes) {
            // A fresh start for each pair, because a write can empty its source, clear the
            // selection and end its mode.
            SetUp();
            grider_begin_channel_is = b;
            // Filled with 7 so that an element written as 0 can be told from one left alone.
            std::memset(step(), 7, NB_GRID_ELEMENTS);
            fill_source(w);
            EXPECT_TRUE(perform(w)) << b << "/" << w;
            // Channel c plays from element c - B; below B a channel has no element.
            EXPECT_EQ(step()[10 - b], 100) << b << "/" << w << ": channel 10";
            // With B = 5, channel 10 lands on element 5 and channel 512 on element 507; with B = 1
            // they land on 9 and 511.
            EXPECT_EQ(step()[512 - b], 200) << b << "/" << w << ": channel 512";
            // With B = 5, channel 3 would be element -2. The whole step is searched for its level
            // 30 to show that it was not written elsewhere.
            if (b == 1) EXPECT_EQ(step()[2], 30) << w << ": channel 3";
            else
                for (int e = 0; e < NB_GRID_ELEMENTS; e++)
                    ASSERT_NE(step()[e], 30) << w << ": channel 3 is below channel 5, element " << e;
            const bool all_channels = w != MODIFY && w != MODIFY_BLIND;
            // Element 0 is channel B, which is at 0 in the source and not selected: a write of all
            // channels puts 0 there, a modify leaves the 7.
            EXPECT_EQ(step()[0], all_channels ? 0 : 7) << b << "/" << w << ": channel B, unselected";
        }
    }
}

TEST_F(GridWrites, WhatEachWriteLeavesBehind) {
    fill_source(STAGE);
    grider_begin_channel_is = 5;
    perform(STAGE);
    EXPECT_EQ(bufferSaisie[10], 0) << "the stored stage channels are emptied";
    EXPECT_EQ(bufferSaisie[3], 30) << "below the first grid channel: left";
    EXPECT_FALSE(index_do_dock);

    SetUp();
    fill_source(MODIFY);
    // Deselected after fill_source, which selects all three channels.
    Selected_Channel[512] = false;
    perform(MODIFY);
    EXPECT_EQ(bufferSaisie[10], 0);
    EXPECT_EQ(bufferSaisie[512], 200) << "an unselected channel is not written nor emptied";
    EXPECT_TRUE(Selected_Channel[10]) << "the selection stays";
    EXPECT_FALSE(index_do_modify);

    SetUp();
    fill_source(REPORT);
    perform(REPORT);
    EXPECT_EQ(step()[9], 100) << "the higher of the stage and the faders";
    // Unlike a modify, a report drops the selection, and channel 3 is dropped along with the
    // others.
    EXPECT_FALSE(Selected_Channel[10]);
    EXPECT_FALSE(Selected_Channel[3]);
    EXPECT_FALSE(index_do_report);

    SetUp();
    fill_source(MEMORY);
    perform(MEMORY);
    // A store that succeeds consumes the typed memory number; the next test shows that a refused
    // one keeps it.
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_FALSE(index_do_dock);
}

// A refused store must leave everything needed to correct the number and try again: the step, the
// armed dock mode and the typed text.
TEST_F(GridWrites, AMissingMemoryChangesNothing) {
    struct { const char* typed; const char* status; } cases[] = {
        {"5", ">>n Mem 5.0 doesn't exist"},
        {"999999999999999999999999", nullptr}, // 24 digits: no overflow into an index
        {"-3", ">>n Mem -3.0 doesn't exist"},
    };
    for (auto c : cases) {
        std::memset(step(), 7, NB_GRID_ELEMENTS);
        index_do_dock = true;
        type(c.typed);
        EXPECT_FALSE(gridplayer_store_memory(P)) << c.typed;
        EXPECT_EQ(step()[0], 7) << c.typed;
        EXPECT_TRUE(index_do_dock) << c.typed;
        EXPECT_EQ(numeric_postext, (int)std::strlen(c.typed)) << "the typed entry stays";
        // For the 24-digit number only the end of the message is checked, as the number it shows
        // is not fixed here.
        if (c.status) EXPECT_STREQ(string_Last_Order, c.status);
        else EXPECT_NE(std::strstr(string_Last_Order, "doesn't exist"), nullptr) << string_Last_Order;
    }
}

// In percent the value is scaled to 255 and rounded: 1 gives 2.55, stored as 3, and 50 gives
// 127.5, stored as 128. Percentages outside 0 to 100 are clamped, so 101 stores 255 and -4 stores
// 0. In the DMX view a value outside 0 to 255 is refused instead and the cell keeps its 9, yet the
// call still returns true and takes the entry.
TEST_F(GridWrites, MatrixCellInBothUnits) {
    struct { int view; const char* typed; int before, after; } cases[] = {
        {0, "", 0, 255},   {0, "", 40, 0},      // nothing typed: full or empty
        {0, "0", 9, 0},    {0, "1", 0, 3},     {0, "50", 0, 128},
        {0, "100", 0, 255}, {0, "101", 0, 255}, {0, "-4", 9, 0},
        {1, "0", 9, 0},    {1, "255", 0, 255}, {1, "256", 9, 9}, {1, "-1", 9, 9},
    };
    for (auto c : cases) {
        dmx_view = c.view;
        step()[20] = (unsigned char)c.before;
        type(c.typed);
        EXPECT_TRUE(gridplayer_write_cell(P, 20));
        EXPECT_EQ(step()[20], c.after) << c.view << " '" << c.typed << "'";
        EXPECT_EQ(numeric_postext, 0) << "the typed entry is taken";
    }
    // A step has 513 elements, 0 to 512, so 512 is the last valid cell.
    EXPECT_TRUE(gridplayer_write_cell(P, 512));
    EXPECT_FALSE(gridplayer_write_cell(P, 513)) << "past the last element";
}

// Grids and steps are typed from 1 and stored from 0, so "128" becomes 127 and "12" becomes 11.
// Too large a number is held at the last grid or step, while 0 or nothing gives -1 for no target.
// The count is stored as typed, with negative or missing input giving 0.
TEST_F(GridWrites, MacrosAreClampedAndNothingTypedRemovesThem) {
    struct { GridMacroField field; const char* typed; int stored; } cases[] = {
        {GRID_MACRO_GOTO_GRID, "1", 0},     {GRID_MACRO_GOTO_GRID, "128", 127}, {GRID_MACRO_GOTO_GRID, "500", 127},
        {GRID_MACRO_GOTO_GRID, "0", -1},    {GRID_MACRO_GOTO_GRID, "", -1},
        {GRID_MACRO_GOTO_STEP, "1024", 1023}, {GRID_MACRO_GOTO_STEP, "3000", 1023}, {GRID_MACRO_GOTO_STEP, "", -1},
        {GRID_MACRO_COUNT, "4", 4},         {GRID_MACRO_COUNT, "-2", 0},       {GRID_MACRO_COUNT, "", 0},
        {GRID_MACRO_SEEKSTEP, "12", 11},    {GRID_MACRO_SEEKSTEP, "2000", 1023}, {GRID_MACRO_SEEKSTEP, "", -1},
        {GRID_MACRO_GOTO_STEP, "999999999999999999999999", 1023}, // read bounded, never wrapped
    };
    for (auto c : cases) {
        type(c.typed);
        EXPECT_TRUE(gridplayer_write_macro(P, c.field));
        int stored = 0;
        switch (c.field) {
        // One goto entry holds both targets: index 0 is the grid, index 1 the step.
        case GRID_MACRO_GOTO_GRID: stored = grid_goto[G][S][0]; break;
        case GRID_MACRO_GOTO_STEP: stored = grid_goto[G][S][1]; break;
        case GRID_MACRO_COUNT: stored = grid_count[G][S]; break;
        case GRID_MACRO_SEEKSTEP: stored = grid_seekpos[G][S]; break;
        }
        EXPECT_EQ(stored, c.stored) << c.field << " '" << c.typed << "'";
        EXPECT_EQ(numeric_postext, 0);
    }
    gridplayer_toggle_stoplay(P);
    EXPECT_TRUE(grid_stoplay[G][S]);
    gridplayer_toggle_stoplay(P);
    EXPECT_FALSE(grid_stoplay[G][S]);
}

TEST_F(GridWrites, TimesIntoTheStepOrTheRange) {
    time_minutes = 1;
    time_secondes = 2;
    // 1 minute, 2 seconds and 50 hundredths: 60 + 2 + 0.5 = 62.5.
    time_centiemes = 50; // 62.5 s
    const bool flags[4] = {false, true, false, true};
    // Each flag stands for the time of the same index in grid_times. Only 1 and 3 are set, so
    // times 0 and 2 must not be written.
    std::memcpy(index_type_of_time_to_affect, flags, sizeof flags);
    // One step: its in and out times, and the next crossfade is prepared from them.
    index_affect_time = index_do_dock = true;
    grid_crossfade_speed[P] = 64;
    grid_times[G][S + 1][1] = 1.0f;
    // The crossfade is prepared with the old times first, so the text checked below shows that the
    // write prepared it again.
    gridder_prepare_cross(P, G, S);
    EXPECT_TRUE(gridplayer_write_time(P));
    EXPECT_FLOAT_EQ(grid_times[G][S][1], 62.5f);
    EXPECT_FLOAT_EQ(grid_times[G][S][3], 62.5f);
    EXPECT_FLOAT_EQ(grid_times[G][S][0], 0.0f);
    EXPECT_FALSE(index_affect_time);
    EXPECT_FALSE(index_do_dock);
    EXPECT_NE(std::strstr(string_time_in_grider[P], "1..2.50"), nullptr) << string_time_in_grider[P];

    // A range: every step from the current one to its end, and only when the end is after it.
    struct { int to; int first, last; } ranges[] = {{S + 3, S, S + 3}, {S, -1, -1}, {S - 2, -1, -1}};
    // With S = 7, an end at 10 writes steps 7 to 10; ends at 7 and at 5 write nothing, and their
    // last of -1 makes in_range false for every step. The first write has ended index_affect_time
    // and the dock mode, and the range writes run without arming them again.
    for (auto r : ranges) {
        for (int s = 0; s < 20; s++) grid_times[G][s][1] = 3.0f;
        // Set on each pass, so that a case does not depend on whether the write before it ended
        // the range mode.
        to_step_editing_mode[P] = true;
        index_StepTo[P] = r.to;
        gridplayer_write_time(P);
        for (int s = 0; s < 20; s++) {
            const bool in_range = s >= r.first && s <= r.last;
            EXPECT_FLOAT_EQ(grid_times[G][s][1], in_range ? 62.5f : 3.0f) << r.to << " step " << s;
        }
    }
    // TearDown does not touch the time flags or the typed time, so they are put back here.
    std::memset(index_type_of_time_to_affect, 0, sizeof index_type_of_time_to_affect);
    time_minutes = time_secondes = time_centiemes = 0;
}

TEST_F(GridWrites, GridNameFromTheTypedText) {
    index_type = true;
    // The text is exactly 24 characters: with its terminator it fills the 25 bytes a grid name
    // has.
    type("A twenty-four char name!");
    EXPECT_TRUE(gridplayer_write_name(P));
    EXPECT_STREQ(grider_name[G], "A twenty-four char name!");
    EXPECT_TRUE(index_type) << "AutoClose off: typing goes on";
    // With auto-close on, the next successful write ends typing mode, which is why the one after
    // it is refused.
    index_text_auto_close = true;
    type("%s%n rain");
    gridplayer_write_name(P);
    EXPECT_STREQ(grider_name[G], "%s%n rain") << "plain text, never a format";
    EXPECT_FALSE(index_type);
    EXPECT_EQ(numeric_postext, 0);
    type("dusk");
    EXPECT_FALSE(gridplayer_write_name(P)) << "only in typing mode";
    EXPECT_STREQ(grider_name[G], "%s%n rain");
}

TEST_F(GridWrites, NothingIsWrittenOutsideEditMode) {
    index_enable_edit_Grider = false;
    // Channel 10 plays from element 9 here, so the zero in step()[9] below shows that the stage
    // was not stored.
    bufferSaisie[10] = 100;
    index_do_dock = true;
    EXPECT_FALSE(gridplayer_store_stage(P));
    EXPECT_FALSE(gridplayer_write_cell(P, 3));
    EXPECT_FALSE(gridplayer_write_macro(P, GRID_MACRO_COUNT));
    EXPECT_FALSE(gridplayer_write_time(P));
    EXPECT_EQ(step()[9], 0);
    EXPECT_EQ(step()[3], 0);
    EXPECT_EQ(bufferSaisie[10], 100);
    EXPECT_TRUE(index_do_dock);
    index_enable_edit_Grider = true;
    // Edit mode is on again and the dock mode still armed, so only the step number can cause this
    // refusal.
    index_grider_step_is[P] = 5000; // a step out of the grid is no step
    EXPECT_FALSE(gridplayer_store_stage(P));
}

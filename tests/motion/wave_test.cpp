#include <gtest/gtest.h>

#include "core/tables/core.h"
#include "motion/wave.h"
#include "wave_fixture.h"

namespace {
struct Wave : ::testing::Test {
    void SetUp() override { reset_wave_for_test(); }
    void TearDown() override { reset_wave_for_test(); }
    void set_targets(int v) { for (SmoothData& d : Wave_Dampered) d.set_target_val(v); }
};
} // namespace

// The brush covers slots K - L .. K + 25 - L cut to 0..25; uncovered slots keep their targets.
TEST_F(Wave, LayingTheBrushAroundTheLead) {
    for (int s = 0; s < NB_WAVE_SLOTS; s++) brush_slots[1][s] = s / 25.0f;
    brush_selected = 1;
    struct { int cursor, lead, slot, target; } cases[] = {
        {10, 10, 10, 102}, {10, 10, 0, 0},   {10, 10, 25, 255},  // lead under the cursor: the whole brush
        {20, 5, 20, 51},   {20, 5, 15, 0},   {20, 5, 14, 7},     // cursor right of the lead
        {3, 8, 3, 81},     {3, 8, 20, 255},  {3, 8, 21, 7},      // cursor left of the lead
    };
    for (auto c : cases) {
        set_targets(7);
        waver_control = c.cursor;
        lead_brush_reading[1] = c.lead;
        set_new_values_in_wave();
        EXPECT_EQ(Wave_Dampered[c.slot].gettarget(), c.target)
            << "cursor " << c.cursor << " lead " << c.lead << " slot " << c.slot;
    }
}

// Values read from a show or the indexes file that fall outside their tables lay nothing.
TEST_F(Wave, OutOfRangeCursorLeadOrBrushLaysNothing) {
    brush_slots[0][0] = 1.0f;
    struct { int cursor, lead, brush; } cases[] = {{26, 0, 0}, {-1, 0, 0}, {0, 26, 0}, {0, -3, 0}, {0, 0, 4}, {0, 0, -1}};
    for (auto c : cases) {
        set_targets(9);
        waver_control = c.cursor;
        lead_brush_reading[0] = c.lead;
        brush_selected = c.brush;
        set_new_values_in_wave();
        for (SmoothData& d : Wave_Dampered) EXPECT_EQ(d.gettarget(), 9) << c.cursor << " " << c.lead << " " << c.brush;
    }
}

TEST_F(Wave, BeatTickMovesAndWraps) {
    brush_slots[0][0] = 1.0f; // a one-slot brush led by its first value
    waver_control = 24;
    ticker_WAVE(); // not playing: nothing
    EXPECT_EQ(waver_control, 24);

    wave_play_state = true;
    ticker_WAVE();
    EXPECT_EQ(waver_control, 25);
    EXPECT_EQ(previous_waver_control, 25);
    EXPECT_EQ(Wave_Dampered[25].gettarget(), 255);
    EXPECT_EQ(Wave_Dampered[24].gettarget(), 0); // left behind: keeps the target it last got

    Wave_Dampered[10].set_target_val(80);
    ticker_WAVE(); // past 25: back to 0, every target cleared, then laid
    EXPECT_EQ(waver_control, 0);
    EXPECT_EQ(Wave_Dampered[10].gettarget(), 0);
    EXPECT_EQ(Wave_Dampered[25].gettarget(), 0);
    EXPECT_EQ(Wave_Dampered[0].gettarget(), 255);
}

TEST_F(Wave, CursorMovesAndSeek) {
    brush_slots[0][0] = 0.5f;
    waver_control = 7;
    previous_waver_control = 7;
    wave_calculations(); // the cursor did not move: nothing laid
    EXPECT_EQ(Wave_Dampered[7].gettarget(), 0);
    previous_waver_control = 6;
    wave_calculations();
    EXPECT_EQ(Wave_Dampered[7].gettarget(), 127);
    EXPECT_EQ(previous_waver_control, 7);

    seek_to_beg_wave();
    EXPECT_EQ(waver_control, 0);
    EXPECT_EQ(previous_waver_control, 0);
    EXPECT_EQ(Wave_Dampered[7].gettarget(), 0);
    EXPECT_EQ(Wave_Dampered[0].gettarget(), 127);
}

TEST_F(Wave, OutputKeepsTheHighestDampedLevelPerChannel) {
    for (int s = 0; s < NB_WAVE_SLOTS; s++) Wave_Dampered[s].fix_all_damper_state_value(10 * s);
    channel_slots[0][3] = 40;   // slots 3 and 20 share channel 40
    channel_slots[0][20] = 40;
    channel_slots[0][5] = 511;
    channel_slots[0][6] = 9999; // from a damaged show file: ignored
    channel_slots[0][7] = -2;
    buffer_wave[100] = 33;      // no slot routes to it: keeps its level
    do_wave_output();
    EXPECT_EQ(buffer_wave[40], 200);
    EXPECT_EQ(buffer_wave[511], 50);
    EXPECT_EQ(buffer_wave[100], 33);
    EXPECT_EQ(buffer_wave[512], 0);

    wave_channel_preset_selected = 9; // no such preset: the dampers still step, nothing written
    buffer_wave[40] = 1;
    do_wave_output();
    EXPECT_EQ(buffer_wave[40], 1);
}

// A slot pushed to full or to 128 reaches the level on its channel, in each damper mode, and stays.
TEST_F(Wave, DampedSlotArrivesOnItsTarget) {
    for (int mode : {0, 1, 2}) {
        for (int target : {255, 128}) {
            reset_wave_for_test();
            for (SmoothData& d : Wave_Dampered) d.set_damper_mode(mode);
            channel_slots[0][4] = 12;
            Wave_Dampered[4].set_target_val(target);
            for (int tick = 0; tick < 50 * 30; tick++) do_wave_output();
            EXPECT_EQ(buffer_wave[12], target) << "mode " << mode;
            EXPECT_FALSE(Wave_Dampered[4].calculating()) << "mode " << mode;
        }
    }
}

// The beat is installed at 71590860 / tempo timer units: 715908 at 100 BPM, 0.6 s.
TEST_F(Wave, TempoInstallsTheBeat) {
    struct { int bpm; bool taken; int stored, period; } cases[] = {
        {100, true, 100, 715908}, {600, true, 600, 119318}, {6000, true, 6000, 11931},
        {0, false, 6000, 11931},  {6001, false, 6000, 11931}, {-5, false, 6000, 11931},
    };
    for (auto c : cases) {
        EXPECT_EQ(set_wave_tempo(c.bpm), c.taken) << c.bpm;
        EXPECT_EQ(BPM_WAVE_RATE, c.stored) << c.bpm;
        EXPECT_EQ(ticker_wave_rate, c.period) << c.bpm;
    }
    EXPECT_NEAR(715908 / 1193181.0, 0.6, 0.0001);
    set_wave_tempo(100);
}

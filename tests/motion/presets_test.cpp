/*
 * Checks four kinds of stored fader state: lock presets, the all-at-zero snapshot, the minifader
 * selection presets and the colour presets. The functions under test take little more than an
 * index and work on global tables, so a test writes the tables, makes the call and reads the
 * tables and the last-order text back. Modes such as index_do_dock are armed before a call and
 * read as false after it. Since the state is global, the fixture resets it on both sides of a
 * test.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "faders/colour.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "core/action_modes.h"
#include "core/status.h"

namespace {
struct Presets : ::testing::Test {
    void SetUp() override {
        reset_fader_contents_tables();
        reset_fader_lfo_tables();
        reset_minifader_preset_tables();
        reset_trichromy_tables();
        std::memset(lock_preset, 0, sizeof lock_preset);
        core_user_define_nb_faders = NB_FADERS;
        for (int f = 0; f < NB_FADERS; f++) fader_damper_is_on[f] = 0;
    }
    // The colour presets' links are read by the next tests: none left behind.
    void TearDown() override { SetUp(); }
};
}

// Fader 5 is the master of preset 3 and fader 2 an ordinary locked fader. The steps build on one
// another: record, apply, rescale from the master, release, clear.
TEST_F(Presets, LockPresetRecordApplyAndRelease) {
    FaderLocked[2] = 1; StateOfFaderBeforeLock[2] = 120;
    FaderLocked[5] = 1; StateOfFaderBeforeLock[5] = 255; LockFader_is_FullLevel[5] = 1;
    FaderLocked_Preset[3][9] = 1; // stale entry: the record clears it
    index_do_dock = true;
    minifader_lockselection_record(3);
    EXPECT_EQ(FaderLocked_Preset[3][2], 1);
    EXPECT_EQ(StateOfFaderBeforeLock_Preset[3][2], 120);
    EXPECT_EQ(LockFader_is_FullLevel_Preset[3][5], 1);
    EXPECT_EQ(FaderLocked_Preset[3][9], 0);
    EXPECT_EQ(lock_preset[3], 1);
    EXPECT_FALSE(index_do_dock);
    // Messages count presets from 1, so index 3 is announced as 4.
    EXPECT_STREQ(string_Last_Order, ">> Lock State 4 recorded");

    // Apply from a clean state: the master goes to full, the others stop their LFO.
    SetUp();
    std::memset(lock_preset, 0, sizeof lock_preset);
    // The entries are written directly, so the apply is checked without leaning on the record
    // above.
    FaderLocked_Preset[3][2] = 1;
    FaderLocked_Preset[3][5] = 1;
    LockFader_is_FullLevel_Preset[3][5] = 1;
    Fader[2] = 60;
    lfo_mode_is[2] = 1;
    // Another preset is marked active to show that applying preset 3 switches it off.
    lock_preset[6] = 1;
    do_lock_preset(3);
    EXPECT_EQ(lock_preset[3], 1);
    EXPECT_EQ(lock_preset[6], 0);
    EXPECT_EQ(Fader[5], 255);
    // MIDI levels run to 127, half the fader range truncated: 255 gives 127 here, and 30 gives 15
    // further down.
    EXPECT_EQ(midi_levels[5], 127);
    EXPECT_EQ(lfo_mode_is[2], 0);
    EXPECT_EQ(FaderLocked[2], 1);
    // The level saved is the live one at the moment of applying, and it is the base of the rescale
    // below.
    EXPECT_EQ(StateOfFaderBeforeLock[2], 60);
    EXPECT_EQ(LockFader_is_FullLevel[5], 1);

    // The master's level rescales every other locked fader.
    DoLock(5, 128);
    EXPECT_EQ(Fader[2], 30); // 60 / 255 * 128, truncated
    EXPECT_EQ(midi_levels[2], 15);
    EXPECT_EQ(Fader[5], 255) << "the master itself is left";

    // Applying a preset that is already active releases it.
    do_lock_preset(3);
    EXPECT_EQ(lock_preset[3], 0);
    EXPECT_EQ(FaderLocked[2], 0);
    EXPECT_EQ(LockFader_is_FullLevel[5], 1) << "master flags stay";

    index_main_clear = true;
    clear_lock_preset(3);
    EXPECT_EQ(FaderLocked_Preset[3][2], 0);
    EXPECT_FALSE(index_main_clear);
    do_lock_preset(8); // no such preset
}

// The third flag asks for the locks. It is false in both calls, so fader 1's lock is neither saved
// nor brought back.
TEST_F(Presets, AllAtZeroSnapshotAndRecallOnTheSelection) {
    Fader[1] = 90; lfo_speed[1] = 20; FaderLocked[1] = 1; lfo_mode_is[1] = 2; is_dock_for_lfo_selected[1][3] = 1;
    Fader[2] = 70; lfo_speed[2] = 30;
    do_stock_fadersstate(true, true, false, true, true);
    EXPECT_STREQ(string_Last_Order, ">>All at Zero: pasted previous state");
    EXPECT_EQ(stockage_all_at_zero_state[2], 0);
    EXPECT_EQ(SnapFaderLocked[1], 0) << "locks were not asked for";

    // The live values are moved away from the saved ones, otherwise a recall that did nothing
    // would pass.
    Fader[1] = Fader[2] = 0; lfo_speed[1] = lfo_speed[2] = 64; lfo_mode_is[1] = 0; is_dock_for_lfo_selected[1][3] = 0;
    FaderLocked[1] = 0;
    minifaders_selected[1] = 1; // fader 2 is not selected
    do_recall_fadersstate(true, true, false, true, true);
    EXPECT_EQ(Fader[1], 90);
    EXPECT_EQ(lfo_speed[1], 20);
    // The LFO speed has its own MIDI entry at 196 plus the fader, and goes there unhalved.
    EXPECT_EQ(midi_levels[196 + 1], 20);
    EXPECT_EQ(lfo_mode_is[1], 2);
    EXPECT_EQ(is_dock_for_lfo_selected[1][3], 1);
    EXPECT_EQ(FaderLocked[1], 0);
    // Fader 2 was saved at 70 but is not selected, so the recall leaves it at 0.
    EXPECT_EQ(Fader[2], 0);
    EXPECT_EQ(stockage_all_at_zero_state[0], 0);
    EXPECT_STREQ(string_Last_Order, ">>All at Zero: recall done");
}

// Presets 2 and 5 receive the same selection, faders 4 and 7, so that two of them match at once.
TEST_F(Presets, MinifaderSelectionPresets) {
    minifaders_selected[4] = minifaders_selected[7] = 1;
    minifader_selection_record(2);
    minifader_selection_record(5);
    EXPECT_STREQ(string_Last_Order, "Recorded Fader Selection in Preset 6");
    match_minifaders();
    EXPECT_EQ(mf_preset_selected_is, 5) << "the highest matching preset wins";
    EXPECT_EQ(minifader_preset_is_empty[2], 0);
    EXPECT_EQ(minifader_preset_is_empty[0], 1);
    minifader_selection_clear(5);
    EXPECT_STREQ(string_Last_Order, "Cleared Fader Selection in Preset 6");
    match_minifaders();
    EXPECT_EQ(mf_preset_selected_is, 2);
    minifaders_selected[7] = 0;
    match_minifaders();
    // With fader 4 alone selected, a preset holding 4 and 7 no longer matches: a partial match
    // does not count, and -999 stands for none.
    EXPECT_EQ(mf_preset_selected_is, -999);
    minifaders_selected[4] = 0;
}

// Colour preset 1 is linked to fader 3, dock 2, which is where do_colors writes. The second index
// of dock_color_channels is the role: 0 red, 1 green, 2 blue, 3 yellow.
TEST_F(Presets, ColourPresetLevelsRolesAndPicker) {
    dock_color_selected = 1;
    colorpreset_linked_to_dock[1][0] = 3;
    colorpreset_linked_to_dock[1][1] = 2;
    dock_color_channels[1][0][10] = 1;                            // red
    dock_color_channels[1][1][10] = dock_color_channels[1][1][11] = 1; // green (10 is red first)
    dock_color_channels[1][3][12] = 1;                            // yellow
    dock_color_buffer_C[1][12] = 9;
    my_red = 200; my_green = 100; my_blue = 50; my_yellow = 30;
    do_colors();
    EXPECT_EQ(FaderDockContains[3][2][10], 200);
    EXPECT_EQ(FaderDockContains[3][2][11], 100);
    EXPECT_EQ(dock_color_buffer_C[1][12], 9) << "yellow applies only in quadrichromy";
    dock_color_type[1] = 1;
    do_colors();
    EXPECT_EQ(FaderDockContains[3][2][12], 30);

    index_quadri = 1; picker_x = -12.7f; picker_y = 40.2f; angle_snap = 3.14116f;
    r_pick = 0; v_pick = 255; b_pick = 255;
    stock_etat_picker_dans_dockcolor(4);
    // The position is stored as an integer cut towards zero: -12.7 gives -12, where rounding down
    // would give -13.
    EXPECT_EQ(x_y_picker_par_colordock[4][0], -12);
    index_quadri = 0; angle_snap = 0.0f; r_pick = 1;
    midi_send_out[497] = true;
    load_etat_picker_dans_dockcolor(4);
    EXPECT_EQ(index_quadri, 1);
    EXPECT_EQ(r_pick, 0);
    EXPECT_FLOAT_EQ(angle_snap, 3.14116f);
    EXPECT_EQ(midi_levels[497], 63);
    EXPECT_TRUE(index_send_midi_out[497]);
    // The angle is just short of pi, so its cosine is almost -1 and the cursor lands 125 to the
    // left of xtrichro_window.
    EXPECT_NEAR(position_curseur_hue_x, xtrichro_window - 125.0f, 0.01f);
    midi_send_out[497] = false;

    Selected_Channel[20] = Selected_Channel[21] = true;
    index_do_dock = true;
    affect_color_to(1, 2);
    EXPECT_EQ(dock_color_channels[1][2][20], 1);
    EXPECT_FALSE(index_do_dock);
    EXPECT_FALSE(Selected_Channel[20]);
    Selected_Channel[21] = true;
    // In modify mode the selected channels leave the role. Channel 20, no longer selected, keeps
    // its place.
    index_do_modify = true;
    affect_color_to(1, 2);
    EXPECT_EQ(dock_color_channels[1][2][21], 0);
    EXPECT_EQ(dock_color_channels[1][2][20], 1);
    std::memset(FaderDockContains[3][2], 0, NB_CHANNEL_ROWS);
    dock_color_selected = 0;
    r_pick = 255; v_pick = b_pick = 0; // the start-up hue
}

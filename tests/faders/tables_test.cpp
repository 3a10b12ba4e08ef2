/*
 * Checks the global fader tables in three ways: their sizes in bytes, the values they hold when
 * the program starts, and what each partial reset clears or leaves alone. One helper states the
 * defaults of a new show, and both the start-up test and the reset test end up relying on it. All
 * tests work on the same global tables, so the start-up check runs in a child process, and the
 * reset test writes its own marks, runs the resets in a set order and puts back the marks it still
 * has to undo.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "core/tables/faders.h"

// Byte size of every fader table that a show file holds whole.
TEST(FaderTables, ShowFileSizes) {
    // The expected sizes are written out as numbers, so a changed dimension or element type shows
    // up here. For example, 7200 is 48 × 6 × 25, 148032 is 48 × 6 × 514, and 4704 is 49 × 6 × 4
    // floats of 4 bytes: the time and LFO tables have 49 rows, not 48.
    struct { const char* file; size_t size, bytes; } cases[] = {
        {"fader_dock_select", sizeof DockIsSelected, 288},
        {"fader_dock_type", sizeof DockTypeIs, 288},
        {"fader_dock_net", sizeof DockNetIs, 288},
        {"fader_dock_name", sizeof DockName, 7200},
        {"fader_dock_channels", sizeof FaderDockContains, 148032},
        {"fader_locked", sizeof FaderLocked, 48},
        {"fader_locked_full", sizeof LockFader_is_FullLevel, 48},
        {"fader_before_lock", sizeof StateOfFaderBeforeLock, 48},
        {"fader_color_to_dock", sizeof colorpreset_linked_to_dock, 64},
        {"faders_audio (3 blocks)", sizeof DockHasAudioVolume * 3, 3456},
        {"faders_chaser", sizeof ChaserAffectedToDck, 1152},
        {"fader_mems_to_dock", sizeof DockHasMem, 1152},
        {"faders_grid_affect", sizeof faders_dock_grid_affectation, 1152},
        {"faders_fx", sizeof fader_mode_with_buffers, 192},
        {"faders_route_fx", sizeof fader_fx_route, 48},
        {"faders_fgroups", sizeof fgroup, 13824},
        {"faders_draw", sizeof DrawAffectedToDck, 1152},
        {"faders_echo", sizeof echo_affected_to_dock, 1152},
        {"faders_damper_on", sizeof fader_damper_is_on, 48},
        {"fader_state", sizeof Fader, 48},
        {"faders_direct_chan", sizeof FaderDirectChan, 1152},
        {"dock_times", sizeof time_per_dock, 4704},
        {"dock_loop", sizeof is_dock_for_lfo_selected, 294},
        {"lfo_speed", sizeof lfo_speed, 196},
        {"lfo_mode", sizeof lfo_mode_is, 196},
        {"lfo_cycle", sizeof lfo_cycle_is_on, 49},
        {"lfo_next_step", sizeof lfo_do_next_step, 98},
        {"lfo_loop_step", sizeof lfo_cycle_steps, 49},
        {"faders_stopos_lvl", sizeof LevelStopPos, 192},
        {"faders_bstopos", sizeof ActionnateStopOn, 48},
        {"faders_StOn", sizeof StopPosOn, 48},
        {"faders_chaz_auto", sizeof autolaunch, 48},
        {"faders_curve", sizeof FaderCurves, 192},
        {"faders_lockpr_is", sizeof lock_preset, 8},
        {"faders_lockpr_state", sizeof FaderLocked_Preset, 384},
        {"faders_lockpr_mst", sizeof LockFader_is_FullLevel_Preset, 384},
        {"faders_lockpr_lvl", sizeof StateOfFaderBeforeLock_Preset, 384},
        {"faders_prst_sel", sizeof minifaders_preset_selection, 384},
        {"dockcolor_typ", sizeof dock_color_type, 8},
        {"dockcolor_xy", sizeof x_y_picker_par_colordock, 64},
        {"dockcolor_angle", sizeof angle_hue_par_colordock, 32},
        {"dockcolor_picker", sizeof picker_trichro, 128},
        {"dockcolor_ch", sizeof dock_color_channels, 16448},
        {"dockcolor_buffer", sizeof dock_color_buffer_C, 4112},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names each table
    // whose size moved.
    for (auto c : cases) EXPECT_EQ(c.size, c.bytes) << c.file;
}

// A new show: every non-zero default in place before any reset runs, and again after the resets.
static void expect_new_show_defaults() {
    for (int f = 0; f < NB_FADERS; f++) {
        EXPECT_EQ(Fader[f], 0);
        // Dock 0 is the selected one on each fader, which is why the inner loop expects 0 only
        // from dock 1 on.
        EXPECT_EQ(DockIsSelected[f][0], 1) << f;
        EXPECT_EQ(lfo_speed[f], 64) << f;
        for (int d = 0; d < NB_DOCKS; d++) {
            EXPECT_EQ(DockTypeIs[f][d], DOCK_EMPTY);
            if (d > 0) { EXPECT_EQ(DockIsSelected[f][d], 0); }
            EXPECT_EQ(DockName[f][d][0], 0);
            // A name is empty because its first byte is 0, yet its last byte, index 24 of 25,
            // still holds a newline. Clearing the whole name to zero would fail here.
            EXPECT_EQ(DockName[f][d][24], '\n');
            EXPECT_EQ(time_per_dock[f][d][0], 0.0f);
            EXPECT_EQ(time_per_dock[f][d][1], 3.0f);
            EXPECT_EQ(time_per_dock[f][d][2], 0.0f);
            EXPECT_EQ(time_per_dock[f][d][3], 3.0f);
        }
    }
    for (int p = 0; p < NB_COLOR_PRESETS; p++) {
        EXPECT_EQ(colorpreset_linked_to_dock[p][0], -1);
        EXPECT_EQ(colorpreset_linked_to_dock[p][1], -1);
        // 0.1 has no exact binary form, so this comparison allows a small rounding difference; the
        // 0 and 3 above are exact and need none.
        EXPECT_FLOAT_EQ(angle_hue_par_colordock[p], 0.1f);
    }
}

// Adds values that are checked only at program start. Globals without an initialiser would be 0,
// so 999, -1 and 255 prove that one took effect, and [47][5] is the last fader and dock, which a
// fill stopping short would miss.
static void expect_start_values() {
    expect_new_show_defaults();
    EXPECT_EQ(ChaserAffectedToDck[5][2], 999);
    EXPECT_EQ(faders_dock_grid_affectation[5][2], -1);
    EXPECT_EQ(DockHasAudioPitch[47][5], 999);
    EXPECT_EQ(core_user_define_nb_faders, 48);
    EXPECT_EQ(core_user_define_nb_docks, 6);
    EXPECT_EQ(mf_preset_selected_is, -999);
    EXPECT_TRUE(index_allow_grand_master);
    EXPECT_EQ(r_pick, 255);
}

// How many start values differ, each told on stderr (the child's failures reach the parent only
// there).
static int start_value_failures() {
    testing::TestPartResultArray failures;
    {
        // While this object lives, failed expectations on this thread go into the array instead of
        // failing the test. The inner block ends its life before the array is read, so normal
        // reporting is back by then.
        testing::ScopedFakeTestPartResultReporter taken(&failures);
        expect_start_values();
    }
    for (int i = 0; i < failures.size(); i++)
        std::fprintf(stderr, "%s\n", failures.GetTestPartResult(i).message());
    return failures.size();
}

// The tables as the program starts, looked at in a process of their own (the other tests of this
// program change them).
TEST(FaderTables, StartAsANewShow) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child runs the program afresh
    // The statement runs in the child only. The count is folded to 0 or 1 because an exit status
    // keeps just its low eight bits: 256 differences would otherwise come out as 0, a pass.
    EXPECT_EXIT(std::_Exit(start_value_failures() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Each part's reset touches its own tables only: part 12 keeps LFO speeds, part 13 keeps dock
// contents, part 6 empties only direct-channel docks, and the kept references survive them all.
TEST(FaderTables, ResetsByPart) {
    // Each mark differs from its table's default, so a cleared entry can be told from a kept one.
    // The selection and the name get no check of their own; the final defaults check covers them.
    Fader[3] = 200;
    DockTypeIs[3][1] = DOCK_DIRECT_CHANNEL;
    DockTypeIs[3][2] = DOCK_CHASER;
    DockIsSelected[3][0] = 0;
    DockIsSelected[3][2] = 1;
    FaderDockContains[3][2][513] = 77;
    std::strcpy(DockName[3][2], "wash");
    lfo_speed[3] = 10;
    FaderCurves[3] = 4;
    fgroup[3][2][7] = 1;
    fader_damper_is_on[3] = 1;
    ChaserAffectedToDck[3][2] = 12;
    time_per_dock[3][2][1] = 9.0f;
    picker_trichro[2][1] = 40;
    x_y_picker_par_colordock[2][0] = 33;

    // Must run while the two docks still differ in type, since by the end both have to be empty.
    reset_fader_direct_channel_tables();
    EXPECT_EQ(DockTypeIs[3][1], DOCK_EMPTY);
    EXPECT_EQ(DockTypeIs[3][2], DOCK_CHASER);

    reset_fader_lfo_tables();
    EXPECT_EQ(lfo_speed[3], 64);
    EXPECT_EQ(time_per_dock[3][2][1], 3.0f);
    EXPECT_EQ(FaderDockContains[3][2][513], 77);
    EXPECT_EQ(Fader[3], 200);

    // The LFO reset has just restored both values, so they are spoiled again: the contents reset
    // must bring the time back to 3 but leave the speed at 10.
    lfo_speed[3] = 10;
    time_per_dock[3][2][3] = 9.0f;
    reset_fader_contents_tables();
    EXPECT_EQ(Fader[3], 0);
    EXPECT_EQ(time_per_dock[3][2][3], 3.0f);
    EXPECT_EQ(FaderDockContains[3][2][513], 0);
    EXPECT_EQ(lfo_speed[3], 10);
    EXPECT_EQ(FaderCurves[3], 4);
    EXPECT_EQ(fgroup[3][2][7], 1);
    EXPECT_EQ(fader_damper_is_on[3], 1);
    EXPECT_EQ(ChaserAffectedToDck[3][2], 12);

    reset_fader_curves_tables();
    EXPECT_EQ(FaderCurves[3], 0);
    reset_trichromy_tables();
    EXPECT_EQ(picker_trichro[2][1], 0);
    EXPECT_EQ(x_y_picker_par_colordock[2][0], 33);

    // Run a second time because the speed is still 10 and the defaults check wants 64.
    reset_fader_lfo_tables();
    // The next four tables are not looked at by the defaults check; they are put back by hand so
    // that later tests in this process don't meet the marks.
    fgroup[3][2][7] = 0;
    fader_damper_is_on[3] = 0;
    ChaserAffectedToDck[3][2] = 999;
    x_y_picker_par_colordock[2][0] = 0;
    expect_new_show_defaults();
}

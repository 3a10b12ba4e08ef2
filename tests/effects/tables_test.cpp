/*
 * Pins down the effect tables of bangers, chasers, grids and grid players: their byte sizes, their
 * starting values and what the resets change or keep. The size test compares sizeof with fixed
 * counts, so a changed dimension or element type is caught. The start test reads the globals
 * without any reset, while the reset tests dirty them, call one reset and read them back;
 * expect_new_chasers is shared by both kinds. Order matters: the start test expects 4 visible
 * tracks and IndexesReset leaves 8, so within one process the start test has to run first.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/tables/control.h"
#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "effects/grid.h"
#include "core/status.h"

// Byte size of every effect table that a show file holds whole.
TEST(EffectTables, ShowFileSizes) {
    struct { const char* file; size_t size, bytes; } cases[] = {
        {"banger_names", sizeof bangers_name, 3200},
        {"banger_types", sizeof bangers_type, 3072},
        {"banger_actions", sizeof bangers_action, 3072},
        {"banger_values", sizeof bangers_params, 6144},
        {"banger_times", sizeof bangers_delay, 3072},
        {"banger_alarms", sizeof string_alarm, 3200},
        {"banger_doloop", sizeof do_loop_banger, 128},
        {"banger_looptime", sizeof time_loop_banger, 512},
        {"chaser_name", sizeof chaser_name, 3200},
        {"chaser_timeunit", sizeof time_unit, 512},
        {"chaser_step_op", sizeof chaser_step_operation, 442368},
        {"chaser_playing", sizeof chaser_is_playing, 128},
        {"chaser_loop", sizeof chaser_is_in_loop, 128},
        {"chaser_way", sizeof chaser_way, 128},
        {"chaser_allerretour", sizeof chaser_aller_retour, 128},
        {"chaser_track_on", sizeof track_is_on, 3072},
        {"chaser_track_level", sizeof track_level, 12288},
        {"chaser_trackview", sizeof position_affichage_track_num, 512},
        {"chaser_tracktype", sizeof TrackTypeIs, 12288},
        {"chaser_trackcontent", sizeof TrackContains, 6316032},
        {"chaser_stepis", sizeof chaser_step_is, 512},
        {"chaser_step_beg", sizeof chaser_begin_step_is, 512},
        {"chaser_step_end", sizeof chaser_end_step_is, 512},
        {"chaser_timemode", sizeof chaser_time_mode, 128},
        {"chaser_last_affect", sizeof view_chaser_affected_to_fader, 1024},
        {"chaser_tracksname", sizeof chaser_track_name, 76800},
        {"chaser_presets", sizeof chaser_preset, 12288},
        {"chaser_lchpad_pos", sizeof chaser_step_launchpad, 512},
        {"chaser_accelslave", sizeof index_slave_chaser_to_accelerometre, 128},
        {"chaser_has_mem", sizeof TrackHasMem, 12288},
        {"grids_levels_N (one quarter)", sizeof grid_levels / 4, 16809984},
        {"grids_times", sizeof grid_times, 2097152},
        {"grids_goto", sizeof grid_goto, 1048576},
        {"grids_seekpos", sizeof grid_seekpos, 524288},
        {"grids_stoplay", sizeof grid_stoplay, 131072},
        {"grids_names", sizeof grider_name, 3200},
        {"gridpl_grid", sizeof index_grider_selected, 16},
        {"gridpl_step", sizeof index_grider_step_is, 16},
        {"gridpl_autost", sizeof grider_autostopmode, 4},
        {"gridpl_goto", sizeof grider_goto_mode, 4},
        {"gridpl_seekto", sizeof grider_seekto_mode, 4},
        {"gridpl_stpl", sizeof grider_stoplay_mode, 4},
        {"gridpl_slave", sizeof grid_player_slave, 4},
        {"gridpl_show", sizeof index_show_grid_player, 4},
        {"gridpl_accel", sizeof grid_crossfade_speed, 16},
        {"gridpl_count", sizeof grider_count_mode, 4},
        {"gridpl_snapfader", sizeof GplSnapFader, 16},
        {"grid_count", sizeof grid_count, 524288},
        {"grid_counted", sizeof grid_counted_times, 524288},
    };
    // The sizes follow from the dimensions: grid_times is 128 grids x 1024 steps x 4 times x 4
    // bytes = 2097152. The levels are compared by quarters, 32 grids x 1024 steps x 513 elements =
    // 16809984 bytes. A mismatch does not stop the loop, so one run reports each table that is
    // off.
    for (auto c : cases) EXPECT_EQ(c.size, c.bytes) << c.file;
}

// Checks the chaser defaults on a sample: the stride of 37 visits chasers 0, 37, 74 and 111, with
// every track of each.
static void expect_new_chasers() {
    for (int c = 0; c < NB_CHASERS; c += 37) {
        EXPECT_EQ(time_unit[c], 1.0f) << c;
        EXPECT_EQ(chaser_end_step_is[c], 35) << c;
        EXPECT_EQ(view_chaser_affected_to_fader[c][0], 999);
        EXPECT_EQ(view_chaser_affected_to_fader[c][1], 999);
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            EXPECT_EQ(track_level[c][t], 127);
            EXPECT_EQ(track_is_on[c][t], 0);
            // A track name has 25 bytes (76800 / 128 / 24), so index 24 is the last one, and in a
            // new show it holds a newline rather than a zero.
            EXPECT_EQ(chaser_track_name[c][t][24], '\n');
        }
    }
}

TEST(EffectTables, StartAsANewShow) {
    // No reset is called before this, so what is read is the state the tables had when the test
    // began.
    expect_new_chasers();
    EXPECT_FLOAT_EQ(chaser_slaviness[5], 1.0f);
    EXPECT_EQ(nbre_track_visualisables, 4); // until the indexes are first reset
    for (int b : {0, 126, 127}) {
        EXPECT_EQ(bang_is_sended[b], 1) << b;
        EXPECT_EQ(bangers_name[b][24], '\n') << b;
    }
    // Grid 127 and step 1023 are the last ones, where an initialisation that stops one short would
    // show.
    for (int g : {0, 126, 127}) {
        EXPECT_EQ(grid_times[g][1023][1], 3.0f);
        EXPECT_EQ(grid_goto[g][1023][0], -1);
        EXPECT_EQ(grid_seekpos[g][5], -1);
    }
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        // Indexes count from 0 while the status texts count from 1, so index 1 is what those texts
        // call grid 2 and step 2.
        EXPECT_EQ(index_grider_selected[p], 1);
        EXPECT_EQ(index_grider_step_is[p], 1);
        EXPECT_TRUE(grider_goto_mode[p] && grider_seekto_mode[p] && grider_stoplay_mode[p]);
        // Of the four macro modes, only the count starts switched off.
        EXPECT_FALSE(grider_count_mode[p]);
        EXPECT_EQ(grid_crossfade_speed[p], 64);
        EXPECT_EQ(grid_niveauX1[p], 255);
        EXPECT_EQ(grid_niveauX2[p], 0);
    }
    EXPECT_EQ(gridplayer_to_affect_is, -1);
    EXPECT_EQ(index_banger_to_copy_in, -999);
    EXPECT_FLOAT_EQ(default_time_of_the_bang, 1.0f);
    EXPECT_EQ(grider_begin_channel_is, 1);
    EXPECT_EQ(grider_nb_col, 20);
    EXPECT_EQ(grider_nb_row, 10);
}

// The chaser reset keeps the track looks, the time mode and the ON presets.
TEST(EffectTables, ChaserResetKeepsLooksTimeModeAndPresets) {
    // These three values are what the reset has to keep; the three set after them belong to what
    // it takes back.
    TrackContains[3][2][100] = 200;
    chaser_time_mode[3] = 1;
    chaser_preset[3][1][2] = 1;
    time_unit[3] = 0.25f;
    track_is_on[3][2] = 1;
    std::strcpy(chaser_name[3], "strobe");
    reset_chaser_tables();
    EXPECT_EQ(TrackContains[3][2][100], 200);
    EXPECT_EQ(chaser_time_mode[3], 1);
    EXPECT_EQ(chaser_preset[3][1][2], 1);
    EXPECT_EQ(chaser_name[3][0], 0);
    expect_new_chasers();
}

// The grid reset empties every grid, grid 128 and step 1024 too, and every pending request.
TEST(EffectTables, GridResetEmptiesEveryGridAndRequest) {
    grid_levels[0][0][0] = 9;
    // The first and the very last level of the table are dirtied, so a loop with a wrong bound at
    // either end is caught.
    grid_levels[127][1023][512] = 9;
    grid_times[127][1023][1] = 0.5f;
    grid_goto[126][4][0] = 3;
    // Requests waiting to be carried out; one that outlived the reset could still act on the
    // emptied grids.
    grid_to_clear = 4;
    destination_step_for_copy = 12;
    index_for_copy_grid = true;
    std::strcpy(grider_name[126], "rain");
    index_grider_selected[2] = 40;
    grid_crossfade_speed[2] = 10;
    grider_count_mode[2] = true;
    reset_grid_tables();
    EXPECT_EQ(grid_levels[0][0][0], 0);
    EXPECT_EQ(grid_levels[127][1023][512], 0);
    EXPECT_EQ(grid_times[127][1023][1], default_time);
    EXPECT_EQ(grid_goto[126][4][0], -1);
    EXPECT_EQ(grid_to_clear, 0);
    EXPECT_EQ(destination_step_for_copy, 0);
    EXPECT_FALSE(index_for_copy_grid);
    // Clearing one grid with clear_a_grid reports itself, and for index 127 the text would be this
    // one, so a reset that went through that function would show here.
    EXPECT_STRNE(string_Last_Order, "Cleared Grid 128") << "a reset writes no status";
    EXPECT_EQ(grider_name[126][0], 0);
    EXPECT_EQ(index_grider_selected[2], 1);
    EXPECT_EQ(grid_crossfade_speed[2], 64);
    EXPECT_TRUE(grider_count_mode[2]); // not part of the reset
}

TEST(EffectTables, IndexesReset) {
    // Both variables are moved away from their expected values first, so the checks below cannot
    // pass on values that were already there.
    chaser_midi_rows = 3;
    index_banger_selected = 9;
    reset_effects_indexes();
    EXPECT_EQ(chaser_midi_rows, 8);
    EXPECT_EQ(nbre_track_visualisables, 8);
    EXPECT_EQ(index_affichage_digit_time_unit, 2);
    EXPECT_EQ(index_banger_selected, 0);
}

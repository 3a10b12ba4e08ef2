// The chasers and the grids saved with the show and loaded back into a fresh program folder:
// the first tick after the load gives the output rows of the tick the show was saved on.
#include "storage/storage_fixture.h"

#include <cstring>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "storage/show/show_folder.h"

namespace {
using EffectsShow = ProgramFolder;

void select_effects_parts() {
    set_all_saves_indexes_at(false);
    specify_who_to_save_load[part_chasers] = true;
    specify_who_to_save_load[part_grid] = true;
}

void tick() {
    actual_time = actual_time + 1;
    do_chaser();
    do_grid();
}

std::vector<int> output_rows() {
    std::vector<int> rows;
    for (int c = 0; c < 3; c++) rows.insert(rows.end(), MergerBufferChasers[c] + 1, MergerBufferChasers[c] + 513);
    for (int p = 0; p < NB_GRID_PLAYERS; p++) rows.insert(rows.end(), buffer_gridder[p], buffer_gridder[p] + 512);
    return rows;
}

void make_a_show() {
    reset_chaser_tables();
    reset_grid_tables();
    core_user_define_nb_chasers = NB_CHASERS;
    core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
    BPS_RATE = 50;
    // Chaser 1 plays fades in joint time, chaser 2 a memory track on a stay step, chaser 3 is
    // stopped on a stay step.
    for (int c = 0; c < 3; c++) {
        chaser_slaviness[c] = 1.0f;
        time_unit[c] = 0.2f;
        chaser_is_in_loop[c] = 1;
        track_is_on[c][0] = track_is_on[c][1] = 1;
        track_level[c][1] = 90;
        for (int k = 1; k <= 512; k++) {
            TrackContains[c][0][k] = (k * 5 + c) % 256;
            TrackContains[c][1][k] = 255 - k % 200;
        }
        chaser_track_written(c, 0);
        chaser_track_written(c, 1);
        for (int s = 0; s < NB_CHASER_STEPS; s++) {
            chaser_step_operation[c][0][s] = c == 0 ? (s % 4 < 2 ? STEP_FADE_IN : STEP_FADE_OUT) : STEP_STAY;
            chaser_step_operation[c][1][s] = s % 3 == 0 ? STEP_STAY : STEP_OFF;
        }
    }
    chaser_time_mode[0] = 1;
    TrackTypeIs[1][1] = 1;
    TrackHasMem[1][1] = 33;
    for (int k = 1; k <= 512; k++) Memoires[33][k] = (unsigned char)(k % 128);
    chaser_is_playing[0] = chaser_is_playing[1] = 1;
    chaser_step_is[2] = 4;
    // Grid player 1 stopped half-way from step 3 to step 4 of grid 2; player 2 at rest.
    for (int i = 0; i < 512; i++) {
        grid_levels[1][2][i] = (unsigned char)(i % 256);
        grid_levels[1][3][i] = (unsigned char)(255 - i % 256);
        grid_levels[5][7][i] = (unsigned char)(i * 3 % 256);
    }
    index_grider_selected[0] = 1;
    index_grider_step_is[0] = 2;
    grid_niveauX1[0] = 100;
    grid_niveauX2[0] = 155;
    grid_floatX1[0] = 100.0f;
    grid_floatX2[0] = 155.0f;
    index_grider_selected[1] = 5;
    index_grider_step_is[1] = 7;
    grider_begin_channel_is = 3;
}
} // namespace

TEST_F(EffectsShow, TheFirstTickAfterALoadGivesTheRowsOfTheSave) {
    const int shown_tracks = nbre_track_visualisables; // every load reads the indexes too
    make_a_show();
    actual_time = 1000;
    // Play to the tick on which chaser 1 starts a step, and save there.
    for (int k = 0; k < 40; k++) tick();
    while (index_progression_chaser_step[0] != 0.0f) tick();
    const int steps_at_save[2] = {chaser_step_is[0], chaser_step_is[1]};
    const std::vector<int> saved = output_rows();
    select_effects_parts();
    ASSERT_EQ(Save_Show(), 0);
    ASSERT_FALSE(there_is_an_error_on_save_load) << marked_lines();

    // Another show in between: the load starts from a reset, with a clock far from the saved one,
    // after ticks that merged other looks (a few channels each).
    reset_chaser_tables();
    reset_grid_tables();
    for (int c = 0; c < 3; c++)
        for (int t = 0; t < 2; t++) {
            track_is_on[c][t] = 1;
            for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = k % 50 == 0 ? 255 : 0;
            for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[c][t][s] = STEP_STAY;
        }
    chaser_tracks_written();
    for (int k = 0; k < 7; k++) tick();
    actual_time = 50000;
    select_effects_parts();
    Load_Show();
    ASSERT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    EXPECT_EQ(grider_begin_channel_is, 3);
    tick();
    EXPECT_EQ(chaser_step_is[0], steps_at_save[0]) << "the step saved playing starts whole";
    EXPECT_EQ(chaser_step_is[1], steps_at_save[1]);
    const std::vector<int> loaded = output_rows();
    ASSERT_EQ(loaded.size(), saved.size());
    for (size_t i = 0; i < saved.size(); i++) ASSERT_EQ(loaded[i], saved[i]) << "row value " << i;

    for (int k = 1; k <= 512; k++) Memoires[33][k] = 0;
    reset_chaser_tables();
    reset_grid_tables();
    for (int c = 0; c < 3; c++)
        for (int t = 0; t < 2; t++)
            for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = 0;
    chaser_tracks_written();
    chaser_time_mode[0] = 0;
    grider_begin_channel_is = 1;
    set_all_saves_indexes_at(true);
    nbre_track_visualisables = shown_tracks;
    actual_time = 0;
}

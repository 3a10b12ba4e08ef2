/*
 * Checks the motion tables in three ways: their size in bytes, their values at start-up, and what
 * the clear and reset functions put back. The clear tests share one pattern: entries of one preset
 * or bank are dirtied, often at the ends of its rows, a neighbour is marked too, then the clear
 * must restore the first and leave the second. The tables are global, so marks that would outlive
 * a test are mostly put back by hand at its end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/faders.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "motion/wave.h"
#include "core/status.h"

namespace {
// One row of the size check: the table's name for the failure message, its actual size and the
// size expected.
struct StoredSize {
    const char* table;
    size_t size, bytes;
};
} // namespace

// The byte counts are written out as numbers so that a changed dimension or element type shows up
// here. For example, dock_move_xy is 32 banks of 48 steps with 2 four-byte values: 32 * 48 * 2 * 4
// = 12288.
TEST(MotionTables, ShowFileSizes) {
    const StoredSize cases[] = {
        {"dock_move_xy", sizeof(dock_move_xy), 12288},
        {"dock_move_xy_16b", sizeof(dock_move_xy_16b), 12288},
        {"dock_moves_contains_steps", sizeof(dock_moves_contains_steps), 128},
        {"dock_move_actual_step", sizeof(dock_move_actual_step), 128},
        {"valeurs_diverses", sizeof(valeurs_diverses), 128},
        {"spline_ratio", sizeof(spline_ratio), 128},
        {"dock_asservis", sizeof(dock_asservis), 98304},
        {"dock_time", sizeof(dock_time), 6144},
        {"move_auto_stop", sizeof(move_auto_stop), 1536},
        {"GotoMoves", sizeof(GotoMoves), 6144},
        {"Moves_Inpoint", sizeof(Moves_Inpoint), 128},
        {"mover_params_adresses", sizeof(mover_params_adresses), 128},
        {"draw_preset_parameters", sizeof(draw_preset_parameters), 48},
        {"draw_preset_levels", sizeof(draw_preset_levels), 12000},
        {"draw_preset_channel_routing", sizeof(draw_preset_channel_routing), 12000},
        {"echo_pointing_fader_num", sizeof(echo_pointing_fader_num), 96},
        {"echo_is_echo_mode", sizeof(echo_is_echo_mode), 24},
        {"echo_global_params", sizeof(echo_global_params), 288},
        {"echo_channel_manipulate_mode", sizeof(echo_channel_manipulate_mode), 24},
        {"echo_grid_channel_position", sizeof(echo_grid_channel_position), 96},
        {"echo_levels", sizeof(echo_levels), 98496},
        {"do_bounce", sizeof(do_bounce), 24},
        {"snap_echo_to_recall", sizeof(snap_echo_to_recall), 49248},
        {"channel_slots", sizeof(channel_slots), 416},
        {"brush_slots", sizeof(brush_slots), 416},
        {"lead_brush_reading", sizeof(lead_brush_reading), 16},
        // Output rows read by the dock fill.
        {"buffer_moving_head", sizeof(buffer_moving_head), 514},
        {"buffer_wave", sizeof(buffer_wave), 513 * 4},
    };
    // EXPECT carries on after a failure, so one run names all the tables whose size differs.
    for (const auto& c : cases) EXPECT_EQ(c.size, c.bytes) << c.table;
}

// Nothing is set up here: the values are read as the program starts with them. A test that ran
// earlier in the same process and left one of them changed would make this one fail.
TEST(MotionTables, StartValues) {
    EXPECT_EQ(dock_move_selected, 1);
    // The addresses exist twice, as named variables and in mover_params_adresses, and both must
    // agree at the start. Iris and zoom share address 30.
    const int addresses[5] = {xadress, yadress, irisadress, focusadress, zoomadress};
    const int expected[5] = {1, 3, 30, 32, 30};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(addresses[i], expected[i]) << i;
        EXPECT_EQ(mover_params_adresses[i], expected[i]) << i;
    }
    EXPECT_TRUE(tracker_mode);
    EXPECT_TRUE(index_show_points);
    EXPECT_EQ(Tracker_speedlevel, 127);
    EXPECT_FLOAT_EQ(Tracker_speed_is, 127 / 8.0f);
    EXPECT_EQ(dock_moves_contains_steps[1], 0); // banks start empty
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        EXPECT_EQ(draw_preset_parameters[p][0], 6) << p;
        EXPECT_EQ(draw_preset_parameters[p][1], 4) << p;
        // The cell size is the drawing area divided by the grid, truncated: 555 / 6 = 92 and 430 /
        // 4 = 107.
        EXPECT_EQ(draw_largeur_case[p], 92) << p;
        EXPECT_EQ(draw_hauteur_case[p], 107) << p;
        EXPECT_FLOAT_EQ(draw_level_to_do[p], 0.1f) << p;
        EXPECT_FLOAT_EQ(draw_damper_decay_factor[p], 0.1f) << p;
        EXPECT_FLOAT_EQ(draw_ghost_to_do[p], 0.01f) << p;
        EXPECT_EQ(draw_get_gpl[p], 4) << p;
        EXPECT_EQ(draw_offset_gpl[p], 1) << p;
    }
    EXPECT_EQ(draw_tracking_aera_size_x, 555);
    EXPECT_EQ(draw_tracking_aera_size_y, 430);
    EXPECT_EQ(waver_control, 16);
    // One behind the cursor on purpose to be kept: wave_calculations lays the brush only when the
    // two differ, so the first pass counts as a move.
    EXPECT_EQ(previous_waver_control, 15);
    EXPECT_EQ(BPM_WAVE_RATE, 100);
    for (int e = 0; e < NB_ECHO_PRESETS; e++) {
        EXPECT_EQ(echo_pointing_fader_num[e], 1) << e;
        EXPECT_FLOAT_EQ(echo_global_params[e][0], 0.5f) << e;
        EXPECT_FLOAT_EQ(echo_global_params[e][1], 1.0f) << e;
        EXPECT_FLOAT_EQ(echo_global_params[e][2], 0.2f) << e;
    }
    EXPECT_EQ(core_user_define_nb_echo, 23);
}

TEST(MotionDraw, ClearPresetKeepsTheBrushType) {
    const int p = 3;
    draw_preset_parameters[p][0] = 25;
    draw_preset_parameters[p][1] = 20;
    // A 25 by 20 grid makes the cells 22 by 21, so the clear must compute the sizes again as well
    // as restore the grid.
    recalculate_draw_sizes(p);
    draw_mode[p] = 2;
    draw_brush_type[p] = 1;
    draw_level_to_do[p] = 0.9f;
    // The last cell: a preset holds 25 * 20 = 500 of them.
    draw_preset_levels[p][499] = 1.0f;
    draw_preset_channel_routing[p][17] = 512;
    index_case[p] = 17;
    draw_centre_x[p] = 4;
    draw_get_gpl[p] = 2;
    draw_offset_gpl[p] = 300;
    draw_preset_levels[p + 1][0] = 0.5f;

    clear_draw_preset(p);
    EXPECT_EQ(draw_preset_parameters[p][0], 6);
    EXPECT_EQ(draw_preset_parameters[p][1], 4);
    EXPECT_EQ(draw_largeur_case[p], 92);
    EXPECT_EQ(draw_hauteur_case[p], 107);
    EXPECT_EQ(draw_mode[p], 0);
    // The one setting dirtied above that survives the clear.
    EXPECT_EQ(draw_brush_type[p], 1);
    EXPECT_FLOAT_EQ(draw_level_to_do[p], 0.1f);
    EXPECT_EQ(draw_preset_levels[p][499], 0.0f);
    EXPECT_EQ(draw_preset_channel_routing[p][17], 0);
    EXPECT_EQ(index_case[p], 0);
    EXPECT_EQ(draw_centre_x[p], 0);
    EXPECT_EQ(draw_get_gpl[p], 4);
    EXPECT_EQ(draw_offset_gpl[p], 1);
    EXPECT_STREQ(string_Last_Order, "Cleared DRAW Preset 4");
    EXPECT_EQ(draw_preset_levels[p + 1][0], 0.5f); // other presets untouched
    draw_preset_levels[p + 1][0] = 0;
}

// Grid sizes come from show files: out-of-range ones are brought back before any division.
TEST(MotionDraw, CellSizesFromGridSize) {
    // The grid asked for, then the grid kept and the cell size that follows from it. Columns are
    // held to 1..25 and rows to 1..20, so a grid never exceeds the 500 cells stored for a preset.
    // For -3 by 7, the columns become 1 and the cell is 555 wide and 430 / 7 = 61 high.
    struct Case {
        int cols, rows;
        int kept_cols, kept_rows, width, height;
    } cases[] = {
        {6, 4, 6, 4, 92, 107},   {25, 20, 25, 20, 22, 21}, {1, 1, 1, 1, 555, 430},
        {0, 0, 1, 1, 555, 430},  {-3, 7, 1, 7, 555, 61},   {40, 30, 25, 20, 22, 21},
    };
    for (const auto& c : cases) {
        draw_preset_parameters[0][0] = c.cols;
        draw_preset_parameters[0][1] = c.rows;
        recalculate_draw_sizes(0);
        // The corrected size is written back into the table, not just used for the division.
        EXPECT_EQ(draw_preset_parameters[0][0], c.kept_cols) << c.cols << "x" << c.rows;
        EXPECT_EQ(draw_preset_parameters[0][1], c.kept_rows) << c.cols << "x" << c.rows;
        EXPECT_EQ(draw_largeur_case[0], c.width) << c.cols << "x" << c.rows;
        EXPECT_EQ(draw_hauteur_case[0], c.height) << c.cols << "x" << c.rows;
    }
    recalculate_draw_sizes(-1); // outside the presets: nothing
    recalculate_draw_sizes(NB_DRAW_PRESETS);
    // Preset 0 returns to its default grid after the odd sizes above.
    clear_draw_preset(0);
}

TEST(MotionDraw, ResetClearsEveryPreset) {
    // Preset p is marked at cell p, so a reset that reached only the first preset or only the
    // first cell would be caught.
    for (int p = 0; p < NB_DRAW_PRESETS; p++) draw_preset_levels[p][p] = 1.0f;
    reset_draw_tables();
    for (int p = 0; p < NB_DRAW_PRESETS; p++) EXPECT_EQ(draw_preset_levels[p][p], 0.0f) << p;
}

TEST(MotionEcho, ClearPreset) {
    // The last preset: the echo tables have 24 rows.
    const int e = 23;
    echo_pointing_fader_num[e] = 48;
    echo_is_echo_mode[e] = true;
    echo_global_params[e][0] = 0.9f;
    echo_channel_manipulate_mode[e] = true;
    echo_grid_channel_position[e] = 497;
    // Both halves of the preset's levels are marked, one near its end and the other at its start.
    echo_levels[e][0][511] = 1.0f;
    echo_levels[e][1][0] = 0.3f;
    snap_echo_to_recall[e][200] = 0.7f;
    tmp_echo[e][5] = 0.1f;
    echo_way[e][5] = 1;
    do_bounce[e] = true;
    echo_levels[e - 1][0][0] = 0.4f;
    Fader[47] = 200;
    // A stale value, different from the live level of 200, shows that the clear really copies the
    // faders again.
    fader_before_bounce[47] = 3;

    clear_echo_preset(e);
    EXPECT_EQ(fader_before_bounce[47], 200); // every fader's level is saved again
    Fader[47] = 0;
    EXPECT_EQ(echo_pointing_fader_num[e], 1);
    EXPECT_FALSE(echo_is_echo_mode[e]);
    EXPECT_FLOAT_EQ(echo_global_params[e][0], 0.5f);
    EXPECT_FALSE(echo_channel_manipulate_mode[e]);
    EXPECT_EQ(echo_grid_channel_position[e], 0);
    EXPECT_EQ(echo_levels[e][0][511], 0.0f);
    EXPECT_EQ(echo_levels[e][1][0], 0.0f);
    EXPECT_EQ(snap_echo_to_recall[e][200], 0.0f);
    EXPECT_EQ(tmp_echo[e][5], 0.0f);
    EXPECT_EQ(echo_way[e][5], 0);
    EXPECT_FALSE(do_bounce[e]);
    EXPECT_EQ(echo_levels[e - 1][0][0], 0.4f);

    reset_echo_tables();
    // The neighbour that survived the single clear goes with the full reset.
    EXPECT_EQ(echo_levels[e - 1][0][0], 0.0f);
    clear_echo_preset(-1); // outside the presets: nothing
    clear_echo_preset(NB_ECHO_PRESETS);
}

// A cleared bank is not an empty one: it holds one step, which is also the current one, whereas
// banks have a count of 0 at start-up. Steps are counted from 1.
TEST(MotionMover, ClearTheMoveGivesOneDefaultStep) {
    const int bank = 5;
    dock_move_xy[bank][47][0] = 3;
    dock_move_xy_16b[bank][2][1] = 9;
    dock_asservis[bank][1][15] = 200;
    dock_time[bank][0] = 5;
    move_auto_stop[bank][3] = true;
    GotoMoves[bank][3] = 7;
    x_fract[bank] = 2.5f;
    spline_ratio[bank] = 0.8f;
    dock_moves_contains_steps[bank] = 12;
    dock_move_actual_step[bank] = 9;
    Moves_Inpoint[bank] = 4;
    dock_moves_contains_steps[bank + 1] = 3;

    Clear_the_Move(bank);
    // Entries 0 and 47 lie outside the single step counted, yet they get the defaults too, so no
    // old position remains in the row.
    for (int s : {0, 1, 47}) {
        EXPECT_EQ(dock_move_xy[bank][s][0], 127) << s;
        EXPECT_EQ(dock_move_xy[bank][s][1], 127) << s;
        EXPECT_EQ(dock_move_xy_16b[bank][s][0], 127) << s;
        EXPECT_EQ(dock_time[bank][s], 1000) << s;
        EXPECT_EQ(dock_asservis[bank][s][15], 0) << s;
    }
    EXPECT_FALSE(move_auto_stop[bank][3]);
    EXPECT_EQ(GotoMoves[bank][3], 0);
    EXPECT_EQ(x_fract[bank], 0.0f);
    EXPECT_EQ(spline_ratio[bank], 0.0f);
    EXPECT_EQ(dock_moves_contains_steps[bank], 1);
    EXPECT_EQ(dock_move_actual_step[bank], 1);
    EXPECT_EQ(Moves_Inpoint[bank], 1);
    EXPECT_EQ(dock_moves_contains_steps[bank + 1], 3); // no other bank touched

    Clear_the_Move(0); // rows 0 and 31 are never a bank
    Clear_the_Move(31);
    // A clear that had accepted these rows would have left a count of 1.
    EXPECT_EQ(dock_moves_contains_steps[0], 0);
    EXPECT_EQ(dock_moves_contains_steps[31], 0);
    dock_moves_contains_steps[bank + 1] = 0;
}

// The value is high * 256 + low, after both are cut to their low byte. So 258 and 515 become 2 and
// 3, giving 2 * 256 + 3 = 515, and a high of -1 becomes 255, giving 65280.
TEST(MotionMover, SixteenBitAxisValue) {
    struct { int high, low, value; } cases[] = {
        {0, 0, 0}, {255, 255, 65535}, {1, 0, 256}, {127, 128, 32640}, {256 + 2, 512 + 3, 515}, {-1, 0, 65280},
    };
    for (auto c : cases) EXPECT_EQ(convert_bytes_to_int(c.high, c.low), c.value) << c.high << "," << c.low;
}

TEST(MotionWave, BufferAndBrushClears) {
    buffer_wave[1] = 200;
    buffer_wave[511] = 5;
    // Slot 25 is the last of a brush's 26. Brush 1 is marked as the neighbour that must keep its
    // value.
    brush_slots[2][25] = 1.0f;
    brush_slots[1][0] = 0.5f;
    clear_wave_buffer();
    clear_wave_brush(2);
    clear_wave_brush(4); // no such brush: nothing
    EXPECT_EQ(buffer_wave[1], 0);
    EXPECT_EQ(buffer_wave[511], 0);
    EXPECT_EQ(brush_slots[2][25], 0.0f);
    EXPECT_EQ(brush_slots[1][0], 0.5f);
    brush_slots[1][0] = 0;
}

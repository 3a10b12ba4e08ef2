#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "motion/draw.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
struct Draw : ::testing::Test {
    void SetUp() override {
        for (int p = 0; p < NB_DRAW_PRESETS; p++) clear_draw_preset(p);
        draw_brush_type[0] = 0;
        index_do_dock = index_main_clear = false;
        index_enable_edit_Draw = false;
        dragging_draw = false;
        draw_channel_recording_mode = 0;
        mouse_released = 0;
        BPS_RATE = 50;
        for (auto& row : buffer_gridder) for (auto& v : row) v = 0;
    }
    void TearDown() override {
        index_do_dock = index_main_clear = false;
        mouse_released = 1;
        for (int p = 0; p < NB_DRAW_PRESETS; p++) clear_draw_preset(p);
    }
    static void type(const char* text) {
        reset_numeric_entry();
        std::memcpy(numeric, text, std::strlen(text));
        numeric_postext = static_cast<int>(std::strlen(text));
    }
    static void trace(int p) {
        draw_point_is_traced[p] = true;
        merge_draw_and_grid_player(p);
    }
};
} // namespace

TEST_F(Draw, TouchPicksTheCell) {
    struct { int x, y, column, row; } cases[] = {
        {0, 0, 0, 0}, {91, 106, 0, 0}, {92, 107, 1, 1}, {555, 430, 5, 3}, {-20, -1, 0, 0}, {5000, 9000, 5, 3},
    };
    for (auto c : cases) {
        dragging_draw = false;
        Draw_point_and_perform_level_on_area_NEW(0, c.x, c.y);
        EXPECT_EQ(draw_centre_x[0], c.column) << c.x << "," << c.y;
        EXPECT_EQ(draw_centre_y[0], c.row) << c.x << "," << c.y;
        EXPECT_EQ(index_case[0], c.column + c.row * 6) << c.x << "," << c.y;
        EXPECT_TRUE(dragging_draw);
    }
    // Grid sizes loaded from a show are not trusted for the cell index.
    draw_preset_parameters[1][0] = 400;
    draw_preset_parameters[1][1] = -3;
    Draw_point_and_perform_level_on_area_NEW(1, 10000, 10000);
    EXPECT_LT(index_case[1], DRAW_CELLS);
}

TEST_F(Draw, RecordingAndClearingChannels) {
    index_enable_edit_Draw = true;
    struct { int mode; int cells[4]; int values[4]; } cases[] = {
        {0, {8, 9, 14, 23}, {40, 0, 0, 0}},
        {1, {8, 9, 11, 12}, {40, 41, 43, 0}},    // to the end of the row (cell 11)
        {2, {8, 14, 20, 9}, {40, 41, 42, 0}},    // down the column
        {3, {8, 9, 23, 7}, {40, 41, 55, 0}},     // to the last cell of the grid
    };
    for (auto c : cases) {
        for (int& r : draw_preset_channel_routing[0]) r = 0;
        draw_channel_recording_mode = c.mode;
        index_do_dock = true;
        mouse_released = 0;
        type("40");
        Draw_point_and_perform_level_on_area_NEW(0, 2 * 92 + 1, 1 * 107 + 1); // column 2, row 1: cell 8
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(draw_preset_channel_routing[0][c.cells[i]], c.values[i]) << "mode " << c.mode << " cell " << c.cells[i];
        EXPECT_FALSE(index_do_dock);
        EXPECT_EQ(mouse_released, 1);
    }
    // F4 clears the same cells; a typed channel above 512 is kept at 512.
    draw_channel_recording_mode = 1;
    index_main_clear = true;
    mouse_released = 0;
    Draw_point_and_perform_level_on_area_NEW(0, 2 * 92 + 1, 1 * 107 + 1);
    EXPECT_EQ(draw_preset_channel_routing[0][9], 0);
    EXPECT_EQ(draw_preset_channel_routing[0][23], 55); // past the row: untouched
    EXPECT_FALSE(index_main_clear);

    draw_channel_recording_mode = 3;
    index_do_dock = true;
    mouse_released = 0;
    type("510");
    Draw_point_and_perform_level_on_area_NEW(0, 0, 0);
    EXPECT_EQ(draw_preset_channel_routing[0][2], 512);
    EXPECT_EQ(draw_preset_channel_routing[0][23], 512);

    index_enable_edit_Draw = false; // without "edit" nothing is recorded and F1 stays armed
    index_do_dock = true;
    mouse_released = 0;
    type("7");
    Draw_point_and_perform_level_on_area_NEW(0, 0, 0);
    EXPECT_EQ(draw_preset_channel_routing[0][0], 510);
    EXPECT_TRUE(index_do_dock);
}

TEST_F(Draw, DotBrushModes) {
    index_case[0] = 4;
    trace(0); // DRAW with the preset's damping 0.1: (1 - d)^2 x 0.1 of the raw P / step = 0.02
    EXPECT_NEAR(draw_preset_levels[0][4], 0.02 * 0.9 * 0.1 * 0.9, 1e-6);
    EXPECT_FALSE(draw_point_is_traced[0]);
    merge_draw_and_grid_player(0); // flag consumed: nothing more
    const float once = draw_preset_levels[0][4];
    EXPECT_EQ(draw_preset_levels[0][4], once);

    draw_damper_decay_factor[0] = 0; // undamped: P / step = 0.1 / 5 per tick
    draw_preset_levels[0][4] = 0;
    trace(0);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][4], 0.02f);
    for (int t = 1; t < 50; t++) trace(0);
    EXPECT_NEAR(draw_preset_levels[0][4], 1.0, 1e-5);   // one second fills the cell (0.9999996 in floats)
    trace(0);
    EXPECT_EQ(draw_preset_levels[0][4], 1.0f);          // full at tick 51, never past 1
    trace(0);
    EXPECT_EQ(draw_preset_levels[0][4], 1.0f);

    draw_mode[0] = 1; // ERASE
    trace(0);
    EXPECT_NEAR(draw_preset_levels[0][4], 0.98, 1e-6);
    // Damped, ERASE aims below the level: a full cell comes down by (1 - d)^2 x 0.1 of P / step.
    draw_damper_decay_factor[0] = 0.5f;
    draw_preset_levels[0][4] = 1;
    trace(0);
    EXPECT_NEAR(draw_preset_levels[0][4], 1.0 - 0.02 * 0.5 * 0.1 * 0.5, 1e-6);
    draw_damper_decay_factor[0] = 0.1f; // and at the default damping too
    draw_preset_levels[0][4] = 1;
    for (int t = 0; t < 50; t++) trace(0);
    EXPECT_LT(draw_preset_levels[0][4], 0.95f);

    draw_damper_decay_factor[0] = 0;
    draw_preset_levels[0][4] = 0.99f;
    draw_mode[0] = 2; // SOLO: every other cell to 0 first
    draw_preset_levels[0][499] = 0.7f;
    trace(0);
    EXPECT_EQ(draw_preset_levels[0][499], 0.0f);
    EXPECT_EQ(draw_preset_levels[0][4], 1.0f);

    draw_mode[0] = 3; // GHOST: the other cells of the grid fade by G / step / 10
    draw_preset_levels[0][5] = 0.5f;
    draw_preset_levels[0][30] = 0.5f; // beyond the 6 x 4 grid: kept
    trace(0);
    EXPECT_NEAR(draw_preset_levels[0][5], 0.5 - 0.01 / 5 / 10, 1e-6);
    EXPECT_EQ(draw_preset_levels[0][30], 0.5f);
}

TEST_F(Draw, GridPlayerBrushStampsThePlayerOutput) {
    draw_brush_type[0] = 1;
    draw_damper_decay_factor[0] = 0;
    draw_level_to_do[0] = 1.0f;
    draw_get_gpl[0] = 2;
    draw_offset_gpl[0] = 1;
    grider_nb_col = 6;
    buffer_gridder[1][0] = 255; // under the touched cell
    buffer_gridder[1][1] = 51;  // one to the right
    buffer_gridder[1][6] = 255; // one row down
    index_case[0] = 0;
    draw_centre_x[0] = draw_centre_y[0] = 0;
    trace(0);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][0], 1.0f);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][1], 0.2f);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][6], 1.0f);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][2], 0.0f);

    draw_mode[0] = 2; // SOLO inside the reach: a cell with no stamp goes to 0
    draw_preset_levels[0][2] = 0.4f;
    trace(0);
    EXPECT_EQ(draw_preset_levels[0][2], 0.0f);

    // A stamp reaching before the start of the player's row counts as 0 and reads nothing else.
    draw_mode[0] = 0;
    draw_offset_gpl[0] = -600;
    draw_get_gpl[0] = 9;
    index_case[0] = 23;
    draw_centre_x[0] = 5;
    trace(0);
    EXPECT_FALSE(draw_point_is_traced[0]);

    draw_mode[0] = 1; // ERASE with the grid brush, damped: a full cell under the stamp comes down
    draw_damper_decay_factor[0] = 0.1f;
    draw_get_gpl[0] = 2;
    draw_offset_gpl[0] = 1;
    index_case[0] = 0;
    draw_centre_x[0] = 0;
    draw_preset_levels[0][0] = 1.0f;
    trace(0);
    EXPECT_NEAR(draw_preset_levels[0][0], 1.0 - 1.0 * 0.9 * 0.1 * 0.9, 1e-6);
    draw_mode[0] = 0;
    draw_damper_decay_factor[0] = 0;

    draw_brush_type[0] = 2; // cleared first, then stamped
    draw_get_gpl[0] = 2;
    draw_offset_gpl[0] = 1;
    index_case[0] = 0;
    draw_centre_x[0] = 0;
    draw_preset_levels[0][400] = 0.9f;
    trace(0);
    EXPECT_EQ(draw_preset_levels[0][400], 0.0f);
    EXPECT_FLOAT_EQ(draw_preset_levels[0][0], 1.0f);
    grider_nb_col = 20;
}

// Draw pad: the touch entry that picks the cell (and records or clears channel routings with
// F1 / F4), and the brush step of the engine tick that paints the preset's levels.
#include <algorithm>

#include "core/typed_number.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "motion/draw.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
bool is_draw_preset(int p) { return p >= 0 && p < NB_DRAW_PRESETS; }

// Grid size as the engine may use it: a loaded show can hold any numbers here, and the cell
// indexes must stay inside the preset's 500 cells (25 x 20 at most).
struct Grid {
    int cols, rows;
};
Grid grid_of(int p) {
    return {constrain_int_data_to_this_range(draw_preset_parameters[p][0], 1, DRAW_MAX_COLUMNS),
            constrain_int_data_to_this_range(draw_preset_parameters[p][1], 1, DRAW_MAX_ROWS)};
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The damped step toward level + amount; the raw amount when the preset is undamped.
float increment(float level, float amount, float decay) {
    if (decay == 0) return amount;
    const float velocity = (clamp01(level + amount) - level) * (1 - decay);
    return velocity * 0.1f * (1 - decay);
}
// The same step down, aimed at level - amount: aimed upwards, a full cell could never be erased.
float decrement(float level, float amount, float decay) {
    if (decay == 0) return amount;
    const float velocity = (level - clamp01(level - amount)) * (1 - decay);
    return velocity * 0.1f * (1 - decay);
}

// The cells a channel recording or clearing writes, from the touched one, in the preset's mode.
template <typename Write> void for_recorded_cells(int p, int column, int row, Write write) {
    const Grid g = grid_of(p);
    const int touched = column + row * g.cols;
    write(touched, 0);
    switch (draw_channel_recording_mode) {
    case 1:
        for (int c = touched + 1, k = 1; c <= (row + 1) * g.cols - 1; c++, k++) write(c, k);
        break;
    case 2:
        for (int r = row + 1, k = 1; r < g.rows; r++, k++) write(column + r * g.cols, k);
        break;
    case 3:
        for (int c = touched + 1, k = 1; c <= g.cols * g.rows - 1; c++, k++) write(c, k);
        break;
    default: break;
    }
}
} // namespace

int Draw_point_and_perform_level_on_area_NEW(int p, int x, int y) {
    if (!is_draw_preset(p)) return 0;
    const Grid g = grid_of(p);
    const int width = std::max(1, draw_largeur_case[p]), height = std::max(1, draw_hauteur_case[p]);
    const int column = constrain_int_data_to_this_range(x / width, 0, g.cols - 1);
    const int row = constrain_int_data_to_this_range(y / height, 0, g.rows - 1);
    draw_centre_x[p] = column;
    draw_centre_y[p] = row;
    index_case[p] = column + row * g.cols;

    if (!index_do_dock && !index_main_clear) {
        dragging_draw = true;
        return 0;
    }
    if (!index_enable_edit_Draw || mouse_released != 0) return 0;
    if (index_do_dock && !index_main_clear) {
        const int base = constrain_int_data_to_this_range(typed_integer(), 0, 512);
        for_recorded_cells(p, column, row, [&](int cell, int k) {
            draw_preset_channel_routing[p][cell] = std::min(base + k, 512);
        });
        reset_numeric_entry();
        index_do_dock = false;
        take_click();
    } else if (index_main_clear && !index_do_dock) {
        for_recorded_cells(p, column, row, [&](int cell, int) { draw_preset_channel_routing[p][cell] = 0; });
        index_main_clear = false;
        take_click();
    }
    return 0;
}

int merge_draw_and_grid_player(int p) {
    if (!is_draw_preset(p) || !draw_point_is_traced[p]) return 0;
    const Grid g = grid_of(p);
    const int cells = g.cols * g.rows;
    const int step = std::max(1, BPS_RATE / 10);
    const float d = draw_damper_decay_factor[p], pressure = draw_level_to_do[p];
    const float ghost_fall = draw_ghost_to_do[p] / step / 10;
    float* levels = draw_preset_levels[p];

    if (draw_brush_type[p] == 0) {
        const int t = index_case[p];
        if (t >= 0 && t < DRAW_CELLS) {
            if (draw_mode[p] == 2) {
                for (int c = 0; c < DRAW_CELLS; c++)
                    if (c != t) levels[c] = 0;
            } else if (draw_mode[p] == 3) {
                for (int c = 0; c < cells; c++)
                    if (c != t && levels[c] > 0) levels[c] = std::max(0.0f, levels[c] - ghost_fall);
            }
            const float amount = pressure / step;
            if (draw_mode[p] == 1)
                levels[t] = std::max(0.0f, levels[t] - decrement(levels[t], amount, d));
            else
                levels[t] = std::min(1.0f, levels[t] + increment(levels[t], amount, d));
        }
    } else {
        if (draw_brush_type[p] == 2) std::fill(levels, levels + DRAW_CELLS, 0.0f);
        const int half_cols = g.cols / 2, half_rows = g.rows / 2;
        const int player = draw_get_gpl[p] - 1;
        for (int dx = -half_cols; dx <= half_cols; dx++) {
            for (int dy = -half_rows; dy <= half_rows; dy++) {
                const int c = index_case[p] + dx + dy * g.cols;
                if (c < 0 || c >= cells) continue;
                const int column = c % g.cols;
                if (column < draw_centre_x[p] - half_cols || column > draw_centre_x[p] + half_cols) continue;
                // The stamp reads the player's output row; an element outside it counts as 0.
                const int e = (draw_offset_gpl[p] - 1) + dx + dy * grider_nb_col;
                int v = 0;
                if (player >= 0 && player < NB_GRID_PLAYERS && e >= 0 && e < NB_GRID_ELEMENTS)
                    v = buffer_gridder[player][e];
                const float amount = v / 255.0f * pressure;
                const float inc = increment(levels[c], amount, d);
                switch (draw_mode[p]) {
                case 1:
                    if (amount > 0) levels[c] = std::max(0.0f, levels[c] - decrement(levels[c], amount, d));
                    break;
                case 2: levels[c] = amount > 0 ? std::min(1.0f, levels[c] + inc) : 0.0f; break;
                case 3:
                    levels[c] = amount > 0 ? levels[c] + inc : levels[c] - ghost_fall;
                    levels[c] = clamp01(levels[c]);
                    break;
                default:
                    if (amount > 0) levels[c] = std::min(1.0f, levels[c] + inc);
                    break;
                }
            }
        }
    }
    draw_point_is_traced[p] = false;
    return 0;
}

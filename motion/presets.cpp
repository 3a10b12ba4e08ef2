// Preset clears and small table operations of the movers, the draw pad, the wave and the echo.
#include <algorithm>

#include "core/helpers.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "motion/wave.h"
#include "core/action_modes.h"
#include "core/status.h"

namespace {
// Draw presets count from 0 here, while the status messages show p + 1. The operations below
// return before touching a table when the index is outside.
bool is_draw_preset(int p) { return p >= 0 && p < NB_DRAW_PRESETS; }
bool is_echo_preset(int e) { return e >= 0 && e < NB_ECHO_PRESETS; }
} // namespace

// ---- Mover ----

int convert_bytes_to_int(int high, int low) { return (high & 0xFF) * 256 + (low & 0xFF); }

void reset_mover_buffer() { std::fill(std::begin(buffer_moving_head), std::end(buffer_moving_head), 0); }

// Rewrites the whole bank, not just the steps in use, and leaves it standing on its single step.
void Clear_the_Move(int bank) {
    if (!is_mover_bank(bank)) return;
    // Slot 0 is reset as well, though steps count from 1: the current step may read as 0 and then
    // indexes these tables.
    for (int s = 0; s < NB_MOVER_STEPS; s++) {
        dock_move_xy[bank][s][0] = dock_move_xy[bank][s][1] = 127;
        // In 16-bit mode an axis then reads 127 * 256 + 127 = 32639, near the middle of 0..65535.
        dock_move_xy_16b[bank][s][0] = dock_move_xy_16b[bank][s][1] = 127;
        dock_time[bank][s] = 1000;
        move_auto_stop[bank][s] = false;
        GotoMoves[bank][s] = 0;
        std::fill(std::begin(dock_asservis[bank][s]), std::end(dock_asservis[bank][s]), 0);
    }
    // increment() leaves a fraction alone when start and end are equal, so the slope of an earlier
    // move is zeroed here.
    x_val_at_beg[bank] = x_val_at_end[bank] = x_fract[bank] = 0;
    y_val_at_beg[bank] = y_val_at_end[bank] = y_fract[bank] = 0;
    // At curviness 0 the handles fall on their own nodes, so the curve is a straight line.
    spline_ratio[bank] = 0;
    dock_move_actual_step[bank] = 1;
    dock_moves_contains_steps[bank] = 1;
    Moves_Inpoint[bank] = 1;
    // Reached only for a valid bank: the early return leaves the flag as it was.
    index_main_clear = false;
}

// ---- Draw pad ----

int recalculate_draw_sizes(int p) {
    if (!is_draw_preset(p)) return 0;
    // A loaded show may carry a grid size of 0 or beyond the 500 cells: keep it in range
    // before dividing, so the cell index never leaves the preset's 500 cells.
    int& cols = draw_preset_parameters[p][0];
    // Both are references, so the clamped size is written back to the preset: 0 rows is stored as
    // 1.
    int& rows = draw_preset_parameters[p][1];
    cols = constrain_int_data_to_this_range(cols, 1, DRAW_MAX_COLUMNS);
    rows = constrain_int_data_to_this_range(rows, 1, DRAW_MAX_ROWS);
    draw_largeur_case[p] = draw_tracking_aera_size_x / cols;
    draw_hauteur_case[p] = draw_tracking_aera_size_y / rows;
    return 0;
}

// Only the levels go; grid size, routing and modes stay, unlike in clear_draw_preset.
int draw_erase_drawing(int p) {
    if (!is_draw_preset(p)) return 0;
    std::fill(std::begin(draw_preset_levels[p]), std::end(draw_preset_levels[p]), 0.0f);
    status_printf("Erased Drawing %d", p + 1);
    return 0;
}

int clear_draw_preset(int p) {
    if (!is_draw_preset(p)) return 0;
    draw_preset_parameters[p][0] = DRAW_DEFAULT_COLUMNS;
    draw_preset_parameters[p][1] = DRAW_DEFAULT_ROWS;
    // Must follow the two grid sizes above, from which it derives the cell width and height.
    recalculate_draw_sizes(p);
    draw_level_to_do[p] = 0.1f;
    draw_damper_decay_factor[p] = 0.1f;
    draw_ghost_to_do[p] = 0.01f;
    draw_mode[p] = 0;
    std::fill(std::begin(draw_preset_levels[p]), std::end(draw_preset_levels[p]), 0.0f);
    std::fill(std::begin(draw_preset_channel_routing[p]), std::end(draw_preset_channel_routing[p]), 0);
    index_case[p] = 0;
    draw_centre_x[p] = draw_centre_y[p] = 0;
    draw_get_gpl[p] = 4;
    draw_offset_gpl[p] = 1;
    status_printf("Cleared DRAW Preset %d", p + 1);
    return 0;
}

// ---- Wave ----

int clear_wave_buffer() {
    // do_wave_output writes the same buffer under this lock. The mutex is recursive, so a caller
    // already holding it can call this.
    std::lock_guard lock(wave_lock());
    std::fill(buffer_wave, buffer_wave + WAVE_BUFFER_SIZE - 1, 0); // entry 512 is never routed
    return 0;
}

// Only the stored brush changes: the dampers keep their targets until set_new_values_in_wave lays
// the brush again.
int clear_wave_brush(int b) {
    if (b < 0 || b >= NB_WAVE_BRUSHES) return 0;
    std::lock_guard lock(wave_lock());
    std::fill(std::begin(brush_slots[b]), std::end(brush_slots[b]), 0.0f);
    return 0;
}

// ---- Echo ----

void clear_echo_levels(int echo) {
    if (!is_echo_preset(echo)) return;
    std::fill(echo_levels[echo][0], echo_levels[echo][0] + ECHO_CHANNELS, 0.0f);
}

// Row 1 holds the ground levels, row 0 the ones clear_echo_levels resets; each can be cleared
// without the other.
void clear_ground_levels(int echo) {
    if (!is_echo_preset(echo)) return;
    std::fill(echo_levels[echo][1], echo_levels[echo][1] + ECHO_CHANNELS, 0.0f);
}

void clear_echo_preset(int echo) {
    if (!is_echo_preset(echo)) return;
    echo_pointing_fader_num[echo] = 1;
    echo_is_echo_mode[echo] = false;
    echo_global_params[echo][0] = 0.5f;
    echo_global_params[echo][1] = 1.0f;
    echo_global_params[echo][2] = 0.2f;
    echo_channel_manipulate_mode[echo] = false;
    echo_grid_channel_position[echo] = 0;
    for (int c = 0; c < ECHO_CHANNELS; c++) {
        echo_levels[echo][0][c] = echo_levels[echo][1][c] = 0;
        tmp_echo[echo][c] = 0;
        echo_way[echo][c] = 0;
        tmp_falling_from_level[echo][c] = 0;
        snap_echo_to_recall[echo][c] = 0;
    }
    do_bounce[echo] = false;
    // This table is not indexed by preset: clearing any valid echo overwrites it with the present
    // fader values.
    for (int f = 0; f < ECHO_NB_FADERS; f++) fader_before_bounce[f] = Fader[f];
}

void reset_draw_tables() {
    for (int p = 0; p < NB_DRAW_PRESETS; p++) clear_draw_preset(p);
}

// Fader values should be in place before this call, since each pass copies them.
void reset_echo_tables() {
    for (int e = 0; e < NB_ECHO_PRESETS; e++) clear_echo_preset(e);
}

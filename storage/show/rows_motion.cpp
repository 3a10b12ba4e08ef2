// Rows of the show file table for the tables of motion/.
#include "storage/show/show_rows.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include <cstdio>
#include <cstring>
using namespace show_rows;

namespace {
// Runs ahead of the save of mover_divers.omx, so that the record holds the live settings when it
// is written. The row names no unpack: after_mover reads the same slots back, and a slot added
// here needs its counterpart there.
void pack_mover_settings() {
    valeurs_diverses[MOVER_SLOT_INVX] = invX_on;
    valeurs_diverses[MOVER_SLOT_INVY] = invY_on;
    valeurs_diverses[MOVER_SLOT_SPEED] = Tracker_speedlevel;
    valeurs_diverses[MOVER_SLOT_BANK] = dock_move_selected;
    valeurs_diverses[MOVER_SLOT_OFFSET_X] = position_defaut[0];
    valeurs_diverses[MOVER_SLOT_OFFSET_Y] = position_defaut[1];
    valeurs_diverses[MOVER_SLOT_SPLINE] = index_spline;
}

// The mover settings and live values come from the two records after the reads.
void after_mover(const load_outcome&) {
    // The order is that of mover_params_adresses: x, y, iris, focus, zoom. An entry that
    // is_channel refuses leaves its address as it was before the load.
    int* addr[5] = {&xadress, &yadress, &irisadress, &focusadress, &zoomadress};
    for (int i = 0; i < 5; i++)
        if (is_channel(mover_params_adresses[i])) *addr[i] = mover_params_adresses[i];
    // The record holds ints, so a flag is read back as on for whatever is not 0: a stored 1 or 7
    // both give true.
    invX_on = valeurs_diverses[MOVER_SLOT_INVX] != 0;
    invY_on = valeurs_diverses[MOVER_SLOT_INVY] != 0;
    Tracker_speedlevel = valeurs_diverses[MOVER_SLOT_SPEED];
    int bank = valeurs_diverses[MOVER_SLOT_BANK];
    // The bank is tested before it is stored because it indexes spline_ratio and
    // dock_move_actual_step further down. A refused one leaves the current selection in place.
    if (is_mover_bank(bank))
        dock_move_selected = bank;
    else
        report_printf(true, "mover_divers.omx: bank %d refused", bank);
    position_defaut[0] = valeurs_diverses[MOVER_SLOT_OFFSET_X];
    position_defaut[1] = valeurs_diverses[MOVER_SLOT_OFFSET_Y];
    index_spline = valeurs_diverses[MOVER_SLOT_SPLINE] != 0;
    // Taken from the ratio of the bank just settled, so this must stay after the bank test.
    Tracker_splinelevel = spline_level_of(spline_ratio[dock_move_selected]);
    snprintf(string_zero_point_is, sizeof string_zero_point_is, "Offset X %d Y %d", position_defaut[0],
             position_defaut[1]);
    int b = dock_move_selected, step = dock_move_actual_step[b];
    // The live values are those of the step the selected bank stands on: its x and y, then the
    // first three dock_asservis values. With a step out of range mover_params keeps what it had.
    if (step >= 0 && step < NB_MOVER_STEPS) {
        mover_params[0][0] = dock_move_xy[b][step][0];
        mover_params[1][0] = dock_move_xy[b][step][1];
        mover_params[2][0] = dock_asservis[b][step][0];
        mover_params[3][0] = dock_asservis[b][step][1];
        mover_params[4][0] = dock_asservis[b][step][2];
    }
}

// A draw preset's cells stay inside its 500 levels.
void check_draw_sizes(const load_outcome&) {
    for (auto& p : draw_preset_parameters) {
        // The product is formed only once both sides are within their own limits, so a huge stored
        // value cannot overflow it. Two sides that pass alone can still fail together: 26 x 20
        // makes 520 cells, more than the 500 levels.
        if (p[0] < 1 || p[1] < 1 || p[0] > DRAW_MAX_COLUMNS || p[1] > DRAW_MAX_ROWS ||
            p[0] * p[1] > DRAW_CELLS) {
            report_printf(true, "draw_presetsz.omx: preset size %d x %d refused", p[0], p[1]);
            // Both sides are reset together, since one default beside a kept side could again make
            // too many cells.
            p[0] = DRAW_DEFAULT_COLUMNS;
            p[1] = DRAW_DEFAULT_ROWS;
        }
    }
}

// The wave dampers share one decay and one time step: the first one's are stored.
float wave_dampers_record[2];
void pack_wave_dampers() {
    wave_dampers_record[0] = Wave_Dampered[0].getdecay();
    wave_dampers_record[1] = Wave_Dampered[0].getdt();
}
void unpack_wave_dampers() {
    // The loop takes references: with copies the new decay and time step would be lost and the
    // array's own dampers left unchanged.
    for (SmoothData& d : Wave_Dampered) {
        d.set_damper_decay(wave_dampers_record[0]);
        d.set_damper_dt(wave_dampers_record[1]);
    }
}
// Tied to the last wave row, so the channel, brush and damper rows come before it in the table.
void after_wave(const load_outcome&) { set_new_values_in_wave(); }

// Gravity, mass and energy are read through a record: the load marks a value outside 0..1 or
// not a number (which would keep a preset bouncing for ever) with -1 and reports it, and the
// unpack gives each marked value its own default.
float echo_params_record[NB_ECHO_PRESETS][3];
// A plain byte copy, so the record and echo_global_params must keep the same layout, three floats
// for each preset.
void pack_echo_params() { std::memcpy(echo_params_record, echo_global_params, sizeof echo_params_record); }
void unpack_echo_params() {
    const float defaults[3] = {0.5f, 1.0f, 0.2f};
    for (int e = 0; e < NB_ECHO_PRESETS; e++)
        for (int k = 0; k < 3; k++) {
            const float v = echo_params_record[e][k];
            // A comparison with a value that is not a number is false, so such a value takes the
            // default just as the -1 mark does. A preset read as -1, 0.4, -1 becomes 0.5, 0.4,
            // 0.2.
            echo_global_params[e][k] = v >= 0.0f && v <= 1.0f ? v : defaults[k];
        }
}

// Order matters where a hook reads other tables: after_mover sits on the last mover row because it
// needs the positions, steps and spline ratios of the rows above it. The echo specs use -1 as
// replacement because 0 is a valid value there and could not serve as a mark.
const show_step rows[] = {
    // part 28, mover
    ROW(part_mover, "mover_mems.omx", dock_move_xy, I, 3072, int32),
    ROW(part_mover, "mover_mems_16b.omx", dock_move_xy_16b, I, 3072, int32),
    checked(ROW(part_mover, "mover_stepsmax.omx", dock_moves_contains_steps, I, 32, int32),
            in_range(0, NB_MOVER_STEPS - 1, 0)),
    checked(ROW(part_mover, "mover_stepis.omx", dock_move_actual_step, I, 32, int32),
            in_range(0, NB_MOVER_STEPS - 1, 0)),
    with(ROW(part_mover, "mover_divers.omx", valeurs_diverses, I, 32, int32), pack_mover_settings, nullptr),
    checked(ROW(part_mover, "mover_spline.omx", spline_ratio, I, 32, float32), in_range_f(0, 1, 0)),
    ROW(part_mover, "asservis_mems.omx", dock_asservis, I, 24576, int32),
    ROW(part_mover, "mover_times.omx", dock_time, I, 1536, int32),
    ROW(part_mover, "mover_autostop.omx", move_auto_stop, B, 1536, boolean),
    checked(ROW(part_mover, "mover_goto.omx", GotoMoves, I, 1536, int32), in_range(0, NB_MOVER_BANKS - 2, 0)),
    checked(ROW(part_mover, "mover_into.omx", Moves_Inpoint, I, 32, int32),
            in_range(0, NB_MOVER_STEPS - 1, 0)),
    after(ROW(part_mover, "mover_params.omx", mover_params_adresses, I, 32, int32), after_mover),
    // part 32, draw
    after(ROW(part_draw, "draw_presetsz.omx", draw_preset_parameters, I, 12, int32), check_draw_sizes),
    checked(ROW(part_draw, "draw_levels.omx", draw_preset_levels, I, 3000, float32), in_range_f(0, 1, 0)),
    checked(ROW(part_draw, "draw_chrouting.omx", draw_preset_channel_routing, I, 3000, int32),
            in_range(0, 512, 0)),
    text_step(part_draw, "draw_presets_states.txt", &draw_states_text),
    // part 33, echo
    checked(ROW(part_echo, "echo_take_fader.omx", echo_pointing_fader_num, I, 24, int32),
            in_range(1, ECHO_NB_FADERS, 1)),
    ROW(part_echo, "echo_echo_mode.omx", echo_is_echo_mode, B, 24, boolean),
    checked(with(ROW(part_echo, "echo_global_specs.omx", echo_params_record, I, 72, float32),
                 pack_echo_params, unpack_echo_params),
            in_range_f(0, 1, -1)),
    ROW(part_echo, "echo_channel_mode.omx", echo_channel_manipulate_mode, B, 24, boolean),
    checked(ROW(part_echo, "echo_chan_pos.omx", echo_grid_channel_position, I, 24, int32),
            in_range(0, 497, 0)),
    checked(ROW(part_echo, "echo_levels.omx", echo_levels, I, 24624, float32), in_range_f(0, 1, 0)),
    ROW(part_echo, "echo_bouncing.omx", do_bounce, B, 24, boolean),
    checked(ROW(part_echo, "echo_presets.omx", snap_echo_to_recall, I, 12312, float32), in_range_f(0, 1, 0)),
    // part 34, wave
    checked(ROW(part_wave, "wave_channels.omx", channel_slots, I, 104, int32), in_range(0, 511, 0)),
    checked(ROW(part_wave, "wave_brush.omx", brush_slots, I, 104, float32), in_range_f(0, 1, 0)), // levels
    checked(ROW(part_wave, "wave_brush_pr.omx", lead_brush_reading, I, 4, int32),
            in_range(0, NB_WAVE_SLOTS - 1, 0)),
    after(with(ROW(part_wave, "wave_dampers.omx", wave_dampers_record, I, 2, float32), pack_wave_dampers,
               unpack_wave_dampers),
          after_wave),
};
} // namespace

// The count comes from the array, so a new row needs no change here. The extern gives this const
// list external linkage; rows itself stays private to the unnamed namespace.
extern const show_row_list motion_show_rows = {rows, sizeof rows / sizeof rows[0]};

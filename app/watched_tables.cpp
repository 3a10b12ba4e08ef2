/*
 * Lists, as address and byte size, the tables whose changes the engine tick and the tenth tick
 * report to the painters, grouped by the READS_ value of the readers concerned. Three accessors
 * each build their lists on the first call and then hand back the same object, so a comparison and
 * a coverage question work on the same lists. The engine tick's tables are split in two: those in
 * engine_tables, and the outputs in engine_outputs that belong to a single engine and can be left
 * uncompared when that engine is passed over. A few entries also carry a condition,
 * sequence_shown, because only one window reads them.
 */
#include "app/watched_tables.h"

#include "core/display_texts.h"
#include "core/names.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {

// Read only by the sequence window (its flag, or its place in the stack after a load).
bool sequence_shown() { return index_window_sequentiel || window_is_open(WINDOW_SEQUENCE); }

} // namespace

// Holds what the engine tick writes outside the per-engine outputs: the merged channels, fader and
// LFO state, cue positions, and the step and time state of chasers, grids and movers. A table
// belongs here, not in engine_outputs, as soon as something other than its own engine can write it
// within a tick; otherwise a tick that passes the engine over would miss the change. For example
// draw_point_is_traced is listed here, while draw_preset_levels, written while a pen traces, is an
// output.
WatchedTables& engine_tables() {
    // Each entry takes sizeof the table itself, so an array is covered to its last element and
    // follows a change of its dimensions. Naming a pointer instead would compile but cover only
    // the pointer's own few bytes. The optional third value is a function, not a result: it is
    // passed without parentheses, so the answer can follow the window as it opens and closes
    // instead of being fixed when the list is built.
    static WatchedTables t{
        {READS_CHANNELS,
         {
             {&DmxBlock, sizeof DmxBlock},
             {&DmxBlockPatch, sizeof DmxBlockPatch},
             {&MergerArray, sizeof MergerArray},
             {&bufferBlind, sizeof bufferBlind}, // a linked GO's arrival loads the next preset
             {&bufferSaisie, sizeof bufferSaisie},
             {&bufferSequenciel, sizeof bufferSequenciel},
             {&chan_to_manipulate, sizeof chan_to_manipulate},
             {&previous_state_of_outputted_channels, sizeof previous_state_of_outputted_channels},
         }},
        {READS_FADERS,
         {
             {&DockIsSelected, sizeof DockIsSelected},
             {&Fader, sizeof Fader},
             {&Fader_before, sizeof Fader_before},
             {&Fader_dampered, sizeof Fader_dampered},
             {&Fader_previous, sizeof Fader_previous},
             {&OldFaderLockProc, sizeof OldFaderLockProc},
             {&faders_in_float, sizeof faders_in_float},
             {&index_fader_is_manipulated, sizeof index_fader_is_manipulated},
             {&index_lfoing, sizeof index_lfoing},
             {&lfo_do_next_step, sizeof lfo_do_next_step},
             {&lfo_mode_is, sizeof lfo_mode_is},
             {&lfo_running_is_upward, sizeof lfo_running_is_upward},
             {&locklevel, sizeof locklevel},
             {&previous_dock_used, sizeof previous_dock_used},
             {&start_time_for_delays, sizeof start_time_for_delays},
         }},
        {READS_SEQUENCE,
         {
             {&niveauX1, sizeof niveauX1, sequence_shown},
             {&niveauX2, sizeof niveauX2, sequence_shown},
         }},
        // a linked GO's arrival moves the list on inside the tick
        {READS_CUE_TEXTS,
         {
             {&crossfade_start_time, sizeof crossfade_start_time},
             {&crossfade_time_delay_in, sizeof crossfade_time_delay_in},
             {&crossfade_time_delay_out, sizeof crossfade_time_delay_out},
             {&mem_before_one, sizeof mem_before_one},
             {&position_onstage, sizeof position_onstage},
             {&position_preset, sizeof position_preset},
             {&string_time_left_is, sizeof string_time_left_is, sequence_shown},
         }},
        {READS_CHASERS,
         {
             {&chaser_end_of_step, sizeof chaser_end_of_step},
             {&chaser_is_playing, sizeof chaser_is_playing},
             {&chaser_start_of_step, sizeof chaser_start_of_step},
             {&chaser_start_time, sizeof chaser_start_time},
             {&chaser_step_is, sizeof chaser_step_is},
             {&chaser_time_position, sizeof chaser_time_position},
             {&index_progression_chaser_step, sizeof index_progression_chaser_step},
         }},
        {READS_GRIDS,
         {
             {&grid_crossfade_start_time, sizeof grid_crossfade_start_time},
             {&grid_floatX1, sizeof grid_floatX1},
             {&grid_floatX2, sizeof grid_floatX2},
             {&grid_in_preset, sizeof grid_in_preset},
             {&grid_niveauX1, sizeof grid_niveauX1},
             {&grid_niveauX2, sizeof grid_niveauX2},
             {&grider_is_playing, sizeof grider_is_playing},
             {&index_grider_step_is, sizeof index_grider_step_is},
             {&string_next_step_to, sizeof string_next_step_to},
         }},
        {READS_MOTION,
         {
             {&actual_spline_tick, sizeof actual_spline_tick},
             {&actual_step_node, sizeof actual_step_node},
             {&next_step_node, sizeof next_step_node},
             {&dock_move_actual_step, sizeof dock_move_actual_step},
             {&iris_at_beg, sizeof iris_at_beg},
             {&iris_at_end, sizeof iris_at_end},
             {&move_elapsed_time, sizeof move_elapsed_time},
             {&move_end_value, sizeof move_end_value},
             {&move_start_value, sizeof move_start_value},
             {&mover_params, sizeof mover_params},
             {&my_spline_path_X, sizeof my_spline_path_X},
             {&my_spline_path_Y, sizeof my_spline_path_Y},
             {&next_step, sizeof next_step},
             {&x_fract, sizeof x_fract},
             {&x_val_at_beg, sizeof x_val_at_beg},
             {&x_val_at_end, sizeof x_val_at_end},
             {&y_fract, sizeof y_fract},
             {&y_val_at_beg, sizeof y_val_at_beg},
             {&y_val_at_end, sizeof y_val_at_end},
         }},
        {READS_DRAW,
         {
             {&draw_point_is_traced, sizeof draw_point_is_traced},
         }},
        {READS_MEDIA,
         {
             {&player_niveauson, sizeof player_niveauson},
             {&player_pan, sizeof player_pan},
             {&player_pitch, sizeof player_pitch},
         }},
    };
    // The language guards the first construction if two threads arrive together, but nothing here
    // guards later use of the object, which stays with the timer thread.
    return t;
}

// Gives each engine its own set, so that the outputs of the engines that ran can be compared
// without touching the others. No table here is repeated in engine_tables; listing one in both
// would compare it even on ticks that pass its engine over, and lose the benefit of the split.
EngineOutputs& engine_outputs() {
    // The object is allocated once and never deleted, so no destructor runs on it at program exit
    // and the reference stays valid until the process ends. The designated initialisers must keep
    // the order in which EngineOutputs declares its members (echo, wave, grid, mover, draw,
    // faders), or the code does not compile.
    static EngineOutputs& o = *new EngineOutputs{
        .echo = {{READS_ECHO, {{&echo_way, sizeof echo_way}}}},
        .wave = {{READS_WAVE, {{&buffer_wave, sizeof buffer_wave}, {&Wave_Dampered, sizeof Wave_Dampered}}}},
        .grid = {{READS_GRIDS, {{&buffer_gridder, sizeof buffer_gridder}}}},
        .mover = {{READS_MOTION, {{&buffer_moving_head, sizeof buffer_moving_head}}}},
        // written while a pen traces
        .draw = {{READS_DRAW, {{&draw_preset_levels, sizeof draw_preset_levels}}}},
        .faders = {{READS_FADERS,
                    {{&FaderDoDmx, sizeof FaderDoDmx},
                     {&bufferFaders, sizeof bufferFaders},
                     {&channel_is_touched_by_fader_fx, sizeof channel_is_touched_by_fader_fx},
                     {&channel_is_touched_by_fader_number, sizeof channel_is_touched_by_fader_number},
                     {&channel_is_touched_by_fader_type_fx, sizeof channel_is_touched_by_fader_type_fx}}}},
    };
    return o;
}

// Answers for the per-engine outputs only: the address of bufferFaders gives true through the
// faders set, while that of DmxBlock gives false although the engine tick does watch it, through
// engine_tables.
bool engine_outputs_cover(const void* p) {
    EngineOutputs& o = engine_outputs();
    // The sets are asked in turn and the first that holds p ends the search. The members are named
    // one by one, so an engine added to EngineOutputs must be added here too, or its tables would
    // be reported as not covered.
    return o.echo.covers(p) || o.wave.covers(p) || o.grid.covers(p) || o.mover.covers(p) ||
           o.draw.covers(p) || o.faders.covers(p);
}

// Mostly display texts and clock values, which the tenth tick rewrites. Some READS_ groups occur
// in both ticks' lists, since their readers depend on both: READS_GRIDS has the players' state in
// the engine list and the timing texts here.
WatchedTables& tenth_tables() {
    // string_time_left_is is in the engine list as well, because both ticks write it; each list
    // needs its own entry, with the same condition. That condition holds when either the sequence
    // window's flag is set or the window is in the stack, so after a load that leaves the flag at
    // 0 with the window open it still gives true.
    static WatchedTables t{
        {READS_CLOCK,
         {
             {&angle_timesnap_dix, sizeof angle_timesnap_dix},
             {&angle_timesnap_min, sizeof angle_timesnap_min},
             {&angle_timesnap_sec, sizeof angle_timesnap_sec},
             {&time_centiemes, sizeof time_centiemes},
             {&time_minutes, sizeof time_minutes},
             {&time_secondes, sizeof time_secondes},
             {&tmp_time, sizeof tmp_time},
         }},
        {READS_CUE_TEXTS,
         {
             {&cross_din, sizeof cross_din},
             {&cross_dout, sizeof cross_dout},
             {&cross_in, sizeof cross_in},
             {&cross_out, sizeof cross_out},
             {&str_crossfade_speed_is, sizeof str_crossfade_speed_is},
             {&string_mem_before_one, sizeof string_mem_before_one},
             {&string_mem_onstage, sizeof string_mem_onstage},
             {&string_mem_preset, sizeof string_mem_preset},
             {&string_ratio_x1x2, sizeof string_ratio_x1x2},
             {&string_time_left_is, sizeof string_time_left_is, sequence_shown},
             {&string_time_mem8after, sizeof string_time_mem8after},
             {&string_time_memonstage, sizeof string_time_memonstage},
             {&string_total_time_is, sizeof string_total_time_is},
         }},
        {READS_DOCK_TEXTS,
         {
             {&dock_used_by_fader_is, sizeof dock_used_by_fader_is},
             {&str_minifader_feedback, sizeof str_minifader_feedback},
             {&string_dock_col_sel, sizeof string_dock_col_sel},
             {&string_time_is_in_the_dock, sizeof string_time_is_in_the_dock},
         }},
        {READS_STATUS_TEXTS,
         {
             {&nbre_fenetre_actives, sizeof nbre_fenetre_actives},
             {&string_last_ch, sizeof string_last_ch},
             {&string_last_copy_mem, sizeof string_last_copy_mem},
             {&string_secondary_feeback, sizeof string_secondary_feeback},
         }},
        {READS_MEDIA,
         {
             {&string_niveauson, sizeof string_niveauson},
             {&string_pan, sizeof string_pan},
             {&string_pitch, sizeof string_pitch},
             {&time_is_for_fileCueIn, sizeof time_is_for_fileCueIn},
             {&time_is_for_fileCueOut, sizeof time_is_for_fileCueOut},
             {&time_is_for_filePos, sizeof time_is_for_filePos},
             {&time_is_for_fileTotal, sizeof time_is_for_fileTotal},
         }},
        {READS_GRIDS,
         {
             {&string_grid_view_timing_global, sizeof string_grid_view_timing_global},
             {&string_grid_view_timing_global_delays, sizeof string_grid_view_timing_global_delays},
         }},
    };
    // As with the engine list, callers get a reference to the one object and should keep it as a
    // reference; a copy would be a separate set of tables.
    return t;
}

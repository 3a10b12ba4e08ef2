#include "app/timers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "control/arduino.h"
#include "control/launchpad.h"
#include "control/midi_out.h"
#include "control/midi_clock.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "app/merge.h"
#include "app/startup.h"
#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "plan/plan.h"
#include "platform/timer/timer.h"
#include "platform/window/window.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "core/report.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "ui/display_strings.h"
#include "windows/shell/window_stack.h"
#include "core/messages.h"
#include "core/tables/ui.h"
#include "commands/keyboard.h"
#include "core/typed_entry.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "core/status.h"
#include "windows/effects/windows.h"
#include "control/midi_feedback.h"
#include "windows/plan/plan_window.h"
#include "commands/remote_touch.h"

// ---------------------------------------------------------------------------------------------
// Engine tick

void time_doing() {
    if (index_play_chrono) actual_tickers_chrono++;
    actual_time++;
    alpha_blinker.step();
}

bool engine_may_work() { return !index_is_saving && init_done && !index_writing_curve && !index_quit; }

namespace {

// An engine with nothing running is passed over once a tick in that state has run it and left
// it so (its run from there writes what is already there): until anything is told, its quiet
// state ends, or the cue list does more than step its fade (a GO's end, a go back, a macro, an
// autolaunch may start or prepare an engine from within the tick). Only under
// engine_tick_for_screen, which knows what was told: ticker() called alone runs every engine.
struct Pass {
    bool settled = false; // the last run was quiet before and after, nothing told since
    bool ran = false;     // in this tick
};
struct Passes {
    bool active = false; // within engine_tick_for_screen
    bool enabled = true;
    uint64_t changes = 0; // screen_changes() as last seen within the tick
    // The tenth tick's tells: it writes texts, times and flags that no engine here reads.
    uint64_t tenth_tells = 0, tenth_tells_seen = 0;
    uint64_t midi_level_changes = 0; // as the last tick saw the count
    Pass lfos, chasers, grid, echo, mover, wave, faders, output;
    Pass* all[8] = {&lfos, &chasers, &grid, &echo, &mover, &wave, &faders, &output};
    unsigned char fader_levels[NB_FADERS] = {}; // Fader as the faders' last run read it
    // the two rows the output's last run merged
    uint8_t cue_list_row[NB_CHANNEL_ROWS] = {}, faders_row[NB_CHANNEL_ROWS] = {};
};
// On the heap, out of the program's tables: a test compares every byte of those across a tick.
Passes& passes = *new Passes;

void unsettle_all() {
    for (Pass* p : passes.all) p->settled = false;
}

template <class Quiet, class Run> void run_or_pass(Pass& p, Quiet quiet, Run run) {
    // something told within this tick (a status line, a macro) may have changed any input
    if (screen_changes() != passes.changes) {
        passes.changes = screen_changes();
        unsettle_all();
    }
    const bool quiet_before = passes.active && passes.enabled && quiet();
    if (quiet_before && p.settled) {
        p.ran = false;
        return;
    }
    run();
    p.ran = true;
    p.settled = quiet_before && quiet();
}

template <class T, size_t N> bool none_set(const T (&a)[N]) { return all_bytes_zero(a, sizeof a); }

// Each engine with nothing running, as its tick then computes only from tables that are written
// outside the tick (and told) or by itself.
bool lfos_quiet() {
    return none_set(lfo_mode_is) && none_set(lfo_cycle_is_on) && core_user_define_nb_docks > 1;
}
bool chasers_quiet() { return none_set(chaser_is_playing); }
bool grid_quiet() { return none_set(grider_is_playing); }
bool echo_quiet() { return none_set(do_bounce); }
bool mover_quiet() { return !index_move_crossfade_is_on; }
bool wave_quiet() {
    std::lock_guard lock(wave_lock());
    for (const SmoothData& d : Wave_Dampered)
        if (!d.at_rest()) return false;
    return true;
}

// The faders' rows are computed from their levels, which the LFOs, the dampers, a direct
// channel or a macro may have moved within the tick.
bool faders_settled_quiet() {
    return std::memcmp(passes.fader_levels, Fader, sizeof Fader) == 0 && faders_quiet();
}
void merge_faders_keeping_levels() {
    merge_faders();
    std::memcpy(passes.fader_levels, Fader, sizeof Fader);
}

// The output is merged from the cue list's and the faders' rows and from tables written outside
// the tick, but for the GO and PAUSE signal channels, which blink with the tick while a GO runs.
bool output_settled_quiet() {
    const bool blinking = index_go && (go_channel_is != 0 || pause_channel_is != 0);
    return !blinking && std::memcmp(passes.cue_list_row, bufferSequenciel, sizeof bufferSequenciel) == 0 &&
           std::memcmp(passes.faders_row, bufferFaders, sizeof bufferFaders) == 0;
}
void merge_output_keeping_rows() {
    merge_output();
    std::memcpy(passes.cue_list_row, bufferSequenciel, sizeof bufferSequenciel);
    std::memcpy(passes.faders_row, bufferFaders, sizeof bufferFaders);
}

// What the cue list does beyond stepping its fade shows in these.
struct CueListPhase {
    bool go, back, pause;
    int onstage, preset;
    bool operator==(const CueListPhase&) const = default;
};
CueListPhase cue_list_phase() {
    return {index_go, index_go_back, index_pause, position_onstage, position_preset};
}

// An autolaunch acts at this tick's end: it may stop, seek or start a chaser or a grid player.
bool autolaunch_due() {
    for (int f = 0; f < NB_FADERS; f++)
        if (autolaunch[f] &&
            (Fader[f] != Fader_previous[f] || dock_used_by_fader_is[f] != previous_dock_used[f]))
            return true;
    return false;
}

} // namespace

void engine_calculations() {
    const int* on = core_do_calculations;
    if (on[0] == 1)
        run_or_pass(passes.lfos, lfos_quiet, [] {
            detect_actual_master_lock_is();
            do_lfos();
        });
    if (on[1] == 1) {
        const CueListPhase before = cue_list_phase();
        do_crossfade();
        index_crossfading = index_go.load();
        do_goback();
        if (index_go_back || !(cue_list_phase() == before)) unsettle_all();
    }
    if (on[4] == 1 && !manipulating_camera) ventilation_video_trackers();
    if (on[5] == 1) run_or_pass(passes.chasers, chasers_quiet, do_chaser);
    if (on[6] == 1) run_or_pass(passes.grid, grid_quiet, do_grid);
    if (on[7] == 1) do_channels_macro();
    if (on[8] == 1) run_or_pass(passes.echo, echo_quiet, do_echo);
}

void engine_pass_over_quiet(bool on) {
    passes.enabled = on;
    unsettle_all();
}

void step_fader_dampers() {
    for (int f = 0; f < NB_FADER_DAMPERS; f++) {
        if (fader_damper_is_on[f] == 0) continue;
        SmoothData& d = Fader_dampered[f];
        // arrived, and its last step left the fader, the feedback and the flag as they are
        if (d.at_rest() && Fader[f] == d.getdmxvalue_dampered() && Fader_before[f] == Fader[f] &&
            midi_levels[f] == Fader[f] / 2 &&
            index_fader_is_manipulated[f] == (d.getdmxvalue_dampered() == d.gettarget() ? 1 : 0))
            continue;
        Fader_before[f] = Fader[f];
        d.damper();
        Fader[f] = static_cast<unsigned char>(d.getdmxvalue_dampered());
        const bool moved = Fader[f] != Fader_before[f];
        set_midi_value_with_feedback(f, Fader[f] / 2, moved ? Feedback::always : Feedback::none);
        // arrived on its target the damper stops calculating, but the level is still the one set:
        // a direct channel keeps taking it rather than showing the cue list's
        const bool at_target = d.getdmxvalue_dampered() == d.gettarget();
        index_fader_is_manipulated[f] = d.calculating() || at_target ? 1 : 0;
    }
}

namespace {

// Steps 9 to 13, at every tick: the output goes out, the feedback and the requests are served.
void ticker_output() {
    SendData_to_interface();
    ventilation_midi_sur_crossfade();
    emit_midi_out();
    refresh_chaser_window_timeline_for_midi_out();
    if (enable_launchpad == 1 && entered_main && !index_quit && !index_is_saving)
        launchpad_refresh_buffer_led();
    if (index_re_init_clientserveur_remoxa) {
        if (Remoxa_serveur_is_initialized == 1) fermeture_clientserveur_Remoxa();
        initialisation_clientserveur_Remoxa();
    }
    do_autolaunch();
}

// A tick at rest: the counters move and the output goes out as at every tick; the engines and
// the merge are passed over, their tables stay as the last ticks left them.
void ticker_at_rest() {
    time_doing();
    if (!engine_may_work()) return;
    mover_tick_at_rest();
    ticker_output();
}

// A small table of flags or modes with any entry other than 0: one compare of its bytes.
template <class T, size_t N> bool any_set(const T (&a)[N]) { return !all_bytes_zero(a, sizeof a); }

} // namespace

void ticker() {
    time_doing();
    if (!engine_may_work()) return;
    engine_calculations();
    for (int p = 0; p < NB_DRAW_PRESETS; p++) merge_draw_and_grid_player(p);
    run_or_pass(passes.mover, mover_quiet, mover_tick);
    if (!passes.mover.ran) mover_tick_at_rest();
    step_fader_dampers();
    run_or_pass(passes.wave, wave_quiet, do_wave_output);
    if (core_do_calculations[1] == 1) Merger_Sequenciel();
    if (core_do_calculations[0] == 1)
        run_or_pass(passes.faders, faders_settled_quiet, merge_faders_keeping_levels);
    run_or_pass(passes.output, output_settled_quiet, merge_output_keeping_rows);
    if (autolaunch_due()) unsettle_all();
    ticker_output();
}

bool engines_running() {
    // What moves with the tick counters or the blink rather than with the tables alone.
    return index_go || index_go_back || index_move_crossfade_is_on || camera_is_on ||
           any_set(chaser_is_playing) || any_set(grider_is_playing) || any_set(lfo_mode_is) ||
           any_set(lfo_cycle_is_on) || any_set(do_bounce) || any_set(draw_point_is_traced) ||
           any_set(player_is_playing);
}

// ---------------------------------------------------------------------------------------------
// What the ticks tell the paint loop

namespace {

// Read only by the sequence window (its flag, or its place in the stack after a load).
bool sequence_shown() { return index_window_sequentiel || window_is_open(WINDOW_SEQUENCE); }

// The tables the engine tick writes that painters read. Found by comparing every byte of the
// tables across ticks of every engine (tests/app/screen_changes_test.cpp): a table an engine
// starts writing is added here. The largest outputs (the chasers' buffers, the docks' contents,
// the echo's levels and working rows, the chasers' joints: 600 KB) are left out: they change only
// with a small state watched here (a chaser's time, a grid player's crossfade) or while an echo
// bounces, which tells a change at every tick; comparing them every tick would cost without
// telling more.
WatchedTables& engine_tables() {
    static WatchedTables t{
        {&DmxBlock, sizeof DmxBlock},
        {&DmxBlockPatch, sizeof DmxBlockPatch},
        {&DockIsSelected, sizeof DockIsSelected},
        {&Fader, sizeof Fader},
        {&Fader_before, sizeof Fader_before},
        {&Fader_dampered, sizeof Fader_dampered},
        {&Fader_previous, sizeof Fader_previous},
        {&MergerArray, sizeof MergerArray},
        {&OldFaderLockProc, sizeof OldFaderLockProc},
        {&actual_spline_tick, sizeof actual_spline_tick},
        {&actual_step_node, sizeof actual_step_node},
        {&bufferSaisie, sizeof bufferSaisie},
        {&bufferSequenciel, sizeof bufferSequenciel},
        {&chan_to_manipulate, sizeof chan_to_manipulate},
        {&lfo_mode_is, sizeof lfo_mode_is},
        {&chaser_end_of_step, sizeof chaser_end_of_step},
        {&chaser_is_playing, sizeof chaser_is_playing},
        {&chaser_start_of_step, sizeof chaser_start_of_step},
        {&chaser_start_time, sizeof chaser_start_time},
        {&chaser_step_is, sizeof chaser_step_is},
        {&chaser_time_position, sizeof chaser_time_position},
        {&dock_move_actual_step, sizeof dock_move_actual_step},
        {&draw_point_is_traced, sizeof draw_point_is_traced},
        {&faders_in_float, sizeof faders_in_float},
        {&grid_crossfade_start_time, sizeof grid_crossfade_start_time},
        {&grid_floatX1, sizeof grid_floatX1},
        {&grid_floatX2, sizeof grid_floatX2},
        {&grid_in_preset, sizeof grid_in_preset},
        {&grid_niveauX1, sizeof grid_niveauX1},
        {&grid_niveauX2, sizeof grid_niveauX2},
        {&grider_is_playing, sizeof grider_is_playing},
        {&index_fader_is_manipulated, sizeof index_fader_is_manipulated},
        {&index_grider_step_is, sizeof index_grider_step_is},
        {&index_lfoing, sizeof index_lfoing},
        {&index_progression_chaser_step, sizeof index_progression_chaser_step},
        {&iris_at_beg, sizeof iris_at_beg},
        {&iris_at_end, sizeof iris_at_end},
        {&lfo_do_next_step, sizeof lfo_do_next_step},
        {&lfo_running_is_upward, sizeof lfo_running_is_upward},
        {&locklevel, sizeof locklevel},
        {&move_elapsed_time, sizeof move_elapsed_time},
        {&move_end_value, sizeof move_end_value},
        {&move_start_value, sizeof move_start_value},
        {&mover_params, sizeof mover_params},
        {&my_spline_path_X, sizeof my_spline_path_X},
        {&my_spline_path_Y, sizeof my_spline_path_Y},
        {&next_step, sizeof next_step},
        {&next_step_node, sizeof next_step_node},
        {&niveauX1, sizeof niveauX1, sequence_shown},
        {&niveauX2, sizeof niveauX2, sequence_shown},
        {&player_niveauson, sizeof player_niveauson},
        {&player_pan, sizeof player_pan},
        {&player_pitch, sizeof player_pitch},
        {&previous_dock_used, sizeof previous_dock_used},
        {&previous_state_of_outputted_channels, sizeof previous_state_of_outputted_channels},
        {&start_time_for_delays, sizeof start_time_for_delays},
        {&string_next_step_to, sizeof string_next_step_to},
        {&x_fract, sizeof x_fract},
        {&x_val_at_beg, sizeof x_val_at_beg},
        {&x_val_at_end, sizeof x_val_at_end},
        {&y_fract, sizeof y_fract},
        {&y_val_at_beg, sizeof y_val_at_beg},
        {&y_val_at_end, sizeof y_val_at_end},
    };
    return t;
}

// The engines' own outputs that only their tick writes within a tick: compared after the
// ticks that ran the engine or left it unsettled; a tick that passes it over writes none of them.
struct EngineOutputs {
    WatchedTables echo{{&echo_way, sizeof echo_way}};
    WatchedTables wave{{&buffer_wave, sizeof buffer_wave}, {&Wave_Dampered, sizeof Wave_Dampered}};
    WatchedTables grid{{&buffer_gridder, sizeof buffer_gridder}};
    WatchedTables mover{{&buffer_moving_head, sizeof buffer_moving_head}};
    WatchedTables draw{{&draw_preset_levels, sizeof draw_preset_levels}}; // written while a pen traces
    WatchedTables faders{{&FaderDoDmx, sizeof FaderDoDmx},
                         {&bufferFaders, sizeof bufferFaders},
                         {&channel_is_touched_by_fader_fx, sizeof channel_is_touched_by_fader_fx},
                         {&channel_is_touched_by_fader_number, sizeof channel_is_touched_by_fader_number},
                         {&channel_is_touched_by_fader_type_fx, sizeof channel_is_touched_by_fader_type_fx}};
};
EngineOutputs& engine_outputs() {
    static EngineOutputs& o = *new EngineOutputs;
    return o;
}

WatchedTables::Change compared(const Pass& p, WatchedTables& t) {
    return p.ran || !p.settled ? t.changed() : WatchedTables::Change{};
}

// Every watched table the tick may have written, each group compared (no early end: each keeps
// its copy up to date).
WatchedTables::Change engine_tables_changed(bool drawing) {
    EngineOutputs& o = engine_outputs();
    WatchedTables::Change c = engine_tables().changed();
    const auto add = [&c](WatchedTables::Change d) {
        c.any = c.any || d.any;
        c.shown = c.shown || d.shown;
    };
    // the MIDI levels (12 KB) counted by their one writer
    const uint64_t midi = midi_level_changes();
    if (midi != passes.midi_level_changes) add({true, true});
    passes.midi_level_changes = midi;
    add(compared(passes.echo, o.echo));
    add(compared(passes.wave, o.wave));
    add(compared(passes.grid, o.grid));
    add(compared(passes.mover, o.mover));
    add(compared(passes.faders, o.faders));
    if (drawing) add(o.draw.changed());
    return c;
}

bool engine_outputs_cover(const void* p) {
    EngineOutputs& o = engine_outputs();
    return o.echo.covers(p) || o.wave.covers(p) || o.grid.covers(p) || o.mover.covers(p) ||
           o.draw.covers(p) || o.faders.covers(p);
}

WatchedTables& tenth_tables() {
    static WatchedTables t{
        {&angle_timesnap_dix, sizeof angle_timesnap_dix},
        {&angle_timesnap_min, sizeof angle_timesnap_min},
        {&angle_timesnap_sec, sizeof angle_timesnap_sec},
        {&cross_din, sizeof cross_din},
        {&cross_dout, sizeof cross_dout},
        {&cross_in, sizeof cross_in},
        {&cross_out, sizeof cross_out},
        {&dock_used_by_fader_is, sizeof dock_used_by_fader_is},
        {&nbre_fenetre_actives, sizeof nbre_fenetre_actives},
        {&str_crossfade_speed_is, sizeof str_crossfade_speed_is},
        {&str_minifader_feedback, sizeof str_minifader_feedback},
        {&string_dock_col_sel, sizeof string_dock_col_sel},
        {&string_grid_view_timing_global, sizeof string_grid_view_timing_global},
        {&string_grid_view_timing_global_delays, sizeof string_grid_view_timing_global_delays},
        {&string_last_ch, sizeof string_last_ch},
        {&string_last_copy_mem, sizeof string_last_copy_mem},
        {&string_mem_before_one, sizeof string_mem_before_one},
        {&string_mem_onstage, sizeof string_mem_onstage},
        {&string_mem_preset, sizeof string_mem_preset},
        {&string_niveauson, sizeof string_niveauson},
        {&string_pan, sizeof string_pan},
        {&string_pitch, sizeof string_pitch},
        {&string_ratio_x1x2, sizeof string_ratio_x1x2},
        {&string_secondary_feeback, sizeof string_secondary_feeback},
        {&string_time_is_in_the_dock, sizeof string_time_is_in_the_dock},
        {&string_time_left_is, sizeof string_time_left_is, sequence_shown},
        {&string_time_mem8after, sizeof string_time_mem8after},
        {&string_time_memonstage, sizeof string_time_memonstage},
        {&string_total_time_is, sizeof string_total_time_is},
        {&time_centiemes, sizeof time_centiemes},
        {&time_is_for_fileCueIn, sizeof time_is_for_fileCueIn},
        {&time_is_for_fileCueOut, sizeof time_is_for_fileCueOut},
        {&time_is_for_filePos, sizeof time_is_for_filePos},
        {&time_is_for_fileTotal, sizeof time_is_for_fileTotal},
        {&time_minutes, sizeof time_minutes},
        {&time_secondes, sizeof time_secondes},
        {&tmp_time, sizeof tmp_time},
    };
    return t;
}

} // namespace

namespace {

// The engine at rest: two full ticks in a row changed none of the watched tables, nothing was
// told meanwhile (every writer outside the tick tells: keys, clicks, MIDI, the remote, the
// inputs, the players, the other tasks), and nothing runs that moves with the tick counters.
// The next full tick would compute the same tables again: it is passed over until one of those
// changes, and the output still goes out at every tick.
struct Rest {
    ScreenCounts expected{}; // the counts as this task left them at its last run
    int unchanged_runs = 0;
};
// On the heap, out of the program's tables: a test compares every byte of those across a tick.
Rest& rest = *new Rest;

bool told_since_last_tick(const ScreenCounts& now) {
    return now.inputs != rest.expected.inputs || now.changes != rest.expected.changes;
}

} // namespace

bool engine_at_rest() { return rest.unchanged_runs >= 2; }

void engine_tick_for_screen() {
    const ScreenCounts before = screen_counts();
    const bool working = engine_may_work();
    const bool told = told_since_last_tick(before);
    if (told || !working || engines_running()) rest.unchanged_runs = 0;
    const uint64_t tenth_tells = passes.tenth_tells - passes.tenth_tells_seen;
    passes.tenth_tells_seen = passes.tenth_tells;
    const bool told_by_others =
        before.inputs != rest.expected.inputs || before.changes - rest.expected.changes > tenth_tells;
    if (told_by_others || !working) unsettle_all();
    const bool at_rest = engine_at_rest();
    const bool drawing = !at_rest && any_set(draw_point_is_traced);
    if (at_rest) {
        ticker_at_rest(); // nothing compared after it
    } else {
        passes.active = true;
        passes.changes = before.changes;
        ticker();
        passes.active = false;
    }
    screen_ticked();
    // The camera's pictures come on its own thread: while it runs the video window changes.
    const bool bouncing = any_set(do_bounce);
    const WatchedTables::Change changed =
        at_rest ? WatchedTables::Change{} : engine_tables_changed(drawing || any_set(draw_point_is_traced));
    if (!at_rest && working) rest.unchanged_runs = changed.any ? 0 : rest.unchanged_runs + 1;
    const bool tell = changed.shown || camera_is_on || bouncing;
    if (tell) screen_changed();
    // Another thread's change during this run counts as told at the next one.
    rest.expected = before;
    if (tell) rest.expected.changes++;
}

void tenth_tick_for_screen() {
    dixiemes_de_secondes();
    if (!tenth_tables().changed().shown) return;
    passes.tenth_tells++;
    screen_changed();
}

bool engine_tick_watches(const void* p) { return engine_tables().covers(p) || engine_outputs_cover(p); }
bool tenth_tick_watches(const void* p) { return tenth_tables().covers(p); }
bool engine_tick_shows(const void* p) { return engine_tables().shows(p) || engine_outputs_cover(p); }
bool tenth_tick_shows(const void* p) { return tenth_tables().shows(p); }

namespace {

// The other tasks as the timer runs them, each telling what it may have changed.
void dmxin_tick_for_screen() {
    static WatchedTables input{{&dmxIN, sizeof dmxIN}};
    ticker_dmxIn();
    if (input.changed().shown) screen_changed();
}

void artnet_tick_for_screen() {
    const bool polling = index_art_polling; // a poll's end gives the screen back
    ticker_artnet();
    if (polling != index_art_polling) screen_changed();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DMX input and Art-Net housekeeping

void ticker_dmxIn() { Receive_DMX_IN(); }

void ticker_artnet() { artnet_housekeeping_tick(); }

// ---------------------------------------------------------------------------------------------
// Tenth of a second

// Hundredths as (c * 100 / bps) mod 100: exact at every rate, no division by bps / 100 (which
// is 0 below 100 ticks a second). The product is taken in 64 bits: c * 100 outgrows an int
// after a day at 250 ticks a second.
void chrono_from_ticks(int ticks, int bps, int* minutes, int* seconds, int* hundredths) {
    if (bps <= 0) bps = 1;
    const int64_t c = ticks;
    *minutes = static_cast<int>((c / (static_cast<int64_t>(bps) * 60)) % 60);
    *seconds = static_cast<int>((c / bps) % 60);
    *hundredths = static_cast<int>((c * 100 / bps) % 100);
}

namespace {

char quick_save_time[sizeof tmp_time]; // the time of the request, read by the writer thread

// The storage's writer thread only says the files are written; the next tenth writes the status
// line, on this thread, so no third thread writes what the painters read.
std::atomic<bool> quick_save_done{false};
void quick_save_written() { quick_save_done = true; }

void report_quick_save() {
    if (!quick_save_done.exchange(false)) return;
    const std::string failure = show_save_failure();
    if (!failure.empty())
        status_printf(">> Show NOT saved at %s: %s", quick_save_time, failure.c_str());
    else
        status_printf(">> Show Saved at %s", quick_save_time);
}

// The tables are copied here in one go; the disk is written on the storage's own thread, so the
// ticks are held only for the copy.
void serve_quick_save() {
    if (!index_do_quick_save) return;
    std::snprintf(quick_save_time, sizeof quick_save_time, "%s", tmp_time);
    index_is_saving = true;
    const bool started = Save_Show_in_background(quick_save_written);
    index_is_saving = false;
    if (!started) return; // an earlier save still writes: next tenth
    index_do_quick_save = false;
    // A save refused before any file (a bad show name) has no writer to report back.
    if (!show_save_in_progress() && !show_save_failure().empty()) quick_save_written();
}

void tenth_chronometer() {
    if (!index_play_chrono) return;
    chrono_from_ticks(actual_tickers_chrono, BPS_RATE, &time_minutes, &time_secondes, &time_centiemes);
    angle_timesnap_min = time_minutes * 5.980005f / 60.0f;
    angle_timesnap_sec = time_secondes * 5.980005f / 60.0f;
    angle_timesnap_dix = time_centiemes * 5.980005f / 100.0f;
    set_time_cursor_to_time_type();
}

void tenth_status_texts() {
    std::snprintf(string_last_ch, sizeof string_last_ch, "Last Ch. selected: %d", last_ch_selected);
    std::snprintf(string_last_copy_mem, sizeof string_last_copy_mem, "Mem to copy: %d.%d",
                  CTRLC_mem_to_copy / 10, CTRLC_mem_to_copy % 10);
    // Copied as text, never as a format, and cut to 63 characters.
    std::snprintf(string_secondary_feeback, sizeof string_secondary_feeback, "%.63s",
                  index_patch_window ? string_monitor_patch : string_last_over_dock);
    std::snprintf(string_mem_onstage, sizeof string_mem_onstage, "%d.%d", position_onstage / 10,
                  position_onstage % 10);
    std::snprintf(string_mem_preset, sizeof string_mem_preset, "%d.%d", position_preset / 10,
                  position_preset % 10);
}

// Opened on the rising edge of a request, from this thread only, with the focus saved.
void tenth_confirmation_window() {
    static bool previous_index_ask_confirm = false;
    if (index_ask_confirm && !previous_index_ask_confirm) {
        previous_window_focus_id = window_focus_id;
        window_focus_id = WINDOW_CONFIRM;
        add_a_window(WINDOW_CONFIRM);
    }
    previous_index_ask_confirm = index_ask_confirm;
}

void tenth_remote() {
    if (enable_Remoxa != 1 || Remoxa_serveur_is_initialized != 1 || index_quit || index_is_saving) return;
    if (do_send_Remoxa_init_page && finished_to_send_orders_to_Remoxa) {
        do_send_Remoxa_init_page = false;
        do_refresh_Remoxa(RemoxaPageis);
        index_refresh_valeurs_continous = true;
        refresh_check_buttons();
    } else {
        refresh_continuously_Remoxa_sliders();
        refresh_continuously_Remoxa_buttons();
        refresh_continuously_Remoxa_trackerzones();
    }
}

void tenth_expert_mode() {
    if (expert_mode != 1) return;
    index_edit_listproj = true;
    index_enable_edit_banger = true;
    index_edit_audio = true;
    index_enable_edit_chaser = true;
    index_enable_edit_Grider = true;
    index_edit_light_plot = true;
    index_enable_edit_Draw = true;
    index_enable_edit_echo = true;
}

} // namespace

void dixiemes_de_secondes() {
    ticks_dixieme_for_Remoxa_and_draw++;
    if (engine_may_work()) {
        get_current_time();
        for (int f = 0; f < NB_FADERS; f++) dock_used_by_fader_is[f] = detect_dock_used(f);
        do_sprintf_job();
        refresh_minifader_state_view_core(position_minifader_selected);
        match_minifaders();
        nbre_fenetre_actives = check_nbre_opened_windows();
        serve_quick_save();
        right_click_on_plot();
    }
    report_quick_save();
    tenth_chronometer();
    tenth_status_texts();
    if (index_inspekt) indicate_wich_fader_is_the_highest();
    tenth_confirmation_window();
    tenth_remote();
    tenth_expert_mode();
    if (right_click_for_menu) do_mouse_right_click_menu();
    do_audio_midi_function_next_prev_track();
}

// ---------------------------------------------------------------------------------------------
// Fast input tick

namespace {

// The remote's receive poll: at most one datagram a call, parsed once, in the poll that receives
// it; the touches and the text zones are served at every poll.
void remote_input() {
    if (enable_Remoxa != 1 || Remoxa_serveur_is_initialized != 1 || do_send_Remoxa_init_page) return;
    remote_take_datagram(remote_receive_datagram(Stylopad_message, REMOTE_MESSAGE_SIZE));
}

} // namespace

void remote_take_datagram(int n) {
    bytesreceivedRemoxa = n;
    if (n >= 0) {
        Stylopad_message[n < REMOTE_MESSAGE_SIZE ? n : REMOTE_MESSAGE_SIZE] = '\0';
        ReceiveStylopad();
    }
    DoJobStylopadTouch();
    Stylopad_check_string();
    if (refresh_Remoxapage_please) {
        load_Remoxa_page(RemoxaPageis);
        do_send_Remoxa_init_page = true;
        refresh_Remoxapage_please = false;
    }
}

namespace {

// The fast tick keeps its rate while it has work: a button held (a continuous control acts on
// every pass), a key waiting, a banger or a loop running, a player playing (its loops and its
// end), a remote touch held, and for a quarter of a second after any input, which tends to come
// in runs. Otherwise it is served at the engine tick's wakes only: input waits at most a tick.
constexpr auto FAST_TICK_LINGER = std::chrono::milliseconds(250);
std::atomic<bool> fast_tick_has_work{true};

bool fast_tick_work_left(int bangers) {
    if (mouse_button == 1 || mouse_R_button == 1 || window_keypressed() || remote_touch_held()) return true;
    for (int b = 0; b < bangers; b++)
        if (bang_is_sended[b] == 0 || do_loop_banger[b] || ticker_loop_banger[b] != 0) return true;
    for (bool playing : player_is_playing)
        if (playing) return true;
    return false;
}

void fast_pass(int bangers) {
    if (core_do_calculations[2] == 1 && !starting_olux) {
        bangers_fast_pass(bangers);
        sound_core_processing();
    }
    window_take_mouse_events(); // the mouse callback runs here, just before the dispatch
    if (mouse_button == 1 && mouse_released == 0) {
        if (im_moving_a_window == 0)
            check_graphics_mouse_handling();
        else
            move_window(window_focus_id);
    }
    if (index_quit || index_is_saving) return;
    remote_input();
    artnet_input_tick();
    if (window_keypressed()) screen_input_taken();
    commandes_clavier();
    DoMouseLevel();
}

} // namespace

void ticker_full_loop() {
    static std::chrono::steady_clock::time_point last_input;
    static uint64_t inputs_seen = 0;
    const int bangers = constrain_int_data_to_this_range(core_user_define_nb_bangers, 0, NB_BANGERS_RUN);
    const bool working = fast_tick_work_left(bangers);
    fast_pass(bangers);
    const auto now = std::chrono::steady_clock::now();
    const bool input = screen_inputs() != inputs_seen || bytesreceivedRemoxa > 0 || receiving_bytes > 0;
    if (input) last_input = now;
    inputs_seen = screen_inputs();
    const bool work_left = fast_tick_work_left(bangers);
    fast_tick_has_work = now - last_input < FAST_TICK_LINGER || work_left;
    // What the pass acted on (a click, a key, a datagram, a banger, a player) may show.
    if (input || working || work_left) screen_changed();
}

bool fast_tick_busy() { return fast_tick_has_work.load(std::memory_order_relaxed); }

void wake_input_tick() {
    fast_tick_has_work = true;
    timer_system_wake();
}

bool install_timer_module() {
    if (timer_system_ready() || timer_system_install()) return true;
    status_printf(">> No timer module: the console cannot run its periodic tasks");
    return false;
}

bool install_ticker() {
    const int bps = constrain_int_data_to_this_range(BPS_RATE, BPS_RATE_MIN, BPS_RATE_MAX);
    ticker_rate = TIMER_UNITS_PER_SECOND / bps;
    return install(guarded<engine_tick_for_screen>, per_second(bps), "engine");
}

bool install_ticker_dmxIn() {
    const int rate = constrain_int_data_to_this_range(dmxINrate, DMXIN_RATE_MIN, DMXIN_RATE_MAX);
    ticker_dmxIn_rate = TIMER_UNITS_PER_SECOND / rate;
    return install(guarded<dmxin_tick_for_screen>, per_second(rate), "DMX input");
}

bool install_ticker_artnet() {
    return install(guarded<artnet_tick_for_screen>, every_timer_units(ticker_artnet_rate), "Art-Net");
}

bool install_dixiemes_de_secondes() {
    return install(guarded<tenth_tick_for_screen>, every_timer_units(ticker_dixiemes_de_secondes_check),
                   "tenth of a second");
}

bool install_ticker_full_loop() {
    return install(guarded<ticker_full_loop>, every_timer_units(ticker_full_loop_rate), "input",
                   fast_tick_busy);
}

void install_periodic_tasks() {
    install_ticker_dmxIn();
    install_ticker_artnet();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    install_ticker();
    install_ticker_arduino();
    install_ticker_wave();
    install_dixiemes_de_secondes();
    install_ticker_full_loop();
    install_ticker_midi_clock();
}

void remove_periodic_tasks() { timer_system_remove(); } // every task with the thread

bool set_engine_rate(int bps) {
    if (bps < BPS_RATE_MIN || bps > BPS_RATE_MAX) return false;
    BPS_RATE = bps;
    install_ticker();
    return true;
}

bool set_dmxin_rate(int rate) {
    if (rate < DMXIN_RATE_MIN || rate > DMXIN_RATE_MAX) return false;
    dmxINrate = rate;
    install_ticker_dmxIn();
    return true;
}

#include "app/timers.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "core/tables/channels.h"
#include "control/arduino.h"
#include "control/launchpad.h"
#include "control/midi_out.h"
#include "control/midi_clock.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "app/merge.h"
#include "app/watched_tables.h"
#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "plan/plan.h"
#include "platform/timer/timer.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "core/report.h"
#include "core/typed_entry.h"
#include "core/status.h"
#include "control/midi_feedback.h"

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
    merge_engine_output();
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
    SendData_to_interface(DmxFrame{engine_universe().slots, Univers});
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
        c.reads |= d.reads;
    };
    // the MIDI levels (12 KB) counted by their one writer
    const uint64_t midi = midi_level_changes();
    if (midi != passes.midi_level_changes) add({true, true, READS_MIDI});
    passes.midi_level_changes = midi;
    add(compared(passes.echo, o.echo));
    add(compared(passes.wave, o.wave));
    add(compared(passes.grid, o.grid));
    add(compared(passes.mover, o.mover));
    add(compared(passes.faders, o.faders));
    if (drawing) add(o.draw.changed());
    return c;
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
    // the camera's pictures and an echo's bounce are in no watched table: every part
    if (tell) screen_changed(camera_is_on || bouncing ? READS_ANY : changed.reads);
    // Another thread's change during this run counts as told at the next one.
    rest.expected = before;
    if (tell) rest.expected.changes++;
}

void tenth_tick_for_screen() {
    dixiemes_de_secondes();
    const WatchedTables::Change c = tenth_tables().changed();
    if (!c.shown) return;
    passes.tenth_tells++;
    screen_changed(c.reads);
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

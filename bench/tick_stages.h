/*
 * Runs one engine tick as a chain of timed steps and leaves the microseconds of each in the
 * caller's array. A stage's enum value indexes both its time and its printed name. One clock mark
 * travels down the chain, so the order of the calls decides which stage a stretch of time is
 * charged to. Sources such as chasers and movers run first, then the merges, then the send, with
 * the MIDI and launch work last.
 */
#pragma once
// The engine tick cut into its stages, each timed, for bench_full_load --stages: the same calls
// in the same order as ticker() run alone (app/timers.cpp, where nothing is passed over), so
// that the slow ticks can be told apart by what they spent longer on. Keep it in step with
// ticker(); bench_full_load --stages checks that both send the same universe.
#include <array>
#include <chrono>

#include "app/merge.h"
#include "app/timers.h"
#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "control/launchpad.h"
#include "control/midi_out.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
#include "dmx/interface_manager.h"
#include "effects/chaser_midi.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "faders/faders.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "motion/wave.h"
#include "remote/remote.h"

namespace tick_stages {

// STAGES stays last because it sizes both arrays. A new stage goes before it, with its name at the
// same position in names: a forgotten name compiles and leaves a null pointer at the end.
enum Stage {
    LFOS,
    CROSSFADE,
    TRACKERS,
    CHASERS,
    GRID,
    MACROS,
    ECHO,
    DRAW,
    MOVER,
    DAMPERS,
    WAVE,
    CUE_LIST_MERGE,
    FADERS_MERGE,
    OUTPUT_MERGE,
    SEND,
    MIDI_OUT,
    CHASER_MIDI,
    LAUNCHPAD,
    AUTOLAUNCH,
    STAGES
};
inline constexpr const char* names[STAGES] = {"lfos",     "crossfade", "trackers",    "chasers",   "grid",
                                              "macros",   "echo",      "draw",        "mover",     "dampers",
                                              "wave",     "cue_merge", "fader_merge", "out_merge", "send",
                                              "midi_out", "chsr_midi", "launchpad",   "autolaunch"};
using Times = std::array<float, STAGES>; // microseconds

// ticker(), each stage's time added to t.
inline void ticker_timed(Times& t) {
    using clock = std::chrono::steady_clock;
    // Taken before time_doing() and the gate, so their time counts in the first stage that runs,
    // LFOS when on[0] is 1.
    auto mark = clock::now();
    // The end of one stage is the start of the next: ends at 30 and 50 us after the mark give 30
    // and 20.
    const auto stage = [&](Stage s, auto&& run) {
        run();
        const auto now = clock::now();
        t[s] += std::chrono::duration<float, std::micro>(now - mark).count();
        mark = now;
    };
    // Cleared before the early return, so a refused tick or a skipped stage reads 0 and not the
    // previous tick's time.
    t.fill(0.0f);
    time_doing();
    if (!engine_may_work()) return;
    const int* on = core_do_calculations;
    if (on[0] == 1) stage(LFOS, [] { detect_actual_master_lock_is(), do_lfos(); });
    if (on[1] == 1)
        stage(CROSSFADE, [] {
            do_crossfade();
            // Read between the two calls, before do_goback() can change index_go.
            index_crossfading = index_go.load();
            do_goback();
        });
    if (on[4] == 1 && !manipulating_camera) stage(TRACKERS, ventilation_video_trackers);
    if (on[5] == 1) stage(CHASERS, do_chaser);
    if (on[6] == 1) stage(GRID, do_grid);
    if (on[7] == 1) stage(MACROS, do_channels_macro);
    if (on[8] == 1) stage(ECHO, do_echo);
    stage(DRAW, [] {
        for (int p = 0; p < NB_DRAW_PRESETS; p++) merge_draw_and_grid_player(p);
    });
    stage(MOVER, mover_tick);
    stage(DAMPERS, step_fader_dampers);
    stage(WAVE, do_wave_output);
    // on[1] also gates CROSSFADE, and on[0] both LFOS and the fader merge, so clearing either
    // drops two stages.
    if (on[1] == 1) stage(CUE_LIST_MERGE, Merger_Sequenciel);
    if (on[0] == 1) stage(FADERS_MERGE, merge_faders);
    stage(OUTPUT_MERGE, merge_engine_output);
    // The frame is built inside the stage, after the output merge has run.
    stage(SEND, [] { SendData_to_interface(DmxFrame{engine_universe().slots, Univers}); });
    stage(MIDI_OUT, [] { ventilation_midi_sur_crossfade(), emit_midi_out(); });
    stage(CHASER_MIDI, refresh_chaser_window_timeline_for_midi_out);
    stage(LAUNCHPAD, [] {
        // Tested inside the stage, so a disabled launchpad still gets a time, close to zero.
        if (enable_launchpad == 1 && entered_main && !index_quit && !index_is_saving)
            launchpad_refresh_buffer_led();
    });
    stage(AUTOLAUNCH, [] {
        if (index_re_init_clientserveur_remoxa) {
            // An open link is closed before it is initialised again; do_autolaunch() runs either
            // way.
            if (Remoxa_serveur_is_initialized == 1) fermeture_clientserveur_Remoxa();
            initialisation_clientserveur_Remoxa();
        }
        do_autolaunch();
    });
}

} // namespace tick_stages

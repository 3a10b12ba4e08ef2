// MIDI: one event normalised, matched over 3072 assigned controls and dispatched; the feedback
// pass with nothing and with every control pending; the engine tick around it. Prints the time
// per call and its share of the 20 ms and 4 ms tick budgets (target: the tick within 50 us).
#include <benchmark/benchmark.h>

#include "bench/tick_budget.h"
#include "control/midi_input.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/names.h"
#include "control/launchpad.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/faders.h"

namespace {
void no_pause(int) {}

// Every control holds a signal of its own: ids 0..2047 control changes, the rest Key Ons.
void assign_every_control() {
    InitTblLibEv();
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        const int n = id < 2048 ? id : id - 2048;
        miditable[0][id] = id < 2048 ? MIDI_EVENT_CTRL_CHANGE : MIDI_EVENT_KEY_ON;
        miditable[1][id] = n / 128;
        miditable[2][id] = n % 128;
        midi_send_out[id] = true;
        index_send_midi_out[id] = false;
    }
    set_midi_pause_hook(no_pause);
}

void BM_EventMatchedAndDispatched(benchmark::State& state) {
    assign_every_control();
    index_allow_grand_master = true;
    const int id = MIDI_GRAND_MASTER;
    int v = 0;
    time_ticks(
        state, [&] { EvAquire(MIDI_EVENT_CTRL_CHANGE, miditable[1][id], miditable[2][id], v); },
        [&] {
            v = (v + 1) % 128;
            benchmark::DoNotOptimize(niveauGMaster);
        });
}

void BM_FaderMovedByMidi(benchmark::State& state) {
    assign_every_control();
    core_user_define_nb_faders = NB_FADERS;
    int v = 0;
    time_ticks(
        state, [&] { EvAquire(MIDI_EVENT_CTRL_CHANGE, miditable[1][7], miditable[2][7], v); },
        [&] {
            v = (v + 1) % 128;
            benchmark::DoNotOptimize(Fader[7]);
        });
}

void BM_FeedbackNonePending(benchmark::State& state) {
    assign_every_control();
    time_ticks(state, [] { emit_midi_out(); }, [] {});
}

void BM_FeedbackAllPending(benchmark::State& state) {
    assign_every_control();
    const auto flag_all = [] {
        for (bool& pending : index_send_midi_out) pending = true;
    };
    flag_all();
    time_ticks(state, [] { emit_midi_out(); }, flag_all);
}

void BM_EngineTickWithFeedback(benchmark::State& state) {
    assign_every_control();
    init_done = true;
    const bool all = state.range(0) != 0;
    const auto flag = [all] {
        if (all)
            for (bool& pending : index_send_midi_out) pending = true;
    };
    flag();
    time_ticks(state, [] { ticker(); }, flag);
    init_done = false;
}
// The Launchpad refresh in the tick: every control assigned, half its sources flipping each
// tick (locks, rises, saws, cycles, stop positions, loops, flashes) and 500 more lights that
// nothing else sets, about 1000 wanted lights changing a tick; a pad message each.
void BM_EngineTickWithLaunchpad(benchmark::State& state) {
    assign_every_control();
    init_done = true;
    entered_main = true;
    enable_launchpad = true;
    define_colors();
    bool on = false;
    const auto flip = [&on] {
        on = !on;
        for (int f = 0; f < NB_FADERS; f++) {
            FaderLocked[f] = on;
            lfo_cycle_is_on[f] = on;
            lfo_do_next_step[f][0] = lfo_do_next_step[f][1] = on;
            lfo_cycle_steps[f] = on;
            ActionnateStopOn[f] = on;
            FaderIsFlash[f] = on;
            for (int d = 0; d < NB_DOCKS; d++) is_dock_for_lfo_selected[f][d] = on;
        }
        for (int id = 2200; id < 2700; id++) launchpad_set_bool_value(id, on);
    };
    time_ticks(state, [] { ticker(); }, flip);
    enable_launchpad = false;
    entered_main = false;
    init_done = false;
}
} // namespace

BENCHMARK(BM_EventMatchedAndDispatched);
BENCHMARK(BM_FaderMovedByMidi);
BENCHMARK(BM_FeedbackNonePending);
BENCHMARK(BM_FeedbackAllPending);
BENCHMARK(BM_EngineTickWithFeedback)->Arg(0)->Arg(1);
BENCHMARK(BM_EngineTickWithLaunchpad);
BENCHMARK_MAIN();

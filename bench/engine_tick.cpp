// One engine tick, and the merge chain alone, with every dock of the 48 faders selected and full,
// the cue list on and every channel at full. Prints the time per tick and its share of the
// 20 ms (50 ticks/s) and 4 ms (250 ticks/s) budgets. The mover cycles a spline bank throughout;
// its own step is measured alone too.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/tick_budget.h"

#include "channels/crossfade.h"
#include "channels/tables.h"
#include "core/merge.h"
#include "core/patch.h"
#include "core/tables.h"
#include "core/timers.h"
#include "faders/tables.h"
#include "motion/mover.h"

namespace {

// A 16-bit mover bank of 47 steps cycling along its spline, a new path every 10 ticks.
void cycle_a_spline_bank() {
    const int bank = 1;
    Clear_the_Move(bank);
    for (int s = 1; s <= 47; s++) {
        dock_move_xy[bank][s][0] = (s * 37) % 256;
        dock_move_xy[bank][s][1] = (s * 91) % 256;
        dock_asservis[bank][s][0] = s * 5;
        dock_time[bank][s] = 10;
    }
    dock_moves_contains_steps[bank] = 47;
    spline_ratio[bank] = 0.5f;
    dock_move_selected = bank;
    tracker_mode = true;
    index_spline = index_cycle = true;
    index_move_crossfade_is_on = false;
    ShowSpline(bank); // the tangents the paths are laid along
    mover_go();
}

void fill_the_console() {
    init_done = true;
    for (int& s : core_do_calculations) s = 1;
    core_user_define_nb_faders = NB_FADERS;
    core_user_define_nb_docks = NB_DOCKS;
    reset_patch_circuits_tables();
    reset_patch_curves_tables();
    niveauGMaster = 255;
    for (int f = 0; f < NB_FADERS; f++) {
        Fader[f] = 255;
        fader_damper_is_on[f] = 1;
        Fader_dampered[f].fix_all_damper_state_value(255);
        fader_mode_with_buffers[f] = f % 6;
        fader_fx_route[f] = static_cast<unsigned char>(f % 2);
        for (int d = 0; d < NB_DOCKS; d++) {
            DockIsSelected[f][d] = 1;
            DockTypeIs[f][d] = DOCK_CHANNELS;
            std::memset(FaderDockContains[f][d], 255, NB_CHANNEL_ROWS);
        }
    }
    std::memset(bufferSaisie, 255, sizeof bufferSaisie);
    reset_crossfade_state();
    cycle_a_spline_bank();
}

template <void (*Step)()>
void run(benchmark::State& state) {
    fill_the_console();
    time_ticks(state, Step, [] { benchmark::DoNotOptimize(DmxBlock); });
    init_done = false;
}

void BM_EngineTick(benchmark::State& state) { run<ticker>(state); }
void BM_MergeChain(benchmark::State& state) { run<Merger>(state); }
void BM_MoverTick(benchmark::State& state) { run<mover_tick>(state); }

} // namespace

BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoverTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

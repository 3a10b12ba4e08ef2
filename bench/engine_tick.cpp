// One engine tick, and the merge chain alone, with every dock of the 48 faders selected and full,
// the cue list on and every channel at full. Prints the time per tick and its share of the
// 20 ms (50 ticks/s) and 4 ms (250 ticks/s) budgets. The mover cycles a spline bank throughout;
// its own step is measured alone too. The moving-faders runs put every fader in motion (dock-loop
// rises and falls stepping through their docks, saws, one-shot moves started again as they end),
// 8 of them lock masters over the 40 others, 12 faders playing fader-group docks; the LFO step
// and the lock pass are measured alone as well.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/tick_budget.h"

#include "channels/crossfade.h"
#include "core/tables/channels.h"
#include "app/merge.h"
#include "core/patch.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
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
    lay_spline_path(bank); // the tangents the paths are laid along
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

constexpr int NB_GROUP_FADERS = 12; // faders 36..47 play fader groups

void set_faders_moving() {
    for (int f = 0; f < NB_FADERS; f++) {
        Fader[f] = static_cast<unsigned char>(f * 5);
        Fader_dampered[f].fix_all_damper_state_value(Fader[f]);
        faders_in_float[f] = Fader[f];
        for (int d = 0; d < NB_DOCKS; d++) {
            DockIsSelected[f][d] = d == f % NB_DOCKS;
            float* t = time_per_dock[f][d];
            t[0] = (f % 3) * 0.1f, t[1] = 1.0f + (f % 5) * 0.2f, t[2] = 0.1f, t[3] = 0.8f;
            is_dock_for_lfo_selected[f][d] = f % 4 != 3;
        }
        lfo_speed[f] = 40 + f;
        lfo_mode_is[f] = f % 4 == 2 ? 0 : 1 + f % 2;
        lfo_cycle_is_on[f] = f % 4 == 2;
        lfo_running_is_upward[f] = 1;
        lfo_do_next_step[f][f % 2] = 1;
        lfo_cycle_steps[f] = f % 3 == 0;
        StopPosOn[f] = ActionnateStopOn[f] = f % 7 == 0;
        LevelStopPos[f] = 200;
        // Masters every sixth fader from 0, every other fader follows them.
        FaderLocked[f] = 1;
        LockFader_is_FullLevel[f] = f % 6 == 0;
        StateOfFaderBeforeLock[f] = static_cast<unsigned char>(255 - f);
    }
    for (int f = NB_FADERS - NB_GROUP_FADERS; f < NB_FADERS; f++)
        for (int d = 0; d < NB_DOCKS; d++) {
            DockTypeIs[f][d] = DOCK_FADER_GROUP;
            std::memset(fgroup[f][d], 0, sizeof fgroup[f][d]);
            for (int m = 0; m < 4; m++) fgroup[f][d][(f + 7 * m + d) % (NB_FADERS - NB_GROUP_FADERS)] = 1;
        }
}

// One-shot moves end at full or at 0; start them again, outside the timed step.
void keep_one_shots_moving() {
    for (int f = 3; f < NB_FADERS; f += 4)
        if (lfo_mode_is[f] == 0) {
            lfo_mode_is[f] = Fader[f] > 127 ? 2 : 1;
            faders_in_float[f] = Fader[f];
            start_time_for_delays[f] = actual_time;
        }
}

// The lock part of the per-fader pass: every master applies its level to the locked faders.
void lock_pass() {
    detect_actual_master_lock_is();
    for (int f = 0; f < NB_FADERS; f++)
        if (FaderLocked[f] && LockFader_is_FullLevel[f]) {
            locklevel = Fader[f];
            DoLock(f, Fader[f]);
        }
}

template <void (*Step)()>
void run_moving(benchmark::State& state) {
    fill_the_console();
    set_faders_moving();
    time_ticks(state, Step, [] {
        keep_one_shots_moving();
        actual_time++; // the LFO step alone does not count ticks
        benchmark::DoNotOptimize(DmxBlock);
    });
    init_done = false;
}

void lfo_step() { do_lfos(); }

// Autolaunch alone on 48 moving faders (their LFOs run outside the timed step): the played docks
// hold chasers, grid players and audio players, every move starts or stops one.
void run_autolaunch(benchmark::State& state) {
    fill_the_console();
    set_faders_moving();
    for (int f = 0; f < NB_FADERS; f++) {
        autolaunch[f] = 1;
        const int d = f % NB_DOCKS;
        dock_used_by_fader_is[f] = d;
        static const unsigned char kinds[] = {DOCK_CHASER, DOCK_GRID_PLAYER, DOCK_AUDIO_VOLUME, DOCK_CHASER};
        DockTypeIs[f][d] = kinds[f % 4];
        ChaserAffectedToDck[f][d] = f;
        faders_dock_grid_affectation[f][d] = f % 4;
        DockHasAudioVolume[f][d] = 1 + f % 4;
    }
    time_ticks(state, do_autolaunch, [] {
        keep_one_shots_moving();
        actual_time++;
        do_lfos();
        benchmark::DoNotOptimize(Fader);
    });
    init_done = false;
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
void BM_EngineTickMovingFaders(benchmark::State& state) { run_moving<ticker>(state); }
void BM_FaderLfos(benchmark::State& state) { run_moving<lfo_step>(state); }
void BM_FaderLockPass(benchmark::State& state) { run_moving<lock_pass>(state); }
void BM_Autolaunch(benchmark::State& state) { run_autolaunch(state); }

} // namespace

BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoverTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineTickMovingFaders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FaderLfos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FaderLockPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Autolaunch)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// The chasers and the grid players at full load: do_chaser with 128 chasers of 24 ON tracks
// fading over 512 channels (half in joint time, every fourth track a memory track), do_grid with
// the four players crossfading, and the whole engine tick with both. Prints the time per tick
// and its share of the 20 ms (50 ticks/s) and 4 ms (250 ticks/s) budgets.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/tick_budget.h"

#include "core/tables/channels.h"
#include "core/patch.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"

namespace {

void load_chasers() {
    core_user_define_nb_chasers = NB_CHASERS;
    core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    reset_chaser_tables();
    for (int m = 0; m < 8; m++) {
        MemoiresExistantes[m * 10] = true;
        for (int k = 1; k <= 512; k++) Memoires[m * 10][k] = static_cast<unsigned char>((k * 7 + m * 31) % 256);
    }
    for (int c = 0; c < NB_CHASERS; c++) {
        chaser_is_playing[c] = 1;
        chaser_is_in_loop[c] = 1;
        chaser_time_mode[c] = c % 2;
        time_unit[c] = 0.1f + 0.01f * (c % 7);
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            track_is_on[c][t] = 1;
            track_level[c][t] = 127 - t;
            if (t % 4 == 3) {
                TrackTypeIs[c][t] = 1;
                TrackHasMem[c][t] = (t % 8) * 10;
            }
            for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = (k * 13 + t * 17 + c) % 256;
            // Runs of fades in and out, so that every step of every track fades.
            for (int s = 0; s < NB_CHASER_STEPS; s++)
                chaser_step_operation[c][t][s] = ((s + t) / 3) % 2 == 0 ? STEP_FADE_IN : STEP_FADE_OUT;
        }
    }
    chaser_tracks_written();
}

void load_grid_players() {
    core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
    reset_grid_tables();
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        const int g = p + 1;
        for (int s = 0; s < 4; s++) {
            for (int i = 0; i < NB_GRID_ELEMENTS; i++) grid_levels[g][s][i] = static_cast<unsigned char>((i * (s + 3) + p) % 256);
            grid_times[g][s][1] = grid_times[g][s][3] = 1.0f;
        }
        grid_goto[g][3][0] = g;
        grid_goto[g][3][1] = 0;
        index_grider_selected[p] = g;
        index_grider_step_is[p] = 0;
        grider_is_playing[p] = true;
        grid_crossfade_start_time[p] = actual_time;
        gridder_prepare_cross(p, g, 0);
    }
}

// Every fader plays one dock: faders 2, 4, 6 and 8 a grid player each, the others a chaser.
void dock_them_on_faders() {
    init_done = true;
    for (int& s : core_do_calculations) s = 1;
    core_user_define_nb_faders = NB_FADERS;
    core_user_define_nb_docks = NB_DOCKS;
    reset_patch_circuits_tables();
    reset_patch_curves_tables();
    niveauGMaster = 255;
    for (int f = 0; f < NB_FADERS; f++) {
        Fader[f] = 255;
        std::memset(DockIsSelected[f], 0, sizeof DockIsSelected[f]);
        DockIsSelected[f][0] = 1;
        DockTypeIs[f][0] = DOCK_CHASER;
        ChaserAffectedToDck[f][0] = f;
        if (f % 2 == 1 && f / 2 < NB_GRID_PLAYERS) {
            DockTypeIs[f][0] = DOCK_GRID_PLAYER;
            faders_dock_grid_affectation[f][0] = f / 2;
        }
    }
}

void keep_outputs() {
    benchmark::DoNotOptimize(MergerBufferChasers);
    benchmark::DoNotOptimize(buffer_gridder);
    benchmark::DoNotOptimize(DmxBlock);
}

void BM_ChasersFullLoad(benchmark::State& state) {
    load_chasers();
    time_ticks(state, [] { actual_time = actual_time + 1; do_chaser(); }, keep_outputs);
}

void BM_GridPlayersCrossfading(benchmark::State& state) {
    load_grid_players();
    time_ticks(state, [] { actual_time = actual_time + 1; do_grid(); }, keep_outputs);
}

// ticker() counts the tick itself.
void BM_EngineTickWithChasersAndGrids(benchmark::State& state) {
    load_chasers();
    load_grid_players();
    dock_them_on_faders();
    time_ticks(state, ticker, keep_outputs);
    init_done = false;
}

} // namespace

BENCHMARK(BM_ChasersFullLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPlayersCrossfading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineTickWithChasersAndGrids)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

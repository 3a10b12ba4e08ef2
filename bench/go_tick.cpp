// One engine tick of the cue list during a GO on all 512 channels, linked memories one after the
// other, with four channel macros on every channel firing on every tick: the crossfade step,
// GO BACK, the macro evaluation and the cue-list merge. Reports the share of a 50/s (20 ms) and a
// 250/s (4 ms) tick.
#include <benchmark/benchmark.h>

#include <chrono>

#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/tables.h"
#include "core/tables.h"

static void setup_show() {
    BPS_RATE = 50;
    default_time = 3.0f;
    reset_memories_tables();
    MemoiresExistantes[0] = true;
    reset_memory_times_tables();
    reset_memory_links_tables();
    reset_channel_views_tables();
    reset_crossfade_state();
    for (int m = 10; m <= 100; m += 10) {
        MemoiresExistantes[m] = true;
        Links_Memoires[m] = true; // every arrival starts the next GO
        for (int c = 1; c <= 512; c++)
            Memoires[m][c] = (uint8_t)((c * m) % 256);
        for (int i = 0; i < 4; i++)
            Times_Memoires[m][i] = i % 2 ? 0.5f : 0.1f;
    }
    for (int c = 1; c <= 512; c++)
        for (int i = 0; i < nbre_macros_per_channel; i++) {
            macro_channel_on[c][i] = true;
            channel_macro_reaction[c][i] = 7;             // Follow: fires on every change
            channel_macro_action[c][i] = i % 2 ? 17 : 16; // into the stage, into a fader dock
            channel_macro_val[c][i][0] = (c % 512) + 1;
            channel_macro_val[c][i][1] = 50;
        }
    reset_temp_state_for_channel_macros_launch();
    position_onstage = 10;
    refresh_mem_onstage(10);
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    detect_mem_before_one();
    do_go_function();
}

static void BM_GoTick(benchmark::State& state) {
    setup_show();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        actual_time++;
        do_crossfade();
        index_crossfading = index_go.load();
        do_goback();
        do_channels_macro();
        Merger_Sequenciel();
        for (int c = 1; c <= 512; c++)
            MergerArray[c] = bufferSequenciel[c]; // what the merge gives
        if (!index_go) do_go_function();
        benchmark::DoNotOptimize(bufferSequenciel);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double per_tick = state.iterations() ? seconds / state.iterations() : 0;
    state.counters["pct_of_20ms"] = 100 * per_tick / 20e-3;
    state.counters["pct_of_4ms"] = 100 * per_tick / 4e-3;
}
BENCHMARK(BM_GoTick)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

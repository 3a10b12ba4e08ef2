// One engine tick of the cue list during a GO on all 512 channels, linked memories one after the
// other, with four channel macros on every channel firing on every tick: the crossfade step,
// GO BACK, the macro evaluation and the cue-list merge. Reports the share of a 50/s (20 ms) and a
// 250/s (4 ms) tick.
#include <benchmark/benchmark.h>

#include <chrono>

#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "bench/cue_list_show.h"

static void BM_GoTick(benchmark::State& state) {
    setup_cue_list_show();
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

// One rebuild of a dimmer curve table from its nodes, as a node drag or the curviness slider
// runs it on every frame while the engine and the other periodic tasks wait: it must stay well
// under one fast input tick (4 ms at 250 a second).
#include <benchmark/benchmark.h>

#include "core/patch.h"
#include "core/tables/core.h"

static void BM_WriteCurve(benchmark::State& state) {
    reset_patch_curves_tables();
    curve_selected = 3;
    build_preheat_curve(3);
    int setting = 0;
    for (auto _ : state) {
        curve_set_curviness(setting);
        setting = (setting + 7) & 255;
        benchmark::DoNotOptimize(curve_report[3]);
    }
    state.counters["us_per_rebuild"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteCurve)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

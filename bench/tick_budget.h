#pragma once
// The benchmarks' time per tick: measured around the step alone, printed as microseconds and as
// a share of the 20 ms (50 ticks/s) and 4 ms (250 ticks/s) tick budgets.
#include <benchmark/benchmark.h>

#include <chrono>

inline void report_tick_budget(benchmark::State& state, double seconds) {
    const double us = seconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["us_per_tick"] = us;
    state.counters["pct_of_20ms"] = us / 20000.0 * 100.0;
    state.counters["pct_of_4ms"] = us / 4000.0 * 100.0;
}

// Runs step once per iteration, timing it alone; after(), untimed, keeps its output alive.
template <typename Step, typename After>
void time_ticks(benchmark::State& state, Step step, After after) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        after();
    }
    report_tick_budget(state, seconds);
}

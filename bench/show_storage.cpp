// Save and load of a full show (every table non-zero), and the longest gap between two engine
// ticks while the timer thread serves a quick save.
#include <benchmark/benchmark.h>
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/report.h"
#include "storage/show/show_files.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {
using clock_type = std::chrono::steady_clock;

double thread_cpu_ms() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A program folder of its own, with every show table holding ones.
struct full_show {
    std::string root;
    full_show() {
        char tmpl[] = "/tmp/olux_bench_XXXXXX";
        root = mkdtemp(tmpl);
        mkdir((root + "/saves").c_str(), 0755);
        mkdir((root + "/user").c_str(), 0755);
        snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        reset_show();
        int n = 0;
        const show_step* steps = show_steps(&n);
        for (int i = 0; i < n; i++) {
            const show_step& s = steps[i];
            if (s.text || s.pack || s.unpack) continue;
            if (s.kind == elem_kind::int32) std::fill_n(static_cast<int*>(s.table), s.count, 1);
            else if (s.kind == elem_kind::float32) std::fill_n(static_cast<float*>(s.table), s.count, 1.0f);
            else if (s.kind == elem_kind::float64) std::fill_n(static_cast<double*>(s.table), s.count, 1.0);
            else if (s.kind == elem_kind::text) memset(s.table, 0, s.bytes());
            else memset(s.table, 1, s.bytes());
        }
        set_all_saves_indexes_at(true);
    }
    ~full_show() {
        wait_for_show_save();
        if (root.rfind("/tmp/olux_bench_", 0) != 0) return;
        std::string cmd = "rm -rf '" + root + "'";
        (void)!system(cmd.c_str());
    }
};

void BM_SaveFullShow(benchmark::State& state) {
    full_show show;
    for (auto _ : state) Save_Show();
    state.counters["report_lines"] = idf.load();
}
BENCHMARK(BM_SaveFullShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadFullShow(benchmark::State& state) {
    full_show show;
    Save_Show();
    for (auto _ : state) Load_Show();
    state.counters["report_lines"] = idf.load();
}
BENCHMARK(BM_LoadFullShow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The timer thread runs the engine tick 50 times a second and, half a second in, serves the
// quick save; the longest gap between two ticks that did their work is reported in ms
// (two ticks, 40 ms, is the limit).
enum class save_kind { none, background, plain };

void tick_gap_during_save(benchmark::State& state, save_kind kind) {
    full_show show;
    Save_Show();
    prepare_show_snapshot();
    for (auto _ : state) {
        double longest = 0;
        auto last = clock_type::now();
        auto next = last;
        for (int tick = 0; tick < 150; tick++) {
            next += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(next);
            if (tick == 25 && kind != save_kind::none) {
                index_is_saving = true; // as the tenth-of-a-second tick does around the call
                auto start = clock_type::now();
                double cpu_start = thread_cpu_ms();
                if (kind == save_kind::background) Save_Show_in_background();
                else Save_Show();
                state.counters["save_call_ms"] = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
                state.counters["save_call_cpu_ms"] = thread_cpu_ms() - cpu_start; // apart from a loaded machine's waits
                index_is_saving = false;
            }
            if (index_is_saving) continue; // the engine tick skips its work
            auto now = clock_type::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        wait_for_show_save();
        state.counters["longest_tick_gap_ms"] = longest;
    }
}
// The gap the machine gives the ticks with no save at all, to read the two others against.
void BM_NoSaveTickGap(benchmark::State& state) { tick_gap_during_save(state, save_kind::none); }
void BM_QuickSaveTickGap(benchmark::State& state) { tick_gap_during_save(state, save_kind::background); }
void BM_PlainSaveTickGap(benchmark::State& state) { tick_gap_during_save(state, save_kind::plain); }
BENCHMARK(BM_NoSaveTickGap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QuickSaveTickGap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainSaveTickGap)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();

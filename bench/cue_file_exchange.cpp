// Export and import of an ASCII cue file of 10,000 cues of 512 levels (about 45 MB). The engine
// is held (index_is_saving) meanwhile, so the seconds printed are the gap between two ticks.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "storage/import_export.h"
#include "core/tables/storage.h"

namespace {
struct full_cues {
    std::string root;
    full_cues() {
        // A writable array, since mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/olux_bench_XXXXXX";
        root = mkdtemp(tmpl);
        // Parents come before children: mkdir creates one level at a time.
        for (const char* d : {"/saves", "/user", "/import_export", "/import_export/ascii"}) mkdir((root + d).c_str(), 0755);
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        reset_show();
        for (int m = 0; m < NB_MEMORIES; m++) {
            MemoiresExistantes[m] = true;
            // Levels run from 1 to 255 and are never 0: m + c = 254 gives 255, m + c = 255 gives
            // 1.
            for (int c = 1; c <= LAST_CHANNEL; c++) Memoires[m][c] = static_cast<uint8_t>((m + c) % 255 + 1);
        }
        std::snprintf(importfile_name, sizeof importfile_name, "full.asc");
    }
    ~full_cues() {
        // rm -rf runs only on a path that starts with the temporary prefix.
        if (root.rfind("/tmp/olux_bench_", 0) != 0) return;
        std::string cmd = "rm -rf '" + root + "'";
        (void)!system(cmd.c_str());
    }
};

void BM_ExportTenThousandCues(benchmark::State& state) {
    // Built outside the loop, so filling the tables is not timed.
    full_cues show;
    for (auto _ : state) do_ASCII_export();
    struct stat st;
    stat((show.root + "/import_export/ascii/full.asc").c_str(), &st);
    state.counters["MB"] = st.st_size / 1e6;
}
BENCHMARK(BM_ExportTenThousandCues)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportTenThousandCues(benchmark::State& state) {
    full_cues show;
    // Writes the file that the timed imports read, under the same importfile_name.
    do_ASCII_export();
    for (auto _ : state) do_ASCII_import();
    // Reports the full count only when the last cue exists and its last channel is not 0,
    // otherwise 0.
    state.counters["cues"] = MemoiresExistantes[LAST_MEMORY] && Memoires[LAST_MEMORY][LAST_CHANNEL] ? NB_MEMORIES : 0;
}
BENCHMARK(BM_ImportTenThousandCues)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();

// The PDF export of a heavy show, every section on: grids levelled in every step (127 by
// default), 128 chasers with all tracks levelled, 10,000 memories with levels. Prints the
// seconds the export takes (the engine is held that long), the pages and the peak resident
// memory; then the same export on its own thread while a tick takes the tables' lock every 2 ms:
// its seconds, the longest wait of a tick for the lock (and the same with no export, the
// machine's share), and whether the two files are the same bytes. Usage: bench_pdf_export [grids 0..127] [copy.pdf, to look at]
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/effects.h"
#include "storage/import_export.h"
#include "storage/pdf/page.h"
#include "storage/pdf/printers.h"
#include "storage/pdf/sections.h"
#include "core/tables/storage.h"
#include "core/status.h"

namespace {
void heavy_show(int grids) {
    reset_show();
    for (int f = 0; f < PDF_SHOWN_FLAGS; f++)
        specify_who_to_save_PDF[f] = true;
    for (int m = 0; m < NB_MEMORIES; m++) {
        MemoiresExistantes[m] = true;
        for (int c = 1; c <= 512; c += 7)
            Memoires[m][c] = static_cast<uint8_t>(c % 255 + 1);
    }
    for (int c = 0; c < NB_CHASERS; c++)
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            TrackTypeIs[c][t] = 0;
            for (int ch = 1; ch <= 512; ch += 9)
                TrackContains[c][t][ch] = 200;
            for (int s = 0; s < NB_CHASER_STEPS; s++)
                chaser_step_operation[c][t][s] = (s + t) % 4;
        }
    for (int g = 0; g < grids; g++)
        for (int s = 0; s < NB_GRID_STEPS; s++)
            for (int i = 0; i < NB_GRID_ELEMENTS; i++)
                grid_levels[g][s][i] = static_cast<uint8_t>((i + s) % 254 + 1);
}

long peak_kb() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
} // namespace

int main(int argc, char** argv) {
    const int grids = argc > 1 ? std::atoi(argv[1]) : NB_GRIDS - 1;
    char folder[] = "/tmp/olux_pdf_bench_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", folder);
    mkdir((std::string(folder) + "/import_export").c_str(), 0755);
    mkdir((std::string(folder) + "/import_export/pdf").c_str(), 0755);
    heavy_show(grids);
    // The pages, counted on the recorder without keeping the marks of the whole show.
    struct page_counter final : pdf_page {
        int pages = 0;
        void add_page() override { pages++; }
        void font(float) override {}
        void text(float, float, std::string_view) override {}
        void stroke_colour(pdf_colour) override {}
        void fill_colour(pdf_colour) override {}
        void line_width(float) override {}
        void line_cap(pdf_cap) override {}
        void line(float, float, float, float) override {}
        void rect(float, float, float, float, pdf_paint) override {}
    } counter;
    pdf_document counted(counter);
    print_pdf_document(counted, "heavy.pdf");
    const long before = peak_kb();
    std::snprintf(importfile_name, sizeof importfile_name, "heavy.pdf");
    const auto start = std::chrono::steady_clock::now();
    const int result = do_pdf_export();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct stat st {};
    stat((std::string(folder) + "/import_export/pdf/heavy.pdf").c_str(), &st);
    std::printf(
        "pdf export, %d levelled grids: result %d, %.2f s, %d pages, %.1f MB file, peak resident %.0f MB "
        "(%.0f MB before the export) %s\n",
        grids, result, seconds, counter.pages, st.st_size / 1e6, peak_kb() / 1024.0, before / 1024.0,
        result ? string_Last_Order : "");
    // In the background, as the save window runs it.
    const std::string file = std::string(folder) + "/import_export/pdf/heavy.pdf";
    std::rename(file.c_str(), (file + ".first").c_str());
    // A tick's turn every 2 ms while go() holds: its longest wait for the lock (the machine's own
    // delays included: the same turns with no export give them).
    const auto longest_wait = [](auto go, long& turns) {
        double longest = 0;
        while (go()) {
            const auto t0 = std::chrono::steady_clock::now();
            {
                std::lock_guard<std::mutex> tick(tables_lock);
                const double wait = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (wait > longest) longest = wait;
                turns++;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return longest;
    };
    long idle_turns = 0, ticks = 0;
    const auto idle_end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    const double idle_wait = longest_wait([&] { return std::chrono::steady_clock::now() < idle_end; }, idle_turns);
    static std::atomic<int> finished{-1};
    const auto started = std::chrono::steady_clock::now();
    const int refused = start_pdf_export([](int r) { finished = r; });
    const double export_wait = longest_wait([&] { return !refused && pdf_export_running(); }, ticks);
    stop_pdf_export(); // joins the finished thread
    const double tick_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool same = std::system(("cmp -s '" + file + "' '" + file + ".first'").c_str()) == 0;
    std::printf("in the background: result %d, %.2f s, %ld ticks took the lock, longest wait %.1f ms "
                "(%.1f ms with no export), same bytes: %s\n",
                refused ? 1 : finished.load(), tick_seconds, ticks, export_wait * 1e3, idle_wait * 1e3,
                same ? "yes" : "NO");
    if (argc > 2)
        std::system(
            (std::string("cp '") + folder + "/import_export/pdf/heavy.pdf' '" + argv[2] + "'").c_str());
    std::system((std::string("rm -rf '") + folder + "'").c_str());
    return result || refused || finished != 0 || !same;
}

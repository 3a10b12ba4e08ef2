// The PDF export of a heavy show, every section on: grids levelled in every step (127 by
// default), 128 chasers with all tracks levelled, 10,000 memories with levels. Prints the
// seconds the export takes (the engine is held that long), the pages and the peak resident
// memory. Usage: bench_pdf_export [grids 0..127] [copy.pdf, to look at]
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "channels/tables.h"
#include "core/show_reset.h"
#include "core/tables.h"
#include "effects/tables.h"
#include "storage/import_export.h"
#include "storage/pdf/page.h"
#include "storage/pdf/printers.h"
#include "storage/pdf/sections.h"
#include "storage/tables.h"
#include "ui/status.h"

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
    if (argc > 2)
        std::system(
            (std::string("cp '") + folder + "/import_export/pdf/heavy.pdf' '" + argv[2] + "'").c_str());
    std::system((std::string("rm -rf '") + folder + "'").c_str());
    return result;
}

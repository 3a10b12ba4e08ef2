// The start-up read of a full gel catalogue: four brands of 10,000 lines each (the most the
// console keeps), from a file in a program folder of its own. Target: under 100 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tables/core.h"
#include "faders/colour.h"
#include "core/tables/faders.h"
#include "core/report.h"

namespace fs = std::filesystem;

// Writes a synthetic four-brand gel list into a per-process temporary folder, points mondirectory
// at it, then times repeated calls of load_gel_list_numerical. The exit status reflects only
// whether the last gel arrived; a missed time target is just printed.
int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and is raised to 1, so ms always holds a sample
    // for back().
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const fs::path dir = fs::temp_directory_path() / ("olux_bench_gels_" + std::to_string(::getpid()));
    fs::create_directories(dir / "ressources");
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir.c_str());
    {
        // The enclosing block destroys the stream, flushing and closing the file before the first
        // timed read.
        std::ofstream out(dir / "ressources" / "gel_list_num_order.txt");
        const char* brands[] = {"Lee", "Rosco", "GamColor", "Apollo"};
        for (const char* brand : brands)
            for (int i = 1; i <= NB_GELS_PER_BRAND; i++)
                out << brand << '\t' << i << '\t' << "Gel_Number_" << i << '\t' << i % 256 << '\t' << (i * 7) % 256
                    << '\t' << (i * 13) % 256 << '\t' << (i % 1000) / 10.0 << '\n';
        out << "ENDDATA\n";
    }
    std::vector<double> ms;
    for (int r = 0; r < runs; r++) {
        idf = 0;
        const auto t0 = std::chrono::steady_clock::now();
        load_gel_list_numerical();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // The file's last gel, in the fourth brand, carries number NB_GELS_PER_BRAND, so finding it in
    // the last slot shows the read reached the end.
    const bool whole = refs_of_gels[3][NB_GELS_PER_BRAND - 1] == NB_GELS_PER_BRAND;
    std::printf("gel catalogue, 4 x %d lines: median %.1f ms, worst %.1f ms over %d reads (target 100 ms): %s%s\n",
                NB_GELS_PER_BRAND, ms[ms.size() / 2], ms.back(), runs, ms.back() < 100.0 ? "within" : "OVER",
                whole ? "" : " (catalogue not read whole!)");
    fs::remove_all(dir);
    return whole ? 0 : 1;
}

// The legend's two lists rebuilt from four full visible layers (126 symbols each, three gels
// each, all different): the rebuild every symbol edit asks for, in the fast input tick and the
// MIDI callback. It must stay well under 0.2 ms.
#include <benchmark/benchmark.h>

#include "plan/plan.h"

static void full_plan() {
    reset_plan_tables(0, 0);
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        show_calc_number[layer] = true;
        nbre_symbols_on_plot[layer] = PLOT_MAX_SYMBOLS;
        for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
            symbol_type[layer][s] = (s + layer) % (max_symbol_type + 1);
            for (int g = 0; g < PLOT_GELS; g++) {
                gelat[layer][s][g] = 1 + (layer * PLOT_SLOTS + s) * PLOT_GELS + g; // up to four digits
                gelat_family[layer][s][g] = (s + g) % (nbre_gelats_manufact + 1);
            }
        }
    }
}

static void BM_plot_generate_appareils_list(benchmark::State& state) {
    full_plan();
    for (auto _ : state) {
        plot_generate_appareils_list();
        benchmark::DoNotOptimize(nbre_ligne_pour_gelats);
    }
    state.counters["gel_lines"] = nbre_ligne_pour_gelats;
    state.counters["types"] = nbre_symbols_differents_sur_plot;
}
BENCHMARK(BM_plot_generate_appareils_list)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

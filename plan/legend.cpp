// The legend's lists: symbol types placed on the visible layers with their counts, and the
// gels used, one line per brand, gel number and symbol type.
#include <cstdio>
#include <cstring>

#include "plan/plan.h"

namespace {
constexpr const char* brand_names[nbre_gelats_manufact + 1] = {"Lee", "Rosco", "GamColor", "Apollo"};

// Counts and types come from the show files: walk only the stored slots, count only real types.
int symbols_on(int layer) {
    const int n = nbre_symbols_on_plot[layer];
    return n < 0 ? 0 : (n > PLOT_MAX_SYMBOLS ? PLOT_MAX_SYMBOLS : n);
}
bool is_type(int t) { return t >= 0 && t < PLOT_LIBRARY_SIZE; }

void plot_generate_gels_list() {
    std::memset(tmp_gel_list, 0, sizeof tmp_gel_list);
    std::memset(Geo, 0, sizeof Geo);
    nbre_ligne_pour_gelats = 0;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        if (!show_calc_number[layer]) continue;
        for (int s = 1; s <= symbols_on(layer); s++) {
            const int t = symbol_type[layer][s];
            if (!is_type(t)) continue;
            for (int g = 0; g < PLOT_GELS; g++) {
                const int n = gelat[layer][s][g], b = gelat_family[layer][s][g];
                if (n > 0 && n < PLOT_GEL_NUMBERS && b >= 0 && b <= nbre_gelats_manufact) tmp_gel_list[b][n][t]++;
            }
        }
    }
    for (int b = 0; b <= nbre_gelats_manufact; b++)
        for (int n = 1; n < PLOT_GEL_NUMBERS; n++)
            for (int t = 0; t < PLOT_LIBRARY_SIZE; t++) {
                const int c = tmp_gel_list[b][n][t];
                if (c == 0 || nbre_ligne_pour_gelats >= PLOT_GEL_NUMBERS) continue;
                snprintf(Geo[nbre_ligne_pour_gelats++], sizeof Geo[0], " %s %d x %d %.24s", brand_names[b], n, c,
                         symbol_nickname[t]);
            }
}
} // namespace

void plot_generate_appareils_list() {
    std::memset(plot_list_appareils, 0, sizeof plot_list_appareils);
    std::memset(plot_show_typ_appareil, 0, sizeof plot_show_typ_appareil);
    std::memset(index_list_appareils_pour_la_legende, 0, sizeof index_list_appareils_pour_la_legende);
    nbre_symbols_differents_sur_plot = 0;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        if (!show_calc_number[layer]) continue;
        for (int s = 1; s <= symbols_on(layer); s++) {
            const int t = symbol_type[layer][s];
            if (!is_type(t)) continue; // 999: an empty slot
            plot_show_typ_appareil[t] = true;
            plot_list_appareils[t]++;
        }
    }
    for (int t = 0; t < PLOT_LIBRARY_SIZE; t++)
        if (plot_show_typ_appareil[t]) index_list_appareils_pour_la_legende[nbre_symbols_differents_sur_plot++] = t;
    plot_generate_gels_list();
}

// The legend's lists: the symbol types placed on the visible layers with their counts, and the
// gels used, one line per brand, gel number and symbol type. Rebuilt under the plan lock by
// whatever changed the symbols (their drawing: windows/plan/legend.cpp).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/plan_lock.h"
#include "plan/plan.h"

namespace {
constexpr const char* brand_names[nbre_gelats_manufact + 1] = {"Lee", "Rosco", "GamColor", "Apollo"};

// Counts and types come from the show files: walk only the stored slots, count only real types.
int symbols_on(int layer) { return std::clamp(nbre_symbols_on_plot[layer], 0, PLOT_MAX_SYMBOLS); }
bool is_type(int t) { return t >= 0 && t < PLOT_LIBRARY_SIZE; }

// One gel slot of a placed symbol as one sortable key: brand, then gel number, then symbol type.
using gel_use = uint64_t;
constexpr gel_use gel_key(int brand, int number, int type) {
    return (uint64_t)brand << 40 | (uint64_t)number << 8 | (uint64_t)type; // number > 0, type < 128
}
constexpr int MOST_GEL_USES = NB_PLOT_LAYERS * PLOT_MAX_SYMBOLS * PLOT_GELS; // 1512
gel_use gel_uses[MOST_GEL_USES];

// " Lee 201 x 3 PC 1kw", cut to its field: the list is rebuilt on every symbol edit, so without
// a format parser.
struct line_writer {
    char text[80];
    int at = 0;
    void put(std::string_view s) {
        const size_t n = std::min(s.size(), sizeof text - at);
        std::memcpy(text + at, s.data(), n);
        at += static_cast<int>(n);
    }
    void put(int v) {
        char digits[12];
        int n = 0;
        do digits[n++] = static_cast<char>('0' + v % 10), v /= 10;
        while (v > 0);
        while (n > 0 && at < static_cast<int>(sizeof text)) text[at++] = digits[--n];
    }
};

void write_gel_line(char* out, gel_use key, int count) {
    const int brand = static_cast<int>(key >> 40), number = static_cast<int>(key >> 8 & 0xFFFFFFFF),
              type = static_cast<int>(key & 0xFF);
    line_writer w;
    w.put(" ");
    w.put(brand_names[brand]);
    w.put(" ");
    w.put(number);
    w.put(" x ");
    w.put(count);
    w.put(" ");
    w.put(std::string_view(symbol_nickname[type], strnlen(symbol_nickname[type], PLOT_TEXT_SIZE - 1)));
    const int n = std::min(w.at, PLOT_GEL_LINE_SIZE - 1);
    std::memcpy(out, w.text, n);
    out[n] = '\0';
}

} // namespace

// ---- Lists ----

void plot_reset_list_gelat() {
    const plan_edit_guard guard;
    std::memset(Geo, 0, sizeof Geo);
    nbre_ligne_pour_gelats = 0;
}

void plot_reset_list_appareils() {
    const plan_edit_guard guard;
    std::memset(plot_list_appareils, 0, sizeof plot_list_appareils);
    std::memset(plot_show_typ_appareil, 0, sizeof plot_show_typ_appareil);
    std::memset(index_list_appareils_pour_la_legende, 0, sizeof index_list_appareils_pour_la_legende);
    nbre_symbols_differents_sur_plot = 0;
    plot_reset_list_gelat();
}

// Every gel number above 0 is listed, whatever its size.
void plot_generate_gels_list() {
    const plan_edit_guard guard;
    plot_reset_list_gelat();
    int uses = 0;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        if (!show_calc_number[layer]) continue;
        for (int s = 1; s <= symbols_on(layer); s++) {
            const int t = symbol_type[layer][s];
            if (!is_type(t)) continue;
            for (int g = 0; g < PLOT_GELS; g++) {
                const int n = gelat[layer][s][g], b = gelat_family[layer][s][g];
                if (n > 0 && b >= 0 && b <= nbre_gelats_manufact) gel_uses[uses++] = gel_key(b, n, t);
            }
        }
    }
    std::sort(gel_uses, gel_uses + uses);
    for (int i = 0; i < uses && nbre_ligne_pour_gelats < PLOT_GEL_LINES;) {
        int j = i;
        while (j < uses && gel_uses[j] == gel_uses[i]) j++;
        write_gel_line(Geo[nbre_ligne_pour_gelats++], gel_uses[i], j - i);
        i = j;
    }
}

void plot_generate_appareils_list() {
    const plan_edit_guard guard;
    plot_reset_list_appareils();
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
        if (plot_show_typ_appareil[t])
            index_list_appareils_pour_la_legende[nbre_symbols_differents_sur_plot++] = t;
    plot_generate_gels_list();
}

// The legend's drawing and the legend menu with its free text lines (plan/legend.cpp builds the
// lists). The painters run in the main thread and bound everything they read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "windows/plan/panels.h"
#include "core/names.h"
#include "plan/plan.h"
#include "core/plan_lock.h"
#include "windows/plan/symbol_painters.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {
bool is_type(int t) { return t >= 0 && t < PLOT_LIBRARY_SIZE; }

int listed_types() { return std::clamp(nbre_symbols_differents_sur_plot, 0, PLOT_LIBRARY_SIZE); }
int listed_type(int i) {
    const int t = index_list_appareils_pour_la_legende[i];
    return is_type(t) ? t : 0;
}

void title_box(int x, int y, const char* title) {
    gfx::rect_fill(x, y, 180, 25, CouleurBlind.WithAlpha(0.5f), 7.5f);
    neuromoyen.Print(title, x + 5, y + 14);
}

void print_number(int n, int x, int y) { print_int(petitchiffrenoir, n, x, y); }

// A legend text line, at most 24 characters even if its field lost its end.
void print_line(const char* line, int x, int y) {
    petitchiffrenoir.Print(std::string_view(line, strnlen(line, PLOT_TEXT_SIZE - 1)), x, y);
}

// The legend menu's editable lines: the box drawn, then the hit box (which sits 5 pixels lower on
// the free lines), the text's place, and the line of plot_renseignements it edits.
struct legend_line {
    int line;
    int box_y, hit_y, text_y; // from the menu's y
};
constexpr int FREE_LINES = 18;
constexpr int SCALE_LINE = 19;
constexpr int CREDIT_LINES[] = {20, 21};
constexpr int CREDIT_Y[] = {540, 560};
constexpr legend_line editable_line(int i) {
    return i < FREE_LINES ? legend_line{i, 25 * i, 5 + 25 * i, 15 + 25 * i}
                          : legend_line{SCALE_LINE, 470, 470, 483};
}
constexpr int LINE_X = 10, LINE_W = 185, LINE_H = 20, TEXT_X = 15;
constexpr int SWITCH_Y = 580, SWITCH_W = 95;

bool plan_has_focus() { return window_focus_id == WINDOW_PLAN; }
} // namespace

// ---- Drawing the lists ----

void plot_draw_legend(int x, int y) {
    title_box(x, y, "Spots & Symbols List");
    const int types = listed_types();
    int gel_x = 200; // from x: over the second fixture column in the list view
    if (!legend_view) {
        for (int i = 0; i < types; i++) {
            const int t = listed_type(i), column = i / 16, row = i % 16;
            const int lx = x + 200 * column, ly = y + 40 + 15 * row;
            print_number(plot_list_appareils[t], lx, ly);
            print_line(symbol_nickname[t], lx + 30, ly);
        }
    } else {
        int height = 0;
        for (int i = 0; i < types; i++) {
            const int t = listed_type(i), column = i / 8;
            if (i % 8 == 0) height = 0;
            const int cx = x + 70 + 220 * column;
            height += static_cast<int>(plot_ecartement_legende[t] * size_symbol[t]) + 35;
            const int cy = y + 50 + height;
            plot_print_neutral_symbol(t, cx, cy);
            print_number(plot_list_appareils[t], cx + 40, cy);
            print_line(symbol_nickname[t], cx + 60, cy);
        }
        // right of the last fixture column's names
        const int columns = std::max(1, (types + 7) / 8);
        gel_x = 220 * columns + 80;
    }
    title_box(x + gel_x, y, "Sorted Gels List");
    const int lines = std::clamp(nbre_ligne_pour_gelats, 0, PLOT_GEL_LINES);
    for (int i = 0; i < lines; i++) {
        const char* line = Geo[i];
        petitchiffrenoir.Print(std::string_view(line, strnlen(line, PLOT_GEL_LINE_SIZE)),
                               x + gel_x + 200 * (i / 24), y + 40 + 10 * (i % 24));
    }
}

// ---- The legend menu ----

void plot_legend_menu(int x, int y) {
    gfx::rect_fill(x + LINE_X, y, LINE_W, 460, CouleurPlotLine.WithAlpha(0.05f), 5);
    gfx::rect_fill(x + LINE_X, y + 470, LINE_W, LINE_H, CouleurPlotLine.WithAlpha(0.05f));
    // the scale: a bar one grid step long, with upright ticks at both ends
    const int bar = x + LINE_X + plot_quadrillage_size;
    gfx::line(x + LINE_X, y + 505, bar, y + 505, CouleurPlotLine);
    gfx::line(x + LINE_X, y + 495, x + LINE_X, y + 515, CouleurPlotLine);
    gfx::line(bar, y + 495, bar, y + 515, CouleurPlotLine);

    for (int i = 0; i <= FREE_LINES; i++) {
        const legend_line l = editable_line(i);
        print_line(plot_renseignements[l.line], x + TEXT_X, y + l.text_y);
        const bool editable = plan_has_focus() && index_edit_light_plot;
        const auto look = [&](ControlState c) {
            const Rgba edge = CouleurPlotLine.WithAlpha(0.6f);
            if (editable && c.over) gfx::rect_outline(x + LINE_X, y + l.box_y, LINE_W, LINE_H, edge, 5);
        };
        if (!widget_button({x + LINE_X, y + l.hit_y, LINE_W, LINE_H}, editable, look)) continue;
        {
            const plan_edit_guard guard;
            typed_entry_text(plot_renseignements[l.line]); // an empty entry empties the line
        }
        reset_numeric_entry();
        if (index_text_auto_close) index_type = false;
    }
    for (int k = 0; k < 2; k++) print_line(plot_renseignements[CREDIT_LINES[k]], x + TEXT_X, y + CREDIT_Y[k]);

    const ControlBox mode{x + LINE_X, y + SWITCH_Y, SWITCH_W, LINE_H};
    const auto mode_look = [&](ControlState c) {
        const bool symbols = legend_view;
        const Rgba fill = symbols ? CouleurFader : CouleurPlotLine.WithAlpha(0.3f);
        gfx::rect_fill(mode.x, mode.y, mode.w, mode.h, fill, 5);
        petitchiffrenoir.Print(symbols ? "LEGEND MODE" : " LIST MODE", x + TEXT_X, y + SWITCH_Y + 12);
        if (plan_has_focus() && c.over)
            gfx::rect_outline(mode.x, mode.y, mode.w, mode.h, CouleurLigne.WithAlpha(0.6f), 5);
    };
    if (widget_button(mode, plan_has_focus(), mode_look)) legend_view = !legend_view;
}

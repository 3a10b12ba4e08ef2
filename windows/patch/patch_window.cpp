// The patch window (907) and its curve editor. Painters in the main thread, clicks in the fast
// input tick; the curve model's own lock (core/patch.cpp) keeps the two apart.
#include "windows/patch/patch_window.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "core/patch.h"
#include "core/tables/core.h"
#include "platform/gfx/gfx.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {

// ---- Dimmer grid ----
constexpr int GRID_ROWS = 86; // six dimmers a row; the last holds 511 and 512
constexpr int GRID_TOP = 50, GRID_BOTTOM = 495;

int dimmers_in_row(int r) { return r == GRID_ROWS - 1 ? 2 : 6; }
int scroll_offset(float factor) { return static_cast<int>(static_cast<float>(scroller_patch) * factor); }
bool row_drawn(int r, int o) { return 60 * r - o + 100 > 30 && 60 * r - o + 90 < 570; }

// The rail's bands: label, the mark's height, the first dimmer and the scroll that shows it.
struct Band {
    const char* label;
    int mark_y, first, scroll;
};
constexpr Band bands[] = {
    {"1-54", 63, 1, 1},         {"55-102", 85, 55, 22},     {"103-150", 104, 103, 42},
    {"151-192", 123, 151, 60},  {"193-246", 140, 193, 78},  {"247-294", 161, 247, 99},
    {"295-348", 181, 295, 118}, {"349-396", 202, 349, 140}, {"397-444", 221, 397, 159},
    {"445-492", 240, 445, 178}, {"493-512", 259, 493, 198},
};

// ---- Side buttons: one row each, feeding paint and click ----
void request_confirmation(bool& flag) {
    flag = true;
    index_ask_confirm = true;
}

struct SideButton {
    const char* label;
    void (*click)();
    bool (*on)(); // nullptr: nothing shows its state
    int lit_width;
    const Rgba* lit; // colour of the lit box
    bool blinks;
};
const SideButton side_buttons[] = {
    {"Unselect", patch_unselect_all_dimmers, nullptr, 0, nullptr, false},
    {"Affect", [] { index_affect_patch = !index_affect_patch; }, [] { return index_affect_patch; }, 90,
     &CouleurFader, false},
    {"All", patch_select_all_dimmers, nullptr, 0, nullptr, false},
    {"Clear", [] { request_confirmation(index_do_clear_patch); }, nullptr, 0, nullptr, false},
    {"Default", [] { request_confirmation(index_do_default_patch); }, nullptr, 0, nullptr, false},
    {"Curve", [] { index_menu_curve = !index_menu_curve; }, [] { return index_menu_curve; }, 90,
     &CouleurFader, false},
    {"Check Dimmers",
     [] {
         index_patch_overide = !index_patch_overide;
         reset_check_grada_overide_dimmers();
     },
     [] { return index_patch_overide; }, 110, &CouleurBlind, true},
    {"Link LightPlot", [] { index_build_patch_from_plot = !index_build_patch_from_plot; },
     [] { return index_build_patch_from_plot; }, 110, &CouleurBlind, false},
    {"Show 1st Dimmer", [] { index_show_first_dim = !index_show_first_dim; },
     [] { return index_show_first_dim; }, 110, &CouleurNiveau, false},
};

int button_top(int y, int k) { return y + 290 + 30 * k; }

// Corners given as two points, open bounds.
bool mouse_inside(int x0, int y0, int x1, int y1) { return widget_hit(x0, y0, x1 - x0, y1 - y0); }

void affect_dimmer(int d) {
    const int ch = is_channel(last_ch_selected) ? last_ch_selected : 0;
    Patch[d] = ch;
    status_printf(">> Dimmer %d affected to Channel %d", d, ch);
    std::snprintf(string_monitor_patch, MONITOR_PATCH_SIZE, ">> Dimmer %d affected to Channel %d", d, ch);
    patch_unselect_all_dimmers();
    for (int c = 1; c <= SPARE_CHANNEL_ROW; c++) Selected_Channel[c] = false;
    index_type = false;
    index_level_attribue = false;
    index_affect_patch = false;
}

void click_dimmer(int d) {
    Dimmers_selected[d] = Dimmers_selected[d] ? 0 : 1;
    if (index_affect_patch) affect_dimmer(d);
    generate_channel_view_list_from_patched_circuits();
    take_click();
}

// ---- Curve editor ----
constexpr int BOX_X = 30, BOX_Y = 50, BOX_SIZE = 255;

struct Preset {
    const char* label;
    bool* armed;
    void (*build)(int curve);
    bool writes_table; // the others leave the table to be rebuilt from their nodes
};
const Preset presets[] = {
    {"linear", &index_reset_curve, build_default_curve, true},
    {"square", &index_square_curve, build_square_curve, false},
    {"preheat", &index_preheat_curve, build_preheat_curve, false},
    {"fluo.", &index_fluo_curve, build_fluo_curve, false},
};

int shown_level(int level) { return dmx_view == 1 ? level : static_cast<int>(level / 2.55); }

bool editing_focus() { return window_focus_id == WINDOW_PATCH; }

void draw_curve_node(int X, int Y, const curve_node* nodes, int i) {
    const int nx = X + BOX_X + nodes[i].x, ny = Y + BOX_Y + nodes[i].y;
    gfx::circle_outline(nx, ny, 6, CouleurBlind);
    print_int(petitchiffre, i, nx - 7, ny - 7);
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const int half = diam_curve_node / 2;
    const bool hovered = editing_focus() && std::abs(mx - nx) <= half && mx >= X + BOX_X &&
                         mx <= X + BOX_X + BOX_SIZE && mx > X + BOX_X + nodes[i - 1].x + half &&
                         mx < X + BOX_X + nodes[i + 1].x - half && my >= Y + BOX_Y &&
                         my <= Y + BOX_Y + BOX_SIZE;
    if (hovered) {
        gfx::line(nx, Y + BOX_Y + BOX_SIZE, nx, Y + BOX_Y, CouleurBlind);
        gfx::circle_fill(nx, ny, 6, CouleurBlind);
        if (mouse_button == 1 && index_enable_curve_editing)
            curve_move_point(i, mx - X - BOX_X, my - Y - BOX_Y);
    }
    print_int(petitchiffrerouge, shown_level(255 - nodes[i].y), X + 5, Y + BOX_Y + nodes[i].y);
    print_int(petitchiffre, shown_level(nodes[i].x), X + 20 + nodes[i].x, Y + 320);
}

void curve_draw_splines(int X, int Y) {
    curve_node nodes[NB_CURVE_NODES];
    curve_nodes_for_view(nodes);
    for (int i = 1; i <= 5; i++) draw_curve_node(X, Y, nodes, i);
}

void view_curve_after_draw(int X, int Y) {
    if (curve_selected < 0 || curve_selected >= NB_CURVES) return;
    const int32_t* table = curve_report[curve_selected];
    for (int i = 0; i < CURVE_TABLE_SIZE; i++)
        gfx::rect_fill(X + BOX_X + i, Y + BOX_Y + table[i], 1, 1, CouleurGreen);
}

bool curve_button_hit(int X, int Y, int i, int j) {
    return mouse_inside(X + 20 + 70 * j, Y + 370 + 30 * i, X + 80 + 70 * j, Y + 390 + 30 * i);
}

void click_curve_button(int curve) {
    curve_selected = curve;
    int armed = 0;
    const Preset* which = nullptr;
    for (const Preset& p : presets)
        if (*p.armed) {
            armed++;
            which = &p;
        }
    if (armed == 1 && index_enable_curve_editing) {
        which->build(curve);
        // the dimmers on this curve follow the nodes now shown, not only after the next drag
        if (!which->writes_table) write_curve();
        *which->armed = false;
        take_click();
    } else if (armed == 0 && mouse_released == 0) {
        load_curve_in_temp_curve();
        take_click();
    }
}

} // namespace

void set_patch_scroll(int d) {
    if (d <= 0) return;
    for (const Band& b : bands)
        if (d >= b.first) scroller_patch = b.scroll;
}

void PatchBox(int x, int y, float scroll_factor) {
    gfx::rect_fill(x, y, 450, 600, CouleurFond, 15);
    gfx::rect_outline(x, y, 450, 600, window_focus_id == WINDOW_PATCH ? CouleurFader : CouleurLigne, 15);
    neuro.Print("DIMMERS", x + 330, y + 30);

    gfx::line(x + 420, y + 50, x + 420, y + 260, CouleurLigne);
    gfx::rect_outline(x + 340, y + 50 + scroller_patch, 90, 20, CouleurLigne);
    for (const Band& b : bands) {
        gfx::line(x + 410, y + b.mark_y, x + 420, y + b.mark_y, CouleurLigne);
        petitchiffre.Print(b.label, x + 350, y + b.mark_y);
    }

    for (int k = 0; k < static_cast<int>(std::size(side_buttons)); k++) {
        const SideButton& b = side_buttons[k];
        if (b.on && b.on())
            gfx::rect_fill(x + 345, button_top(y, k), b.lit_width, 20,
                           b.blinks ? b.lit->WithAlpha(alpha_blinker) : *b.lit);
        petitchiffre.Print(b.label, x + 350, y + 302 + 30 * k);
    }

    const int o = scroll_offset(scroll_factor);
    gfx::clip_set(x + 30, y + GRID_TOP, 280, GRID_BOTTOM - GRID_TOP);
    for (int r = 0; r < GRID_ROWS; r++) {
        if (!row_drawn(r, o)) continue;
        const int top = y + 85 + 60 * r - o;
        gfx::rect_fill(x + 30, top, 280, 25, CouleurSurvol, 5);
        for (int c = 1; c <= dimmers_in_row(r); c++) {
            const int d = 6 * r + c;
            if (Dimmers_selected[d]) {
                gfx::rect_fill(x + 45 * c - 5, top, 40, 55, CouleurFader, 10);
                gfx::rect_outline(x + 45 * c - 5, top, 40, 55, CouleurLigne, 10);
            }
            print_int(petitchiffre, d, x + 45 * c, top + 15);
            print_int(petitchiffre, Patch[d], x + 45 * c, top + 35);
            print_int(petitpetitchiffre, curves[d] + 1, x + 45 * c + 5, top + 50);
        }
    }
    gfx::clip_clear();
    gfx::rect_fill(x, y, 320, 55, CouleurFond);

    if (index_menu_curve) menu_curve(x + 455, y);
}

void do_logical_PatchBox(int x, int y, float scroll_factor) {
    if (mouse_released != 0) return;
    // Held and moved, the press keeps dragging the grid: it is not used up.
    if (mouse_inside(x + 340, y + 50, x + 430, y + 250)) scroller_patch = ui_mouse_y() - (y + 50);

    for (int k = 0; k < static_cast<int>(std::size(side_buttons)); k++)
        if (mouse_inside(x + 345, button_top(y, k), x + 435, button_top(y, k) + 20)) {
            side_buttons[k].click();
            take_click();
            return;
        }

    if (!mouse_inside(x, y + GRID_TOP, x + 450, y + GRID_BOTTOM)) return;
    const int o = scroll_offset(scroll_factor);
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 1; c <= dimmers_in_row(r); c++)
            if (mouse_inside(x + 45 * c - 10, y + 90 + 60 * r - o, x + 45 * c + 35, y + 130 + 60 * r - o)) {
                click_dimmer(6 * r + c);
                return;
            }
}

void menu_curve(int X, int Y) {
    gfx::rect_fill(X, Y, 315, 600, CouleurFond, 15);
    gfx::rect_outline(X, Y, 315, 600, window_focus_id == WINDOW_PATCH ? CouleurFader : CouleurLigne, 15);
    neuro.Print("CURVES", X + 210, Y + 30);
    if (index_enable_curve_editing) gfx::rect_fill(X + 30, Y + 10, 50, 20, CouleurFader);
    gfx::rect_outline(X + 30, Y + 10, 50, 20, CouleurLigne);
    petitchiffre.Print("edit", X + 40, Y + 22);
    gfx::rect_fill(X + BOX_X, Y + BOX_Y, BOX_SIZE, BOX_SIZE, CouleurFond);
    for (int k = 1; k <= 25; k++) {
        gfx::line(X + 30 + 10 * k, Y + BOX_Y, X + 30 + 10 * k, Y + BOX_Y + BOX_SIZE,
                  CouleurLigne.WithAlpha(0.2f));
        gfx::line(X + BOX_X, Y + 50 + 10 * k, X + BOX_X + BOX_SIZE, Y + 50 + 10 * k,
                  CouleurLigne.WithAlpha(0.2f));
    }

    gfx::rect_fill(X + 30, Y + 330, static_cast<float>(index_curve_spline_level), 25, CouleurSurvol);
    gfx::rect_outline(X + 30, Y + 330, 255, 25, CouleurLigne);
    print_int(petitchiffre, index_curve_spline_level, X + 157, Y + 340);
    char factor[24];
    std::snprintf(factor, sizeof factor, "%.2f", static_cast<double>(curve_spline_level));
    petitchiffre.Print(factor, X + 157, Y + 350);
    curve_spline_level = static_cast<float>(index_curve_spline_level) / 127.0f - 1.0f;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (editing_focus() && index_enable_curve_editing && mouse_button == 1 && mx >= X + 30 && mx <= X + 285 &&
        my > Y + 330 && my < Y + 355)
        curve_set_curviness(mx - X - 30);

    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            const int curve = 4 * i + j;
            if (curve == curve_selected)
                gfx::rect_fill(X + 20 + 70 * j, Y + 370 + 30 * i, 60, 20, CouleurBlind);
            gfx::rect_outline(X + 20 + 70 * j, Y + 370 + 30 * i, 60, 20, CouleurLigne);
            print_int(petitchiffre, curve + 1, X + 50 + 70 * j, Y + 385 + 30 * i);
        }

    curve_draw_splines(X, Y);
    view_curve_after_draw(X, Y);

    if (editing_focus() && mx >= X + BOX_X && mx <= X + BOX_X + BOX_SIZE && my >= Y + BOX_Y &&
        my <= Y + BOX_Y + BOX_SIZE) {
        print_int(petitchiffrerouge, shown_level(Y + 305 - my), mx - 25, my - 15);
        print_int(petitchiffre, shown_level(mx - X - 30), mx + 10, my - 15);
    }

    petitchiffre.Print("Presets to curve :", X + 20, Y + 500);
    for (int i = 0; i < 4; i++) {
        if (*presets[i].armed) gfx::rect_fill(X + 20 + 70 * i, Y + 510, 60, 20, CouleurBlind);
        gfx::rect_outline(X + 20 + 70 * i, Y + 510, 60, 20, CouleurLigne);
        petitchiffre.Print(presets[i].label, X + 25 + 70 * i, Y + 524);
    }
    gfx::rect_outline(X + 65, Y + 560, 200, 30, CouleurLigne, 5);
    petitchiffre.Print("AFFECT CURVE TO", X + 90, Y + 572);
    petitchiffre.Print("SELECTED DIMMERS", X + 90, Y + 585);
}

void do_logical_menu_curve(int X, int Y) {
    if (mouse_released != 0) return;
    if (mouse_inside(X + 30, Y + 10, X + 80, Y + 30)) {
        index_enable_curve_editing = !index_enable_curve_editing;
        take_click();
        return;
    }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (curve_button_hit(X, Y, i, j)) {
                click_curve_button(4 * i + j);
                return;
            }
    for (int i = 0; i < 4; i++)
        if (mouse_inside(X + 20 + 70 * i, Y + 510, X + 80 + 70 * i, Y + 530)) {
            const bool was_armed = *presets[i].armed;
            dessafect_index_curves();
            *presets[i].armed = !was_armed;
            take_click();
            return;
        }
    if (mouse_inside(X + 65, Y + 560, X + 265, Y + 590)) {
        do_curve_affectation();
        patch_unselect_all_dimmers();
        status_printf(">>Affected Curve  %d to Dimmer", curve_selected + 1);
        take_click();
    }
}

// The patch window (907) and its curve editor, one pass (ui/panel.h): painting in the main
// thread, clicking (the presses and the curve editor's held drags) in the fast input tick; the
// curve model's own lock (core/patch.cpp) keeps the two apart.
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
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

// ---- Dimmer grid ----
constexpr int GRID_ROWS = 86; // six dimmers a row; the last holds 511 and 512
constexpr int GRID_TOP = 50, GRID_BOTTOM = 495;

int dimmers_in_row(int r) { return r == GRID_ROWS - 1 ? 2 : 6; }
int scroll_offset(float factor) { return static_cast<int>(static_cast<float>(scroller_patch) * factor); }
// Row r starts at y 85 + 60 * r - o. Unscrolled, rows 0 to 7 pass; row 7 starts at 505, already
// below GRID_BOTTOM, so this test only saves work and the clip rectangle does the exact cutting.
bool row_drawn(int r, int o) { return 60 * r - o + 100 > 30 && 60 * r - o + 90 < 570; }

// The rail's bands: label, the mark's height, the first dimmer and the scroll that shows it.
struct Band {
    const char* label;
    int mark_y, first, scroll;
};
// Keep these sorted by first dimmer: set_patch_scroll runs through the whole table and the last
// band that matches wins.
constexpr Band bands[] = {
    {"1-54", 63, 1, 1},         {"55-102", 85, 55, 22},     {"103-150", 104, 103, 42},
    {"151-192", 123, 151, 60},  {"193-246", 140, 193, 78},  {"247-294", 161, 247, 99},
    {"295-348", 181, 295, 118}, {"349-396", 202, 349, 140}, {"397-444", 221, 397, 159},
    {"445-492", 240, 445, 178}, {"493-512", 259, 493, 198},
};

// ---- Side buttons: one row each, feeding paint and click ----
void request_confirmation(bool& flag) {
    // The button leaves the patch as it is: it raises the flag of the wanted action and the shared
    // one that asks for confirmation.
    flag = true;
    index_ask_confirm = true;
}

struct SideButton {
    const char* label;
    void (*click)();
    // An entry with a state function must also give a lit colour, since the painter dereferences
    // lit whenever on() returns true.
    bool (*on)(); // nullptr: nothing shows its state
    int lit_width;
    // Held as a pointer, so each paint reads the colour's present value and not the one it had
    // when the table was built.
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

// Must give the same 290 + 30 * k as side_button_box, or the lit box leaves its press box: k = 2
// gives 350 for both.
int button_top(int y, int k) { return y + 290 + 30 * k; }

// Patches the one clicked dimmer to the last selected channel, or to 0 when that is not a valid
// channel. Other selected dimmers keep their patch but lose their selection.
void affect_dimmer(int d) {
    const int ch = is_channel(last_ch_selected) ? last_ch_selected : 0;
    Patch[d] = ch;
    status_printf(">> Dimmer %d affected to Channel %d", d, ch);
    std::snprintf(string_monitor_patch, MONITOR_PATCH_SIZE, ">> Dimmer %d affected to Channel %d", d, ch);
    // The assignment is good for one click: both selections are dropped and the Affect mode is
    // disarmed, so the next press on a dimmer selects again.
    patch_unselect_all_dimmers();
    for (int c = 1; c <= SPARE_CHANNEL_ROW; c++) Selected_Channel[c] = false;
    index_type = false;
    index_level_attribue = false;
    index_affect_patch = false;
}

void click_dimmer(int d) {
    // With Affect armed this toggle does not last, because affect_dimmer ends by unselecting every
    // dimmer.
    Dimmers_selected[d] = Dimmers_selected[d] ? 0 : 1;
    if (index_affect_patch) affect_dimmer(d);
    // Runs after the patching, so that the view list is built from the new contents of Patch.
    generate_channel_view_list_from_patched_circuits();
    take_click();
}

// ---- Curve editor ----
constexpr int BOX_X = 30, BOX_Y = 50, BOX_SIZE = 255;

struct Preset {
    const char* label;
    bool* armed;
    void (*build)(int curve);
    // Read by click_curve_button, which calls write_curve itself after a build that leaves this
    // false.
    bool writes_table; // the others leave the table to be rebuilt from their nodes
};
const Preset presets[] = {
    {"linear", &index_reset_curve, build_default_curve, true},
    {"square", &index_square_curve, build_square_curve, false},
    {"preheat", &index_preheat_curve, build_preheat_curve, false},
    {"fluo.", &index_fluo_curve, build_fluo_curve, false},
};

// Levels run from 0 to 255; outside the 255 view they are shown as percent, cut and not rounded:
// 255 gives 100, 128 gives 50, 127 gives 49.
int shown_level(int level) { return dmx_view == 1 ? level : static_cast<int>(level / 2.55); }

// Node i of the curve, from the curve editor's origin: hovered while the pointer is on its
// column inside the box and clear of its neighbours; held there while editing, the press drags it.
void curve_node_pass(const Panel& p, const curve_node* nodes, int i) {
    const int X = p.x, Y = p.y;
    const int nx = X + BOX_X + nodes[i].x, ny = Y + BOX_Y + nodes[i].y;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const int half = diam_curve_node / 2;
    // Only the column counts, at any height in the box, so a press far above the node still takes
    // it. Where the columns of two neighbours overlap, neither is taken: with half at 5 and nodes
    // at 100 and 108, a pointer at 104 fails both tests.
    const bool hovered = p.focused && std::abs(mx - nx) <= half && mx >= X + BOX_X &&
                         mx <= X + BOX_X + BOX_SIZE && mx > X + BOX_X + nodes[i - 1].x + half &&
                         mx < X + BOX_X + nodes[i + 1].x - half && my >= Y + BOX_Y &&
                         my <= Y + BOX_Y + BOX_SIZE;
    // The clicking pass leaves before the drawing calls below, which belong to the main thread. It
    // tests the held button and does not use up the press, so the move repeats on every tick while
    // the pointer is still on the node's column.
    if (p.clicking()) {
        if (hovered && mouse_button == 1 && index_enable_curve_editing)
            curve_move_point(i, mx - X - BOX_X, my - Y - BOX_Y);
        return;
    }
    gfx::circle_outline(nx, ny, 6, CouleurBlind);
    print_int(petitchiffre, i, nx - 7, ny - 7);
    if (hovered) {
        gfx::line(nx, Y + BOX_Y + BOX_SIZE, nx, Y + BOX_Y, CouleurBlind);
        gfx::circle_fill(nx, ny, 6, CouleurBlind);
    }
    // A node's y grows downwards from the top of the box, so the level is 255 - y: y 0 shows full
    // level, y 255 shows 0.
    print_int(petitchiffrerouge, shown_level(255 - nodes[i].y), X + 5, Y + BOX_Y + nodes[i].y);
    print_int(petitchiffre, shown_level(nodes[i].x), X + 20 + nodes[i].x, Y + 320);
}

void curve_nodes_pass(const Panel& p) {
    // Filled afresh on every pass, so all five nodes and their neighbour tests work from one local
    // set of positions.
    curve_node nodes[NB_CURVE_NODES];
    curve_nodes_for_view(nodes);
    // Node i is tested against i - 1 and i + 1, so entries 0 to 6 are read; the two end ones serve
    // as bounds and are neither drawn nor dragged here.
    for (int i = 1; i <= 5; i++) curve_node_pass(p, nodes, i);
}

void view_curve_after_draw(int X, int Y) {
    if (curve_selected < 0 || curve_selected >= NB_CURVES) return;
    const int32_t* table = curve_report[curve_selected];
    // The index is the input level, from left to right, and the entry is a y offset from the top
    // of the box, so a smaller entry is drawn higher.
    for (int i = 0; i < CURVE_TABLE_SIZE; i++)
        gfx::rect_fill(X + BOX_X + i, Y + BOX_Y + table[i], 1, 1, CouleurGreen);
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
    // One armed preset, with editing on, is built over the clicked curve and then disarmed, so
    // that a later press selects a curve and does not overwrite it.
    if (armed == 1 && index_enable_curve_editing) {
        which->build(curve);
        // the dimmers on this curve follow the nodes now shown, not only after the next drag
        if (!which->writes_table) write_curve();
        *which->armed = false;
        // The press has to be used up: the preset is now disarmed, so the next tick would take the
        // same press for a plain selection and go into the branch below.
        take_click();
    } else if (armed == 0 && mouse_released == 0) {
        load_curve_in_temp_curve();
        take_click();
    }
}

} // namespace

// Scrolls to the band holding dimmer d; zero or less leaves the scroll alone. For d = 200 the last
// band reached is the one from 193, which gives a scroll of 78; a number past the last band keeps
// 198.
void set_patch_scroll(int d) {
    if (d <= 0) return;
    for (const Band& b : bands)
        if (d >= b.first) scroller_patch = b.scroll;
}

namespace {

// The rail: a press on it, held and moved, drags the grid (it is not used up).
constexpr ControlBox RAIL = ControlBox::span(340, 430, 50, 250);
constexpr ControlBox side_button_box(int k) { return {345, 290 + 30 * k, 90, 20}; }
// Limits presses to the visible height: rows scrolled beyond it still have boxes, and without this
// test they could be hit under the header or below the grid.
constexpr ControlBox GRID_AREA = ControlBox::span(0, 450, GRID_TOP, GRID_BOTTOM);
// Columns are 45 wide at a step of 45, so they meet without a gap; rows are 40 high at a step of
// 60, so a press between two rows hits nothing.
constexpr ControlBox dimmer_box(int r, int c, int o) { return {45 * c - 10, 90 + 60 * r - o, 45, 40}; }

void rail_pass(const Panel& p) {
    p.draw([&] {
        const int x = p.x, y = p.y;
        gfx::line(x + 420, y + 50, x + 420, y + 260, CouleurLigne);
        gfx::rect_outline(x + 340, y + 50 + scroller_patch, 90, 20, CouleurLigne);
        for (const Band& b : bands) {
            gfx::line(x + 410, y + b.mark_y, x + 420, y + b.mark_y, CouleurLigne);
            petitchiffre.Print(b.label, x + 350, y + b.mark_y);
        }
    });
    // The rail's own bounds, y 50 to 250, keep the scroll between about 0 and 200 without a clamp:
    // a press at y 150 gives 100. The press goes on to the later tests, but the dimmer boxes end
    // at x 305, left of the rail's 340.
    if (p.clicking() && mouse_released == 0 && p.over(RAIL)) scroller_patch = ui_mouse_y() - (p.y + 50);
}

void side_buttons_pass(const Panel& p) {
    for (int k = 0; k < static_cast<int>(std::size(side_buttons)); k++) {
        const SideButton& b = side_buttons[k];
        const auto look = [&](ControlState) {
            // The null test must come first: plain action buttons have neither a state function
            // nor a colour.
            if (b.on && b.on())
                gfx::rect_fill(p.x + 345, button_top(p.y, k), b.lit_width, 20,
                               b.blinks ? b.lit->WithAlpha(alpha_blinker) : *b.lit);
            petitchiffre.Print(b.label, p.x + 350, p.y + 302 + 30 * k);
        };
        p.button(side_button_box(k), true, look, b.click);
    }
}

// The grid of dimmers, scrolled up by o: a dimmer's press box is wider and lower than its
// drawing, and is tested on every row within the grid's bounds, drawn or not.
void dimmer_grid_pass(const Panel& p, int o) {
    if (p.clicking()) {
        if (mouse_released != 0 || !p.over(GRID_AREA)) return;
        for (int r = 0; r < GRID_ROWS; r++)
            for (int c = 1; c <= dimmers_in_row(r); c++)
                if (p.over(dimmer_box(r, c, o))) {
                    // Dimmers count from 1, six to a row: row 2, column 3 is dimmer 15. Returning
                    // at once keeps a press to a single dimmer.
                    click_dimmer(6 * r + c);
                    return;
                }
        return;
    }
    const int x = p.x, y = p.y;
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
            // Curve numbers are stored from 0 and shown from 1, as on the curve buttons.
            print_int(petitpetitchiffre, curves[d] + 1, x + 45 * c + 5, top + 50);
        }
    }
    gfx::clip_clear();
    // Painted after the grid, to cover what scrolled rows leave between the clip's top at 50 and y
    // 55. Its width of 320 stops short of the title at x 330, which is already drawn.
    gfx::rect_fill(x, y, 320, 55, CouleurFond);
}

constexpr int CURVE_EDITOR_DX = 455; // beside the grid
constexpr ControlBox EDIT{30, 10, 50, 20};
constexpr ControlBox CURVINESS{30, 330, 255, 25, Edges::sides};
constexpr ControlBox curve_button_box(int i, int j) { return {20 + 70 * j, 370 + 30 * i, 60, 20}; }
constexpr ControlBox preset_box(int i) { return {20 + 70 * i, 510, 60, 20}; }
constexpr ControlBox AFFECT_CURVE{65, 560, 200, 30};

void curve_grid(int X, int Y) {
    gfx::rect_fill(X + BOX_X, Y + BOX_Y, BOX_SIZE, BOX_SIZE, CouleurFond);
    for (int k = 1; k <= 25; k++) {
        gfx::line(X + 30 + 10 * k, Y + BOX_Y, X + 30 + 10 * k, Y + BOX_Y + BOX_SIZE,
                  CouleurLigne.WithAlpha(0.2f));
        gfx::line(X + BOX_X, Y + 50 + 10 * k, X + BOX_X + BOX_SIZE, Y + 50 + 10 * k,
                  CouleurLigne.WithAlpha(0.2f));
    }
}

// The curviness slider: held while editing, the press sets it.
void curviness_pass(const Panel& p) {
    const int X = p.x, Y = p.y;
    p.draw([&] {
        gfx::rect_fill(X + 30, Y + 330, static_cast<float>(index_curve_spline_level), 25, CouleurSurvol);
        gfx::rect_outline(X + 30, Y + 330, 255, 25, CouleurLigne);
        print_int(petitchiffre, index_curve_spline_level, X + 157, Y + 340);
        char factor[24];
        std::snprintf(factor, sizeof factor, "%.2f", static_cast<double>(curve_spline_level));
        petitchiffre.Print(factor, X + 157, Y + 350);
    });
    // Maps the slider's 0 to 255 to a factor around zero: 0 gives -1, 127 gives 0, 254 gives 1.
    // The clicking pass only sets the slider level.
    if (p.painting()) curve_spline_level = static_cast<float>(index_curve_spline_level) / 127.0f - 1.0f;
    if (p.clicking() && p.focused && index_enable_curve_editing && mouse_button == 1 && p.over(CURVINESS))
        curve_set_curviness(ui_mouse_x() - X - 30);
}

void curve_buttons_pass(const Panel& p) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            // Numbered along the rows from 0: row 2, column 1 is curve 9, labelled 10.
            const int curve = 4 * i + j;
            const ControlBox b = curve_button_box(i, j);
            if (curve == curve_selected) p.fill(b, CouleurBlind);
            p.outline(b, CouleurLigne);
            p.print_int(petitchiffre, curve + 1, 50 + 70 * j, 385 + 30 * i);
            if (p.clicking() && mouse_released == 0 && p.over(b)) click_curve_button(curve);
        }
}

void presets_pass(const Panel& p) {
    p.print(petitchiffre, "Presets to curve :", 20, 500);
    for (int i = 0; i < 4; i++) {
        const ControlBox b = preset_box(i);
        const auto look = [&](ControlState) {
            if (*presets[i].armed) p.fill(b, CouleurBlind);
            p.outline(b, CouleurLigne);
            p.print(petitchiffre, presets[i].label, 25 + 70 * i, 524);
        };
        p.button(b, true, look, [i] {
            // Read before dessafect_index_curves disarms the presets. Pressing the armed preset
            // thus leaves none armed, and pressing another leaves that one alone armed, which
            // click_curve_button needs in order to build.
            const bool was_armed = *presets[i].armed;
            dessafect_index_curves();
            *presets[i].armed = !was_armed;
        });
    }
    const auto affect_look = [&](ControlState) {
        p.outline(AFFECT_CURVE, CouleurLigne, 5);
        p.print(petitchiffre, "AFFECT CURVE TO", 90, 572);
        p.print(petitchiffre, "SELECTED DIMMERS", 90, 585);
    };
    p.button(AFFECT_CURVE, true, affect_look, [] {
        // The assignment needs the selected dimmers, so the selection is dropped only afterwards.
        do_curve_affectation();
        patch_unselect_all_dimmers();
        status_printf(">>Affected Curve  %d to Dimmer", curve_selected + 1);
    });
}

// The curve editor beside the grid, from its own origin.
void curve_editor_pass(const Panel& p) {
    const int X = p.x, Y = p.y;
    const ControlBox frame{0, 0, 315, 600};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15);
    p.print(neuro, "CURVES", 210, 30);
    const auto edit_look = [&](ControlState) {
        if (index_enable_curve_editing) p.fill(EDIT, CouleurFader);
        p.outline(EDIT, CouleurLigne);
        p.print(petitchiffre, "edit", 40, 22);
    };
    p.button(EDIT, true, edit_look, [] { index_enable_curve_editing = !index_enable_curve_editing; });
    // The grid fills the box with the background colour, so it must come before the nodes, the
    // curve and the pointer's readouts or it would wipe them out.
    p.draw([&] { curve_grid(X, Y); });
    curviness_pass(p);
    curve_buttons_pass(p);
    curve_nodes_pass(p);
    p.draw([&] {
        view_curve_after_draw(X, Y);
        const int mx = ui_mouse_x(), my = ui_mouse_y();
        if (p.focused && mx >= X + BOX_X && mx <= X + BOX_X + BOX_SIZE && my >= Y + BOX_Y &&
            my <= Y + BOX_Y + BOX_SIZE) {
            // 305 is the bottom edge of the box, 50 + 255, so the level rises as the pointer goes
            // up: at y 205 it is 100, at the top edge 255.
            print_int(petitchiffrerouge, shown_level(Y + 305 - my), mx - 25, my - 15);
            print_int(petitchiffre, shown_level(mx - X - 30), mx + 10, my - 15);
        }
    });
    presets_pass(p);
}

} // namespace

void patch_pass(Panel& p) {
    const ControlBox frame{0, 0, 450, 600};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15);
    p.print(neuro, "DIMMERS", 330, 30);
    rail_pass(p);
    side_buttons_pass(p);
    // The offset is worked out after rail_pass, so a drag on the rail already moves the rows
    // tested in the same pass.
    dimmer_grid_pass(p, scroll_offset(Patch_Scroll_Factor));
    if (!index_menu_curve) return;
    // A copy with a shifted origin lets the editor use its own coordinates while the caller's
    // panel keeps its place.
    Panel curve = p;
    curve.x += CURVE_EDITOR_DX;
    curve_editor_pass(curve);
}

// The side panels' shared helpers. Main thread and fast input tick, under the plan lock.
#include "windows/plan/panel_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/typed_number.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "windows/plan/plan_controls.h"
#include "core/tables/plan.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace plan_panel {

// The mouse position is read once here, so a handler tests all its boxes against the same point;
// left of or above the origin the coordinates are negative.
pointer pointer::from(int ox, int oy) { return {ui_mouse_x() - ox, ui_mouse_y() - oy}; }
bool held() { return mouse_button == 1; }
// Kept in range because the result indexes per-layer arrays: with four layers, a stored 7 gives 3
// and a stored -1 gives 0.
int edited_layer() { return std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1); }
// Only the count is bounded here, so that loops over it stay within PLOT_MAX_SYMBOLS; the layer
// must already be a valid index, as edited_layer() gives.
int symbols_on(int layer) { return std::clamp(nbre_symbols_on_plot[layer], 0, PLOT_MAX_SYMBOLS); }
int shapes_on_plot() { return std::clamp(nbre_shapes_on_plot, 0, PLOT_MAX_SYMBOLS); }

void learn(int id) { attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode); }

void show_learned(int id, const char* label) { show_type_midi(id, label); }

void learn_outline(int ox, int oy, const ControlBox& b, float roundness, int id, const char* label) {
    outline(ox, oy, b, CouleurBlind, roundness);
    show_type_midi(id, label);
}

int typed_number() { return typed_integer(); }

// NaN is turned into 0 so that it can't spread into positions or sizes; the caller can't tell such
// an entry from a typed 0.
double typed_decimal() {
    const double v = typed_entry_value();
    return std::isnan(v) ? 0.0 : v;
}

void take_typed_entry() { reset_numeric_entry(); }

void print(const gfx::TextRenderer& font, std::string_view text, int ox, int oy, int x, int y) {
    font.Print(text, static_cast<float>(ox + x), static_cast<float>(oy + y));
}

// The leading :: is needed: inside this namespace the plain name finds this function first and
// hides the global one.
void print_int(const gfx::TextRenderer& font, int v, int ox, int oy, int x, int y) {
    ::print_int(font, v, static_cast<float>(ox + x), static_cast<float>(oy + y));
}

// Large values switch to exponent form: 12.5 prints as 12.5, but 1234567 prints as 1.23457e+06.
void print_float(const gfx::TextRenderer& font, float v, int ox, int oy, int x, int y) {
    char t[32];
    std::snprintf(t, sizeof t, "%g", static_cast<double>(v));
    print(font, t, ox, oy, x, y);
}

void fill(int ox, int oy, const ControlBox& b, gfx::Rgba c, float roundness) {
    gfx::rect_fill(static_cast<float>(ox + b.x), static_cast<float>(oy + b.y), static_cast<float>(b.w),
                   static_cast<float>(b.h), c, roundness);
}

void outline(int ox, int oy, const ControlBox& b, gfx::Rgba c, float roundness, float width) {
    gfx::rect_outline(static_cast<float>(ox + b.x), static_cast<float>(oy + b.y), static_cast<float>(b.w),
                      static_cast<float>(b.h), c, roundness, width);
}

// The list is scanned in order and stops at the first hit, so where boxes overlap the earlier
// command wins. The button state isn't tested here; the caller does that first.
bool press_command(std::span<const command> list, const pointer& p) {
    for (const command& b : list) {
        if (!p.in(b.at)) continue;
        if (b.midi_id != 0 && midi_learn_armed())
            learn(b.midi_id);
        else
            b.act();
        // Consumed after learning as well as after acting, so one press does one thing even if the
        // button stays down over several ticks.
        take_click();
        return true;
    }
    return false;
}

void paint_commands(int x, int y, const pointer& p, std::span<const command> list, gfx::Rgba colour,
                    bool marks, int lit, bool lit_on) {
    for (size_t i = 0; i < list.size(); i++) {
        const command& b = list[i];
        fill(x, y, b.at, colour, 5);
        // Drawn over the base fill and before the label, which stays readable; with lit_on false
        // the alpha is 0 and the base colour shows. A lit of -1 matches no index.
        if (static_cast<int>(i) == lit) fill(x, y, b.at, CouleurFader.WithAlpha(lit_on ? 1.0f : 0.0f), 5);
        if (marks && p.in(b.at)) outline(x, y, b.at, CouleurLigne.WithAlpha(0.5f), 5);
        if (b.midi_id != 0 && midi_learn_armed() && window_has_focus(WINDOW_PLAN) && p.in(b.at))
            learn_outline(x, y, b.at, 5, b.midi_id, b.learn_label);
        print(petitchiffre, b.label, x, y, b.label_x, b.label_y);
    }
}

namespace {
// Bounds are left, right, top, bottom. Both arrow zones are the boxes around the triangles drawn
// by arrow(), so a press in a corner beside the slope counts too.
constexpr ControlBox LIST_UP = ControlBox::span(12, 28, 36, 50);
constexpr ControlBox LIST_DOWN = ControlBox::span(12, 28, 69, 83);
// Taller than the drawn gauge, which covers 30 to 94, so both ends are easy to reach. The bottom
// bound is strict: a press at y 26 is taken, one at y 100 is not.
constexpr ControlBox LIST_GAUGE_CLICK =
    ControlBox::span(3, 8, 26, 100, Edges::left | Edges::right | Edges::top);

// The apex's place relative to the base sets the direction: 36 over 50 points up, 83 under 69
// points down.
void arrow(int x, int y, int apex_y, int base_y, gfx::Rgba c) {
    const gfx::Point pts[3] = {{x + 20.0f, static_cast<float>(y + apex_y)},
                               {x + 12.0f, static_cast<float>(y + base_y)},
                               {x + 28.0f, static_cast<float>(y + base_y)}};
    gfx::polygon_outline(pts, c, 1);
}
} // namespace

void paint_list_arrows(int x, int y) {
    arrow(x, y, 36, 50, CouleurPlotLine);
    arrow(x, y, 83, 69, CouleurPlotLine);
}

// Tests the controls in the same order as press_list_control, so the id shown is the one a press
// there would assign.
void paint_list_learn_marks(int x, int y, const pointer& p) {
    if (!midi_learn_armed() || !window_has_focus(WINDOW_PLAN)) return;
    if (p.in(LIST_UP)) {
        arrow(x, y, 36, 50, CouleurBlind);
        show_type_midi(MIDI_PLOT_LIST_UP, "Plot List Up");
    } else if (p.in(LIST_DOWN)) {
        arrow(x, y, 83, 69, CouleurBlind);
        show_type_midi(MIDI_PLOT_LIST_DOWN, "Plot List Down");
    } else if (p.in(LIST_GAUGE)) {
        learn_outline(x, y, LIST_GAUGE, 0, MIDI_PLOT_LIST_CC, "Plot List CC");
    } else if (p.in(LIST_ADD)) {
        learn_outline(x, y, LIST_ADD, 5, MIDI_PLOT_ADD, "Plot Add Symbol");
    }
}

bool press_list_control(int x, int y, const pointer& p, const list_actions& a) {
    if (p.in(LIST_UP) || p.in(LIST_DOWN)) {
        const bool up = p.in(LIST_UP);
        if (midi_learn_armed())
            learn(up ? MIDI_PLOT_LIST_UP : MIDI_PLOT_LIST_DOWN);
        else
            a.step(up ? 1 : -1);
        take_click();
        return true;
    }
    if (p.in(LIST_GAUGE_CLICK)) {
        if (midi_learn_armed()) {
            learn(MIDI_PLOT_LIST_CC);
            // Unlike the drag below, learning consumes the press, so the id is assigned once and
            // not again on later ticks.
            take_click();
            return true;
        }
        // Held: the pointer is kept on the gauge until the release frees it.
        window_set_mouse_range(x + 3, y + 26, x + 8, y + 100);
        // The press is deliberately not consumed, so the next tick comes back here and the gauge
        // follows the pointer. The callback can get heights from 26 to 99, beyond the drawn 30 to
        // 94.
        a.gauge(p.y);
        return true;
    }
    if (p.in(LIST_ADD)) {
        if (midi_learn_armed())
            learn(MIDI_PLOT_ADD);
        else
            a.add();
        take_click();
        return true;
    }
    return false;
}

// Row 2, column 1 gives a box at (155, 40). The 5 pixels between neighbouring boxes belong to none
// of them.
ControlBox direction_box(int row, int column) { return {140 + 15 * column, 10 + 15 * row, 10, 10}; }

// On false, angle is left untouched, so the caller must check the result before using it.
bool direction_at(const pointer& p, const float (&angles)[3][3], float current, float& angle) {
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            if (p.in(direction_box(r, c))) {
                // The exact float comparison holds because KEEP_ANGLE is a stored constant, not a
                // computed value; -1 therefore can't serve as a real angle in a table.
                angle = angles[r][c] == KEEP_ANGLE ? current : angles[r][c];
                return true;
            }
    return false;
}

void paint_direction_grid(int x, int y, const pointer& p, const float (&angles)[3][3], bool tinted) {
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            const ControlBox b = direction_box(r, c);
            if (angles[r][c] == KEEP_ANGLE) {
                fill(x, y, b, CouleurPlotFill);
                // The blue is translucent and needs the grey laid first, or it would mix with
                // whatever was painted there before.
                if (tinted) fill(x, y, b, CouleurBleuProcedure.WithAlpha(0.4f));
                outline(x, y, b, CouleurPlotFill);
                if (tinted) outline(x, y, b, CouleurBleuProcedure.WithAlpha(0.4f));
                // The centre skips the hover fill below, though direction_at still accepts a press
                // on it and returns the current angle.
                continue;
            }
            if (window_has_focus(WINDOW_PLAN) && p.in(b)) fill(x, y, b, CouleurFader);
            outline(x, y, b, CouleurPlotLine.WithAlpha(0.5f));
        }
}

} // namespace plan_panel

// The symbol list panel of the plan window's SYMBOLS mode: one library entry at a time, stepped
// or scrolled, renamed and sized, added to the edited layer; a slot selected by number.
// Painter in the main thread, clicks in the fast input tick; both under the plan lock.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "windows/plan/panel_kit.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "windows/plan/symbol_painters.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"

namespace {
using namespace plan_panel;

constexpr ControlBox FRAME{0, 0, 205, 140};
constexpr ControlBox NAME{10, 5, 185, 20};
// Same area as the painted name box. The size bars below differ: their click areas run five pixels
// past the painted bar, so a press just beyond its end still gives the top value.
constexpr ControlBox NAME_CLICK = ControlBox::span(10, 195, 5, 25, Edges::left | Edges::right);
constexpr ControlBox GLOBAL_BAR{50, 40, 50, 10};
constexpr ControlBox GLOBAL_CLICK = ControlBox::span(50, 105, 40, 50, Edges::left | Edges::right);
constexpr ControlBox SIZE_BAR{50, 65, 50, 10};
constexpr ControlBox SIZE_CLICK = ControlBox::span(50, 105, 65, 75, Edges::left | Edges::right);
constexpr ControlBox EDIT{40, 80, 105, 20};
constexpr ControlBox SELECT_ID{130, 105, 65, 28};

constexpr float GLOBAL_LEAST = 0.1f, GLOBAL_MOST = 2.0f;
// A size below SIZE_LEAST is stored as SIZE_BELOW_LEAST, not as the limit itself, so the far left
// of the bar gives 0.2 while a press slightly to its right can give 0.1.
constexpr float SIZE_LEAST = 0.1f, SIZE_BELOW_LEAST = 0.2f, SIZE_MOST = 1.0f;

// Guards each read or write of symbol_nickname and size_symbol in this panel; the selected type is
// not assumed to be a valid index.
bool is_entry(int t) { return t >= 0 && t < PLOT_LIBRARY_SIZE; }

// The tint is laid over an opaque-style base fill and the outline comes last, so labels must be
// printed after this call.
void button(int x, int y, const ControlBox& b, float roundness) {
    fill(x, y, b, CouleurPlotFill, roundness);
    fill(x, y, b, CouleurBleuProcedure.WithAlpha(0.3f), roundness);
    outline(x, y, b, CouleurPlotLine, roundness);
}

// A bar frame and its bar, value wide in pixels.
void bar(int x, int y, const ControlBox& frame, float width, gfx::Rgba c) {
    // The width is clamped to the frame before the cast, so a value above the bar's range fills
    // the bar and never runs over the number printed beside it.
    fill(x, y,
         {frame.x, frame.y, static_cast<int>(std::clamp(width, 0.0f, static_cast<float>(frame.w))), frame.h},
         c);
    outline(x, y, frame, CouleurPlotLine);
}
} // namespace

int plot_symbol_list(int x, int y) {
    const plan_edit_guard guard;
    const pointer p = pointer::from(x, y);
    const bool editing = index_edit_symbol_plot;
    // Read once, so that the name, gauge, drawing and size of one pass all describe the same
    // entry.
    const int type = symbol_selected_type;

    fill(x, y, FRAME, CouleurBleuProcedure.WithAlpha(0.3f), 15);
    outline(x, y, FRAME, CouleurPlotLine.WithAlpha(0.4f), 15);
    fill(x, y, NAME, editing ? CouleurSurvol : CouleurPlotLine.WithAlpha(0.4f), 5);
    outline(x, y, NAME, CouleurPlotLine.WithAlpha(0.4f), 5);
    if (is_entry(type))
        print(petitchiffrenoir,
              std::string_view(symbol_nickname[type], strnlen(symbol_nickname[type], PLOT_TEXT_SIZE)), x, y,
              12, 18);
    paint_list_arrows(x, y);
    outline(x, y, LIST_GAUGE, CouleurPlotLine.WithAlpha(0.5f));
    // The gauge grows upwards from y 94, one pixel for two entries: type 127 gives a height of 63
    // and a top edge at 31, which agrees with the scroll formula in the click handler.
    const int h = std::clamp(type, 0, PLOT_LIBRARY_SIZE - 1) / 2;
    fill(x, y, {LIST_GAUGE.x, 94 - h, LIST_GAUGE.w, h}, CouleurFader);

    print_int(petitchiffrenoir, type, x, y, 13, 62);
    if (is_entry(type)) plot_print_neutral_symbol(type, x + 165, y + 75);
    print(petitchiffrenoir, "Global size", x, y, 45, 37);
    // The factor 25 is the inverse of the click handler's division: a global size of 2.0 fills the
    // 50 pixels. The symbol size uses 50 in the same way, so 1.0 is a full bar.
    bar(x, y, GLOBAL_BAR, global_symbol_size * 25, editing ? CouleurBlind : CouleurPlotLine.WithAlpha(0.4f));
    print_float(petitchiffrenoir, global_symbol_size, x, y, 108, 48);
    print(petitchiffrenoir, "Symbol size", x, y, 45, 62);
    const float size = is_entry(type) ? size_symbol[type] : 0.0f;
    bar(x, y, SIZE_BAR, size * 50, editing ? CouleurFader : CouleurPlotLine.WithAlpha(0.4f));
    print_float(petitchiffrenoir, size, x, y, 108, 73);

    button(x, y, EDIT, 5);
    fill(x, y, EDIT, CouleurBlind.WithAlpha(editing ? 1.0f : 0.0f), 5);
    print(petitchiffrenoir, "Edit the Symbol", x, y, 45, 92);
    button(x, y, LIST_ADD, 5);
    print(petitchiffrenoir, "Add To Plot", x, y, 45, 122);
    print_int(petitchiffrenoir, symbols_on(edited_layer()), x, y, 15, 122);
    button(x, y, SELECT_ID, 4);
    if (window_has_focus(WINDOW_PLAN) && p.in(SELECT_ID))
        outline(x, y, SELECT_ID, CouleurPlotFill.WithAlpha(0.5f), 4);
    print(petitchiffrenoir, "Select ID", x, y, 135, 115);
    print_int(petitchiffrenoir, symbol_id_to_select, x, y, 150, 127);

    paint_list_learn_marks(x, y, p);
    return 0;
}

// Tries the shared list controls, then the edit switch, then the name and size fields, then the
// slot selection. Branches that call take_click act once per press; the size bars leave the click
// alone so that they run again on the next tick.
int logical_plot_symbol_list(int x, int y) {
    if (!window_has_focus(WINDOW_PLAN) || !fresh_click()) return 0;
    const plan_edit_guard guard;
    // A label drag begun on the XY pad owns the button until it ends, even when the pointer
    // crosses this panel.
    if (index_click_inside_relativ_xy) return 0;
    const pointer p = pointer::from(x, y);
    const int layer = edited_layer();
    // The middle action maps the pointer's height to an entry: py 30 gives 127, each pixel lower
    // gives two less, so py 93 gives 1 and py 94 is clamped from -1 to 0.
    static constexpr list_actions actions = {
        symbol_list_step,
        [](int py) { symbol_selected_type = std::clamp(127 + 2 * (30 - py), 0, PLOT_LIBRARY_SIZE - 1); },
        symbol_list_add,
    };
    if (press_list_control(x, y, p, actions)) return 0;
    if (p.in(EDIT)) {
        index_edit_symbol_plot = !index_edit_symbol_plot;
        take_click();
        return 0;
    }
    // Outside edit mode these fields ignore the press, which then falls through to the slot
    // selection.
    if (index_edit_symbol_plot) {
        if (p.in(NAME_CLICK)) {
            // With no text entry open the name stays as it is and the click is not taken.
            if (index_type) {
                edit_symbol_name();
                plot_generate_appareils_list();
                take_click();
            }
            return 0;
        }
        // The bars follow the pointer while the button is held.
        if (p.in(GLOBAL_CLICK)) {
            // Position 75 gives (75 - 50) / 25 = 1.0; position 50 gives 0, raised to 0.1.
            global_symbol_size = std::clamp((p.x - 50) / 25.0f, GLOBAL_LEAST, GLOBAL_MOST);
            return 0;
        }
        if (p.in(SIZE_CLICK) && is_entry(symbol_selected_type)) {
            const float s = (p.x - 50) / 50.0f;
            size_symbol[symbol_selected_type] = s < SIZE_LEAST ? SIZE_BELOW_LEAST : std::min(s, SIZE_MOST);
            return 0;
        }
    }
    if (p.in(SELECT_ID)) {
        // The number is capped at the layer's symbol count: 40 typed with 12 symbols selects slot
        // 12. Zero, or an empty layer, selects nothing but is still stored and shown.
        const int n = std::min(typed_number(), symbols_on(layer));
        symbol_id_to_select = n;
        take_typed_entry();
        // Slots are numbered from 1. The symbol is added to the selection; those already selected
        // stay so.
        if (n > 0) symbol_is_selected[layer][n] = true;
        take_click();
    }
    return 0;
}

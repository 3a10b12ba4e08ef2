// The symbol edition panel ("SELECTED SYMBOLS:") of the plan window's SYMBOLS mode: the angle of
// the selected symbols of the edited layer, and their copy, removal, send-to, drawing order,
// groups, alignment and spreading. Its frame also holds the symbol options panel.
// Painter in the main thread, clicks in the fast input tick; both under the plan lock.
#include <algorithm>

#include "windows/plan/panel_kit.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "core/tables/ui.h"
#include "ui/panel.h"

namespace {
using namespace plan_panel;

constexpr ControlBox FRAME{0, 0, 200, 520};
constexpr ControlBox TYPED_ANGLE{76, 22, 60, 15};
constexpr ControlBox ANGLE_BAR{10, 40, 100, 10};
constexpr ControlBox ANGLE_CLICK = ControlBox::span(10, 115, 40, 50, Edges::left | Edges::right);
constexpr ControlBox ANGLE_HOVER = ANGLE_BAR;

// The angles of the direction grid by row and column (about 45 degrees a step).
constexpr float DIRECTIONS[3][3] = {
    {0.12f, 0.0f, 0.84f}, {0.242f, KEEP_ANGLE, 0.725f}, {0.36f, 0.483f, 0.605f}};

void dub() { duplicate_selected_symbols(edited_layer()); }
void down() { position_down_selected_symbols(edited_layer()); }
void top() { position_on_top(edited_layer()); }
void group() { group_symbols_selected(edited_layer()); }
void align_x() { plot_align_x(edited_layer()); }
void align_y() { plot_align_y(edited_layer()); }
void spread_x() { plot_ventilate_x(edited_layer()); }
void spread_y() { plot_ventilate_y(edited_layer()); }

constexpr int SEND_TO = 2;
constexpr command buttons[] = {
    {{5, 60, 60, 18}, "Dub", 20, 72, MIDI_PLOT_DUB, "Plot Dub", dub},
    {{70, 60, 60, 18}, "Delete", 75, 72, MIDI_PLOT_DELETE, "Plot Delete", symbols_delete},
    {{135, 60, 60, 18}, "SendTo", 140, 72, MIDI_PLOT_UNSELECT_OR_SEND_TO, "Plot SendTo", toggle_send_to_mode},
    {{5, 80, 60, 18}, "Down", 15, 92, 0, nullptr, down},
    {{70, 80, 60, 18}, "Top", 87, 92, 0, nullptr, top},
    {{135, 80, 60, 18}, "Grp/unGrp", 137, 92, 0, nullptr, group},
};
constexpr command aligns[] = {
    {{10, 110, 40, 18}, "AlignX", 10, 122, 0, nullptr, align_x},
    {{55, 110, 40, 18}, "AlignY", 55, 122, 0, nullptr, align_y},
    {{100, 110, 40, 18}, "<-X->", 105, 122, 0, nullptr, spread_x},
    {{145, 110, 40, 18}, "<-Y->", 150, 122, 0, nullptr, spread_y},
};
} // namespace

int plot_symbol_edition(int x, int y) {
    const plan_edit_guard guard;
    const pointer p = pointer::from(x, y);
    const bool hover = window_has_focus(WINDOW_PLAN);

    outline(x, y, FRAME, CouleurPlotLine.WithAlpha(0.4f), 15);
    print(petitchiffrenoir, "SELECTED SYMBOLS:", x, y, 10, 15);
    gfx::line(x + 10.0f, y + 20.0f, x + 130.0f, y + 20.0f, CouleurPlotLine);

    print(petitchiffrenoir, "Rotate", x, y, 10, 33);
    print_float(petitchiffrenoir, angle_projo_selectionne, x, y, 80, 33);
    fill(x, y,
         {ANGLE_BAR.x, ANGLE_BAR.y, static_cast<int>(std::clamp(angle_projo_selectionne, 0.0f, 1.0f) * 100),
          ANGLE_BAR.h},
         CouleurGreen);
    outline(x, y, ANGLE_BAR, CouleurPlotLine);
    if (midi_learn_armed() && hover && p.in(ANGLE_HOVER))
        learn_outline(x, y, ANGLE_BAR, 0, MIDI_PLOT_ROTATE, "Plot Rotate");
    outline(x, y, TYPED_ANGLE, CouleurPlotLine.WithAlpha(0.5f), 4);

    paint_direction_grid(x, y, p, DIRECTIONS, false);
    paint_commands(x, y, p, buttons, CouleurPlotLine.WithAlpha(0.5f),
                   hover && index_edit_light_plot && !index_click_inside_relativ_xy, SEND_TO,
                   index_plot_send_to_mode);
    paint_commands(x, y, p, aligns, CouleurBleuProcedure.WithAlpha(0.5f), false);
    return 0;
}

int logical_plot_symbol_edition(int x, int y) {
    if (!window_has_focus(WINDOW_PLAN) || !fresh_click()) return 0;
    const plan_edit_guard guard;
    if (index_click_inside_relativ_xy) return 0;
    const pointer p = pointer::from(x, y);
    // The angle works in view mode too.
    if (p.in(ANGLE_CLICK)) {
        if (midi_learn_armed()) {
            learn(MIDI_PLOT_ROTATE);
            take_click();
        } else {
            symbols_rotate((p.x - 10) / 100.0f); // follows the pointer while held
        }
        return 0;
    }
    if (p.in(TYPED_ANGLE)) {
        symbols_rotate(static_cast<float>(std::clamp(typed_decimal(), 0.0, 1.0)));
        take_typed_entry();
        take_click();
        return 0;
    }
    if (float a; direction_at(p, DIRECTIONS, angle_projo_selectionne, a)) {
        symbols_rotate(a);
        take_click();
        return 0;
    }
    if (!index_edit_light_plot) return 0;
    if (!press_command(buttons, p)) press_command(aligns, p);
    return 0;
}

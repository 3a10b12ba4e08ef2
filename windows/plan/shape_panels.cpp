// The two panels of the plan window's SHAPES mode. The shape list chooses, shows and adds the
// next shape's kind and selects a shape by number; the shape edition panel edits the selected
// shapes and the next shape's defaults at once: rotation, size, colour pattern, the values of
// rectangles, slices, polygons and texts, legend name and offset, opacity, and the commands.
// Painters in the main thread, clicks in the fast input tick; both under the plan lock.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "windows/plan/panel_kit.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "windows/plan/shape_painters.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"

namespace {
using namespace plan_panel;

// Turns a rotation or opening kept as 0..1 into the radians the painters expect: 0.5 becomes 3.25.
// The compass values are tuned to this factor.
constexpr float TURN = 6.5f;
// Kinds 0 to 6 are lines: the curtain, the plain line and five stippled ones. Tests such as kind
// <= 6 and kind <= KIND_POLYGON depend on this order, so a new kind cannot simply be put in the
// middle.
constexpr int KIND_RECTANGLE = 7, KIND_CIRCLE = 8, KIND_SLICE = 9, KIND_POLYGON = 10, KIND_TEXT = 11;
// The clamped kind is what may index shape_nickname and choose a branch; shape_selected_type
// itself can hold a number outside the range.
int current_kind() { return std::clamp(shape_selected_type, 0, NB_SHAPE_KINDS - 1); }

// ---- Shape list ----
constexpr ControlBox LIST_FRAME{0, 0, 205, 140};
constexpr ControlBox TITLE{10, 5, 185, 20};
constexpr ControlBox SELECT_ID{130, 105, 65, 28};

// The next shape as it would be drawn, with the defaults.
void preview(int x, int y) {
    const int kind = current_kind();
    const float size = general_shape_size_to_apply, turn = angle_shape_selected * TURN;
    const int pattern = color_pattern_selected, cx = x + 120, cy = y + 60;
    switch (kind) {
    case 0: plot_draw_shape_curtain(x + 50, y + 55, x + 200, y + 55, size / 5, 1.0f, pattern, false); break;
    case 1: plot_draw_shape_line(x + 50, y + 55, x + 200, y + 55, size / 10, 1.0f, pattern, false); break;
    // The closed kinds use fixed sizes that fit the frame, so neither the general size nor the
    // rectangle factors change their preview.
    case KIND_RECTANGLE: plot_draw_rectangle(cx, cy, 40, 20, turn, 1.0f, pattern, false); break;
    case KIND_CIRCLE: plot_draw_circle(cx, cy, 20, 1.0f, pattern, false); break;
    case KIND_SLICE:
        // 40 is halved by the slice painter, which makes the slice as large as the circle preview
        // with its radius of 20.
        plot_draw_slice(cx, cy, 40, opening_angle_selected * TURN, turn, 1.0f, pattern, false);
        break;
    case KIND_POLYGON:
        plot_draw_polygon(cx, cy, 40, turn, nbre_branches_polygon, 1.0f, pattern, false);
        break;
    case KIND_TEXT: plot_draw_text(cx, cy, 0, fonttype_selected, "TEXT", 1.0f, false); break;
    default: // the stippled lines
        // Kinds 2 to 6 become stipple numbers 0 to 4.
        plot_draw_shape_stripline(x + 50.0f, y + 55.0f, x + 200.0f, y + 55.0f, size / 10, 1.0f, kind - 2,
                                  pattern, false, true);
        break;
    }
}

// ---- Shape edition ----
constexpr ControlBox EDIT_FRAME{0, 0, 200, 400};
constexpr ControlBox ROTATE_ENTRY{76, 22, 60, 15};
constexpr ControlBox ROTATE_BAR{10, 40, 100, 10};
constexpr ControlBox ROTATE_CLICK = ControlBox::span(10, 115, 40, 50, Edges::left | Edges::right);
constexpr ControlBox SIZE_ENTRY{126, 136, 70, 15};
constexpr ControlBox SIZE_ENTRY_CLICK = ControlBox::span(126, 196, 136, 151, Edges::left | Edges::right);
constexpr ControlBox SIZE_BAR{10, 155, 100, 10};
constexpr ControlBox SIZE_CLICK = ControlBox::span(
    10, 165, 155, 165, Edges::left | Edges::right); // 55 pixels past the bar, where it stays 100
constexpr ControlBox SWATCH{10, 190, 45, 20};
constexpr ControlBox FIELD_X{10, 230, 45, 20};
constexpr ControlBox FIELD_X_CLICK = ControlBox::span(10, 55, 230, 250, Edges::left);
constexpr ControlBox FIELD_Y{100, 230, 45, 20};
constexpr ControlBox FIELD_Y_CLICK = ControlBox::span(100, 145, 230, 250, Edges::left);
constexpr ControlBox OPENING_BAR{10, 240, 180, 10};
constexpr ControlBox OPENING_CLICK = ControlBox::span(0, 195, 240, 250, Edges::left);
constexpr ControlBox SHOW_IDS{5, 260, 10, 10};
constexpr ControlBox SHOW_IDS_CLICK = ControlBox::span(5, 15, 260, 270, Edges::left);
constexpr ControlBox LEGEND_NAME{10, 275, 175, 18};
constexpr ControlBox LEGEND_PAD{110, 300, 70, 70};
constexpr ControlBox ALPHA_BAR{5, 380, 100, 10};
// The area is wider than the bar on both sides. With the clamp at the press, a pointer at -5 gives
// 0 and one at 110 gives 1, so both ends can be reached without exact aim.
constexpr ControlBox ALPHA_CLICK = ControlBox::span(-5, 110, 380, 390);

constexpr float SIZE_LEAST = 0.5f, SIZE_MOST = 100.0f;
// The upper bound equals POLYGON_MOST_CORNERS, where the painter stops. Raising it here alone
// would store counts that are not drawn.
constexpr int CORNERS_LEAST = 3, CORNERS_MOST = 20;
constexpr int FONT_MOST = NB_SHAPE_FONTS - 1, FONT_ABOVE_MOST = 10; // a typed font above 13 gives 10

// The compass, by row and column; the centre keeps the rotation.
constexpr float COMPASS[3][3] = {{0.12f, 0.0f, 0.84f}, {0.24f, KEEP_ANGLE, 0.725f}, {0.36f, 0.485f, 0.59f}};

void unselect() { unselect_all_shapes(); }
// The same rows are painted by paint_commands and pressed by press_command, so moving a box here
// moves the button and its click area together.
constexpr command commands[] = {
    {{5, 60, 60, 18}, "Dub", 22, 72, MIDI_PLOT_DUB, "Plot Dub", duplicate_selected_shapes},
    {{70, 60, 60, 18}, "Delete", 80, 72, MIDI_PLOT_DELETE, "Plot Delete", delete_selected_shapes},
    {{135, 60, 60, 18}, "UnSelect", 140, 72, MIDI_PLOT_UNSELECT_OR_SEND_TO, "Plot Unselect", unselect},
    {{5, 80, 60, 18}, "Down", 18, 92, 0, nullptr, position_down_selected_shapes},
    {{70, 80, 60, 18}, "Top", 90, 92, 0, nullptr, position_on_top_selected_shapes},
    {{135, 80, 60, 18}, "Grp/unGr.", 138, 92, 0, nullptr, group_ungroup_selected_shapes},
};
constexpr command aligns[] = {
    {{10, 110, 40, 18}, "AlignX", 12, 122, 0, nullptr, plot_shapes_align_x},
    {{55, 110, 40, 18}, "AlignY", 57, 122, 0, nullptr, plot_shapes_align_y},
    {{100, 110, 40, 18}, "<-X->", 105, 122, 0, nullptr, plot_shapes_ventilate_x},
    {{145, 110, 40, 18}, "<-Y->", 150, 122, 0, nullptr, plot_shapes_ventilate_y},
};

// Line kinds have five colours, closed kinds four fill styles, texts none.
int patterns_of(int kind) { return kind <= 6 ? 5 : kind <= KIND_POLYGON ? 4 : 0; }

// Shows what the chosen pattern looks like for the kind. The line colours must stay in the order
// of line_colour in the painters, with pattern 0 as the plan's line colour.
void swatch(int x, int y, int kind, int pattern) {
    if (kind <= 6) {
        static const gfx::Rgba* const line_colours[5] = {&CouleurPlotLine, &CouleurYellowFgroup, &CouleurRed,
                                                         &CouleurGreen, &CouleurBleuProcedure};
        // A pattern outside 0..4 leaves the swatch empty instead of reading past the table.
        if (pattern >= 0 && pattern < 5) fill(x, y, SWATCH, *line_colours[pattern]);
        return;
    }
    switch (pattern) {
    case 0:
        fill(x, y, SWATCH, CouleurPlotFill);
        outline(x, y, SWATCH, CouleurPlotLine);
        break;
    case 1: outline(x, y, SWATCH, CouleurPlotLine); break;
    case 2:
        fill(x, y, SWATCH, CouleurPlotLine);
        if (kind == KIND_SLICE || kind == KIND_POLYGON) outline(x, y, SWATCH, CouleurPlotFill);
        break;
    case 3: fill(x, y, SWATCH, CouleurPlotFill); break;
    default: break;
    }
}

// A field of a value, 45 x 20.
void field(int x, int y, const ControlBox& b, gfx::Rgba c) { fill(x, y, b, c); }

// Clamps as a double before narrowing, so a huge typed value cannot overflow the float. Positive
// infinity gives the upper bound; NaN and negative infinity give the lower one.
float limited(double v, float least, float most) {
    return static_cast<float>(std::clamp(std::isfinite(v) ? v : (v > 0 ? most : least),
                                         static_cast<double>(least), static_cast<double>(most)));
}
} // namespace

// ---- Shape list ----

int plot_shape_list(int x, int y) {
    // Held until the function returns, so the name, the gauge and the preview are all painted from
    // one state of the plan.
    const plan_edit_guard guard;
    const pointer p = pointer::from(x, y);
    const int kind = current_kind();

    fill(x, y, LIST_FRAME, CouleurBleuProcedure.WithAlpha(0.3f), 15);
    outline(x, y, LIST_FRAME, CouleurPlotLine.WithAlpha(0.4f), 15);
    fill(x, y, TITLE, index_edit_symbol_plot ? CouleurSurvol : CouleurPlotLine.WithAlpha(0.4f), 5);
    outline(x, y, TITLE, CouleurPlotLine.WithAlpha(0.4f), 5);
    // The length is bounded by the size of the name slot, so a name that fills it without a
    // terminator is not read beyond its end.
    print(petitchiffrenoir,
          std::string_view(shape_nickname[kind], strnlen(shape_nickname[kind], PLOT_TEXT_SIZE)), x, y, 12,
          18);
    paint_list_arrows(x, y);
    // This is the stored number, whereas the name, the gauge and the preview use the clamped kind.
    print_int(petitchiffrenoir, shape_selected_type, x, y, 13, 62);
    outline(x, y, LIST_GAUGE, CouleurPlotLine.WithAlpha(0.5f));
    // The gauge grows upwards from 94 by 6 pixels a kind: kind 11 is 66 high and starts at 28. The
    // gauge press in logical_plot_shape_list inverts this same formula, so both must change
    // together.
    fill(x, y, {LIST_GAUGE.x, 94 - 6 * kind, LIST_GAUGE.w, 6 * kind}, CouleurBleuProcedure);

    outline(x, y, LIST_ADD, CouleurPlotLine, 5);
    print(petitchiffrenoir, "Add To Plot", x, y, 45, 122);
    print_int(petitchiffrenoir, shapes_on_plot(), x, y, 15, 122);
    preview(x, y);
    outline(x, y, SELECT_ID, CouleurPlotLine, 4);
    if (window_has_focus(WINDOW_PLAN) && p.in(SELECT_ID))
        outline(x, y, SELECT_ID, CouleurPlotFill.WithAlpha(0.5f), 4);
    print(petitchiffrenoir, "Select ID", x, y, 135, 115);
    print_int(petitchiffrenoir, shape_id_to_select, x, y, 150, 127);

    paint_list_learn_marks(x, y, p);
    return 0;
}

int logical_plot_shape_list(int x, int y) {
    // Tested before the lock is taken, so a tick without a fresh press in this window does not
    // wait for the plan.
    if (!window_has_focus(WINDOW_PLAN) || !fresh_click()) return 0;
    const plan_edit_guard guard;
    // While a rectangle factor is held for a drag in the edition panel, a press here must not
    // change the kind or the selection.
    if (index_adjusting_shape_x || index_adjusting_shape_y) return 0;
    const pointer p = pointer::from(x, y);
    static constexpr list_actions actions = {
        shape_list_step,
        [](int py) {
            // A press at 50 gives 44 / 6, so kind 7; the clamp covers presses beyond either end of
            // the gauge.
            shape_selected_type = std::clamp((94 - py) / 6, 0, NB_SHAPE_KINDS - 1);
        }, // cut toward zero
        shape_list_add,
    };
    if (press_list_control(x, y, p, actions)) return 0;
    if (p.in(SELECT_ID)) {
        // Limiting to the number of shapes keeps the index on an existing one. Numbering starts at
        // 1, so 0, a negative number or an empty plan selects nothing, although the entry and the
        // click are still used up.
        const int n = std::min(typed_number(), shapes_on_plot());
        shape_id_to_select = n;
        take_typed_entry();
        if (n >= 1) {
            // The shape is added to the selection; those already selected stay so. Group 0 means
            // ungrouped, and any other group brings in all its members, while the typed shape
            // remains the last one selected.
            shape_selected[n] = true;
            index_last_shape_selected = n;
            if (const int group = shape_groups[n]; group != 0)
                for (int s = 1; s <= shapes_on_plot(); s++)
                    if (shape_groups[s] == group) shape_selected[s] = true;
        }
        take_click();
    }
    return 0;
}

// ---- Shape edition ----

namespace {
void paint_rotation(int x, int y, const pointer& p, bool hover) {
    print(petitchiffrenoir, "Rotate", x, y, 10, 33);
    print_float(petitchiffrenoir, angle_shape_selected, x, y, 80, 33);
    outline(x, y, ROTATE_ENTRY, CouleurPlotLine.WithAlpha(0.5f), 4);
    outline(x, y, ROTATE_BAR, CouleurPlotLine);
    // One pixel stands for a hundredth: 0.25 fills 25 pixels. The clamp limits the bar alone, and
    // the number printed above it stays as stored.
    fill(x, y,
         {ROTATE_BAR.x, ROTATE_BAR.y, static_cast<int>(std::clamp(angle_shape_selected, 0.0f, 1.0f) * 100),
          ROTATE_BAR.h},
         CouleurGreen);
    if (midi_learn_armed() && hover && p.in(ROTATE_CLICK))
        learn_outline(x, y, ROTATE_BAR, 0, MIDI_PLOT_ROTATE, "Plot Rotate");
}

void paint_size_and_pattern(int x, int y, int kind) {
    print(petitchiffrenoir, "Shape General Size", x, y, 10, 147);
    print_float(petitchiffrenoir, general_shape_size_to_apply, x, y, 130, 147);
    outline(x, y, SIZE_ENTRY, CouleurPlotLine.WithAlpha(0.5f), 4);
    outline(x, y, SIZE_BAR, CouleurPlotLine);
    // The size runs up to 100 on a bar 100 wide, so the value is used directly as the width in
    // pixels.
    fill(x, y,
         {SIZE_BAR.x, SIZE_BAR.y, static_cast<int>(std::clamp(general_shape_size_to_apply, 0.0f, SIZE_MOST)),
          SIZE_BAR.h},
         index_edit_symbol_plot ? CouleurFader : CouleurPlotLine.WithAlpha(0.4f));
    // Texts take their colour from their font, so they show no swatch; size_or_pattern_pressed
    // refuses the press for the same kind.
    if (kind == KIND_TEXT) return;
    print(petitchiffrenoir, "Color Pattern", x, y, 10, 185);
    print_int(petitchiffrenoir, color_pattern_selected, x, y, 100, 185);
    swatch(x, y, kind, color_pattern_selected);
}

// The values only some kinds have: a rectangle's factors, a slice's opening, a polygon's
// corners, a text's font.
void paint_kind_values(int x, int y, int kind) {
    // FIELD_X serves the rectangle, the polygon and the text at the same place. The press side
    // must therefore test the kind as well as the box.
    switch (kind) {
    case KIND_RECTANGLE:
        print(petitchiffrenoir, "Size X", x, y, 10, 225);
        // The field is lit for as long as its factor is held for a drag.
        field(x, y, FIELD_X, index_adjusting_shape_x ? CouleurFader : CouleurPlotLine.WithAlpha(0.4f));
        print_float(petitchiffrenoir, shape_rect_size_x, x, y, 15, 242);
        print(petitchiffrenoir, "Size Y", x, y, 100, 225);
        field(x, y, FIELD_Y, index_adjusting_shape_y ? CouleurFader : CouleurPlotLine.WithAlpha(0.4f));
        print_float(petitchiffrenoir, shape_rect_size_y, x, y, 105, 242);
        break;
    case KIND_SLICE:
        print(petitchiffrenoir, "Opening angle:", x, y, 10, 225);
        print_float(petitchiffrenoir, opening_angle_selected, x, y, 120, 225);
        outline(x, y, OPENING_BAR, CouleurPlotLine);
        fill(x, y,
             {OPENING_BAR.x, OPENING_BAR.y,
              static_cast<int>(std::clamp(opening_angle_selected, 0.0f, 1.0f) * 180), OPENING_BAR.h},
             CouleurGreen);
        break;
    case KIND_POLYGON:
        print(petitchiffrenoir, "Polygon Number of Points", x, y, 10, 225);
        field(x, y, FIELD_X, CouleurPlotLine.WithAlpha(0.4f));
        print_int(petitchiffrenoir, nbre_branches_polygon, x, y, 15, 242);
        break;
    case KIND_TEXT:
        print(petitchiffrenoir, "Font Number", x, y, 10, 225);
        field(x, y, FIELD_X, CouleurPlotLine.WithAlpha(0.4f));
        print_int(petitchiffrenoir, fonttype_selected, x, y, 15, 242);
        break;
    default: break;
    }
}

// The id switch, the legend name and its offset pad.
void paint_legend(int x, int y, const pointer& p, bool hover) {
    outline(x, y, SHOW_IDS, CouleurPlotLine);
    fill(x, y, SHOW_IDS, CouleurPlotLine.WithAlpha(index_show_shape_id ? 1.0f : 0.0f));
    print(petitchiffrenoir, "SHOW SYMBOL ID", x, y, 25, 268);
    print_int(petitchiffrenoir, index_last_shape_selected, x, y, 135, 268);

    fill(x, y, LEGEND_NAME, CouleurPlotFill.WithAlpha(0.3f), 3);
    outline(x, y, LEGEND_NAME, CouleurPlotLine, 3);
    if (hover && index_edit_light_plot && p.in(LEGEND_NAME))
        outline(x, y, LEGEND_NAME, CouleurPlotFill.WithAlpha(0.9f), 3);
    // The number is checked against the slots before the name is read, so a last selection out of
    // range leaves the field blank.
    if (const int s = index_last_shape_selected; s >= 0 && s < PLOT_SHAPE_SLOTS)
        print(petitchiffrenoir,
              std::string_view(shape_legend_name[s], strnlen(shape_legend_name[s], PLOT_TEXT_SIZE)), x, y, 15,
              287);

    // While the offset is being dragged the pad is lit and shows the current offset. Two 32-bit
    // numbers with their separator need at most 26 characters, terminator included, so t is large
    // enough.
    if (index_click_inside_relativ_xy) {
        fill(x, y, LEGEND_PAD, CouleurBlind.WithAlpha(0.3f));
        outline(x, y, LEGEND_PAD, CouleurFader, 0, 2);
        char t[32];
        std::snprintf(t, sizeof t, "%d . %d", rlativ_xm, rlativ_ym);
        print(petitchiffrenoir, t, x, y, 130, 340);
    } else {
        outline(x, y, LEGEND_PAD, CouleurPlotLine.WithAlpha(0.3f));
    }
}

void paint_alpha(int x, int y) {
    print(petitchiffrenoir, "ALPHA SHAPES", x, y, 5, 370);
    print_float(petitchiffrenoir, general_alpha_for_shape, x, y, 115, 390);
    outline(x, y, ALPHA_BAR, CouleurPlotLine);
    fill(x, y,
         {ALPHA_BAR.x, ALPHA_BAR.y, static_cast<int>(std::clamp(general_alpha_for_shape, 0.0f, 1.0f) * 100),
          ALPHA_BAR.h},
         CouleurPlotLine);
}
} // namespace

int shape_edition(int x, int y) {
    const plan_edit_guard guard;
    const pointer p = pointer::from(x, y);
    const bool hover = window_has_focus(WINDOW_PLAN);
    const int kind = current_kind();

    // The frame goes first because what follows is painted over it.
    fill(x, y, EDIT_FRAME, CouleurBleuProcedure.WithAlpha(0.4f), 15);
    outline(x, y, EDIT_FRAME, CouleurPlotLine.WithAlpha(0.4f), 15);
    print(petitchiffrenoir, "SELECTED SHAPES:", x, y, 10, 15);
    gfx::line(x + 10.0f, y + 20.0f, x + 130.0f, y + 20.0f, CouleurPlotLine);

    paint_rotation(x, y, p, hover);
    paint_direction_grid(x, y, p, COMPASS, true);
    // The final argument repeats tests that logical_shape_edition makes before a press: focus, the
    // edit switch and no legend drag in progress.
    paint_commands(x, y, p, commands, CouleurPlotLine.WithAlpha(0.5f),
                   hover && index_edit_light_plot && !index_click_inside_relativ_xy);
    paint_commands(x, y, p, aligns, CouleurBleuProcedure.WithAlpha(0.5f), false);
    paint_size_and_pattern(x, y, kind);
    paint_kind_values(x, y, kind);
    paint_legend(x, y, p, hover);
    paint_alpha(x, y);
    return 0;
}

namespace {
// The rotation bar (followed while held, or learnt), its typed entry and the compass. True when
// one of them had the press.
bool rotation_pressed(const pointer& p, bool fresh) {
    // The bar is tested without asking for a fresh press, so a held button goes on turning the
    // shapes tick after tick. In learn mode the fresh press is taken instead, and the rotation
    // stays unchanged.
    if (p.in(ROTATE_CLICK)) {
        if (fresh && midi_learn_armed()) {
            learn(MIDI_PLOT_ROTATE);
            take_click();
        } else {
            // The bar starts at 10 and is 100 long: a pointer at 60 gives 0.5. The click is not
            // taken, which would end the drag.
            shapes_rotate((p.x - 10) / 100.0f); // follows the pointer while held
        }
        return true;
    }
    if (fresh && p.in(ROTATE_ENTRY)) {
        // The entry is read before take_typed_entry uses it up; the order matters. The value is
        // clamped to the 0..1 range of a rotation.
        shapes_rotate(static_cast<float>(std::clamp(typed_decimal(), 0.0, 1.0)));
        take_typed_entry();
        take_click();
        return true;
    }
    // The variable has no value until direction_at reports a hit, so it must not be read outside
    // this branch.
    if (float a; fresh && direction_at(p, COMPASS, angle_shape_selected, a)) {
        shapes_rotate(a);
        take_click();
        return true;
    }
    return false;
}

// The general size (bar followed while held, or typed) and the colour pattern.
bool size_or_pattern_pressed(const pointer& p, bool fresh, int kind) {
    if (p.in(SIZE_CLICK)) {
        // A pointer at 60 gives 50. At 10 the result is 0, raised to 0.5, and from 110 to the end
        // of the click area it stays 100.
        general_shape_size_to_apply = limited(p.x - 10, SIZE_LEAST, SIZE_MOST); // follows the pointer
        affect_size_to_shape(general_shape_size_to_apply);
        return true;
    }
    if (fresh && p.in(SIZE_ENTRY_CLICK)) {
        general_shape_size_to_apply = limited(typed_decimal(), SIZE_LEAST, SIZE_MOST);
        affect_size_to_shape(general_shape_size_to_apply);
        take_typed_entry();
        take_click();
        return true;
    }
    if (fresh && kind != KIND_TEXT && p.in(SWATCH)) {
        const int next = color_pattern_selected + 1;
        // Steps through the patterns the kind has, then returns to 0: for a circle 3 is followed
        // by 0. A pattern left over from a line kind, such as 4, also returns to 0.
        color_pattern_selected = next >= 0 && next < patterns_of(kind) ? next : 0;
        affect_color_pattern_to_shape(color_pattern_selected);
        take_click();
        return true;
    }
    return false;
}

// A rectangle's factor typed, or held for a drag till the release. True when typed.
bool rectangle_factor_typed(const pointer& p) {
    const bool on_x = p.in(FIELD_X_CLICK), on_y = p.in(FIELD_Y_CLICK);
    if (!on_x && !on_y) return false;
    // With nothing typed, the press takes hold of the factor. Returning false lets
    // logical_shape_edition carry on and apply the factors in this same pass.
    if (numeric_postext == 0) {
        (on_x ? index_adjusting_shape_x : index_adjusting_shape_y) = true; // held till the release
        return false;
    }
    const double v = typed_decimal(); // the factors are not limited: 0 or below mirrors
    // A value that is not finite leaves the factor as it was, yet the entry is still used up. The
    // clamp keeps a double beyond the float range from an undefined conversion.
    if (std::isfinite(v))
        (on_x ? shape_rect_size_x : shape_rect_size_y) =
            static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX));
    take_typed_entry();
    affect_size_to_rect(shape_rect_size_x, shape_rect_size_y);
    take_click();
    return true;
}

void next_font() {
    if (numeric_postext > 0) {
        const int f = typed_number();
        // A typed -1 gives font 0, 12 gives 12 and 14 gives 10. Without an entry the press steps
        // to the next font, and 13 or a number out of range goes back to 0.
        fonttype_selected = f < 0 ? 0 : f > FONT_MOST ? FONT_ABOVE_MOST : f;
        take_typed_entry();
    } else {
        fonttype_selected =
            fonttype_selected >= FONT_MOST || fonttype_selected < 0 ? 0 : fonttype_selected + 1;
    }
    affect_font_to_texts(fonttype_selected);
}

// A slice's opening, a polygon's corners, a text's font, the id switch, on a fresh press.
bool kind_value_pressed(const pointer& p, int kind) {
    if (kind == KIND_SLICE && p.in(OPENING_CLICK)) {
        // A pointer at 90 gives 0.5; beyond 180 the opening stays at 1.
        opening_angle_selected = std::min((p.x) / 180.0f, 1.0f); // follows the pointer: not consumed
        refresh_opening_angle(opening_angle_selected);
        return true;
    }
    if (kind == KIND_POLYGON && p.in(FIELD_X_CLICK)) {
        // The count is brought into 3..20 before it is stored: a typed 2 gives 3 and a typed 50
        // gives 20.
        nbre_branches_polygon = std::clamp(typed_number(), CORNERS_LEAST, CORNERS_MOST);
        take_typed_entry();
        affect_polygon_nbr_of_corners(nbre_branches_polygon);
        take_click();
        return true;
    }
    if (kind == KIND_TEXT && p.in(FIELD_X_CLICK)) {
        next_font();
        take_click();
        return true;
    }
    if (p.in(SHOW_IDS_CLICK)) {
        index_show_shape_id = index_show_shape_id ? 0 : 1;
        take_click();
        return true;
    }
    return false;
}

// The legend pad: cleared in clear mode, else the start of an offset drag.
void legend_pad_pressed() {
    // Clear mode serves once: it resets the offsets of the selected shapes and is then switched
    // off, so the next press on the pad starts a drag.
    if (index_main_clear) {
        // Back on their first points; a button still held starts a drag at the next pass.
        for (int s = 1; s <= shapes_on_plot(); s++)
            if (shape_selected[s])
                shape_relativ_position_legend_name[s][0] = shape_relativ_position_legend_name[s][1] = 0;
        index_main_clear = false;
    } else {
        // From the next pass this flag blocks the panel's other controls, so moving the pointer
        // across them during the drag changes nothing.
        index_click_inside_relativ_xy = true;
        store_relativ_xy_position_of_shape();
    }
}
} // namespace

int logical_shape_edition(int x, int y) {
    // Asks for a held button, not a fresh press, because the rotation, size and opacity bars
    // follow the pointer. Controls that act once test the fresh press themselves.
    if (!window_has_focus(WINDOW_PLAN) || !held()) return 0;
    const plan_edit_guard guard;
    if (!index_edit_light_plot) return 0;
    const pointer p = pointer::from(x, y);
    // Read once, before any control can take the click, so all the tests of this pass work from
    // the same answer.
    const bool fresh = fresh_click();
    const bool dragging_legend = index_click_inside_relativ_xy;
    // A snapshot from the start of the pass: a drag that begins below does not count here until
    // the next one.
    const bool blocked = index_adjusting_shape_x || index_adjusting_shape_y || dragging_legend;
    const int kind = current_kind();

    if (!blocked) {
        if (rotation_pressed(p, fresh)) return 0;
        // No confirmation for any of them: "Delete" removes the selected shapes at once.
        if (fresh && (press_command(commands, p) || press_command(aligns, p))) return 0;
        if (size_or_pattern_pressed(p, fresh, kind)) return 0;
    }
    // Kept apart from the blocked test, so a fresh press on a field still works while a factor is
    // held; a legend drag does stop it.
    if (kind == KIND_RECTANGLE && fresh && !dragging_legend && rectangle_factor_typed(p)) return 0;
    if (!blocked && fresh && kind_value_pressed(p, kind)) return 0;
    // The flags are read again instead of using the snapshot, so a factor taken hold of just above
    // is applied at once. The factors are then applied again at each pass as long as one is held.
    if ((index_adjusting_shape_x || index_adjusting_shape_y) && !dragging_legend)
        affect_size_to_rect(shape_rect_size_x, shape_rect_size_y);
    // The name is edited when the typing mode is on and no legend drag is running; a held
    // rectangle factor does not prevent it.
    if (fresh && index_type && !dragging_legend && p.in(LEGEND_NAME)) {
        edit_shape_name();
        take_click();
        return 0;
    }
    if (!blocked && fresh && p.in(LEGEND_PAD)) {
        legend_pad_pressed();
        return 0;
    }
    // Comes last and does not take the click, so the opacity follows a held pointer: 50 gives 0.5.
    if (!blocked && p.in(ALPHA_CLICK))
        general_alpha_for_shape = std::clamp(p.x / 100.0f, 0.0f, 1.0f); // follows
    return 0;
}

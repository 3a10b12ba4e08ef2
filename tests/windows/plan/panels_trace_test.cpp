// Traces of the plan panels over a grid, for comparing two builds (see pixel_trace.h).
#include "windows/pixel_trace.h"

#include "plan/panel_fixture.h"
#include "core/tables/plan.h"
#include "core/tables/storage.h"

namespace {
// Takes address and size from the variable itself, so give it the global array or value. A pointer
// would record only the pointer's own bytes.
#define G(v) trace::of(v)

// Takes a by value and appends b, leaving the caller's lists as they were. A region present in
// both is just restored and hashed twice.
std::vector<trace::Region> with(std::vector<trace::Region> a, std::vector<trace::Region> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Feeds the plan's panels to trace::run, each with its painter, its click logic and the globals
// they work on. A test sets up one situation, traces it under its own file name, then changes a
// few flags for the next.
class TracePlan : public PanelFixture {
  protected:
    // Lists what a press in these panels may change. A global left out is neither restored between
    // points nor hashed, so one press could alter the results of the points after it and the
    // change would go unseen.
    static std::vector<trace::Region> plan_state() {
        return with(with(trace::show_tables(part_plot, part_plot), trace::show_tables(part_midi_affect, part_midi_affect)),
                    {G(index_adjusting_shape_x), G(index_adjusting_shape_y), G(index_click_inside_relativ_xy),
                     G(index_main_clear), G(index_ask_confirm), G(rlativ_xm), G(rlativ_ym), G(index_type),
                     G(shape_selected_type), G(general_shape_size_to_apply), G(angle_shape_selected),
                     G(color_pattern_selected), G(shape_rect_size_x), G(shape_rect_size_y),
                     G(opening_angle_selected), G(nbre_branches_polygon), G(fonttype_selected),
                     G(index_show_shape_id), G(index_last_shape_selected), G(general_alpha_for_shape),
                     G(Midi_Faders_Affectation_Type), G(index_edit_light_plot), G(index_edit_symbol_plot)});
    }
    // Painter and logic are template arguments, so the two lambdas need to capture only the
    // panel's corner. more adds the globals that a single panel uses beyond plan_state.
    template <int (*painter)(int, int), int (*logic)(int, int)>
    static void trace_panel(const std::string& name, int ox, int oy, int w, int h, int step = 1,
                            std::vector<trace::Region> more = {}) {
        trace::Window t{name, ox, oy, w, h, [ox, oy] { painter(ox, oy); },
                        [ox, oy] {
                            // Held for the click pass alone and released when the lambda returns,
                            // so the frame painted after the press runs without it.
                            std::lock_guard<std::mutex> tables(tables_lock);
                            logic(ox, oy);
                        },
                        with(plan_state(), more)};
        t.step = step;
        trace::run(t);
    }
};

// Traces the shape panel for six kinds of shape, at rest, with typed digits and while learning,
// then once for each special state. The snapshot is taken when a trace begins, so flags must be
// set before the call.
TEST_F(TracePlan, ShapeEdition) {
    index_menus_lighting_plot = 1;
    named_shapes(3);
    shape_selected[2] = true;
    index_last_shape_selected = 2;
    shape_legend_name[2][0] = 'A';
    general_shape_size_to_apply = 30;
    angle_shape_selected = 0.3f;
    general_alpha_for_shape = 0.6f;
    opening_angle_selected = 0.4f;
    auto all = [&](const std::string& tag) {
        for (int kind : {1, 3, 7, 9, 10, 11}) {
            shape_selected_type = kind;
            // The file name joins tag and kind, as in shape_edition_typed3. Two calls with the
            // same name would overwrite each other's file.
            trace_panel<shape_edition, logical_shape_edition>("shape_edition_" + tag + std::to_string(kind), PX,
                                                               EDITION_Y, 200, 400);
        }
    };
    all("");
    type("12");
    all("typed");
    // The typed digits would otherwise be carried into the learn traces, since every point starts
    // from the text present when its trace began.
    reset_numeric_entry();
    arm_learn();
    last_message(4, 2, 33);
    all("learn");
    // Ends the learn state, so that the pad trace differs from the rest only by its own flag and
    // shape kind.
    Midi_Faders_Affectation_Type = 0;
    index_click_inside_relativ_xy = true;
    shape_selected_type = 7;
    trace_panel<shape_edition, logical_shape_edition>("shape_edition_pad", PX, EDITION_Y, 200, 400);
    index_click_inside_relativ_xy = false;
    index_adjusting_shape_x = true;
    trace_panel<shape_edition, logical_shape_edition>("shape_edition_adjusting", PX, EDITION_Y, 200, 400);
    index_adjusting_shape_x = false;
    index_type = true;
    index_main_clear = true;
    trace_panel<shape_edition, logical_shape_edition>("shape_edition_type_clear", PX, EDITION_Y, 200, 400);
    index_type = false;
    index_main_clear = false;
    // With editing off, this trace records what the panel shows and accepts when the plan is only
    // being viewed.
    index_edit_light_plot = false;
    trace_panel<shape_edition, logical_shape_edition>("shape_edition_view", PX, EDITION_Y, 200, 400);
}

TEST_F(TracePlan, SymbolOptions) {
    index_text_auto_close = false;
    named_symbols(0, 3);
    select(0, {1, 2});
    last_selected_symbol_is = 2;
    plot_light_preset_on_click[1] = 0.7f;
    last_xyrelativ_preset = 1;
    // Presses here also reach the patch, the channel selection, the presets and the MIDI table, so
    // those are put back at each point as well.
    const std::vector<trace::Region> more = {
        G(plot_light_preset_on_click), G(adjust_xy_type), G(plot_show_options), G(mode_relatif_xy_solo),
        G(plot_name_text_size), G(index_build_patch_from_plot), G(descriptif_projecteurs), G(Selected_Channel),
        G(last_ch_selected), G(plot_relativxy_preset), G(xyrelativ_preset), G(last_xyrelativ_preset),
        G(miditable)};
    auto run = [&](const std::string& n) {
        // Step 2 visits 106 by 243 points, about 25,800 in place of some 102,500. A change one
        // pixel wide can fall between them.
        trace_panel<symbol_edition_options, logical_symbol_edition_options>("symbol_options_" + n, PX, OPTIONS_Y,
                                                                            205, 480, 2, more);
    };
    run("rest");
    type("7");
    run("typed");
    reset_numeric_entry();
    arm_learn();
    last_message(4, 2, 33);
    run("learn");
    Midi_Faders_Affectation_Type = 0;
    // Symbol 2 is selected and its pad is marked as held, so every point begins in the middle of a
    // drag.
    adjust_xy_type[2] = true;
    index_click_inside_relativ_xy = true;
    run("pad");
    index_click_inside_relativ_xy = false;
    index_main_clear = true;
    index_build_patch_from_plot = true;
    run("clear");
    index_main_clear = false;
    index_edit_light_plot = false;
    run("view");
}

TEST_F(TracePlan, MenuPlan) {
    index_menus_lighting_plot = 0;
    const std::vector<trace::Region> more = {
        G(plot_window_x_size), G(plot_window_y_size), G(editing_plot_sizex), G(editing_plot_sizey),
        G(old_plot_sizex), G(old_plot_sizey), G(plot_editing_color_background), G(plot_editing_color_line),
        G(Color_plotfill), G(Color_plotline), G(CouleurPlotFill), G(CouleurPlotLine), G(moving_size_relativ_x),
        G(moving_size_relativ_y), G(index_editing_theatre_plan), G(editing_plan_data_type),
        G(position_relative_plan_theatre), G(taille_relative_plan_theatre), G(old_position_relative_plan_theatre),
        G(old_taille_relative_plan_theatre), G(ratio_lock_plot_scale), G(lock_background_proportions),
        G(orientation_plan_theatre), G(alpha_plan), G(alpha_grille), G(plot_quadrillage_size), G(plot_grid_type),
        G(moving_plan_relativ_x), G(moving_plan_relativ_y), G(index_click_inside_plot)};
    auto run = [&](const std::string& n) {
        trace_panel<menu_plan, logical_menu_plan>("menu_plan_" + n, PX, WY + 50, 215, 520, 2, more);
    };
    original_posx = PX + 50, original_posy = WY + 300;
    // A 400 by 300 picture makes the proportion lock used below visible: with equal sides a
    // swapped ratio would look right.
    taille_relative_plan_theatre[0] = 400, taille_relative_plan_theatre[1] = 300;
    run("rest");
    type("321");
    run("typed");
    reset_numeric_entry();
    // The lock stays on for all the traces that follow, including the last.
    lock_background_proportions = 1;
    index_editing_theatre_plan = true;
    editing_plan_data_type = 3;
    run("picture_drag");
    index_editing_theatre_plan = false;
    // Only one drag flag is up in each of these traces, and it is lowered before the next, so a
    // difference in a file points to one kind of drag.
    editing_plot_sizey = true;
    run("size_drag");
    editing_plot_sizey = false;
    plot_editing_color_line = true;
    run("grey_drag");
    plot_editing_color_line = false;
    index_edit_light_plot = false;
    run("view");
}

} // namespace

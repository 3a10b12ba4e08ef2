// The plan window 912 on the recording back end and under synthetic mouse states: where the plot
// is drawn, which labels and level boxes appear, and what presses and drags in the drawing area
// and on the menu bar do.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "painter_fixture.h"
#include "windows/plan/panels.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"
#include "core/action_modes.h"

namespace {
using gfx::Kind;

constexpr int BAR_X = 100 + 230, BAR_Y = 200 + 10; // the menu bar's origin

class PlanWindow : public PlanWindowFixture {
  protected:
    void SetUp() override {
        PlanWindowFixture::SetUp();
        plot_window_x_size = 1024;
        plot_window_y_size = 750;
        position_plan_x = 230;
        position_plan_y = 50;
        index_menus_lighting_plot = 2;
        index_edit_light_plot = true;
        index_move_plot_view_port = false;
        index_click_inside_plot = false;
        index_click_inside_relativ_xy = false;
        plot_layer_mode = false;
        index_plot_send_to_mode = false;
        index_main_clear = false;
        index_blind = false;
        dmx_view = 0;
        plot_quadrillage_size = 50;
        plot_grid_type = 0;
        plot_index_show_levels = plot_index_show_levels_from_faders = true;
        for (bool& o : plot_show_options) o = false;
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
        std::memset(bufferFaders, 0, sizeof bufferFaders);
        std::memset(bufferBlind, 0, sizeof bufferBlind);
        index_ask_general_clear_on_plot = index_ask_delete_symbols_on_calc = false;
        index_ask_confirm = false;
        Midi_Faders_Affectation_Type = 0;
        show_calc_number[0] = true;
    }
    void TearDown() override {
        index_ask_confirm = false;
        PlanWindowFixture::TearDown();
    }
    static void one_symbol(int slot, int type, int x, int y, int channel) {
        nbre_symbols_on_plot[0] = std::max(nbre_symbols_on_plot[0], slot);
        symbol_type[0][slot] = type;
        pos_symbol[0][slot][0] = x;
        pos_symbol[0][slot][1] = y;
        symbol_channel_is[0][slot] = channel;
    }
    static int circles_of_radius(float r) {
        int n = 0;
        for (const auto* c : of_kind(Kind::Circle)) n += c->w == r;
        return n;
    }
    static bool has_text(const char* t) { return gfx::find_text(drawn(), t) != nullptr; }
    // Plan point (px, py) on the screen.
    static int sx(int px) { return WX + position_plan_x + plot_view_port_x + px; }
    static int sy(int py) { return WY + position_plan_y + plot_view_port_y + py; }
};

TEST_F(PlanWindow, APlanPointOnTheScreenAndTheFrame) {
    plot_view_port_x = -20;
    plot_view_port_y = 10;
    one_symbol(1, 0, 0, 0, 0);
    paint();
    bool at_its_point = false; // (100, 200) + (230, 50) + (-20, 10); the symbol list draws its preview too
    for (const auto* d : of_kind(Kind::Slice)) at_its_point |= d->x == 310 && d->y == 260;
    EXPECT_TRUE(at_its_point);
    ASSERT_NE(gfx::find_text(drawn(), "LIGHT PLOT"), nullptr);
    EXPECT_EQ(gfx::find_text(drawn(), "LIGHT PLOT")->x, WX + 100);
    const auto& body = drawn().cmds[0];
    EXPECT_EQ(body.kind, Kind::Rect);
    EXPECT_EQ(body.w, 1024);
    EXPECT_EQ(body.color, CouleurPlotFill);
    // The plot is clipped to the drawing area; the label fonts are given back their colours.
    bool area_clip = false;
    for (const auto* c : of_kind(Kind::Clip)) area_clip |= c->x == WX + 230 && c->y == WY + 50 && c->w == 1024 - 230;
    EXPECT_TRUE(area_clip);
    EXPECT_EQ(petitchiffrenoir.color, gfx::Rgba::BLACK);
    EXPECT_EQ(minichiffre.color, gfx::Rgba::WHITE);
}

TEST_F(PlanWindow, LabelsOfASymbol) {
    for (bool& o : plot_show_options) o = true;
    index_edit_light_plot = false;
    std::snprintf(descriptif_projecteurs[5], sizeof descriptif_projecteurs[5], "%s", "Face jardin");
    one_symbol(1, 0, 100, 100, 0); // no channel: only its dimmer and gels
    symbol_dimmer_is[0][1] = 7;
    gelat[0][1][0] = 201;
    gelat[0][1][2] = 3202;
    gelat_family[0][1][2] = 1;
    paint();
    EXPECT_TRUE(has_text("d:7"));
    EXPECT_TRUE(has_text("L.201"));
    EXPECT_TRUE(has_text("R.3202"));
    EXPECT_EQ(gfx::find_text(drawn(), "R.3202")->y, sy(100) + 20); // gel 3 on the third line
    EXPECT_EQ(circles_of_radius(12), 0);
    EXPECT_FALSE(has_text("Face jardin"));

    symbol_channel_is[0][1] = 5;
    relatif_plot_xy[0][1][0][0] = 30;
    relatif_plot_xy[0][1][1][1] = 4;
    paint();
    EXPECT_EQ(circles_of_radius(12), 1);
    const auto* name = gfx::find_text(drawn(), "Face jardin");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, sx(100) - 50);
    EXPECT_EQ(name->y, sy(100) + 54);
    const auto* number = gfx::find_text(drawn(), "5");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->x, sx(100) + 30 - 5); // the circle at the label offset, the digit centred
}

TEST_F(PlanWindow, AGroupedSymbolDrawsAConnectorToItsMastersCircle) {
    plot_show_options[0] = true;
    one_symbol(1, 0, 100, 100, 3);
    one_symbol(2, 0, 200, 150, 3);
    symbol_is_linked_to[0][2] = 1;
    relatif_plot_xy[0][1][0][0] = -40;
    paint();
    EXPECT_EQ(circles_of_radius(12), 1);
    // the follower's connector: down from it, then across to the master's circle
    bool reaches = false;
    for (const auto* l : of_kind(Kind::Line)) reaches |= l->x == sx(200) && l->y2 == sy(100) && l->x2 == sx(200) && l->y == sy(150);
    EXPECT_TRUE(reaches);
    bool across = false;
    for (const auto* l : of_kind(Kind::Line)) across |= l->x == sx(200) && l->x2 == sx(100) - 40 && l->y == sy(100);
    EXPECT_TRUE(across) << "the master's label offset moves the connector's end";
    // A link no slot can hold draws the symbol's own circle.
    symbol_is_linked_to[0][2] = 500;
    paint();
    EXPECT_EQ(circles_of_radius(12), 2);
}

TEST_F(PlanWindow, LevelBoxes) {
    one_symbol(1, 0, 100, 100, 10);
    one_symbol(2, 0, 300, 100, 11);
    one_symbol(3, 0, 500, 100, 0);
    bufferSequenciel[10] = 255;
    bufferSequenciel[11] = 128;
    bufferFaders[11] = 51;
    struct Case {
        int view;
        const char *full, *half, *fader;
    };
    for (const Case& c : {Case{0, "100", "50", "20"}, Case{1, "255", "128", "51"}}) {
        dmx_view = c.view;
        paint();
        for (const char* t : {c.full, c.half, c.fader}) EXPECT_TRUE(has_text(t)) << t;
        EXPECT_EQ(gfx::find_text(drawn(), c.fader)->y, sy(100) - 40);
    }
    // Blind: the preset's levels in the blind colour, no fader boxes.
    index_blind = true;
    bufferBlind[10] = 255;
    dmx_view = 0;
    paint();
    EXPECT_TRUE(has_text("100"));
    EXPECT_FALSE(has_text("50"));
    EXPECT_FALSE(has_text("20"));
    bool blind_box = false;
    for (const auto* r : of_kind(Kind::Rect)) blind_box |= r->color == CouleurBlind.WithAlpha(1.0f) && r->w == 30;
    EXPECT_TRUE(blind_box);
    // "SeeLevels" off: no level at all.
    plot_index_show_levels = false;
    paint();
    EXPECT_FALSE(has_text("100"));
}

TEST_F(PlanWindow, WhatEachModeDrawsInTheArea) {
    one_symbol(1, 0, 100, 100, 0);
    plot_show_options[6] = true;
    plot_show_options[7] = true;
    std::snprintf(symbol_note[0][1][0], PLOT_TEXT_SIZE, "%s", "gauche");
    struct Case {
        int mode;
        bool editing, symbol, grid, marks;
    };
    const Case cases[] = {{0, true, true, true, false}, {1, true, true, true, false}, {2, true, true, true, true},
                          {2, false, true, true, false}, {3, true, false, false, false}, {4, true, true, false, true}};
    for (const Case& c : cases) {
        index_menus_lighting_plot = c.mode;
        position_plan_x = c.mode == 4 ? 0 : 230;
        index_edit_light_plot = c.editing;
        paint();
        bool symbol = false; // the legend draws symbols of its own, elsewhere
        for (const auto* d : of_kind(Kind::Slice)) symbol |= d->x == sx(100) && d->y == sy(100);
        EXPECT_EQ(symbol, c.symbol) << "mode " << c.mode;
        EXPECT_EQ(!of_kind(Kind::LineStipple).empty(), c.grid) << "mode " << c.mode;
        EXPECT_EQ(has_text("gauche"), c.marks) << "notes, mode " << c.mode << " editing " << c.editing;
        bool id = false; // the panels print numbers of their own
        for (const auto* d : of_kind(Kind::Text)) id |= drawn().text(*d) == "1" && d->x == sx(100) && d->y == sy(100);
        EXPECT_EQ(id, c.marks) << "symbol id, mode " << c.mode;
    }
}

TEST_F(PlanWindow, TheGridFollowsTheViewPort) {
    index_menus_lighting_plot = 1;
    plot_grid_type = 1;
    const auto first_column = [] {
        paint();
        float x = 1e9f;
        for (const auto* l : of_kind(Kind::Line))
            if (l->x == l->x2 && l->y == WY + 50) x = std::min(x, l->x);
        return x;
    };
    // Lines every 50 pixels through the view port's origin, from the area's left edge on (the
    // first one may lie left of it, where the clip cuts it).
    EXPECT_EQ(first_column(), WX + 230 - 30);
    plot_view_port_x = 20;
    EXPECT_EQ(first_column(), WX + 230 - 10);
    plot_view_port_x = -70; // remainders keep the dividend's sign
    EXPECT_EQ(first_column(), WX + 230);
    plot_quadrillage_size = 0;
    EXPECT_EQ(first_column(), 1e9f) << "no grid";
}

TEST_F(PlanWindow, PressAndDragInTheDrawingArea) {
    named_symbols(0, 3); // at (100, 10), (200, 20), (300, 30)
    select(0, {2, 3});
    // A press on a symbol toggles it and drags nothing.
    press(sx(100) + 3, sy(10) - 2);
    EXPECT_TRUE(symbol_is_selected[0][1]);
    for (int i = 0; i < 5; i++) hold_at(sx(100) + 60, sy(10) + 40);
    EXPECT_EQ(pos_symbol[0][1][0], 100);
    EXPECT_EQ(pos_symbol[0][2][0], 200);
    release();
    // A press elsewhere, dragged by (30, -10), moves the whole selection.
    press(sx(500), sy(400));
    hold_at(sx(500) + 10, sy(400));
    hold_at(sx(500) + 30, sy(400) - 10);
    release();
    for (int s = 1; s <= 3; s++) {
        EXPECT_EQ(pos_symbol[0][s][0], 100 * s + 30) << s;
        EXPECT_EQ(pos_symbol[0][s][1], 10 * s - 10) << s;
    }
    // Editing off: selection still works, nothing moves.
    index_edit_light_plot = false;
    press(sx(500), sy(400));
    hold_at(sx(500) + 30, sy(400));
    release();
    EXPECT_EQ(pos_symbol[0][1][0], 130);
    // With the view-port move on, the drag scrolls the plan instead.
    index_move_plot_view_port = true;
    press(sx(500), sy(400));
    hold_at(sx(500) + 50, sy(400));
    EXPECT_EQ(plot_view_port_x, 50);
    EXPECT_EQ(pos_symbol[0][1][0], 130);
    release();
    // Outside the drawing area (on the panel) no press begins.
    index_move_plot_view_port = false;
    press(WX + 100, WY + 400);
    EXPECT_FALSE(index_click_inside_plot);
}

TEST_F(PlanWindow, ShapesDragAndLineEnds) {
    index_menus_lighting_plot = 1;
    nbre_shapes_on_plot = 2;
    shape_type[1] = 1; // a plain line
    shape_position[1][0] = 100, shape_position[1][1] = 100, shape_position[1][2] = 200, shape_position[1][3] = 100;
    shape_type[2] = 8; // a circle
    shape_position[2][0] = 400, shape_position[2][1] = 300;
    shape_selected[2] = true;
    // The line's second point: that end follows the pointer, the rest stays.
    press(sx(200) + 2, sy(100));
    hold_at(sx(200) + 22, sy(100) + 5);
    release();
    EXPECT_EQ(shape_position[1][2], 220);
    EXPECT_EQ(shape_position[1][3], 105);
    EXPECT_EQ(shape_position[1][0], 100);
    EXPECT_EQ(shape_position[2][0], 400);
    // A press in the empty plan drags every selected shape, both points of a line.
    press(sx(600), sy(500));
    hold_at(sx(600) - 10, sy(500) + 10);
    release();
    EXPECT_EQ(shape_position[1][0], 90);
    EXPECT_EQ(shape_position[1][2], 210);
    EXPECT_EQ(shape_position[2][0], 390);
    EXPECT_EQ(shape_position[2][1], 310);
    // A press on a shape's first point toggles it and drags nothing.
    press(sx(390) + 3, sy(310) - 2);
    hold_at(sx(390) + 40, sy(310) + 20);
    release();
    EXPECT_FALSE(shape_selected[2]);
    EXPECT_TRUE(shape_selected[1]);
    EXPECT_EQ(shape_position[1][0], 90);
    EXPECT_EQ(shape_position[2][0], 390);
    EXPECT_EQ(shape_position[2][1], 310);
}

TEST_F(PlanWindow, LabelDragsFromThePadCentres) {
    named_symbols(0, 2);
    select(0, {2});
    temp_relatif_plot_xy_array[2][0][0] = 5;
    temp_relatif_plot_xy_array[2][3][1] = -2;
    adjust_xy_type[0] = adjust_xy_type[3] = true;
    index_click_inside_relativ_xy = true;
    ui_mouse_override(true, WX + 145 + 7, WY + 620 - 3);
    mouse_button = 1;
    mouse_released = 0;
    plan_window_pass_at(WX, WY, PassMode::clicking);
    EXPECT_EQ(relatif_plot_xy[0][2][0][0], 12);
    EXPECT_EQ(relatif_plot_xy[0][2][0][1], -3);
    EXPECT_EQ(relatif_plot_xy[0][2][3][1], -5);
    EXPECT_EQ(relatif_plot_xy[0][2][1][0], 0) << "a label not ticked stays";
    EXPECT_EQ(relatif_plot_xy[0][1][0][0], 0) << "an unselected symbol stays";
    // Shapes: the pad 100 pixels higher.
    index_menus_lighting_plot = 1;
    nbre_shapes_on_plot = 1;
    shape_selected[1] = true;
    temp_shape_relativ_position_legend_name[1][0] = 1;
    ui_mouse_override(true, WX + 145 - 4, WY + 520 + 6);
    plan_window_pass_at(WX, WY, PassMode::clicking);
    EXPECT_EQ(shape_relativ_position_legend_name[1][0], -3);
    EXPECT_EQ(shape_relativ_position_legend_name[1][1], 6);
}

TEST_F(PlanWindow, LayerBoxes) {
    named_symbols(0, 2);
    named_symbols(1, 1);
    show_calc_number[1] = show_calc_number[2] = true;
    const auto top = [](int l) { click(BAR_X + 50 + 15 * l, BAR_Y); };
    const auto edited = [](int l) { click(BAR_X + 50 + 15 * l, BAR_Y + 15); };
    // Mode 0: a top box toggles its layer only.
    top(3);
    EXPECT_TRUE(show_calc_number[3]);
    EXPECT_EQ(view_plot_calc_number_is, 0);
    top(3);
    EXPECT_FALSE(show_calc_number[3]);
    // Mode 1: only that layer shows, and it is edited.
    plot_layer_mode = true;
    top(3);
    EXPECT_TRUE(show_calc_number[3]);
    EXPECT_FALSE(show_calc_number[0] || show_calc_number[1] || show_calc_number[2]);
    EXPECT_EQ(view_plot_calc_number_is, 3);
    plot_layer_mode = false;
    // The edited box: the old layer's selection cleared, the new one edited and shown.
    select(3, {1});
    edited(1);
    EXPECT_EQ(view_plot_calc_number_is, 1);
    EXPECT_TRUE(show_calc_number[1]);
    // Between the two boxes the click is used and does nothing.
    mouse_released = 0;
    press(BAR_X + 50, BAR_Y + 7);
    EXPECT_EQ(mouse_released, 1);
    EXPECT_EQ(view_plot_calc_number_is, 1);
    // Clear asks to clear that layer; send-to moves the edited layer's selection there; both do nothing.
    index_main_clear = true;
    top(2);
    EXPECT_TRUE(index_ask_delete_symbols_on_calc);
    EXPECT_TRUE(index_ask_confirm);
    EXPECT_EQ(plot_layer_selected, 2);
    index_ask_delete_symbols_on_calc = false;
    index_plot_send_to_mode = true;
    select(1, {1});
    top(2);
    EXPECT_FALSE(index_ask_delete_symbols_on_calc);
    EXPECT_EQ(nbre_symbols_on_plot[2], 0);
    index_main_clear = false;
    top(2);
    EXPECT_EQ(nbre_symbols_on_plot[2], 1);
    EXPECT_EQ(nbre_symbols_on_plot[1], 0);
    EXPECT_FALSE(index_plot_send_to_mode);
    // MIDI learn on a top box learns, and shows nothing else.
    Midi_Faders_Affectation_Type = 1;
    const bool before = show_calc_number[0];
    top(0);
    EXPECT_EQ(show_calc_number[0], before);
    Midi_Faders_Affectation_Type = 0;
}

TEST_F(PlanWindow, ModeButtonWidthsAndClear) {
    const auto mode_button = [] { click(BAR_X + 180, BAR_Y + 5); };
    index_menus_lighting_plot = 2;
    plot_view_port_x = 40, plot_view_port_y = 10;
    mode_button();
    EXPECT_EQ(index_menus_lighting_plot, 3);
    EXPECT_EQ(plot_correcteur_portx, 40);
    EXPECT_EQ(plot_correcteur_porty, 10);
    mode_button();
    EXPECT_EQ(index_menus_lighting_plot, 4);
    EXPECT_EQ(plot_window_x_size, 840); // 1024 - 230 = 794, raised to the floor
    EXPECT_EQ(position_plan_x, 0);
    // Clear in THE PLOT asks nothing.
    index_main_clear = true;
    mode_button();
    EXPECT_FALSE(index_ask_general_clear_on_plot);
    EXPECT_FALSE(index_ask_confirm);
    index_main_clear = false;
    mode_button();
    EXPECT_EQ(index_menus_lighting_plot, 0);
    EXPECT_EQ(plot_window_x_size, 1070);
    EXPECT_EQ(position_plan_x, 230);
    mode_button();
    mode_button();
    index_main_clear = true;
    mode_button(); // SYMBOLS: Clear asks
    EXPECT_TRUE(index_ask_general_clear_on_plot);
    EXPECT_TRUE(index_ask_confirm);
    EXPECT_EQ(index_menus_lighting_plot, 2);
    // The view port box: Clear puts the view port back at (0, 0).
    click(BAR_X + 300, BAR_Y + 5);
    EXPECT_EQ(plot_view_port_x, 0);
    EXPECT_EQ(plot_view_port_y, 0);
    index_main_clear = false;
    click(BAR_X + 300, BAR_Y + 5);
    EXPECT_TRUE(index_move_plot_view_port);
}

TEST_F(PlanWindow, StrictBoxesEditLayerModeAndExport) {
    struct Case {
        int dx, dy;
        bool toggles;
    };
    // The Edit box spans x .. x + 35, y .. y + 20: its edges do not count.
    for (const Case& c : {Case{0, 10, false}, Case{1, 10, true}, Case{34, 10, true}, Case{35, 10, false},
                          Case{10, 0, false}, Case{10, 19, true}, Case{10, 20, false}}) {
        index_edit_light_plot = true;
        click(BAR_X + c.dx, BAR_Y + c.dy);
        EXPECT_EQ(index_edit_light_plot, !c.toggles) << c.dx << ", " << c.dy;
    }
    click(BAR_X + 115, BAR_Y + 7);
    EXPECT_TRUE(plot_layer_mode);
    // The export button, and the name field taking the typed characters without the padding.
    index_menus_lighting_plot = 0;
    click(BAR_X + 670, BAR_Y);
    EXPECT_TRUE(index_do_a_plot_screen_capture);
    EXPECT_FLOAT_EQ(index_show_button_export, 1.0f);
    index_do_a_plot_screen_capture = false;
    set_typed_entry_text("scene 2");
    click(BAR_X + 760, BAR_Y); // typing mode off: the field takes nothing
    EXPECT_STREQ(plot_name_of_capture, "");
    index_type = true;
    index_text_auto_close = true;
    click(BAR_X + 800, BAR_Y); // past the window's right edge
    EXPECT_STREQ(plot_name_of_capture, "");
    click(BAR_X + 760, BAR_Y);
    EXPECT_STREQ(plot_name_of_capture, "scene 2");
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_FALSE(index_type);
    // In THE PLOT neither is there.
    index_menus_lighting_plot = 4;
    click(BAR_X + 670, BAR_Y);
    EXPECT_FALSE(index_do_a_plot_screen_capture);
    plot_name_of_capture[0] = '\0';
    // The flash fades over ten painted frames.
    index_menus_lighting_plot = 0;
    index_show_button_export = 1.0f;
    for (int i = 0; i < 10; i++) paint();
    EXPECT_NEAR(index_show_button_export, 0, 1e-5);
}

TEST_F(PlanWindow, RightButtonPan) {
    index_move_plot_view_port = true;
    mouse_R_button = 1;
    mouse_R_released = 0;
    ui_mouse_override(true, 600, 500);
    right_click_on_plot(); // the first tick remembers where the pan began
    EXPECT_TRUE(index_click_inside_plot);
    ui_mouse_override(true, 620, 470);
    right_click_on_plot();
    EXPECT_EQ(plot_view_port_x, 20);
    EXPECT_EQ(plot_view_port_y, -30);
    ui_mouse_override(true, 650, 500);
    right_click_on_plot();
    EXPECT_EQ(plot_view_port_x, 50);
    EXPECT_EQ(plot_view_port_y, 0);
    mouse_R_button = 0;
    mouse_R_released = 1;
    ui_mouse_override(true, 700, 500);
    right_click_on_plot();
    EXPECT_EQ(plot_view_port_x, 50) << "the release ends the pan";
    index_click_inside_plot = false;
}

TEST_F(PlanWindow, OnlyWithTheFocusAndInsideTheWindow) {
    window_focus_id = 0;
    click(BAR_X + 10, BAR_Y + 10);
    EXPECT_TRUE(index_edit_light_plot);
    window_focus_id = WINDOW_PLAN;
    plot_window_x_size = 100000; // from a damaged show: held below 16384
    click(WX + 20000, WY + 300);
    EXPECT_FALSE(index_click_inside_plot);
    paint();
    EXPECT_EQ(drawn().cmds[0].w, PLOT_WINDOW_MOST);
}

} // namespace

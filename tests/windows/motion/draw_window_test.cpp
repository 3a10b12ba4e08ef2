// The draw window under a synthetic mouse: its fields and buttons, the draw area, MIDI learn.
#include "motion/window_fixture.h"

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "core/status.h"
#include "windows/motion/windows.h"

namespace {
// The tests press at window offsets or on a painted label, then read the draw presets and the
// recorded frame. Cleared presets have a 6 x 4 grid, player 4 and offset 1, and the expected
// values below rest on that. SetUp is also called inside loops to start each row afresh.
class DrawWindow : public MotionWindow {
  protected:
    void SetUp() override {
        focus(WINDOW_DRAW);
        for (int p = 0; p < NB_DRAW_PRESETS; p++) clear_draw_preset(p);
        for (int& b : draw_brush_type) b = 0; // the clear keeps the brush
        BPS_RATE = 50;
        draw_preset_selected = 0;
        index_enable_edit_Draw = false;
        dragging_draw = false;
        draw_channel_recording_mode = 0;
        ask_clear_draw_preset = false;
        for (bool& t : draw_point_is_traced) t = false;
    }
    // The presets are globals shared with other tests, so they are cleared again here before the
    // base class ends its own part.
    void TearDown() override {
        for (int p = 0; p < NB_DRAW_PRESETS; p++) clear_draw_preset(p);
        for (int& b : draw_brush_type) b = 0;
        index_enable_edit_Draw = false;
        dragging_draw = false;
        ask_clear_draw_preset = false;
        for (bool& t : draw_point_is_traced) t = false;
        MotionWindow::TearDown();
    }
    static void at(int dx, int dy) { // a click at a point of the window
        press(draw_click, X0 + dx, Y0 + dy);
        release();
    }
    // The window is painted first and the click goes to the centre of the label found in that
    // frame. The label must therefore be the one shown in the current state: once the mode box
    // reads "ERASE", "DRAW" no longer finds it.
    static void clicked(const std::string& label) { click(draw_click, centre_of(paint(draw_paint), label)); }
    // The functions above may use these before their declaration, because member function bodies
    // are compiled as if the class were complete.
    static constexpr Pass draw_paint = painting<draw_pass, WINDOW_DRAW>, draw_click = clicking<draw_pass, WINDOW_DRAW>;
};

// entry_emptied tells whether the box took the click. "GridPlayer 9 gives 4" ends on the default
// player, so only the emptied entry sets it apart from a click that missed.
struct FieldCase {
    const char* what;
    bool edit;
    const char* typed;
    int dx, dy;
    int columns, rows, player, offset; // after the click
    bool entry_emptied;
};
} // namespace

TEST_F(DrawWindow, FieldsTakeTheTypedNumberWithinTheirLimits) {
    const FieldCase cases[] = {
        {"Col. empty gives 1", true, "", 565, 85, 1, 4, 4, 1, true},
        {"Col. 30 gives 25", true, "30", 565, 85, 25, 4, 4, 1, true},
        {"Col. without edit", false, "12", 565, 85, 6, 4, 4, 1, false},
        {"Row 0 gives 1", true, "0", 565, 110, 6, 1, 4, 1, true},
        {"Row 99 gives 20", true, "99", 565, 110, 6, 20, 4, 1, true},
        {"GridPlayer empty gives 1, edit off", false, "", 470, 587, 6, 4, 1, 1, true},
        {"GridPlayer 9 gives 4", false, "9", 455, 587, 6, 4, 4, 1, true}, // left edge included
        {"GridPlayer on its bottom edge", false, "2", 470, 596, 6, 4, 4, 1, false},
        {"Offset empty does nothing", true, "", 567, 587, 6, 4, 4, 1, true},
        {"Offset 600 gives 512", true, "600", 585, 587, 6, 4, 4, 512, true},
        {"Offset without edit", false, "7", 567, 587, 6, 4, 4, 1, false},
    };
    for (const FieldCase& c : cases) {
        // Rows must not build on each other: the expected values of fields a row does not touch
        // are the defaults, which this call brings back.
        SetUp();
        index_enable_edit_Draw = c.edit;
        type(c.typed);
        at(c.dx, c.dy);
        EXPECT_EQ(draw_preset_parameters[0][0], c.columns) << c.what;
        EXPECT_EQ(draw_preset_parameters[0][1], c.rows) << c.what;
        EXPECT_EQ(draw_get_gpl[0], c.player) << c.what;
        EXPECT_EQ(draw_offset_gpl[0], c.offset) << c.what;
        EXPECT_EQ(numeric_postext == 0, c.entry_emptied) << c.what;
        // The cell sizes must follow the grid, in whole pixels: 6 columns give 555 / 6 = 92 and 4
        // rows give 430 / 4 = 107.
        EXPECT_EQ(draw_largeur_case[0], 555 / draw_preset_parameters[0][0]) << c.what;
        EXPECT_EQ(draw_hauteur_case[0], 430 / draw_preset_parameters[0][1]) << c.what;
    }
}

TEST_F(DrawWindow, PresetButtonsSelectOrAskToClear) {
    struct { const char* what; bool clear, edit; int selected; bool asked; } cases[] = {
        {"selects", false, false, 2, false},
        {"Clear without edit does nothing", true, false, 0, false},
        {"Clear with edit asks", true, true, 0, true},
    };
    for (auto c : cases) {
        SetUp();
        // The column count is written directly, without updating the cell sizes, so the 55 (555 /
        // 10) checked below can come only from selecting the preset.
        draw_preset_parameters[2][0] = 10;
        index_main_clear = c.clear;
        index_enable_edit_Draw = c.edit;
        // Labels count from 1, so button "3" is preset 2.
        clicked("3");
        EXPECT_EQ(draw_preset_selected, c.selected) << c.what;
        EXPECT_EQ(ask_clear_draw_preset, c.asked) << c.what;
        EXPECT_EQ(bool(index_ask_confirm), c.asked) << c.what;
        if (c.asked) {
          EXPECT_EQ(draw_prst_to_clear, 2);
        }
        if (c.selected == 2) {
          EXPECT_EQ(draw_largeur_case[2], 55) << "its cell sizes follow";
        }
    }
}

TEST_F(DrawWindow, SlidersFollowThePointerAndSaturate) {
    // The value is (dx - 175) / 127 held between 0 and 1: 301 gives 126 / 127, 302 gives 1, and
    // 315 stays at 1.
    struct { int dx; float value; } cases[] = {{175, 0}, {176, 1 / 127.0f}, {301, 126 / 127.0f}, {302, 1}, {315, 1}};
    for (auto c : cases) {
        press(draw_click, X0 + c.dx, Y0 + 50);
        EXPECT_FLOAT_EQ(draw_level_to_do[0], c.value) << c.dx;
        EXPECT_EQ(mouse_released, 0) << "the slider leaves the click pending";
        release();
    }
    // The slider follows the held pointer to 230, and 230 - 175 = 55 is both the MIDI level and
    // the numerator of the factor.
    press(draw_click, X0 + 200, Y0 + 75); // held, then dragged along
    hold(draw_click, X0 + 230, Y0 + 75);
    release();
    EXPECT_FLOAT_EQ(draw_damper_decay_factor[0], 55 / 127.0f);
    EXPECT_EQ(midi_levels[1654], 55);

    // Without the drag the next click would set the ghost to 75 / 127. The value of 0.01 shows
    // that it was ignored.
    dragging_draw = true; // while the mouse draws the controls are inert
    at(250, 100);
    EXPECT_FLOAT_EQ(draw_ghost_to_do[0], 0.01f);
    at(50, 70); // the mode box
    EXPECT_EQ(draw_mode[0], 0);
    dragging_draw = false;

    // The output is forced off first, so that the click can be seen to turn it on.
    midi_send_out[1655] = false;
    at(316, 112); // the ghost slider's MIDI-out circle
    EXPECT_TRUE(midi_send_out[1655]);
    midi_send_out[1655] = false;
}

TEST_F(DrawWindow, ButtonsAndStatus) {
    clicked("DRAW"); // the mode box's text (the title is drawn without a box)
    EXPECT_EQ(draw_mode[0], 1);
    EXPECT_NE(gfx::find_text(paint(draw_paint), "ERASE"), nullptr);
    // There are two brushes, so a second click on the same box returns to the first. The status
    // line is checked both ways.
    at(205, 22); // brush type
    EXPECT_EQ(draw_brush_type[0], 1);
    EXPECT_STREQ(string_Last_Order, "GridPlayer selected");
    at(205, 22);
    EXPECT_STREQ(string_Last_Order, "DOT brush selected");

    draw_preset_levels[0][3] = 0.5f;
    clicked("Erase Drawing");
    EXPECT_EQ(draw_preset_levels[0][3], 0.0f);
    EXPECT_STREQ(string_Last_Order, "Erased Drawing 1");

    clicked("Rec Ch. Solo");
    EXPECT_EQ(draw_channel_recording_mode, 1);
    EXPECT_NE(gfx::find_text(paint(draw_paint), "Rec Ch.> End Row"), nullptr);

    // Another mode is armed beforehand to show that this button drops it. The second click then
    // has to lower both flags the first one raised.
    index_main_clear = true;
    clicked("Affect To Dock");
    EXPECT_TRUE(index_affect_draw_to_dock);
    EXPECT_TRUE(index_do_dock);
    EXPECT_FALSE(index_main_clear) << "the other action modes are dropped";
    clicked("Affect To Dock");
    EXPECT_FALSE(index_affect_draw_to_dock);
    EXPECT_FALSE(index_do_dock);

    clicked("edit");
    EXPECT_TRUE(index_enable_edit_Draw);
}

TEST_F(DrawWindow, DrawingOnTheArea) {
    // A press on cell (2, 1) of the 6 x 4 grid traces it; the brush acts at the engine tick.
    press(draw_click, X0 + 20 + 2 * 92 + 5, Y0 + 140 + 107 + 5);
    EXPECT_TRUE(dragging_draw);
    EXPECT_TRUE(draw_point_is_traced[0]);
    // Row 1, column 2 of a grid 6 wide is cell 1 * 6 + 2 = 8.
    EXPECT_EQ(index_case[0], 8);
    // The press only records where the brush is. The level of the cell rises when this call runs,
    // so it has to come before the check.
    merge_draw_and_grid_player(0);
    EXPECT_GT(draw_preset_levels[0][8], 0.0f);
    release();
    dragging_draw = false;

    // With F1, "edit" and a typed channel the click routes the cell.
    index_do_dock = true;
    // Routing needs the three together: the dock flag, edit and a typed number. Once the cell is
    // routed, the dock flag is dropped.
    index_enable_edit_Draw = true;
    type("44");
    // On this corner plain division would give column 555 / 92 = 6 and row 430 / 107 = 4, both one
    // past the end. The click must be held to cell 23, the last of 24.
    at(20 + 555, 140 + 430); // the bottom-right corner: edges included, the last cell
    EXPECT_EQ(draw_preset_channel_routing[0][23], 44);
    EXPECT_FALSE(index_do_dock);

    // Lowered by hand so that the check below speaks only of the press at 19, one pixel outside
    // the area's left edge.
    dragging_draw = false;
    at(19, 300); // left of the area
    EXPECT_FALSE(dragging_draw);
}

TEST_F(DrawWindow, AreaShowsLevelsChannelsAndTheTouchedCell) {
    // Cell 7 is row 1, column 1, so its corner is 92 pixels right and 107 below the area's origin.
    // Its level, channel number and outline are looked for from that corner.
    draw_preset_levels[0][7] = 0.25f;
    draw_preset_channel_routing[0][7] = 37;
    index_case[0] = 7;
    draw_centre_x[0] = 1;
    draw_centre_y[0] = 1;
    const gfx::DrawList& l = paint(draw_paint);
    const float ax = X0 + 20, ay = Y0 + 140;
    bool level_drawn = false;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::Rect && c.x == ax + 92 && c.y == ay + 107 && c.color == CouleurLevel.WithAlpha(0.25f))
            level_drawn = true;
    EXPECT_TRUE(level_drawn);
    const gfx::DrawCmd* number = nullptr;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::Text && l.text(c) == "37" && c.x == ax + 92 + 1 && c.y == ay + 107 + 10) number = &c;
    ASSERT_NE(number, nullptr);
    // With 6 columns the number is still in the larger of the two fonts; the change is tested
    // below.
    EXPECT_EQ(number->size, petitchiffre.size);
    bool touched = false;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::RectOutline && c.x == ax + 92 && c.y == ay + 107 && c.color == CouleurBlind && c.width == 3)
            touched = true;
    EXPECT_TRUE(touched);
    EXPECT_NE(gfx::find_text(l, "DRAW"), nullptr);

    draw_preset_parameters[0][0] = 13; // above 12 columns: the smallest font
    // The column count was written directly, so the cell sizes have to be recomputed before
    // painting.
    recalculate_draw_sizes(0);
    const gfx::DrawList& small = paint(draw_paint);
    int smallest = 0;
    for (const gfx::DrawCmd& c : small.cmds)
        if (c.kind == gfx::Kind::Text && c.size == minichiffre.size) smallest++;
    // One number for each cell, 52 in total. The count is exact, so other text in this font would
    // fail it too.
    EXPECT_EQ(smallest, 13 * 4);
}

TEST_F(DrawWindow, MidiLearnAssignsInsteadOfActing) {
    // Ids 1646 to 1661 are emptied first, so that an assignment left from earlier cannot satisfy
    // the checks.
    unassign(1646, 1661);
    arm_learn(4, 3, 21);
    draw_preset_levels[0][0] = 0.5f;
    at(50, 70); // the mode box
    EXPECT_EQ(draw_mode[0], 0) << "the mode does not change";
    EXPECT_TRUE(assigned(1652, 4, 3, 21));
    EXPECT_EQ(Midi_Faders_Affectation_Type, 0) << "auto-close ends learn";

    // The points reach a different control each; the second is the sixth preset button, whose id
    // is 1646 + 5 = 1651.
    struct { int dx, dy, id; } controls[] = {
        {205, 22, 1658}, {265 + 58 * 5, 22, 1651}, {250, 75, 1654}, {455, 50, 1657}, {100, 585, 1660}, {300, 585, 1661}};
    for (auto c : controls) {
        // Learn ends after each assignment, so it is armed again for each control. The remainder
        // keeps the pitch within MIDI's 0 to 127 and differs from row to row: 1658 gives 122.
        arm_learn(1, 0, c.id % 128);
        at(c.dx, c.dy);
        EXPECT_TRUE(assigned(c.id, 1, 0, c.id % 128)) << c.id;
    }
    // The presses above went over the sixth preset button, the brush box and the erase button.
    // These values would have changed had one of them acted.
    EXPECT_EQ(draw_preset_selected, 0);
    EXPECT_EQ(draw_brush_type[0], 0);
    EXPECT_EQ(draw_preset_levels[0][0], 0.5f) << "Erase Drawing did not act";

    // The hovered control is outlined in CouleurBlind, with its assignment described.
    Midi_Faders_Affectation_Type = 1;
    const gfx::DrawList& l = paint_at(draw_paint, X0 + 205, Y0 + 22);
    EXPECT_TRUE(outlined_at(l, X0 + 180, Y0 + 12, CouleurBlind));
    EXPECT_STREQ(string_last_midi_id, "Draw Brush Type selected is Ch: 0 Pitch: 122 Typ: K.On");
    // A control without a MIDI id must not be outlined, since a press on it has nothing to learn.
    const gfx::DrawList& off = paint_at(draw_paint, X0 + 455, Y0 + 110); // "Affect To Dock": no MIDI id
    EXPECT_FALSE(outlined_at(off, X0 + 400, Y0 + 100, CouleurBlind));
}

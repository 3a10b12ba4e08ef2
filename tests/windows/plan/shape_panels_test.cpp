// The shape list and shape edition panels: the kind of the next shape, adding and selecting by
// number; the edits of the selected shapes and the defaults, with their limits; gates, MIDI
// learn, and what the painters show.
#include <cmath>
#include <cstring>

#include "plan/panel_fixture.h"

namespace {

// Drives the shape list and shape edition panels by simulated presses at panel-relative points,
// then reads the plan's global state to see what changed. Presses and holds go through a panel's
// logic function, while the paint helpers run a painter and leave its drawing to be searched. The
// two panels meet in shared globals: the list sets shape_selected_type, and the edition panel's
// swatch and kind-dependent field follow it. A dragging control leaves the click unconsumed so
// that later hold passes still reach it, until release() ends the drag.
class ShapePanels : public PanelFixture {
  protected:
    // The menu index is set after the base set-up, so the 1 stands whatever the base wrote there.
    void SetUp() override {
        PanelFixture::SetUp();
        index_menus_lighting_plot = 1;
    }
    static void list_press(int px, int py) { press(logical_plot_shape_list, PX, LIST_Y, px, py); }
    static void edit_press(int px, int py) { press(logical_shape_edition, PX, EDITION_Y, px, py); }
    static void edit_hold(int px, int py) { hold(logical_shape_edition, PX, EDITION_Y, px, py); }
    // The paint helpers add the origin to the pointer themselves, because paint_panel takes the
    // pointer's full position where press and hold take the origin and the offset apart.
    static void paint_list(int px, int py) { paint_panel(plot_shape_list, PX, LIST_Y, PX + px, LIST_Y + py); }
    static void paint_edition(int px, int py) { paint_panel(shape_edition, PX, EDITION_Y, PX + px, EDITION_Y + py); }
};

// The kinds 0 to 11 form a ring: Up from 11 gives 0 and Down from 0 gives 11. Arriving at a kind
// sets the size to apply, 50 for 0, 10 for 11 and 12 for 7, even in view mode; what edit mode adds
// is the retyping of the selected shapes.
TEST_F(ShapePanels, ArrowsStepTheKindRetypeAndTakeItsDefaultSize) {
    named_shapes(2);
    shape_selected[2] = true;
    const struct {
        int from, py;
        bool editing;
        int to;
        float size;
    } cases[] = {{11, 45, true, 0, 50}, {0, 75, true, 11, 10}, {6, 45, false, 7, 12}, {8, 75, true, 7, 12}};
    for (const auto& c : cases) {
        shape_selected_type = c.from;
        index_edit_light_plot = c.editing;
        // Put back for every case, since an edit-mode case leaves the selected shape with its own
        // result, which would blur what the next case did.
        shape_type[2] = 8;
        list_press(20, c.py);
        EXPECT_EQ(shape_selected_type, c.to);
        EXPECT_FLOAT_EQ(general_shape_size_to_apply, c.size);
        EXPECT_EQ(shape_type[2], c.editing ? c.to : 8);
        EXPECT_EQ(shape_type[1], 8) << "not selected";
        EXPECT_TRUE(consumed());
    }
}

TEST_F(ShapePanels, TheGaugeFollowsThePointer) {
    general_shape_size_to_apply = 3;
    // The expected kinds fit one kind per 6 pixels above 94, rounded down: 88 is 6 pixels up and
    // gives 1, 89 is 5 up and gives 0, 28 is 66 up and gives 11. Below the foot, 99 still gives 0,
    // and above the top, 26 still gives 11.
    const struct {
        int py, kind;
    } cases[] = {{30, 10}, {26, 11}, {29, 10}, {28, 11}, {94, 0}, {99, 0}, {88, 1}, {89, 0}};
    for (const auto& c : cases) {
        list_press(5, c.py);
        EXPECT_EQ(shape_selected_type, c.kind) << c.py;
        EXPECT_FALSE(consumed());
    }
    EXPECT_FLOAT_EQ(general_shape_size_to_apply, 3) << "the gauge changes no size";
}

TEST_F(ShapePanels, AddAndSelectIdWithItsGroup) {
    shape_selected_type = 9;
    index_edit_light_plot = false; // the list works in view mode
    list_press(80, 120);
    EXPECT_EQ(nbre_shapes_on_plot, 1);
    EXPECT_EQ(shape_type[1], 9);

    named_shapes(12);
    unselect_all_shapes();
    // Shapes 4 and 12 share group 2 and shape 5 stays outside it, so one selection shows both that
    // the group follows and that it stops there.
    shape_groups[12] = shape_groups[4] = 2;
    // 200 is above the 12 shapes on the plot and is limited to 12.
    type("200");
    list_press(160, 120);
    EXPECT_EQ(shape_id_to_select, 12);
    EXPECT_EQ(index_last_shape_selected, 12);
    EXPECT_TRUE(shape_selected[12]);
    EXPECT_TRUE(shape_selected[4]) << "its group comes along";
    EXPECT_FALSE(shape_selected[5]);
    EXPECT_EQ(numeric_postext, 0);
    // 0 names no shape: the id is stored, and the selection stays as it was.
    type("0");
    list_press(160, 120);
    EXPECT_EQ(shape_id_to_select, 0);
    EXPECT_TRUE(shape_selected[12]) << "nothing else is deselected";
}

TEST_F(ShapePanels, TheRotationControls) {
    named_shapes(2);
    shape_selected[1] = true;
    // The bar ends at 110, so 110 gives exactly 1.0 and 115 must not pass it. The shape stores the
    // angle times 6.5: 1.0 gives 6.5, and the compass's 0.12 below gives 0.78.
    edit_press(110, 45);
    edit_hold(115, 45); // the right end and 5 pixels further
    EXPECT_FLOAT_EQ(angle_shape_selected, 1.0f);
    EXPECT_FLOAT_EQ(shape_attributes[1][1], 6.5f);
    EXPECT_FALSE(consumed());
    release();
    edit_press(145, 15); // the compass's top-left cell
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.12f);
    EXPECT_NEAR(shape_attributes[1][1], 0.78f, 1e-5f);
    // The cells hold fixed values near the eighths of a turn, not exact ones: 0.24 at the left,
    // 0.485 at the bottom. An angle computed from the cell's place would fail here.
    const struct {
        int px, py;
        float a;
    } compass[] = {{160, 15, 0}, {175, 15, 0.84f}, {145, 30, 0.24f}, {175, 30, 0.725f}, {145, 45, 0.36f},
                   {160, 45, 0.485f}, {175, 45, 0.59f}};
    for (const auto& c : compass) {
        edit_press(c.px, c.py);
        EXPECT_FLOAT_EQ(angle_shape_selected, c.a) << c.px << ", " << c.py;
    }
    // The last compass cell left 0.59 as the current angle, and the centre sends that value again
    // without changing it.
    edit_press(160, 30); // the centre re-applies
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.59f);
    // A typed angle is limited to 1, and text that is no number reads as 0.
    type("2");
    edit_press(100, 30);
    EXPECT_FLOAT_EQ(angle_shape_selected, 1.0f);
    EXPECT_EQ(numeric_postext, 0);
    type("abc");
    edit_press(100, 30);
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.0f);
}

TEST_F(ShapePanels, SizesPatternsAndKindValues) {
    named_shapes(1);
    shape_selected[1] = true;
    // The left end gives the smallest size, 0.5 and not 0; from 110 on the size stays at 100.
    edit_press(10, 160);
    EXPECT_FLOAT_EQ(general_shape_size_to_apply, 0.5f);
    edit_hold(110, 160);
    EXPECT_FLOAT_EQ(general_shape_size_to_apply, 100.0f);
    edit_hold(165, 160);
    EXPECT_FLOAT_EQ(shape_attributes[1][0], 100.0f);
    release();
    // The typed size has the same limits as the bar: 250 becomes 100, and an empty entry becomes
    // 0.5.
    type("250");
    edit_press(160, 143);
    EXPECT_FLOAT_EQ(general_shape_size_to_apply, 100.0f);
    type("");
    edit_press(160, 143);
    EXPECT_FLOAT_EQ(shape_attributes[1][0], 0.5f);

    // The colour swatch: five colours for a line, four fill styles for a closed kind, none for a text.
    const struct {
        int kind;
        std::vector<int> cycle;
    } swatches[] = {{1, {1, 2, 3, 4, 0}}, {7, {1, 2, 3, 0}}, {10, {1, 2, 3, 0}}, {11, {0, 0}}};
    // The pattern starts at 0 for each kind, so the first press must give 1 and the last must come
    // round to 0. Kind 11 has no swatch, and two presses there leave the 0 alone.
    for (const auto& s : swatches) {
        shape_selected_type = s.kind;
        color_pattern_selected = 0;
        for (int expected : s.cycle) {
            edit_press(30, 200);
            EXPECT_EQ(color_pattern_selected, expected) << "kind " << s.kind;
        }
    }
    EXPECT_EQ(shape_color_type[1], 0);

    // The place at (30, 240) serves the current kind: the branch count for 10, the font for 11,
    // the x factor for 7. Slot 2 of shape_attributes holds the branches or the x factor
    // accordingly, so its meaning depends on the kind. Branches stay within 3 to 20: an empty
    // entry gives 3, and 50 gives 20.
    shape_selected_type = 10;
    type("");
    edit_press(30, 240);
    EXPECT_EQ(nbre_branches_polygon, 3);
    type("50");
    edit_press(30, 240);
    EXPECT_EQ(nbre_branches_polygon, 20);
    EXPECT_FLOAT_EQ(shape_attributes[1][2], 20.0f);

    shape_selected_type = 11;
    fonttype_selected = 12;
    // With nothing typed, a press steps to the next font and wraps after 13: 12, 13, 0.
    for (int expected : {13, 0}) {
        type("");
        edit_press(30, 240);
        EXPECT_EQ(fonttype_selected, expected);
    }
    // A typed font from 0 to 13 is taken as it is. Outside that range the nearest end is not the
    // rule: -4 gives 0, but 20 gives 10 and not 13.
    const struct {
        const char* typed;
        int font;
    } fonts[] = {{"20", 10}, {"-4", 0}, {"13", 13}, {"5", 5}};
    for (const auto& f : fonts) {
        type(f.typed);
        edit_press(30, 240);
        EXPECT_EQ(fonttype_selected, f.font) << f.typed;
    }

    // The opening is a bar and not a typed field, so the click stays unconsumed and the hold may
    // run past the end, where the value stops at 1.0. Slot 4 of the attributes keeps it.
    shape_selected_type = 9;
    shape_type[1] = 9;
    edit_press(90, 245);
    EXPECT_FLOAT_EQ(opening_angle_selected, 0.5f);
    EXPECT_FLOAT_EQ(shape_attributes[1][4], 0.5f);
    EXPECT_FALSE(consumed());
    edit_hold(194, 245);
    EXPECT_FLOAT_EQ(opening_angle_selected, 1.0f);
    release();

    // This bar has its zero at the panel's left edge: 55 gives 0.55, and -4 is limited to 0.
    edit_press(55, 385);
    EXPECT_FLOAT_EQ(general_alpha_for_shape, 0.55f);
    edit_hold(-4, 385);
    EXPECT_FLOAT_EQ(general_alpha_for_shape, 0.0f);
    release();
    edit_press(10, 265);
    EXPECT_EQ(index_show_shape_id, 1);
}

// Kind 7 has two factors, x in attribute slot 2 and y in slot 3. A typed number is written at once
// and consumes the click; with an empty entry the press starts an adjustment that lasts until the
// button is released.
TEST_F(ShapePanels, RectangleFieldsTypedOrHeld) {
    named_shapes(1, 7);
    shape_selected[1] = true;
    shape_selected_type = 7;
    type("-1.5");
    edit_press(30, 240);
    EXPECT_FLOAT_EQ(shape_rect_size_x, -1.5f) << "not limited: a mirrored rectangle";
    EXPECT_FLOAT_EQ(shape_attributes[1][2], -1.5f);
    EXPECT_TRUE(consumed());
    type("");
    edit_press(120, 240);
    EXPECT_TRUE(index_adjusting_shape_y);
    EXPECT_FALSE(consumed());
    // While held the other controls ignore the mouse, the list's too.
    edit_hold(60, 45);
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.0f);
    list_press(20, 45);
    EXPECT_EQ(shape_selected_type, 7);
    // The factor is changed directly and the pointer is over the rotation bar, yet the pass must
    // copy 3 into slot 3: the adjustment runs by its flag, not by where the pointer is.
    shape_rect_size_y = 3;
    edit_hold(60, 45);
    EXPECT_FLOAT_EQ(shape_attributes[1][3], 3.0f) << "every pass applies the factors";
    index_type = true;
    type("cadre");
    press(logical_shape_edition, PX, EDITION_Y, 100, 284); // the legend name still takes the press
    EXPECT_STREQ(shape_legend_name[1], "cadre");
    release();
    EXPECT_FALSE(index_adjusting_shape_y);
}

// Delete, Down and Top act on S2, the middle one of three, so that each leaves a different list.
// View mode must leave the names alone, and none of the three may raise the confirmation.
TEST_F(ShapePanels, CommandsNeedEditModeAndAskNothing) {
    const struct {
        int px, py;
        const char* after;
    } cases[] = {{100, 70, "S1 S3"}, {35, 90, "S2 S1 S3"}, {100, 90, "S1 S3 S2"}};
    for (const auto& c : cases) {
        for (bool editing : {false, true}) {
            // Each pass needs a fresh plan, as an edit-mode command has already moved or deleted
            // shapes.
            PlanFixture::reset();
            named_shapes(3);
            shape_selected[2] = true;
            index_edit_light_plot = editing;
            edit_press(c.px, c.py);
            EXPECT_EQ(shape_names(), editing ? c.after : "S1 S2 S3") << c.px << ", " << c.py;
            EXPECT_FALSE(index_ask_confirm);
        }
    }
    index_edit_light_plot = true;
    edit_press(165, 70); // UnSelect
    for (bool s : shape_selected) EXPECT_FALSE(s);
    // Slots 1 and 3 are the selection for the group, align and Dub presses, so Dub adds two
    // copies: 3 + 2 = 5.
    shape_selected[1] = shape_selected[3] = true;
    edit_press(165, 90); // Grp/unGr.
    EXPECT_NE(shape_groups[1], 0);
    EXPECT_EQ(shape_groups[1], shape_groups[3]);
    edit_press(75, 120); // AlignY
    EXPECT_EQ(shape_position[3][1], 10);
    edit_press(35, 70); // Dub
    EXPECT_EQ(nbre_shapes_on_plot, 5);
}

// The list's controls use the MIDI ids 1597 to 1600 and the edition panel's 1601 to 1604. The
// symbol panels' tests expect the same eight, so a change of id here touches both families.
// Learning is armed once and stays on over all these presses.
TEST_F(ShapePanels, LearnAssignsOnlyTheFirstRow) {
    named_shapes(3);
    shape_selected[2] = true;
    last_message(MIDI_EVENT_CTRL_CHANGE, 4, 21);
    arm_learn();
    const struct {
        int px, py, id;
    } learned[] = {{35, 70, 1602}, {100, 70, 1603}, {165, 70, 1604}, {60, 45, 1601}};
    for (const auto& c : learned) {
        edit_press(c.px, c.py);
        EXPECT_TRUE(assigned(c.id, MIDI_EVENT_CTRL_CHANGE, 4, 21)) << c.id;
    }
    // Delete and UnSelect were pressed too: three shapes left and shape 2 still selected show that
    // neither ran.
    EXPECT_EQ(nbre_shapes_on_plot, 3) << "Dub assigned only";
    EXPECT_TRUE(shape_selected[2]);
    edit_press(35, 90); // Down acts while learning
    EXPECT_EQ(shape_names(), "S2 S1 S3");
    // Up, Down, the gauge and Add are pressed in that order; the count, still 3 afterwards, shows
    // that Add added nothing.
    for (const auto& c : {std::pair{20, 45}, std::pair{20, 75}, std::pair{5, 60}, std::pair{80, 120}}) list_press(c.first, c.second);
    for (int id : {1597, 1598, 1599, 1600}) EXPECT_TRUE(assigned(id, MIDI_EVENT_CTRL_CHANGE, 4, 21)) << id;
    EXPECT_EQ(nbre_shapes_on_plot, 3);
}

TEST_F(ShapePanels, TheLegendPadInClearModeAndItsDrag) {
    named_shapes(2);
    shape_selected[1] = true;
    shape_relativ_position_legend_name[1][0] = 9;
    shape_relativ_position_legend_name[2][0] = 9;
    index_main_clear = true;
    // (145, 335) is the centre of the 70-pixel pad that starts at (110, 300), and the centre
    // stands for the offset 0 . 0. In clear mode the press resets the selected shape's offset,
    // leaves shape 2 at 9, switches clear mode off and starts no drag yet.
    edit_press(145, 335);
    EXPECT_EQ(shape_relativ_position_legend_name[1][0], 0);
    EXPECT_EQ(shape_relativ_position_legend_name[2][0], 9);
    EXPECT_FALSE(index_main_clear);
    EXPECT_FALSE(index_click_inside_relativ_xy);
    EXPECT_FALSE(consumed());
    edit_hold(145, 335); // still held: the drag starts at the next pass
    EXPECT_TRUE(index_click_inside_relativ_xy);
    paint_edition(145, 335);
    EXPECT_TRUE(has_text("0 . 0"));
    EXPECT_TRUE(filled(PX + 110, EDITION_Y + 300, 70, 70, CouleurBlind.WithAlpha(0.3f)));
    edit_hold(60, 45); // the other controls ignore the mouse during the drag
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.0f);
    release();
}

// Angle, swatch and id display all stay at 0 in view mode, while the list's Up still steps the
// kind from 0 to 1.
TEST_F(ShapePanels, EditionNeedsEditModeTheListDoesNot) {
    named_shapes(1);
    shape_selected[1] = true;
    index_edit_light_plot = false;
    edit_press(60, 45);
    edit_press(30, 200);
    edit_press(10, 265);
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.0f);
    EXPECT_EQ(color_pattern_selected, 0);
    EXPECT_EQ(index_show_shape_id, 0);
    list_press(20, 45);
    EXPECT_EQ(shape_selected_type, 1);
}

TEST_F(ShapePanels, PaintersPreviewSwatchAndMarks) {
    const struct {
        int kind;
        gfx::Kind drawn;
    } previews[] = {{0, gfx::Kind::Slice}, {7, gfx::Kind::Polygon}, {8, gfx::Kind::Circle}, {9, gfx::Kind::Slice2},
                    {10, gfx::Kind::Polygon}, {3, gfx::Kind::LineStipple}};
    general_shape_size_to_apply = 50;
    for (const auto& p : previews) {
        shape_selected_type = p.kind;
        color_pattern_selected = 0;
        paint_list(0, 0);
        // Only figures reaching 40 pixels or more from the panel's left edge count, so one of the
        // same kind belonging to the arrows or the gauge, at px 20 and 5, can't stand in for the
        // preview.
        bool in_preview = false;
        for (const auto* d : of_kind(p.drawn)) in_preview |= d->x >= PX + 40 || d->x2 >= PX + 40;
        // A figure may carry its place in its points and not in x and x2, so the points are
        // searched too.
        for (const auto* d : of_kind(p.drawn))
            for (const gfx::Point& q : drawn().pts(*d)) in_preview |= q.x >= PX + 40;
        EXPECT_TRUE(in_preview) << "kind " << p.kind;
    }
    shape_selected_type = 11;
    paint_list(0, 0);
    EXPECT_TRUE(has_text("TEXT"));

    // Swatches by kind family and pattern.
    const gfx::Rgba line = CouleurPlotLine, fill = CouleurPlotFill;
    // Kinds up to 6 use the pattern as a colour, here 2 for red. The closed kinds use it as a fill
    // style: 0 fills and outlines, 1 only outlines, 2 fills with the line colour, 3 fills with the
    // fill colour and no outline. For style 2, kind 9 adds an outline in the fill colour where
    // kind 7 has none.
    const struct {
        int kind, pattern;
        bool filled_with_line, filled_with_fill, outlined_line, outlined_fill;
        gfx::Rgba colour;
    } swatches[] = {
        {1, 2, false, false, false, false, CouleurRed}, {7, 0, false, true, true, false, {}},
        {7, 1, false, false, true, false, {}},         {7, 2, true, false, false, false, {}},
        {9, 2, true, false, false, true, {}},           {10, 3, false, true, false, false, {}},
    };
    for (const auto& s : swatches) {
        shape_selected_type = s.kind;
        color_pattern_selected = s.pattern;
        paint_edition(0, 0);
        const int x = PX + 10, y = EDITION_Y + 190;
        if (s.kind <= 6) {
            EXPECT_TRUE(filled(x, y, 45, 20, s.colour));
            continue;
        }
        EXPECT_EQ(filled(x, y, 45, 20, line), s.filled_with_line) << s.kind << "/" << s.pattern;
        EXPECT_EQ(filled(x, y, 45, 20, fill), s.filled_with_fill) << s.kind << "/" << s.pattern;
        EXPECT_EQ(outlined(x, y, 45, 20, line), s.outlined_line) << s.kind << "/" << s.pattern;
        EXPECT_EQ(outlined(x, y, 45, 20, fill), s.outlined_fill) << s.kind << "/" << s.pattern;
    }
    shape_selected_type = 11;
    paint_edition(0, 0);
    EXPECT_FALSE(has_text("Color Pattern"));
    EXPECT_TRUE(has_text("Font Number"));

    paint_edition(100, 70);
    EXPECT_TRUE(outlined(PX + 70, EDITION_Y + 60, 60, 18, CouleurLigne.WithAlpha(0.5f)));
    // Learning turns the hovered button's half-transparent outline into a CouleurBlind one and
    // puts the name of the control in string_last_midi_id.
    arm_learn();
    paint_edition(100, 70);
    EXPECT_TRUE(outlined(PX + 70, EDITION_Y + 60, 60, 18, CouleurBlind));
    EXPECT_TRUE(std::string(string_last_midi_id).starts_with("Plot Delete selected is"));
    paint_list(5, 60);
    EXPECT_TRUE(outlined(PX + 3, LIST_Y + 30, 5, 64, CouleurBlind));
    // A press this high still picks kind 11, as the gauge test shows for 26 and 28, so the marked
    // area is smaller than the one that takes the press.
    paint_list(5, 27); // the gauge's hover is inside its drawn outline
    EXPECT_FALSE(outlined(PX + 3, LIST_Y + 30, 5, 64, CouleurBlind));
}

} // namespace

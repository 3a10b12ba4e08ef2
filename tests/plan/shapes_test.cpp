// Shape operations on small named lists (the name is the legend name): adding each kind,
// copying, removing, z-order, groups, alignment and click selection.
#include "plan_fixture.h"

namespace {
using PlanShapeOps = PlanFixture;

// Each case starts from two shapes, so the added one lands in slot 3 and takes the selection over
// from slot 1. The columns hold what add_shape_to_plot must take from the panel's defaults for
// that kind; 1, 10 and 0.1 are what attributes 2, 3 and 4 hold when the kind has no use for them.
TEST_F(PlanShapeOps, AddBuildsEachKindFromTheDefaults) {
    struct Case {
        int kind;
        int x2, y2, colour;
        float attribute2, attribute3, attribute4;
    } cases[] = {
        {1, 497, 350, 3, 1.0f, 10.0f, 0.1f},  // a line: second point 100 to the right
        {0, 497, 350, 3, 1.0f, 10.0f, 0.1f},  // curtain
        {7, 0, 0, 3, 2.0f, 4.0f, 0.1f},       // rectangle factors
        {9, 0, 0, 3, 1.0f, 10.0f, 0.8f},      // slice opening
        {10, 0, 0, 3, 6.0f, 10.0f, 0.1f},     // polygon corners
        {11, 0, 0, 0, 2.0f, 10.0f, 0.1f},     // a text: its font, and no colour pattern
    };
    for (const Case& c : cases) {
        reset();
        named_shapes(2);
        shape_selected[1] = true;
        refresh_shape_factors(c.kind);
        angle_shape_selected = 0.5f;
        color_pattern_selected = 3;
        fonttype_selected = 2;
        std::strcpy(temp_shape_legend_name, "Rideau");
        add_shape_to_plot(c.kind);
        ASSERT_EQ(nbre_shapes_on_plot, 3);
        EXPECT_EQ(shape_type[3], c.kind);
        EXPECT_EQ(shape_position[3][0], 397) << c.kind;
        EXPECT_EQ(shape_position[3][1], 350);
        EXPECT_EQ(shape_position[3][2], c.x2) << c.kind;
        EXPECT_EQ(shape_position[3][3], c.y2);
        EXPECT_FLOAT_EQ(shape_attributes[3][0], general_shape_size_to_apply);
        // The stored angle is the panel's value times 6.5, so 0.5 gives 3.25.
        EXPECT_FLOAT_EQ(shape_attributes[3][1], 3.25f);
        EXPECT_FLOAT_EQ(shape_attributes[3][2], c.attribute2) << c.kind;
        EXPECT_FLOAT_EQ(shape_attributes[3][3], c.attribute3) << c.kind;
        EXPECT_FLOAT_EQ(shape_attributes[3][4], c.attribute4) << c.kind;
        EXPECT_EQ(shape_color_type[3], c.colour) << c.kind;
        EXPECT_STREQ(shape_legend_name[3], "Rideau");
        EXPECT_TRUE(shape_selected[3]);
        EXPECT_FALSE(shape_selected[1]);
        EXPECT_EQ(index_last_shape_selected, 3);
    }
    // The list is now full at 126 shapes. The count must not move, and slot 127, the first one
    // behind the list, must still hold type 0: nothing was written past the last usable slot.
    named_shapes(PLOT_MAX_SYMBOLS);
    add_shape_to_plot(1);
    add_shape_to_plot(12); // no such kind
    EXPECT_EQ(nbre_shapes_on_plot, PLOT_MAX_SYMBOLS);
    EXPECT_EQ(shape_type[127], 0);
}

// Slot order is drawing order with the highest slot on top, so reading the names back in slot
// order shows what an operation did. The operations take no arguments and work on whatever
// shape_selected marks, which lets the table hold them as plain function pointers.
TEST_F(PlanShapeOps, DeleteDuplicateAndDrawingOrder) {
    struct Case {
        const char* what;
        void (*op)();
        std::initializer_list<int> selected;
        const char* order;
    } cases[] = {
        {"delete 2 and 3", delete_selected_shapes, {2, 3}, "S1 S4 S5"},
        {"delete all", delete_selected_shapes, {1, 2, 3, 4, 5}, ""},
        {"duplicate 2 and 4", duplicate_selected_shapes, {2, 4}, "S1 S2 S3 S4 S5 S2 S4"},
        {"down 2 and 3", position_down_selected_shapes, {2, 3}, "S2 S3 S1 S4 S5"},
        {"on top 2 and 4", position_on_top_selected_shapes, {2, 4}, "S1 S5 S3 S4 S2"},
        {"on top the top", position_on_top_selected_shapes, {5}, "S1 S2 S3 S4 S5"},
    };
    // In "on top 2 and 4" S2 trades places with S5 while S4 stays in slot 4, so the selected pair
    // ends in the top two slots and S5 drops to slot 2. In "down 2 and 3" the pair goes below S1
    // and keeps its own order.
    for (const Case& c : cases) {
        reset();
        named_shapes(5);
        for (int s : c.selected) shape_selected[s] = true;
        shape_groups[2] = 4;
        c.op();
        EXPECT_EQ(shape_names(), c.order) << c.what;
        // Slots behind the count must be blank: deleting 2 and 3 leaves a count of 3, so the names
        // that stood in slots 4 and 5 have to be gone.
        for (int s = nbre_shapes_on_plot + 1; s < PLOT_SHAPE_SLOTS; s++)
            ASSERT_STREQ(shape_legend_name[s], "") << c.what << " slot " << s;
    }
    // a copy is offset by 2 on both points, selected, in no group; its source is deselected
    reset();
    // Kind 1 is a line, whose second point must shift with the first: 200 becomes 202 and 50
    // becomes 52.
    named_shapes(2, 1);
    shape_position[2][2] = 50;
    shape_groups[2] = 3;
    shape_selected[2] = true;
    duplicate_selected_shapes();
    EXPECT_EQ(shape_position[3][0], 202);
    EXPECT_EQ(shape_position[3][2], 52);
    EXPECT_EQ(shape_groups[3], 0);
    EXPECT_TRUE(shape_selected[3]);
    EXPECT_FALSE(shape_selected[2]);
}

// First points are aligned, and a line's second point moves by the same distance: S2 goes from 200
// to 100, so its other end goes from 260 to 160. The circle's second pair is not a point, so the 7
// there must survive the move.
TEST_F(PlanShapeOps, AlignAndDistributeMoveLinesAsAWhole) {
    named_shapes(3, 1); // plain lines
    shape_position[1][0] = 100, shape_position[1][2] = 50;
    shape_position[2][0] = 200, shape_position[2][2] = 260;
    shape_type[3] = 8; // a circle has no second point
    shape_position[3][0] = 150, shape_position[3][2] = 7;
    for (int s = 1; s <= 3; s++) shape_selected[s] = true;
    plot_shapes_align_x();
    EXPECT_EQ(shape_position[1][0], 100);
    EXPECT_EQ(shape_position[1][2], 50);
    EXPECT_EQ(shape_position[2][0], 100);
    EXPECT_EQ(shape_position[2][2], 160);
    EXPECT_EQ(shape_position[3][0], 100);
    EXPECT_EQ(shape_position[3][2], 7);

    // The two outermost shapes stay and the one between them goes to the middle: 90 between 0 and
    // 300 becomes 150. The second row shows that position decides and not the slot, as slot 3 lies
    // between slots 2 and 1. With two shapes there is nothing to move.
    struct Case {
        std::initializer_list<int> before, after;
    } cases[] = {{{0, 90, 300}, {0, 150, 300}}, {{300, 0, 250}, {300, 0, 150}}, {{100, 300}, {100, 300}}};
    for (const Case& c : cases) {
        reset();
        named_shapes(static_cast<int>(c.before.size()), 2);
        int s = 1;
        for (int v : c.before) {
            shape_position[s][1] = v;
            shape_position[s][3] = v + 5;
            shape_selected[s++] = true;
        }
        plot_shapes_ventilate_y();
        s = 1;
        for (int v : c.after) {
            EXPECT_EQ(shape_position[s][1], v) << s;
            // The increment waits for this second check so that the first can still print s. The
            // macro evaluates its arguments once, so s advances by one per shape.
            EXPECT_EQ(shape_position[s++][3], v + 5) << "the line keeps its extent";
        }
    }
}

// The same call groups and ungroups, depending on what the selected shapes hold: ungrouped ones
// get group 1, and a second call on the unchanged selection puts them back to 0 and lowers the
// counter.
TEST_F(PlanShapeOps, GroupsAndTheirCounter) {
    named_shapes(4);
    shape_selected[2] = shape_selected[3] = true;
    group_ungroup_selected_shapes();
    EXPECT_EQ(shape_groups[2], 1);
    EXPECT_EQ(shape_groups[3], 1);
    EXPECT_EQ(number_of_shapes_groups, 1);
    group_ungroup_selected_shapes();
    EXPECT_EQ(shape_groups[2], 0);
    EXPECT_EQ(number_of_shapes_groups, 0);
    // The counter is already 0 when this group is dissolved, so lowering it without a floor would
    // give -1.
    shape_groups[2] = 5; // a group from the show: the counter is not stored
    group_ungroup_selected_shapes();
    EXPECT_EQ(number_of_shapes_groups, 0);
    unselect_all_shapes();
    group_ungroup_selected_shapes(); // nothing selected: nothing
    EXPECT_EQ(number_of_shapes_groups, 0);
}

TEST_F(PlanShapeOps, ClickSelection) {
    named_shapes(4, 1); // lines from (100 i, 10 i) to (100 i + 30, 10 i + 40)
    for (int s = 1; s <= 4; s++) shape_position[s][2] = 100 * s + 30, shape_position[s][3] = 10 * s + 40;
    shape_groups[1] = shape_groups[3] = 2;
    const int ox = 5, oy = 7;
    // The pointer includes the plan's origin (5, 7) and the shape positions do not, so the origin
    // is added here and also passed to the function. Clearing mouse_released makes each call a
    // fresh press.
    auto click = [&](int x, int y) {
        ui_mouse_override(true, ox + x, oy + y);
        mouse_button = 1;
        mouse_released = 0;
        return check_select_deselect_shape(ox, oy, ui_mouse_x(), ui_mouse_y());
    };
    // S3 starts at (300, 30), so this click is 9 pixels off and still hits; the next one, 10
    // pixels off, misses.
    EXPECT_TRUE(click(309, 30)); // S3's first point: its group follows
    EXPECT_TRUE(shape_selected[1] && shape_selected[3]);
    EXPECT_FALSE(shape_selected[2]);
    EXPECT_EQ(index_last_shape_selected, 3);
    EXPECT_EQ(shape_selected_type, 1);

    EXPECT_FALSE(click(310, 30)); // 10 pixels away: nothing

    // S2 ends at (2 * 100 + 30, 2 * 10 + 40) = (230, 60). The shape is selected as with a first
    // point, but the result is false.
    EXPECT_FALSE(click(230, 60)); // S2's second point: grabbed, the click left to the drag
    EXPECT_TRUE(shape_selected[2]);
    EXPECT_EQ(handle_selected_for_line_editing, 1);
    EXPECT_EQ(editing_shape_line_number, 2);

    index_type = true; // in typing mode a selected shape's name becomes the typed entry
    click(400, 40);
    EXPECT_TRUE(shape_selected[4]);
    // Picking S4 by its first point clears the handle that the click on S2 had taken.
    EXPECT_EQ(handle_selected_for_line_editing, 0);
    EXPECT_EQ(numeric_postext, 2);
    char typed[PLOT_TEXT_SIZE];
    typed_entry_text(typed);
    EXPECT_STREQ(typed, "S4");

    // No terminator is copied, as numeric_postext gives the entry's length. The name goes to the
    // whole selection, which still holds S1 from the first click. With index_text_auto_close set,
    // the typing mode ends too and the entry is emptied.
    std::memcpy(numeric, "Front", 5);
    numeric_postext = 5;
    index_text_auto_close = true;
    edit_shape_name();
    EXPECT_STREQ(shape_legend_name[4], "Front");
    EXPECT_STREQ(shape_legend_name[1], "Front");
    EXPECT_STREQ(temp_shape_legend_name, "Front");
    EXPECT_FALSE(index_type);
    EXPECT_EQ(numeric_postext, 0);
}

// S2 and S3 are both slices but only S2 is selected, so S3 must keep its opening of 0.1. The order
// of the calls matters to the checks: attribute 2 serves several kinds, so the 5 written by
// affect_size_to_rect is replaced by the 8 corners, while attribute 3 keeps the 6.
TEST_F(PlanShapeOps, AttributesGoToTheSelectedShapes) {
    named_shapes(3);
    shape_type[2] = 9;
    shape_type[3] = 9;
    shape_selected[2] = true;
    affect_angle_to_shapes(0.5f);
    refresh_opening_angle(0.3f);
    affect_size_to_rect(5, 6);
    affect_color_pattern_to_shape(4);
    change_shape_type(10);
    change_shape_type(40); // no such kind
    affect_polygon_nbr_of_corners(8);
    EXPECT_FLOAT_EQ(shape_attributes[2][1], 3.25f);
    EXPECT_FLOAT_EQ(shape_attributes[2][4], 0.3f);
    EXPECT_FLOAT_EQ(shape_attributes[2][3], 6.0f);
    EXPECT_FLOAT_EQ(shape_attributes[2][2], 8.0f);
    EXPECT_EQ(shape_color_type[2], 4);
    EXPECT_EQ(shape_type[2], 10);
    EXPECT_FLOAT_EQ(shape_attributes[3][4], 0.1f);
    // This is the other direction, from the shape into the panel's globals; the angle comes back
    // as 3.25 / 6.5 = 0.5.
    refresh_view_shape_params(2);
    EXPECT_EQ(shape_selected_type, 10);
    EXPECT_EQ(nbre_branches_polygon, 8);
    EXPECT_FLOAT_EQ(angle_shape_selected, 0.5f);
    EXPECT_STREQ(temp_shape_legend_name, "S2");
}
} // namespace

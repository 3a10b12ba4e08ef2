/*
 * Checks the plan's global tables directly: their byte sizes, their start values, what a reset or
 * a slot clear empties, and the legend lists derived from them. The tests share those globals
 * without a fixture. The checks of defaults therefore rely on untouched tables, and a test that
 * changes something the reset leaves alone puts it back at its end. Boundary slots and
 * out-of-range arguments are used throughout, because the tables have fixed sizes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plan/plan.h"

namespace {
// One row of the size check: the size the compiler gives the table and the literal byte count it
// must have. The name only serves the failure message.
struct StoredSize {
    const char* table;
    size_t size, bytes;
};
} // namespace

// The byte counts are written out instead of computed from the dimensions, so a changed array
// bound or element type fails here rather than shifting the stored data. For example, pos_symbol
// is 4 layers x 128 slots x 2 coordinates x 4 bytes = 4096.
TEST(PlanTables, ShowFileSizes) {
    const StoredSize cases[] = {
        {"size_symbol", sizeof(size_symbol), 508},
        {"symbol_nickname", sizeof(symbol_nickname), 3175},
        {"angle_symbol", sizeof(angle_symbol), 2048},
        {"pos_symbol", sizeof(pos_symbol), 4096},
        {"nbre_symbols_on_plot", sizeof(nbre_symbols_on_plot), 16},
        {"symbol_type", sizeof(symbol_type), 2048},
        {"symbol_channel_is", sizeof(symbol_channel_is), 2048},
        {"symbol_dimmer_is", sizeof(symbol_dimmer_is), 2048},
        {"gelat", sizeof(gelat), 6144},
        {"gelat_family", sizeof(gelat_family), 6144},
        {"show_calc_number", sizeof(show_calc_number), 4},
        {"plot_show_options", sizeof(plot_show_options), 12},
        {"relatif_plot_xy (stored part)", sizeof(int) * PLOT_LABEL_OFFSETS_STORED, 16384},
        {"shape_type", sizeof(shape_type), 512},
        {"shape_attributes", sizeof(shape_attributes), 2560},
        {"shape_position", sizeof(shape_position), 2048},
        {"shape_legend_name", sizeof(shape_legend_name), 3200},
        {"shape_relativ_position_legend_name", sizeof(shape_relativ_position_legend_name), 1024},
        {"shape_color_type", sizeof(shape_color_type), 512},
        {"shape_groups", sizeof(shape_groups), 512},
        {"plot_relativxy_preset", sizeof(plot_relativxy_preset), 264},
        {"symbol_note", sizeof(symbol_note), 51200},
        {"plot_renseignements", sizeof(plot_renseignements), 1000},
        {"symbol_is_linked_to", sizeof(symbol_is_linked_to), 2048},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.bytes) << c.table;
    // The stored label offsets are whole layers 0..2 and the start of layer 3.
    EXPECT_EQ(&relatif_plot_xy[3][25][3][0] - &relatif_plot_xy[0][0][0][0], PLOT_LABEL_OFFSETS_STORED);
}

TEST(PlanTables, LibraryDefaults) {
    // Types 67 and 126 have no library entry: their name is empty and both their size and their
    // legend spacing are 0.
    struct { int type; const char* name; float size; int spacing; } cases[] = {
        {0, "PC 650w", 0.3f, 40},        {6, "SourceFour 26\xB0", 0.4f, 80}, {31, "Blinder", 0.5f, 40},
        {40, "Slide Projector", 0.8f, 40}, {41, "OverHead", 0.9f, 60},      {37, "Follow Spot 1200w", 0.8f, 110},
        {66, "Truss Junction diam 30cm", 0.5f, 22}, {67, "", 0.0f, 0},      {126, "", 0.0f, 0},
    };
    for (auto c : cases) {
        EXPECT_STREQ(symbol_nickname[c.type], c.name) << c.type;
        EXPECT_EQ(size_symbol[c.type], c.size) << c.type;
        EXPECT_EQ(plot_ecartement_legende[c.type], c.spacing) << c.type;
    }
    // A name field is 25 bytes, 3175 / 127, so 24 characters plus the terminating zero use it
    // completely. A longer default would not fit.
    EXPECT_EQ(std::strlen(symbol_nickname[63]), 24u); // "Truss Junction diam 50cm" fills its field
    EXPECT_STREQ(shape_nickname[0], "Curtain");
    EXPECT_STREQ(shape_nickname[6], "Stippled Lines 5");
    EXPECT_STREQ(shape_nickname[11], "Text");
}

TEST(PlanTables, StartValues) {
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        EXPECT_EQ(nbre_symbols_on_plot[layer], 0);
        // The first and last slot of each layer are checked for the empty mark, so both ends of
        // the table are known to be initialised with 999 and not with 0, which is a real type.
        EXPECT_EQ(symbol_type[layer][0], 999);
        EXPECT_EQ(symbol_type[layer][127], 999);
    }
    EXPECT_FLOAT_EQ(shape_attributes[1][0], 10.0f);
    EXPECT_FLOAT_EQ(shape_attributes[127][4], 0.1f);
    // Only the first of the five labels is ticked for adjusting at the start.
    const bool labels[PLOT_LABELS] = {true, false, false, false, false};
    for (int k = 0; k < PLOT_LABELS; k++) EXPECT_EQ(adjust_xy_type[k], labels[k]) << k;
    EXPECT_EQ(xyrelativ_preset, 999);
    EXPECT_EQ(plot_window_x_size, 1024);
    EXPECT_EQ(plot_window_y_size, 750);
    EXPECT_EQ(position_plan_x, 230);
    EXPECT_EQ(position_plan_y, 50);
    EXPECT_EQ(plot_quadrillage_size, 50);
    EXPECT_FLOAT_EQ(alpha_grille, 0.5f);
    EXPECT_TRUE(index_edit_light_plot);
    EXPECT_TRUE(plot_index_show_levels);
    EXPECT_TRUE(plot_index_show_levels_from_faders);
    EXPECT_TRUE(legend_view);
    EXPECT_FLOAT_EQ(Color_plotfill, 0.5f);
    EXPECT_FLOAT_EQ(shape_rect_size_y, 4.0f);
    EXPECT_FLOAT_EQ(opening_angle_selected, 0.8f);
    EXPECT_EQ(nbre_branches_polygon, 6);
}

TEST(PlanReset, EmptiesLayersAndShapesKeepsSettings) {
    // One entry in each of many tables is made dirty, mostly away from index 0, so that a reset
    // clearing too little shows up below.
    nbre_symbols_on_plot[2] = 3;
    symbol_type[2][3] = 12;
    symbol_channel_is[2][3] = 40;
    gelat[2][3][2] = 201;
    std::strcpy(symbol_note[2][3][3], "front");
    relatif_plot_xy[2][3][4][1] = -8;
    stored_plot_position[3][0] = 9;
    std::strcpy(symbol_nickname[67], "custom");
    size_symbol[0] = 2.0f;
    nbre_shapes_on_plot = 2;
    shape_type[2] = 11;
    std::strcpy(shape_legend_name[2], "Stage");
    adjust_xy_type[3] = true;
    plot_quadrillage_size = 30;
    show_calc_number[1] = true;
    std::strcpy(plot_renseignements[19], "1m");

    // The two arguments are an offset that the reset adds to the plan's position: 15 + 230 = 245
    // and 60 + 50 = 110.
    reset_plan_tables(15, 60);
    EXPECT_EQ(nbre_symbols_on_plot[2], 0);
    EXPECT_EQ(symbol_type[2][3], 999);
    EXPECT_EQ(symbol_channel_is[2][3], 0);
    EXPECT_EQ(gelat[2][3][2], 0);
    EXPECT_STREQ(symbol_note[2][3][3], "");
    EXPECT_EQ(relatif_plot_xy[2][3][4][1], 0);
    EXPECT_EQ(stored_plot_position[3][0], 0);
    // The symbol library is reloaded and not just emptied: type 67 goes back to its empty name,
    // and type 0 to its size of 0.3.
    EXPECT_STREQ(symbol_nickname[67], "");
    EXPECT_FLOAT_EQ(size_symbol[0], 0.3f);
    EXPECT_EQ(nbre_shapes_on_plot, 0);
    EXPECT_EQ(shape_type[2], 0);
    EXPECT_STREQ(shape_legend_name[2], "");
    EXPECT_FALSE(adjust_xy_type[3]);
    EXPECT_EQ(position_relative_plan_theatre[0], 15 + 230);
    EXPECT_EQ(position_relative_plan_theatre[1], 60 + 50);
    EXPECT_STREQ(plot_renseignements[19], "");
    EXPECT_EQ(plot_quadrillage_size, 30); // grid, visibility and the like are not part of the reset
    EXPECT_TRUE(show_calc_number[1]);
    // The reset keeps these two settings, so they are put back by hand for the tests that follow.
    plot_quadrillage_size = 50;
    show_calc_number[1] = false;
}

TEST(PlanSymbols, LayerClearAndSelection) {
    nbre_symbols_on_plot[1] = 2;
    symbol_type[1][1] = symbol_type[1][2] = 4;
    symbol_is_selected[1][2] = symbol_is_selected[0][2] = true;
    // The same slot is selected on two layers to show that the call touches only the layer it is
    // given.
    reset_symbols_selected(1);
    EXPECT_FALSE(symbol_is_selected[1][2]);
    EXPECT_TRUE(symbol_is_selected[0][2]);
    clear_calc(1);
    EXPECT_EQ(nbre_symbols_on_plot[1], 0);
    EXPECT_EQ(symbol_type[1][2], 999);
    // Layers run from 0 to 3 and slots from 0 to 127. These calls are one step outside and must
    // return without writing. Nothing is asserted after them, so the check is that they come back.
    clear_calc(4);  // no such layer: nothing
    reset_symbols_selected(-1);
    clear_symbol_slot(0, 128);
    symbol_is_selected[0][2] = false;
}

TEST(PlanSymbols, LabelPresetClearStaysInTheTable) {
    // The table has 264 / 4 = 66 ints. Filling it with 5 makes both edges of a cleared range
    // visible.
    for (int& v : plot_relativxy_preset) v = 5;
    // A preset starts at 8 times its number, but the clear covers five pairs, which is 10 ints.
    // Neighbouring presets therefore overlap by one pair.
    clear_xyrelativ_preset(1); // ints 8..17: its fifth pair is preset 2's first
    EXPECT_EQ(plot_relativxy_preset[7], 5);
    EXPECT_EQ(plot_relativxy_preset[8], 0);
    EXPECT_EQ(plot_relativxy_preset[17], 0);
    EXPECT_EQ(plot_relativxy_preset[18], 5);
    clear_xyrelativ_preset(7); // ints 56..65: its fifth pair is the table's last
    EXPECT_EQ(plot_relativxy_preset[55], 5);
    EXPECT_EQ(plot_relativxy_preset[63], 0);
    EXPECT_EQ(plot_relativxy_preset[65], 0);
    // Preset 8 would start at int 64 and run to 73, past the last int, 65. It has to be refused.
    clear_xyrelativ_preset(8);
    for (int& v : plot_relativxy_preset) v = 0;
}

TEST(PlanShapes, SlotClearSelectionAndDefaultSizes) {
    shape_type[9] = 10;
    shape_attributes[9][2] = 6;
    shape_position[9][3] = 70;
    shape_groups[9] = 2;
    shape_selected[9] = shape_selected[126] = shape_selected[127] = true;
    clear_shape_slot(9);
    EXPECT_EQ(shape_type[9], 0);
    // A cleared shape does not go to zero throughout: this attribute returns to its default of 1.
    EXPECT_FLOAT_EQ(shape_attributes[9][2], 1.0f);
    EXPECT_EQ(shape_position[9][3], 0);
    EXPECT_EQ(shape_groups[9], 0);
    EXPECT_FALSE(shape_selected[9]);
    unselect_all_shapes();
    // Slot 126 is the last one a shape can use, so the loop has to include it and stop before 127.
    EXPECT_FALSE(shape_selected[126]);
    EXPECT_TRUE(shape_selected[127]); // slot 127 is never a shape
    shape_selected[127] = false;

    struct { int kind; float size; } cases[] = {{0, 50}, {1, 12}, {7, 12}, {2, 20}, {6, 20}, {8, 6},
                                                {9, 10}, {10, 10}, {11, 10}};
    for (auto c : cases) {
        // The call takes the kind of shape and loads its default size into the global that is
        // checked next.
        refresh_shape_factors(c.kind);
        EXPECT_FLOAT_EQ(general_shape_size_to_apply, c.size) << c.kind;
    }
}

TEST(PlanLegend, FixtureAndGelLists) {
    reset_plan_tables(0, 0);
    show_calc_number[0] = show_calc_number[2] = true;
    nbre_symbols_on_plot[0] = 3;
    symbol_type[0][1] = 1;  // PC 1kw
    symbol_type[0][2] = 1;
    symbol_type[0][3] = 31; // Blinder
    // Three gels of the same number and brand on two fixtures of type 1. They add up to one line
    // with x 3, so the count is of gels and not of fixtures.
    gelat[0][1][0] = gelat[0][2][0] = gelat[0][2][2] = 201;
    gelat_family[0][2][2] = 0;
    gelat[0][3][1] = 5;
    gelat_family[0][3][1] = 1;
    // The family of this gel stays 0 from the reset, which makes it a Lee number.
    gelat[0][3][2] = 5000;  // a real number (Rosco's are four digits): listed
    gelat_family[0][1][1] = 7;
    gelat[0][1][1] = 3;      // no such brand: not counted
    nbre_symbols_on_plot[2] = 1;
    symbol_type[2][1] = 999; // an empty slot is not a type
    nbre_symbols_on_plot[1] = 2;
    symbol_type[1][1] = 40;  // hidden layer: not listed

    plot_generate_appareils_list();
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 2);
    EXPECT_EQ(index_list_appareils_pour_la_legende[0], 1);
    EXPECT_EQ(index_list_appareils_pour_la_legende[1], 31);
    EXPECT_EQ(plot_list_appareils[1], 2);
    EXPECT_FALSE(plot_show_typ_appareil[40]);
    // Lines are grouped by brand first, with family 0, Lee, ahead of family 1, Rosco. That is why
    // Lee 5000 comes before Rosco 5 although its number is higher. The gel with family 7 gives no
    // line.
    EXPECT_EQ(nbre_ligne_pour_gelats, 3);
    EXPECT_STREQ(Geo[0], " Lee 201 x 3 PC 1kw");
    EXPECT_STREQ(Geo[1], " Lee 5000 x 1 Blinder");
    EXPECT_STREQ(Geo[2], " Rosco 5 x 1 Blinder");

    nbre_symbols_on_plot[0] = 100000; // a damaged count walks only the stored slots
    // No result is checked here. The call has to finish without running past the layer's slots.
    plot_generate_appareils_list();
    reset_plan_tables(0, 0);
    show_calc_number[0] = show_calc_number[2] = false;
    // The lists are derived and keep their last content until rebuilt. Building them once more
    // from empty tables clears them for later tests.
    plot_generate_appareils_list();
}

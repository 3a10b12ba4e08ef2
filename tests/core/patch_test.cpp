/*
 * Tests the patch (which channel each dimmer follows), the dimmer curves and the link from the
 * patch to the plan symbols. All of it works on global tables: a test marks dimmers in
 * Dimmers_selected or picks a curve in curve_selected, calls an operation and reads the tables
 * back. Curves are built in two steps, as a preset places the nodes and write_curve then fills
 * curve_report from them. That table is stored upside down, so curve_output gives 255 minus the
 * entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/patch.h"
#include "core/tables/plan.h"

namespace {

// Each test starts from the state of a new show for the patch and curves.
class PatchAndCurves : public ::testing::Test {
protected:
    void SetUp() override {
        reset_patch_circuits_tables();
        reset_patch_dimmer_types_tables();
        reset_patch_curves_tables();
        patch_unselect_all_dimmers();
        reset_check_grada_overide_dimmers();
        index_patch_overide = false;
        index_build_patch_from_plot = false;
        curve_selected = 0;
    }
};

// Points are {level, 255 - output} and go to nodes 1 to 5. Node 0 and the end node 6 are left as
// they are.
void set_points(int curve, const int pts[5][2]) {
    for (int k = 0; k < 5; k++) {
        curve_ctrl_pt[curve][k + 1][0] = pts[k][0];
        curve_ctrl_pt[curve][k + 1][1] = pts[k][1];
    }
}

} // namespace

TEST_F(PatchAndCurves, NewShowIsStraightAndLinear) {
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) ASSERT_EQ(Patch[d], d);
    for (int c = 0; c < NB_CURVES; c++)
        for (int l = 0; l < CURVE_TABLE_SIZE; l++) ASSERT_EQ(curve_report[c][l], 255 - l) << c << " " << l;
    // Entry 255 of a linear curve is 0, so the output is 255 - 0. The -1 results below stand for a
    // curve or a level out of range.
    EXPECT_EQ(curve_output(0, 255), 255); // a full level stays full
    EXPECT_EQ(curve_output(16, 10), -1);
    EXPECT_EQ(curve_output(0, 256), -1);
    EXPECT_EQ(the_curve_spline_level[5], 168);
}

TEST_F(PatchAndCurves, SelectionOperations) {
    // Dimmer 7 is selected and dimmer 8 is not, so 8 shows that the clear keeps to the selection.
    Dimmers_selected[7] = 1;
    Patch[7] = 40;
    curves[7] = 3;
    Patch[8] = 41;
    curves[8] = 4;
    patch_clear_selected();
    EXPECT_EQ(Patch[7], 0);
    EXPECT_EQ(curves[7], 0);
    EXPECT_EQ(Patch[8], 41); // unselected dimmers are left alone
    EXPECT_EQ(curves[8], 4);

    Dimmers_selected[8] = 1;
    patch_to_default_selected();
    EXPECT_EQ(Patch[7], 7);
    EXPECT_EQ(Patch[8], 8);
    EXPECT_EQ(curves[8], 0);

    // Dimmers 7 and 8 are both still selected from the steps above, and 6 serves as the unselected
    // one.
    curve_selected = 9;
    do_curve_affectation();
    EXPECT_EQ(curves[7], 9);
    EXPECT_EQ(curves[8], 9);
    EXPECT_EQ(curves[6], 0);

    // In the straight patch only dimmer 20 feeds channel 20. Taking it away leaves the channel
    // unpatched until dimmer 300 is put on it.
    Patch[20] = 0;
    EXPECT_FALSE(check_channel_is_patched(20));
    Patch[300] = 20;
    EXPECT_TRUE(check_channel_is_patched(20));

    patch_select_all_dimmers();
    // Rows beyond dimmer 512 must be cleared too. The OR in the next line is 0 only when all three
    // tables are 0 for that row.
    Patch[513] = 5;
    clear_completely_the_patch();
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) ASSERT_EQ(Patch[d] | curves[d] | dimmer_type[d], 0) << d;
}

TEST_F(PatchAndCurves, DimmerCheckStepping) {
    // A step moves the selection only while the check is on, and it stops at 1 and at 512 instead
    // of wrapping round.
    struct {
        bool check_on;
        int selected;
        bool plus;
        int expect_selected;
    } cases[] = {
        {true, 10, true, 11}, {true, 10, false, 9}, {true, 512, true, 512}, {true, 1, false, 1},
        {false, 10, true, 10}, {false, 10, false, 10},
    };
    for (auto c : cases) {
        patch_unselect_all_dimmers();
        reset_check_grada_overide_dimmers();
        index_patch_overide = c.check_on;
        Dimmers_selected[c.selected] = 1;
        if (c.plus) check_dimmer_plus_override();
        else check_dimmer_minus_override();
        // Each variable holds the one dimmer found, 0 for none, or -1 as soon as there are two, so
        // a leftover from the old position fails the test.
        int selected = 0, checked = 0;
        for (int d = 1; d <= 512; d++) {
            if (Dimmers_selected[d]) selected = selected ? -1 : d;
            if (patch_overide[d]) checked = checked ? -1 : d;
        }
        EXPECT_EQ(selected, c.expect_selected) << c.selected << (c.plus ? "+" : "-") << c.check_on;
        // The dimmer moved to is also the one being checked: 10 plus one step gives 11 in both.
        // Without a move, no dimmer is checked.
        EXPECT_EQ(checked, c.expect_selected == c.selected ? 0 : c.expect_selected);
    }
}

TEST_F(PatchAndCurves, PresetsSetPointsAndCurviness) {
    struct {
        void (*build)(int);
        int pts[5][2];
        // The preheat preset is the one case where the two differ: 176 is stored with the curve
        // but 178 is in use. The factors match (working - 127) / 127, for example 41 / 127 =
        // 0.3228 for 168.
        int stored, working;
        float factor;
    } cases[] = {
        {build_default_curve, {{0, 255}, {85, 170}, {127, 128}, {170, 85}, {255, 0}}, 168, 168, 0.3228f},
        {build_square_curve, {{0, 255}, {27, 166}, {55, 102}, {118, 42}, {255, 0}}, 176, 176, 0.3858f},
        {build_preheat_curve, {{0, 227}, {40, 169}, {102, 92}, {187, 20}, {255, 0}}, 176, 178, 0.4016f},
        {build_fluo_curve, {{0, 255}, {12, 210}, {45, 152}, {157, 77}, {255, 0}}, 176, 176, 0.3858f},
    };
    for (auto& c : cases) {
        c.build(4);
        for (int k = 0; k < 5; k++) {
            EXPECT_EQ(curve_ctrl_pt[4][k + 1][0], c.pts[k][0]) << k;
            EXPECT_EQ(curve_ctrl_pt[4][k + 1][1], c.pts[k][1]) << k;
            EXPECT_EQ(curve_nodes[k + 1].x, c.pts[k][0]);
        }
        EXPECT_EQ(the_curve_spline_level[4], c.stored);
        EXPECT_EQ(index_curve_spline_level, c.working);
        EXPECT_NEAR(curve_spline_level, c.factor, 1e-4);
        // The curviness is the factor in 16.16 fixed point: 0.3228 becomes about 21157.
        EXPECT_EQ(curve_curviness, static_cast<int32_t>(std::lround(curve_spline_level * 65536.0)));
        EXPECT_EQ(curve_node_count, 7); // five nodes, the end node, then one tangent pass
    }
    // All four cases build curve 4 and the linear one comes first, so its end node is still there
    // after the other three.
    EXPECT_EQ(curve_ctrl_pt[4][6][0], 255); // written by the linear preset only
    EXPECT_EQ(curve_ctrl_pt[4][6][1], 0);
}

TEST_F(PatchAndCurves, WriteCurveFromNodes) {
    // Each inner segment starts on its node; the written entries never leave 0..255.
    build_preheat_curve(3);
    curve_selected = 3;
    // -1 marks entries that are not written yet, so a gap between segments fails the range check
    // below.
    for (int l = 0; l < 256; l++) curve_report[3][l] = -1;
    write_curve();
    EXPECT_FALSE(index_writing_curve);
    // The first node holds 227, and 255 - 227 = 28: the preheat level at input 0.
    EXPECT_EQ(curve_output(3, 0), 28); // an unpatched dimmer on a preheat curve
    EXPECT_EQ(curve_report[3][40], 169);
    EXPECT_EQ(curve_report[3][102], 92);
    EXPECT_EQ(curve_report[3][187], 20);
    for (int l = 0; l < 256; l++) {
        ASSERT_GE(curve_report[3][l], 0) << l;
        ASSERT_LE(curve_report[3][l], 255) << l;
    }
    // From one level to the next, the stored value may rise by 1 at most.
    for (int l = 1; l < 256; l++) EXPECT_LE(curve_report[3][l], curve_report[3][l - 1] + 1) << l;

    // The last entry comes from the extrapolated end segments: node 6 = (274, 32), node 7 = (276, 30).
    const int far_end[5][2] = {{0, 255}, {40, 240}, {70, 230}, {100, 200}, {255, 50}};
    set_points(5, far_end);
    curve_selected = 5;
    index_curve_spline_level = 127;
    write_curve();
    // The end segments run past node 5 and overwrite its value, so entry 255 is 30 and not the 50
    // given in far_end.
    EXPECT_EQ(curve_report[5][255], 30);
    EXPECT_EQ(curve_node_count, 8);

    // Node 4 less than 8 levels left of 255: the end segments are empty, entry 255 is kept.
    const int near_end[5][2] = {{0, 255}, {60, 200}, {120, 140}, {250, 10}, {255, 0}};
    set_points(6, near_end);
    curve_selected = 6;
    // 77 is no value of this curve, so finding it afterwards proves that the entry was not
    // written. Node 4 at 250 leaves only 5 levels up to 255.
    curve_report[6][255] = 77;
    write_curve();
    EXPECT_EQ(curve_report[6][255], 77);
    EXPECT_EQ(curve_report[6][250], 10);

    // Rebuilding the linear preset's nodes gives its node outputs back.
    build_default_curve(7);
    curve_selected = 7;
    write_curve();
    // The nodes store 255 - output, so level 85 with 170 stored gives 85 back.
    struct { int level, out; } lin[] = {{0, 0}, {85, 85}, {127, 127}, {170, 170}, {255, 255}};
    for (auto c : lin) EXPECT_EQ(curve_output(7, c.level), c.out) << c.level;
}

TEST_F(PatchAndCurves, ShowPartResets) {
    Patch[3] = 99;
    dimmer_type[3] = 1;
    curves[3] = 2;
    curve_report[2][10] = 0;
    freeze_array[4] = 1;
    freeze_state[4] = 200;
    reset_patch_circuits_tables();
    reset_patch_dimmer_types_tables();
    reset_patch_curves_tables();
    reset_freeze_tables();
    EXPECT_EQ(Patch[3], 3);
    EXPECT_EQ(dimmer_type[3], 0);
    EXPECT_EQ(curves[3], 0);
    // The linear value for level 10 is 255 - 10 = 245.
    EXPECT_EQ(curve_report[2][10], 245);
    EXPECT_EQ(freeze_array[4], 0);
    EXPECT_EQ(freeze_state[4], 0);
}

TEST_F(PatchAndCurves, PlanSymbolsFollowThePatchWhenLinked) {
    nbre_symbols_on_plot[1] = 2;
    symbol_channel_is[1][1] = 30;
    symbol_dimmer_is[1][1] = 0;
    symbol_channel_is[1][2] = 31; // no dimmer on it: keeps its number
    // Takes away the straight patch of dimmer 31, so that no dimmer is left on channel 31.
    Patch[31] = 0;
    symbol_dimmer_is[1][2] = 77;
    // With the straight patch of dimmer 30 this puts three dimmers on channel 30: 30, 40 and 90.
    Patch[40] = 30;
    Patch[90] = 30;
    Dimmers_selected[30] = 1;

    patch_to_default_selected(); // link off: the plan is left alone
    EXPECT_EQ(symbol_dimmer_is[1][1], 0);
    index_build_patch_from_plot = true;
    patch_to_default_selected();
    EXPECT_EQ(symbol_dimmer_is[1][1], 90); // the highest dimmer on channel 30
    EXPECT_EQ(symbol_dimmer_is[1][2], 77);

    patch_unselect_all_dimmers();
    Dimmers_selected[90] = 1;
    patch_clear_selected();
    // Clearing dimmer 90 sets the symbol that showed it to 0, although 30 and 40 still feed the
    // channel. Only the rebuild below finds 40.
    EXPECT_EQ(symbol_dimmer_is[1][1], 0);
    EXPECT_EQ(Patch[90], 0);

    nbre_symbols_on_plot[1] = 5000; // a damaged count stays inside the layer
    reconstruct_plot_dimmer_list_from_patch();
    EXPECT_EQ(symbol_dimmer_is[1][1], 40);

    snapshot_symbol_dimmer_is[3] = 12;
    clear_completely_the_patch();
    // A full clear also zeroes the symbol that kept its 77 through the rebuilds.
    EXPECT_EQ(symbol_dimmer_is[1][2], 0);
    EXPECT_EQ(snapshot_symbol_dimmer_is[3], 0);
    // SetUp does not reset the plan tables, so the symbol count is put back here for later tests.
    nbre_symbols_on_plot[1] = 0;
}

// The spline path in pad units: distances and handles in fixed point, the sampled path of a
// move and the way a run walks it, the loop laid for the preview; the output does not depend on
// where the window stands.
#include <cmath>
#include <vector>

#include "mover_fixture.h"
#include "platform/fixmath/fixmath.h"

namespace {
NODE node(int x, int y, int32_t tangent = 0) { return NODE{x, y, tangent}; }
} // namespace

TEST_F(MoverRun, HandlesLieAlongTheTangentsAtTheCurviness) {
    const NODE a = node(200, 300), b = node(300, 300);
    EXPECT_EQ(node_dist(a, b), fx_itofix(100));
    EXPECT_EQ(node_dist(node(0, 0), node(1279, 1023)), node_dist(node(1279, 1023), node(0, 0)));
    curviness = fx_ftofix(0.25);
    int p[8];
    get_control_points(a, b, p);
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{200, 300, 225, 300, 275, 300, 300, 300}));
    get_control_points_backward(a, b, p);
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{200, 300, 175, 300, 325, 300, 300, 300}));
    // A quarter turn points the handles down the screen.
    get_control_points(node(200, 300, fx_itofix(64)), node(300, 300, fx_itofix(64)), p);
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{200, 300, 200, 325, 300, 275, 300, 300}));
}

TEST_F(MoverRun, ExtraNodesCloseTheLoop) {
    EXPECT_EQ(dummy_node(node(100, 100), node(20, 60)).x, 110);
    EXPECT_EQ(dummy_node(node(100, 100), node(20, 60)).y, 105);
    const int square[5][2] = {{}, {0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int s = 1; s <= 4; s++) step(3, s, square[s][0], square[s][1], 10);
    spline_ratio[3] = 0.5f;
    for (int frame = 0; frame < 20; frame++) EXPECT_EQ(lay_spline_path(3), 4);
    EXPECT_EQ(nodes[0].x, nodes[4].x);
    EXPECT_EQ(nodes[0].y, nodes[4].y);
    EXPECT_EQ(nodes[5].x, nodes[4].x);
    EXPECT_EQ(nodes[5].y, nodes[4].y);
    // Node 1 heads from the last step towards step 2: straight up-right, an eighth of a turn
    // backwards on the y-down screen (-32 units).
    EXPECT_NEAR(nodes[1].tangent, fx_itofix(-32), 2);
    EXPECT_EQ(curviness, fx_ftofix(0.5));
    EXPECT_EQ(node_count, 5);
}

// The window paints the preview at each frame it records, and keeps it in others: one laying
// must leave the nodes as a second one would, whatever the loop was before.
TEST_F(MoverRun, OneLayingOfThePreviewIsSettled) {
    struct Loop {
        std::vector<std::pair<int, int>> steps;
        float ratio;
    };
    const Loop loops[] = {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0.5f},
                          {{{20, 200}, {230, 40}, {120, 120}}, 0.8f},
                          {{{255, 255}, {0, 0}}, 1.0f},
                          {{{100, 50}}, 0.3f}};
    for (const Loop& l : loops) {
        dock_moves_contains_steps[3] = 0;
        for (size_t s = 0; s < l.steps.size(); s++) step(3, static_cast<int>(s) + 1, l.steps[s].first, l.steps[s].second, 10);
        spline_ratio[3] = l.ratio;
        const int count = lay_spline_path(3);
        ASSERT_EQ(count, static_cast<int>(l.steps.size()));
        const std::vector<NODE> once(nodes, nodes + count + 2);
        lay_spline_path(3);
        for (int i = 0; i < count + 2; i++) {
            EXPECT_EQ(nodes[i].x, once[i].x) << count << " steps, node " << i;
            EXPECT_EQ(nodes[i].y, once[i].y) << count << " steps, node " << i;
            EXPECT_EQ(nodes[i].tangent, once[i].tangent) << count << " steps, node " << i;
        }
    }
}

TEST_F(MoverRun, ThePreviewIsLaidOnThePadNotWhileAGotoMoveHeadsForItsBank) {
    for (int s = 1; s <= 3; s++) step(3, s, 40 * s, 20 * s, 10);
    ASSERT_EQ(lay_spline_path(3), 3);
    EXPECT_EQ(nodes[1].x, 40) << "step 1 in pad units";
    EXPECT_EQ(nodes[3].y, 60);
    int xs[SPLINE_CURVE_POINTS], ys[SPLINE_CURVE_POINTS];
    const int n = spline_curve(nodes[1], nodes[2], xs, ys);
    EXPECT_GE(n, 4);
    EXPECT_EQ(xs[0], 40);
    EXPECT_EQ(xs[n - 1], 80);

    step(7, 1, 0, 0, 10);
    GotoMoves[3][2] = 7;
    actual_step_node = 2;
    index_move_back = false;
    EXPECT_EQ(lay_spline_path(3), 0) << "the path to a goto bank is not previewed";
}

TEST_F(MoverRun, ARunWalksThePathPointByPoint) {
    tracker_mode = false;
    index_spline = true;
    step(3, 1, 0, 0, 100);
    step(3, 2, 255, 0, 100);
    at(3, 1);
    mover_go();
    EXPECT_FLOAT_EQ(spline_tick_fraction, 2.56f);
    EXPECT_EQ(my_spline_path_X[0], 0) << "from the live position";
    EXPECT_EQ(my_spline_path_X[255], 255);
    // A path whose X is its point number shows which point each tick reads.
    for (int i = 0; i < SPLINE_PATH_POINTS; i++) my_spline_path_X[i] = i;
    std::vector<int> read;
    for (int t = 0; t < 100; t++) {
        mover_tick();
        read.push_back(mover_params[0][0]);
    }
    EXPECT_EQ(std::vector<int>(read.begin(), read.begin() + 4), (std::vector<int>{0, 2, 5, 7}));
    EXPECT_EQ(read.back(), 253);
    for (int p : read) EXPECT_LE(p, 255);

    // SPLINE switched on long after the path was sampled: the tick count is far past the path.
    actual_spline_tick = 100000.0f;
    move_end_value = move_current_time + 10;
    mover_tick();
    EXPECT_EQ(mover_params[0][0], 255);
}

TEST_F(MoverRun, CurvinessZeroIsTheStraightEasedSegment) {
    tracker_mode = false;
    index_spline = true;
    step(3, 1, 0, 100, 50);
    step(3, 2, 200, 100, 50);
    at(3, 1);
    nodes[1].tangent = nodes[2].tangent = fx_itofix(40);
    curviness = 0;
    mover_go();
    const int x0 = 0, x3 = 200;
    for (int i = 0; i < SPLINE_PATH_POINTS; i++) {
        EXPECT_EQ(my_spline_path_Y[i], 100) << i;
        const double t = i / 255.0, eased = x0 + (x3 - x0) * (3 * t * t - 2 * t * t * t);
        EXPECT_NEAR(my_spline_path_X[i], eased, 1.0) << i;
    }
}

TEST_F(MoverRun, AOneStepBankMovesFromTheLivePositionBackToItsStep) {
    tracker_mode = false;
    index_spline = true;
    step(3, 1, 100, 50, 20);
    at(3, 1);
    mover_params[0][0] = 10;
    mover_params[1][0] = 10;
    spline_ratio[3] = 0.5f;
    lay_spline_path(3);
    mover_go();
    EXPECT_EQ(my_spline_path_X[0], 10);
    EXPECT_EQ(my_spline_path_X[255], 100);
    EXPECT_EQ(my_spline_path_Y[255], 50);
    ticks(22);
    EXPECT_FALSE(running());
    EXPECT_EQ(dock_move_actual_step[3], 1);
    EXPECT_EQ(mover_params[0][0], 100);
}

TEST_F(MoverRun, AForwardGotoPathEndsAtTheEntryStepOfTheGotoBank) {
    tracker_mode = false;
    index_spline = true;
    for (int s = 1; s <= 3; s++) step(3, s, 10 * s, 10, 20);
    for (int s = 1; s <= 4; s++) step(7, s, 50 * s, 200, 20);
    GotoMoves[3][2] = 7;
    Moves_Inpoint[7] = 3;
    at(3, 2);
    mover_go();
    EXPECT_EQ(numero_de_dock_goto_spline, 7);
    EXPECT_EQ(next_step_node, 3);
    EXPECT_EQ(my_spline_path_X[255], 150);
    EXPECT_EQ(my_spline_path_Y[255], 200);
    ticks(22);
    EXPECT_EQ(dock_move_selected, 7);
    EXPECT_EQ(dock_move_actual_step[7], 3);
}

// Dragging the window during a curved move changes nothing on stage.
TEST_F(MoverRun, ACurvedMoveGivesTheSameOutputWhereverTheWindowStands) {
    const auto run = [](bool drag) {
        tracker_mode = false;
        index_spline = true;
        xmover_window = 100;
        ymover_window = 200;
        step(3, 1, 20, 200, 60);
        step(3, 2, 230, 40, 60);
        step(3, 3, 120, 120, 60);
        spline_ratio[3] = 0.8f;
        for (int frame = 0; frame < 5; frame++) lay_spline_path(3);
        at(3, 1);
        mover_go();
        std::vector<int> frames;
        for (int t = 0; t < 60; t++) {
            if (drag && t == 30) {
                xmover_window = 700;
                ymover_window = 15;
                lay_spline_path(3); // the window paints its preview at its new place
            }
            mover_tick();
            frames.push_back(mover_params[0][0] * 256 + mover_params[1][0]);
        }
        return frames;
    };
    const std::vector<int> still = run(false);
    SetUp();
    const std::vector<int> dragged = run(true);
    EXPECT_EQ(still, dragged);
    EXPECT_NE(still.front(), still.back()) << "the light moved";
}

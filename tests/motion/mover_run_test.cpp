// Runs of the mover tick by tick: straight moves in both modes, the end of a move, gotos,
// CYCLE and auto-stop, a step time of 0, and the GO / GO BACK switches.
#include "mover_fixture.h"

namespace {
// The fine bytes count only in 16-bit mode, where a position is coarse * 256 + fine: halfway from
// 16/0 to 16/160 is 16/80.
struct StraightCase {
    const char* what;
    bool sixteen_bits;
    int from_coarse, from_fine, to_coarse, to_fine, time;
    int elapsed, coarse, fine; // the live value after the tick at that elapsed count
};
} // namespace

// An 8-bit value is start + distance * elapsed / time, so 0 to 200 over 50 ticks gives 200 * 10 /
// 50 = 40 at elapsed 10 and 196 at 49. The tick at elapsed 50 still holds 196, and the one after
// it puts the exact target in place.
TEST_F(MoverRun, StraightMovesTickByTick) {
    const StraightCase cases[] = {
        {"8-bit at 10", false, 0, 0, 200, 0, 50, 10, 40, 0},
        {"8-bit at 49", false, 0, 0, 200, 0, 50, 49, 196, 0},
        {"8-bit holds at its end tick", false, 0, 0, 200, 0, 50, 50, 196, 0},
        {"8-bit ends the tick after", false, 0, 0, 200, 0, 50, 51, 200, 0},
        {"8-bit downwards", false, 200, 0, 0, 0, 50, 10, 160, 0},
        {"16-bit at 3", true, 16, 0, 32, 0, 16, 3, 19, 0},
        {"16-bit at 1", true, 16, 0, 32, 0, 16, 1, 17, 0},
        {"16-bit fine byte", true, 16, 0, 16, 160, 16, 8, 16, 80},
    };
    for (const StraightCase& c : cases) {
        // Most cases leave their run unfinished, and GO on a run going forward would stop it
        // instead of starting the next case. The reset also sets tracker_mode back to true, so the
        // mode has to be chosen after it.
        SetUp();
        tracker_mode = c.sixteen_bits;
        step(3, 1, c.from_coarse, 50, c.time, c.from_fine);
        step(3, 2, c.to_coarse, 50, c.time, c.to_fine);
        at(3, 1);
        mover_go();
        // The first tick plays elapsed 0, so reaching elapsed n takes n + 1 ticks.
        ticks(c.elapsed + 1);
        EXPECT_EQ(mover_params[0][0], c.coarse) << c.what;
        if (c.sixteen_bits) {
            EXPECT_EQ(mover_params[0][1], c.fine) << c.what;
        }
        EXPECT_EQ(buffer_moving_head[xadress], c.coarse) << c.what << ": the tick's output";
    }
}

TEST_F(MoverRun, OneMoveStopsOnTheNextStep) {
    tracker_mode = false;
    step(3, 1, 0, 0, 50, 0, 0, 10);
    step(3, 2, 200, 100, 30, 0, 0, 110);
    at(3, 1);
    mover_go();
    ticks(26); // elapsed 25 of 50
    EXPECT_EQ(mover_params[1][0], 50);
    // Iris goes from 10 to 110, so at 25 of 50 it is 10 + 50 = 60.
    EXPECT_EQ(mover_params[2][0], 60) << "iris moves on the same line";
    // A move needs its time + 2 ticks: here elapsed 0 to 50, then the tick that ends it, 52 in
    // all. The tick counts of the other tests follow the same sum.
    ticks(26);
    EXPECT_FALSE(running());
    EXPECT_FALSE(index_move_forward);
    EXPECT_EQ(dock_move_actual_step[3], 2);
    EXPECT_EQ(Tracker_speedlevel, 4) << "the speed fader shows the new step's time";
    EXPECT_EQ(mover_params[0][0], 200);
    ticks(100);
    EXPECT_EQ(mover_params[0][0], 200) << "a stopped run holds";
}

TEST_F(MoverRun, FromTheLastStepTheMoveGoesToStepOne) {
    tracker_mode = false;
    for (int s = 1; s <= 4; s++) step(3, s, 10 * s, 0, 5);
    at(3, 4);
    mover_go();
    EXPECT_EQ(next_step[3], 5) << "count + 1 stands for step 1";
    EXPECT_EQ(x_val_at_end[3], 10);
    ticks(7);
    EXPECT_EQ(dock_move_actual_step[3], 1);
    EXPECT_EQ(mover_params[0][0], 10);
}

namespace {
// The X values name the place reached: step s of bank 3 sits at 30 + s and of bank 7 at 70 + s, so
// 74 can only be step 4 of bank 7. A goto that cannot be followed leaves the run in bank 3, going
// from step 2 to step 3 as usual.
struct GotoCase {
    const char* what;
    int goto_bank, entry;
    int bank_after, step_after, x_after;
};
} // namespace

TEST_F(MoverRun, GotosJumpToTheEntryStepOfTheirBank) {
    const GotoCase cases[] = {
        {"bank 7 entry 4", 7, 4, 7, 4, 74},
        {"entry 1", 7, 1, 7, 1, 71},
        {"entry beyond the bank counts as 1", 7, 40, 7, 1, 71},
        {"entry 0 counts as 1", 7, 0, 7, 1, 71},
        {"row 31 is no bank", 31, 4, 3, 3, 33},
        {"negative goto", -5, 4, 3, 3, 33},
        {"empty bank", 9, 1, 3, 3, 33},
    };
    for (const GotoCase& c : cases) {
        SetUp();
        tracker_mode = false;
        for (int s = 1; s <= 4; s++) step(3, s, 30 + s, 0, 10);
        for (int s = 1; s <= 5; s++) step(7, s, 70 + s, 0, 10);
        GotoMoves[3][2] = c.goto_bank;
        // The entry belongs to the bank jumped to, not to the step holding the goto, so it has no
        // effect in the rows whose goto is not 7.
        Moves_Inpoint[7] = c.entry;
        at(3, 2);
        mover_go();
        ticks(12);
        EXPECT_FALSE(running()) << c.what;
        EXPECT_EQ(dock_move_selected, c.bank_after) << c.what;
        EXPECT_EQ(dock_move_actual_step[c.bank_after], c.step_after) << c.what;
        EXPECT_EQ(mover_params[0][0], c.x_after) << c.what;
    }
}

TEST_F(MoverRun, BackwardRunsIgnoreTheGoto) {
    tracker_mode = false;
    for (int s = 1; s <= 4; s++) step(3, s, 30 + s, 0, 10);
    step(7, 1, 71, 0, 10);
    // The goto sits on the step the run leaves, the same place that sends a forward run to bank 7.
    GotoMoves[3][2] = 7;
    at(3, 2);
    mover_go_back();
    EXPECT_EQ(next_step[3], 1);
    ticks(12);
    EXPECT_EQ(dock_move_selected, 3);
    EXPECT_EQ(dock_move_actual_step[3], 1);
    EXPECT_EQ(mover_params[0][0], 31);
}

TEST_F(MoverRun, CycleGoesOnUntilAnAutoStopStep) {
    tracker_mode = false;
    for (int s = 1; s <= 4; s++) step(3, s, 10 * s, 0, 3);
    // The mark acts on arrival at step 3. Without it CYCLE would carry on to step 4.
    move_auto_stop[3][3] = true;
    at(3, 1);
    index_cycle = true;
    mover_go();
    ticks(5); // 1 -> 2, and on
    EXPECT_TRUE(running());
    EXPECT_EQ(dock_move_actual_step[3], 2);
    ticks(5); // 2 -> 3, marked
    EXPECT_FALSE(running());
    EXPECT_FALSE(index_cycle);
    EXPECT_FALSE(index_move_forward);
    EXPECT_EQ(dock_move_actual_step[3], 3);
    EXPECT_EQ(mover_params[0][0], 30);
}

TEST_F(MoverRun, CycleLoopsThroughTheBank) {
    tracker_mode = false;
    for (int s = 1; s <= 3; s++) step(3, s, 10 * s, 0, 2);
    at(3, 1);
    index_cycle = true;
    mover_go();
    int visited[4] = {};
    // With a step time of 2 a move takes about four ticks, so 40 ticks go round the three steps
    // about three times.
    for (int t = 0; t < 40; t++) {
        mover_tick();
        visited[dock_move_actual_step[3]]++;
    }
    EXPECT_TRUE(running());
    EXPECT_GT(visited[1], 0);
    EXPECT_GT(visited[2], 0);
    EXPECT_GT(visited[3], 0);
    mover_go();
    EXPECT_FALSE(running());
}

// The spline walk shares 256 path points over the step time, 2.56 a tick for a time of 100. A time
// of 0 leaves nothing to divide by, so the fraction must be 0, and a negative time behaves the
// same.
TEST_F(MoverRun, AStepTimeOfZeroEndsWithoutInterpolation) {
    for (int time : {0, -20}) {
        SetUp();
        tracker_mode = false;
        index_spline = true;
        step(3, 1, 0, 0, time);
        step(3, 2, 200, 0, time);
        at(3, 1);
        mover_go();
        EXPECT_EQ(spline_tick_fraction, 0.0f) << time;
        ticks(1); // the tick counter still equals the start
        EXPECT_TRUE(running()) << time;
        EXPECT_EQ(mover_params[0][0], 0) << time;
        ticks(1);
        EXPECT_FALSE(running()) << time;
        EXPECT_EQ(mover_params[0][0], 200) << time;
    }
}

namespace {
struct Switches {
    bool run, forward, back;
    // Lets one EXPECT_EQ compare the three switches together.
    bool operator==(const Switches&) const = default;
};
struct SwitchCase {
    const char* what;
    Switches before;
    void (*press)();
    Switches after;
    int step_after; // current step, from step 2 of a 4-step bank
};
} // namespace

TEST_F(MoverRun, GoAndGoBackSwitches) {
    const SwitchCase cases[] = {
        {"GO while stopped", {false, false, false}, mover_go, {true, true, false}, 2},
        {"GO while running forward", {true, true, false}, mover_go, {false, false, false}, 2},
        {"GO while running backward keeps the way", {true, false, true}, mover_go, {false, false, true}, 2},
        {"GO BACK while stopped", {false, false, false}, mover_go_back, {true, false, true}, 2},
        {"GO BACK on a forward run starts from its target", {true, true, false}, mover_go_back, {true, false, true}, 3},
        {"GO BACK while running backward", {true, false, true}, mover_go_back, {false, false, false}, 2},
        {"GO BACK after GO stopped a backward run", {false, false, true}, mover_go_back, {false, false, false}, 2},
    };
    for (const SwitchCase& c : cases) {
        SetUp();
        for (int s = 1; s <= 4; s++) step(3, s, 10 * s, 0, 10);
        at(3, 2);
        // The switches are set by hand, after the bank is loaded, so that each row starts from its
        // exact combination without depending on earlier presses.
        index_move_crossfade_is_on = c.before.run;
        index_move_forward = c.before.forward;
        index_move_back = c.before.back;
        c.press();
        const Switches after{index_move_crossfade_is_on, index_move_forward, index_move_back};
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(dock_move_actual_step[3], c.step_after) << c.what;
    }
}

TEST_F(MoverRun, GoBackFromTheLastStepOfAForwardRun) {
    for (int s = 1; s <= 4; s++) step(3, s, 10 * s, 0, 10);
    at(3, 4);
    mover_go();
    mover_tick();
    mover_go_back();
    // The forward run was heading for next_step 5, which stands for step 1. Turning back must
    // store the real step, 1, and not the 5.
    EXPECT_EQ(dock_move_actual_step[3], 1);
    EXPECT_EQ(next_step[3], 4) << "back from step 1 heads for the last step";
}

TEST_F(MoverRun, APadClickStopsTheRun) {
    for (int s = 1; s <= 2; s++) step(3, s, 10 * s, 0, 10);
    at(3, 1);
    mover_go();
    mover_stop_run();
    // Unlike GO on a backward run, this clears the direction too. The extra parentheses keep the
    // commas inside the braces from being read as macro argument separators.
    EXPECT_EQ((Switches{index_move_crossfade_is_on, index_move_forward, index_move_back}), (Switches{false, false, false}));
}

TEST_F(MoverRun, DamagedSelectionAndStepsStayInTheirTables) {
    step(3, 1, 10, 0, 10);
    dock_move_selected = 31; // the tick plays whatever bank is selected
    index_move_crossfade_is_on = index_move_forward = true;
    // Nothing is checked after these ticks; they only have to get through with a selection just
    // past the last bank, 30.
    ticks(3);
    dock_move_selected = 3;
    dock_move_actual_step[3] = 500;
    dock_time[3][47] = 2000000000; // the current step reads as 47; the end tick must not overflow
    // Start plus step time would be 4000000000, beyond the 2147483647 a 32-bit int can hold. A
    // wrapped sum would put the end before the start, which the next check would catch.
    ticks_move = move_current_time = 2000000000;
    prepare_move_values(3);
    EXPECT_GE(move_end_value, move_start_value);
    ticks(3);
    EXPECT_TRUE(running());
}

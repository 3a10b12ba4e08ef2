#include <gtest/gtest.h>

#include "core/tables/core.h"
#include "motion/mover.h"

namespace {
struct Mover : ::testing::Test {
    static constexpr int bank = 3;
    void SetUp() override {
        Clear_the_Move(bank);
        BPS_RATE = 50;
        tracker_mode = true;
        index_cycle = false;
        Tracker_speedlevel = 16;
        Tracker_speed_is = 2.0f; // 100 ticks a step
        for (auto& row : mover_params) row[0] = row[1] = 0;
        for (bool& p : param_selected) p = false;
        reset_mover_buffer();
    }
    void TearDown() override {
        Clear_the_Move(bank);
        dock_moves_contains_steps[bank] = 0;
        dock_move_actual_step[bank] = 0;
        xadress = 1; yadress = 3; irisadress = 30; focusadress = 32; zoomadress = 30;
        invX_on = invY_on = false;
        Tracker_speedlevel = 127;
        Tracker_speed_is = 127 / 8.0f;
    }
    static void live(int x, int y, int iris) {
        mover_params[0][0] = x;
        mover_params[1][0] = y;
        mover_params[0][1] = x + 1;
        mover_params[1][1] = y + 1;
        mover_params[2][0] = iris;
    }
};
} // namespace

TEST_F(Mover, InsertRecordStepAndDelete) {
    live(10, 20, 30);
    Move_AddStep(bank); // after step 1 of the cleared bank
    EXPECT_EQ(dock_moves_contains_steps[bank], 2);
    EXPECT_EQ(dock_move_actual_step[bank], 2);
    EXPECT_EQ(dock_move_xy[bank][2][0], 10);
    EXPECT_EQ(dock_move_xy_16b[bank][2][1], 21);
    EXPECT_EQ(dock_asservis[bank][2][0], 30);
    EXPECT_EQ(dock_time[bank][2], 100);

    dock_move_actual_step[bank] = 1;
    GotoMoves[bank][2] = 9;
    live(50, 60, 70);
    Move_AddStep(bank); // between 1 and 2: the old step 2 moves to 3, its goto stays on 2
    EXPECT_EQ(dock_move_xy[bank][3][0], 10);
    EXPECT_EQ(dock_move_xy[bank][2][0], 50);
    EXPECT_EQ(GotoMoves[bank][2], 9);

    Move_StepForward(bank);
    EXPECT_EQ(dock_move_actual_step[bank], 3);
    EXPECT_EQ(mover_params[0][0], 10);
    EXPECT_EQ(Tracker_speedlevel, 16);
    Move_StepForward(bank); // past the last: back to 1
    EXPECT_EQ(dock_move_actual_step[bank], 1);
    Move_StepBackward(bank);
    EXPECT_EQ(dock_move_actual_step[bank], 3);

    dock_move_actual_step[bank] = 1;
    Move_DelStep(bank); // step 1 removed: the current becomes the new last step
    EXPECT_EQ(dock_moves_contains_steps[bank], 2);
    EXPECT_EQ(dock_move_actual_step[bank], 2);
    EXPECT_EQ(dock_move_xy[bank][1][0], 50);
    Move_DelStep(bank);
    Move_DelStep(bank);
    EXPECT_EQ(dock_moves_contains_steps[bank], 0);
    EXPECT_EQ(dock_move_actual_step[bank], 0);
    Move_DelStep(bank); // empty: only reloads
    EXPECT_EQ(dock_moves_contains_steps[bank], 0);
}

TEST_F(Mover, FullBankAndDamagedCounts) {
    dock_moves_contains_steps[bank] = 47;
    Move_AddStep(bank);
    EXPECT_EQ(dock_moves_contains_steps[bank], 47);
    dock_moves_contains_steps[bank] = 5000; // from a show file: walks stay inside the 48 entries
    dock_move_actual_step[bank] = -7;
    Move_AddStep(bank);
    Move_DelStep(bank);
    Move_StepForward(bank);
    Move_RecStep(bank);
    TimeShift(bank);
    SetAllParams(bank);
    Move_refresh_xy(31); // rows 0 and 31 are never banks
    Move_AddStep(0);
}

TEST_F(Mover, AutostopGotoAndSetToBank) {
    Move_Autostop(bank);
    EXPECT_TRUE(move_auto_stop[bank][1]);
    index_cycle = true;
    Move_refresh_xy(bank); // a marked step ends CYCLE
    EXPECT_FALSE(index_cycle);

    index_goto_record = true;
    MoveAffectGoto(bank, 12);
    EXPECT_EQ(GotoMoves[bank][1], 12);
    EXPECT_FALSE(index_goto_record);
    ClearGotoStep(bank);
    EXPECT_EQ(GotoMoves[bank][1], 0);
    Moves_Inpoint[bank] = 4;
    ClearIntoStep(bank);
    EXPECT_EQ(Moves_Inpoint[bank], 1);

    live(0, 0, 0);
    Move_AddStep(bank);
    mover_params[3][0] = 99; // focus
    param_selected[3] = true;
    SetAllParams(bank);
    EXPECT_EQ(dock_asservis[bank][1][1], 99);
    EXPECT_EQ(dock_asservis[bank][2][1], 99);
    EXPECT_EQ(dock_asservis[bank][2][0], 0);
}

TEST_F(Mover, TimeShiftSharesTheLoopTime) {
    dock_moves_contains_steps[bank] = 3;
    const int xy[4][2] = {{0, 0}, {0, 0}, {30, 10}, {30, 40}}; // lengths 30, 30, 40
    for (int s = 1; s <= 3; s++) {
        dock_move_xy[bank][s][0] = xy[s][0];
        dock_move_xy[bank][s][1] = xy[s][1];
    }
    dock_move_actual_step[bank] = 1;
    Tracker_speedlevel = 16; // 2 seconds: 100 ticks over 100 units
    index_time_shift = true;
    TimeShift(bank);
    EXPECT_EQ(dock_time[bank][1], 30);
    EXPECT_EQ(dock_time[bank][2], 30);
    EXPECT_EQ(dock_time[bank][3], 40);
    EXPECT_FALSE(index_time_shift);
    EXPECT_EQ(Tracker_speedlevel, 4);

    for (int s = 1; s <= 3; s++) dock_move_xy[bank][s][0] = dock_move_xy[bank][s][1] = 5; // no length at all
    TimeShift(bank);
    EXPECT_EQ(dock_time[bank][3], 40);
}

TEST_F(Mover, OutputAtTheAddresses) {
    live(200, 100, 77);
    mover_params[0][1] = 9;
    mover_params[1][1] = 300; // only its low byte goes out
    mover_params[3][0] = 12;
    mover_params[4][0] = 34;
    invY_on = true;
    ventilation_niveaux_mover();
    EXPECT_EQ(buffer_moving_head[1], 200);
    EXPECT_EQ(buffer_moving_head[2], 9);
    EXPECT_EQ(buffer_moving_head[3], 255 - 100);
    EXPECT_EQ(buffer_moving_head[4], 255 - (300 & 0xFF));
    EXPECT_EQ(buffer_moving_head[30], 34); // zoom shares the iris address and is written last
    EXPECT_EQ(buffer_moving_head[32], 12);

    reset_mover_buffer();
    tracker_mode = false; // 8-bit: nothing at address + 1
    xadress = 512;
    yadress = 0;            // from a damaged show: written nowhere
    irisadress = 9000;
    ventilation_niveaux_mover();
    EXPECT_EQ(buffer_moving_head[512], 200);
    EXPECT_EQ(buffer_moving_head[513], 0);
    EXPECT_EQ(buffer_moving_head[0], 0);
    tracker_mode = true;
    ventilation_niveaux_mover(); // the fine byte of an axis at 512 lands in the spare entry
    EXPECT_EQ(buffer_moving_head[513], 9);
}

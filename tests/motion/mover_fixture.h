#pragma once
// A mover at rest for the run tests: 50 ticks a second, no run, banks emptied, the window at
// its default place, the run clocks at 0. Time moves by mover_tick(), the engine tick's own
// mover step.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tables/core.h"
#include "motion/mover.h"
#include "core/tables/ui.h"

class MoverRun : public ::testing::Test {
  protected:
    void SetUp() override {
        BPS_RATE = 50;
        tracker_mode = true;
        index_cycle = index_spline = false;
        mover_stop_run();
        for (int b = 1; b <= 30; b++) {
            Clear_the_Move(b);
            dock_moves_contains_steps[b] = 0;
            dock_move_actual_step[b] = 0;
        }
        for (auto& row : mover_params) row[0] = row[1] = 0;
        xmover_window = 100;
        ymover_window = 200;
        ticks_move = move_current_time = move_start_value = move_end_value = 0;
        actual_spline_tick = spline_tick_fraction = 0;
        curviness = 0;
        actual_step_node = next_step_node = 0;
        for (NODE& n : nodes) n = NODE{};
        reset_mover_buffer();
        dock_move_selected = 1;
    }
    void TearDown() override {
        mover_stop_run();
        index_cycle = index_spline = false;
        for (int b = 1; b <= 30; b++) {
            Clear_the_Move(b);
            dock_moves_contains_steps[b] = 0;
            dock_move_actual_step[b] = 0;
        }
        dock_move_selected = 1;
        tracker_mode = true;
        Tracker_speedlevel = 127;
        Tracker_speed_is = 127 / 8.0f;
    }

    // A step of a bank: coarse X and Y, fine X and Y, iris, and the time of the move it starts.
    static void step(int bank, int s, int x, int y, int time, int fx = 0, int fy = 0, int iris = 0) {
        dock_move_xy[bank][s][0] = x;
        dock_move_xy[bank][s][1] = y;
        dock_move_xy_16b[bank][s][0] = fx;
        dock_move_xy_16b[bank][s][1] = fy;
        dock_asservis[bank][s][0] = iris;
        dock_time[bank][s] = time;
        dock_moves_contains_steps[bank] = std::max(dock_moves_contains_steps[bank], s);
    }
    // Selects the bank at a step and loads that step into the live values.
    static void at(int bank, int s) {
        dock_move_selected = bank;
        dock_move_actual_step[bank] = s;
        Move_refresh_xy(bank);
    }
    static void ticks(int n) {
        for (int i = 0; i < n; i++) mover_tick();
    }
    static bool running() { return index_move_crossfade_is_on; }
};

// Rises, falls, saws, dock loops, stop positions and flash, tick by tick through the engine tick.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fader_tick_fixture.h"
#include "faders/fader_actions.h"

namespace {

// The tick on which fader f first reads `level`, at most `limit` ticks on; 0 when it never does.
int tick_reaching(int f, int level, int limit) {
    for (int t = 1; t <= limit; t++) {
        ticker();
        if (Fader[f] == level) return t;
    }
    return 0;
}

} // namespace

// Speed 64 over 3 s at 50 ticks a second: 1.7 a tick, on the fader and on the wire, and full on
// tick 151 (150 steps of 1.7 in single precision fall just short of 255).
TEST_F(FaderTicks, RiseAtNominalSpeedGainsOnePointSevenATick) {
    dock(0, 0, 1);
    fader_lfo_toggle(0, 1);
    for (int t = 1; t <= 150; t++) {
        tick();
        EXPECT_NEAR(Fader[0], 1.7 * t, 1.0) << t;
        EXPECT_EQ(DmxBlock[1], Fader[0]) << t;
        EXPECT_EQ(midi_levels[0], Fader[0] >> 1);
    }
    EXPECT_EQ(Fader[0], 254);
    EXPECT_EQ(lfo_mode_is[0], 1);
    tick();
    EXPECT_EQ(Fader[0], 255);
    EXPECT_EQ(lfo_mode_is[0], 0) << "a one-shot rise ends at full";
    tick();
    EXPECT_EQ(Fader[0], 255);
}

// The speed scales delay and time alike: 32 doubles them, 65 plays them as stored, 66 at 3/4.
TEST_F(FaderTicks, SpeedScalesTheDelayAndTheTime) {
    struct { int speed; int first_step, full; } cases[] = {
        {64, 51, 201},  // 50 ticks of delay, then 150 steps of 1.7
        {65, 51, 201},
        {32, 101, 400}, // 100 ticks of delay, 300 steps of 0.85
        {66, 38, 150},  // 37 ticks of delay, 113 steps of 2.27
    };
    for (auto c : cases) {
        SetUp();
        dock(2, 0, 3);
        times(2, 0, 1.0f, 3.0f, 0.0f, 3.0f);
        lfo_speed[2] = c.speed;
        fader_lfo_toggle(2, 1);
        int first_step = 0, full = 0;
        for (int t = 1; t <= 500 && !full; t++) {
            tick();
            if (!first_step && faders_in_float[2] > 0.0f) first_step = t;
            if (!first_step) {
                EXPECT_EQ(Fader[2], 0) << "held through the delay";
            }
            if (Fader[2] == 255) full = t;
        }
        EXPECT_EQ(first_step, c.first_step) << c.speed;
        EXPECT_EQ(full, c.full) << c.speed;
    }
}

TEST_F(FaderTicks, FallEndsAtZero) {
    dock(4, 0, 5);
    fader_set_level(4, 255);
    times(4, 0, 0.0f, 3.0f, 0.0f, 1.0f);
    fader_lfo_toggle(4, 2);
    tick();
    EXPECT_EQ(Fader[4], 249); // 255 - 5.1
    EXPECT_EQ(tick_reaching(4, 0, 100), 49);
    EXPECT_EQ(lfo_mode_is[4], 0);
}

// An armed stop ends a one-shot move at its level and disarms itself, the level stays defined.
TEST_F(FaderTicks, ArmedStopEndsARiseOrAFall) {
    struct { int from, mode, stop, first_level; } cases[] = {
        {150, 1, 100, 100}, // already past: the first step jumps back to the stop
        {0, 1, 128, 1},
        {200, 2, 20, 198},
    };
    for (auto c : cases) {
        SetUp();
        dock(6, 0, 7);
        fader_set_level(6, c.from);
        StopPosOn[6] = ActionnateStopOn[6] = 1;
        LevelStopPos[6] = c.stop;
        fader_lfo_toggle(6, c.mode);
        tick();
        EXPECT_EQ(Fader[6], c.first_level) << c.from;
        ticks(200);
        EXPECT_EQ(Fader[6], c.stop) << c.from;
        EXPECT_EQ(DmxBlock[7], c.stop);
        EXPECT_EQ(lfo_mode_is[6], 0);
        EXPECT_EQ(ActionnateStopOn[6], 0);
        EXPECT_EQ(StopPosOn[6], 1);
        EXPECT_EQ(LevelStopPos[6], c.stop);
    }
}

// Speed 0 holds a move; a time of 0 completes it in one tick; a delay of a billion seconds at
// the slowest speed waits without overflowing the tick arithmetic.
TEST_F(FaderTicks, ZeroSpeedZeroTimeAndHugeDelaysStayFinite) {
    dock(8, 0, 9);
    fader_set_level(8, 40);
    lfo_speed[8] = 0;
    fader_lfo_toggle(8, 1);
    ticks(100);
    EXPECT_EQ(Fader[8], 40);
    EXPECT_EQ(lfo_mode_is[8], 1);
    EXPECT_FLOAT_EQ(fraction_lfo_in[8], 0.0f);

    lfo_speed[8] = 64;
    times(8, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    tick();
    EXPECT_EQ(Fader[8], 255);
    EXPECT_EQ(lfo_mode_is[8], 0);
    fader_lfo_toggle(8, 2);
    tick();
    EXPECT_EQ(Fader[8], 0);

    times(8, 0, 1e9f, 3.0f, 1e30f, 3.0f);
    lfo_speed[8] = 1;
    fader_lfo_toggle(8, 1);
    ticks(10);
    EXPECT_EQ(time_delay_in[8], INT_MAX);
    EXPECT_EQ(time_delay_out[8], INT_MAX);
    EXPECT_EQ(Fader[8], 0);
    actual_time = INT_MAX - 5; // start + delay past the int range
    start_time_for_delays[8] = INT_MAX - 10;
    ticks(3);
    EXPECT_EQ(Fader[8], 0);
    actual_time = 0;
}

// Without the loop flag a saw is one rise and one fall, then it switches itself off.
TEST_F(FaderTicks, SawWithoutLoopFlagRunsOneCycle) {
    dock(10, 0, 11);
    times(10, 0, 0.0f, 0.2f, 0.0f, 0.2f); // 10 ticks up, 10 down
    fader_saw_toggle(10);
    EXPECT_EQ(lfo_cycle_is_on[10], 1);
    EXPECT_EQ(tick_reaching(10, 255, 50), 10);
    EXPECT_EQ(lfo_running_is_upward[10], 0);
    EXPECT_EQ(tick_reaching(10, 0, 50), 10);
    EXPECT_EQ(lfo_cycle_is_on[10], 0);
    ticks(20);
    EXPECT_EQ(Fader[10], 0);
}

// In a saw the stop position is a floor.
TEST_F(FaderTicks, SawFloorsAtTheStopLevel) {
    dock(10, 0, 11);
    times(10, 0, 0.0f, 0.2f, 0.0f, 0.2f);
    is_dock_for_lfo_selected[10][0] = 1; // loops: the saw goes on
    StopPosOn[10] = ActionnateStopOn[10] = 1;
    LevelStopPos[10] = 100;
    fader_saw_toggle(10);
    int lowest = 255;
    for (int t = 0; t < 60; t++) {
        tick();
        if (t > 0 && Fader[10] < lowest) lowest = Fader[10];
    }
    EXPECT_EQ(lowest, 100);
    EXPECT_EQ(lfo_cycle_is_on[10], 1);
}

// A dock-loop rise wraps to 0 at full and steps the played dock; forward past the last dock in
// use comes dock 0, backward before dock 0 comes the last.
TEST_F(FaderTicks, DockLoopWrapsAndSteps) {
    struct { int docks, from; bool forward; int after; } cases[] = {
        {6, 5, true, 0}, {6, 2, true, 3}, {6, 0, false, 5}, {4, 3, true, 0}, {4, 0, false, 3},
    };
    for (auto c : cases) {
        SetUp();
        core_user_define_nb_docks = c.docks;
        dock(12, c.from, 13);
        times(12, c.from, 0.0f, 0.1f, 0.0f, 0.1f); // 5 ticks a ramp
        is_dock_for_lfo_selected[12][c.from] = 1;
        lfo_do_next_step[12][c.forward ? 1 : 0] = 1;
        fader_lfo_toggle(12, 1);
        ticks(4);
        EXPECT_EQ(Fader[12], 204);
        EXPECT_EQ(played(12), c.from);
        tick();
        EXPECT_EQ(Fader[12], 0) << "the ramp wraps to 0";
        EXPECT_EQ(played(12), c.after) << c.docks << " docks from " << c.from;
        EXPECT_EQ(lfo_mode_is[12], 1) << "loop ramps never end by themselves";
    }
}

TEST_F(FaderTicks, DockLoopFallWrapsToFull) {
    dock(12, 0, 13);
    fader_set_level(12, 255);
    times(12, 0, 0.0f, 0.1f, 0.0f, 0.1f);
    is_dock_for_lfo_selected[12][0] = is_dock_for_lfo_selected[12][1] = 1;
    lfo_do_next_step[12][1] = 1;
    fader_lfo_toggle(12, 2);
    ticks(4);
    EXPECT_EQ(Fader[12], 51);
    tick();
    EXPECT_EQ(Fader[12], 255);
    EXPECT_EQ(played(12), 1);
}

// Ping-pong turns at the first and the last dock in use.
TEST_F(FaderTicks, PingPongWalksUpAndDownTheDocksInUse) {
    struct { int docks; std::vector<int> walk; } cases[] = {
        {6, {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2}},
        {4, {1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
    };
    for (const auto& c : cases) {
        SetUp();
        core_user_define_nb_docks = c.docks;
        dock(14, 0, 15);
        for (int d = 0; d < NB_DOCKS; d++) {
            times(14, d, 0.0f, 0.1f, 0.0f, 0.1f);
            is_dock_for_lfo_selected[14][d] = 1;
        }
        lfo_do_next_step[14][1] = 1;
        lfo_cycle_steps[14] = 1;
        fader_lfo_toggle(14, 1);
        std::vector<int> walk;
        for (size_t i = 0; i < c.walk.size(); i++) {
            ticks(5);
            walk.push_back(played(14));
        }
        EXPECT_EQ(walk, c.walk) << c.docks << " docks";
    }
}

// The flash holds full while the rise goes on unseen; on release the fader first returns to its
// level before the flash, then the rise goes on from where it has got to.
TEST_F(FaderTicks, FlashDuringARiseThenRelease) {
    dock(16, 0, 17);
    fader_lfo_toggle(16, 1);
    ticks(20);
    EXPECT_EQ(Fader[16], 34);
    fader_flash_from_value(16, 127);
    ticks(20);
    EXPECT_EQ(Fader[16], 255);
    EXPECT_EQ(DmxBlock[17], 255);
    EXPECT_NEAR(faders_in_float[16], 68.0f, 0.01f);
    fader_flash_from_value(16, 0);
    tick();
    EXPECT_EQ(Fader[16], 34);
    tick();
    EXPECT_EQ(Fader[16], 71);
    EXPECT_EQ(lfo_mode_is[16], 1);
}

// A flash does not trip the stop: the rise under it passes the stop level and ends at it once
// the flash is released.
TEST_F(FaderTicks, FlashDoesNotTripTheStop) {
    dock(16, 0, 17);
    StopPosOn[16] = ActionnateStopOn[16] = 1;
    LevelStopPos[16] = 10;
    fader_flash_from_value(16, 1);
    fader_lfo_toggle(16, 1);
    ticks(20);
    EXPECT_EQ(ActionnateStopOn[16], 1);
    fader_flash_from_value(16, 0);
    ticks(2);
    EXPECT_EQ(Fader[16], 10);
    EXPECT_EQ(ActionnateStopOn[16], 0);
}

// A move by itself marks the fader as moved: a direct-channel dock then writes its channel.
TEST_F(FaderTicks, MovingFaderDrivesItsDirectChannel) {
    DockIsSelected[18][0] = 1;
    DockTypeIs[18][0] = DOCK_DIRECT_CHANNEL;
    FaderDirectChan[18][0] = 40;
    fader_lfo_toggle(18, 1);
    ticks(10);
    EXPECT_EQ(bufferSaisie[40], Fader[18]);
    EXPECT_EQ(Fader[18], 17);
    bufferSaisie[40] = 0;
    FaderDirectChan[18][0] = 0;
}

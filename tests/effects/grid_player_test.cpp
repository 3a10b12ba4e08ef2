/*
 * Drives the grid players tick by tick and checks the step they reach, the levels they put out and
 * the texts they show. A shared fixture resets the global tables, and each test then writes its
 * grid data, places a player on a step, which prepares the crossfade to the following one, and
 * lets the clock and do_grid advance together. Preparation reads the tables, modes and speed as
 * they stand, so these are set before the player is placed. Grids and steps count from 0 in the
 * tables and from 1 in the texts. A second fixture adds a two-second fade to time arrivals.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/tables/channels.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"

namespace {
// State lives in global tables, not in the fixture, so it is rebuilt before each test. The helpers
// are static because they touch nothing but those globals.
struct GridPlayer : ::testing::Test {
    void SetUp() override {
        reset_grid_tables();
        for (int p = 0; p < NB_GRID_PLAYERS; p++) grider_count_mode[p] = false;
        // Grids 1 and 2 are wiped over their whole length: grid 1 holds the steps played here and
        // grid 2 serves as a GoTo target, so leftovers in either would change a next step or a
        // level.
        clear_part_of_a_grid(1, 0, NB_GRID_STEPS - 1);
        clear_part_of_a_grid(2, 0, NB_GRID_STEPS - 1);
        // 50 ticks make one second, so a time of 2.0 at normal speed becomes 100 ticks. The tick
        // counts expected below depend on this value.
        BPS_RATE = 50;
        actual_time = 100;
        show_gridplayer_in_seq = false;
        index_go = index_go_back = index_pause = false;
        core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
    }
    // The clock is zeroed after SetUp, which would otherwise leave it at 100. SetUp is virtual, so
    // for a test of a derived fixture this call runs the derived version.
    void TearDown() override { SetUp(); actual_time = 0; }
    static void place(int p, int g, int s) {
        index_grider_selected[p] = g;
        index_grider_step_is[p] = s;
        // Works out the next step, the fade amount per tick, the delays and the texts for this
        // position. It does not start the player. Call place again after changing a speed or a
        // GoTo that the test wants taken into account.
        gridder_prepare_cross(p, g, s);
    }
    static void run(int ticks) {
        // The clock moves before do_grid, so the first tick after a start time of actual_time
        // already sees one elapsed tick.
        for (int i = 0; i < ticks; i++) { actual_time = actual_time + 1; do_grid(); }
    }
};
}

// Up to 64 the expected factor is 64 divided by the speed: 32 gives 2.0 and 63 gives 1.0159. Above
// 64 it drops much faster, from 0.6932 at 66 to 0 at 127. The factor multiplies times, so a larger
// one means a slower fade.
TEST_F(GridPlayer, SpeedFactor) {
    struct { int v; float k; } cases[] = {{1, 64.0f}, {32, 2.0f}, {63, 1.0159f}, {64, 1.0f}, {65, 0.9841f},
                                          {66, 0.6932f}, {70, 0.3098f}, {80, 0.1004f}, {96, 0.0285f}, {127, 0.0f}};
    for (auto c : cases) EXPECT_NEAR(grid_speed_factor(c.v), c.k, 0.0001f) << c.v;
}

TEST_F(GridPlayer, NextStepChoice) {
    // A GoTo is a pair, target grid then target step: step 4 of grid 1 leads to step 9 of grid 2.
    grid_goto[1][4][0] = 2;
    grid_goto[1][4][1] = 9;
    position_preset = 30;
    set_from_seq_gridplayer1_next_step[30] = 50;
    // Each row gives the player, its step and the modes, then how often the GoTo has been
    // followed, and last the expected grid and step. With a count of 2, a counted value of 1 still
    // jumps to 2/9 while 2 moves on to 1/5.
    struct { int player, step; bool goto_mode, count_mode, in_seq; int counted; int next_grid, next_step; } cases[] = {
        {1, 3, true, false, false, 0, 1, 4},     // plain next step
        {1, 1023, true, false, false, 0, 1, 1023}, // held at the last step
        {1, 4, true, false, false, 0, 2, 9},     // GoTo followed
        {1, 4, false, false, false, 0, 1, 5},    // GoTo mode off
        {1, 4, true, true, false, 2, 1, 5},      // counted out: goes on
        {1, 4, true, true, false, 1, 2, 9},      // not yet counted out
        {0, 3, true, false, true, 0, 1, 50},     // player 1 follows the cue list
        {1, 3, true, false, true, 0, 1, 4},      // only player 1 has the link
        {0, 4, true, false, true, 0, 2, 9},      // a GoTo wins over the link
    };
    grid_count[1][4] = 2;
    for (auto c : cases) {
        grider_goto_mode[c.player] = c.goto_mode;
        grider_count_mode[c.player] = c.count_mode;
        show_gridplayer_in_seq = c.in_seq;
        grid_counted_times[1][4] = c.counted;
        place(c.player, 1, c.step);
        EXPECT_EQ(grid_in_preset[c.player][0], c.next_grid) << c.player << "/" << c.step;
        EXPECT_EQ(grid_in_preset[c.player][1], c.next_step) << c.player << "/" << c.step;
    }
    // Relies on the last row of the table, which left the cue list link switched on. Without the
    // GO in progress, step 3 would lead to 50 as in the row for player 0.
    index_go = true; // a GO in progress: the link waits
    place(0, 1, 3);
    EXPECT_EQ(grid_in_preset[0][1], 4);
    set_from_seq_gridplayer1_next_step[30] = 4000; // out of the grid: ignored
    index_go = false;
    place(0, 1, 3);
    EXPECT_EQ(grid_in_preset[0][1], 4);
    set_from_seq_gridplayer1_next_step[30] = -1;
    grid_goto[1][4][0] = 300; // a bad target from a show file is no GoTo
    // GoTo mode is still on and count mode off for this player, so the target grid of 300 is what
    // makes it fall back to the plain next step.
    place(1, 1, 4);
    EXPECT_EQ(grid_in_preset[1][0], 1);
    EXPECT_EQ(grid_in_preset[1][1], 5);
}

TEST_F(GridPlayer, CrossfadeConstantsAndTexts) {
    // The four times are delay in, fade in, delay out and fade out, in seconds. They are set on
    // step 6, the one being entered, because the crossfade from step 5 uses the times of its
    // destination.
    grid_times[1][6][0] = 1.0f; grid_times[1][6][1] = 2.0f; grid_times[1][6][2] = 0.0f; grid_times[1][6][3] = 5.0f;
    grid_crossfade_speed[0] = 32; // twice the times
    place(0, 1, 5);
    // Fade in: 2 s x 2 x 50 = 200 ticks to cover 255. Fade out: 5 s x 2 x 50 = 500 ticks. The
    // delay in of 1 s becomes 100 ticks in the same way.
    EXPECT_FLOAT_EQ(grid_fraction_X2_in[0], 255.0f / 200.0f);
    EXPECT_FLOAT_EQ(grid_fraction_X1_out[0], 255.0f / 500.0f);
    EXPECT_EQ(grid_delay_in[0], 100);
    EXPECT_EQ(grid_delay_out[0], 0);
    EXPECT_STREQ(string_next_step_to[0], "2 - 7 ");
    EXPECT_NE(std::strstr(string_time_in_grider_next_step[0], "- IN:"), nullptr);
    // With a zero delay out the text has a space before OUT, so the form with a dash must be
    // absent.
    EXPECT_EQ(std::strstr(string_time_in_grider_next_step[0], "-OUT:"), nullptr);

    grid_crossfade_speed[0] = 0;
    place(0, 1, 5);
    EXPECT_EQ(grid_fraction_X1_out[0], 0.0f) << "speed 0 holds";
    grid_crossfade_speed[0] = 127;
    place(0, 1, 5);
    EXPECT_EQ(grid_delay_in[0], 0);
    // The factor is 0 here, so the fade has no length. At least 255 per tick is enough to finish
    // on the first one.
    EXPECT_GE(grid_fraction_X2_in[0], 255.0f) << "speed 127 completes at once";
}

TEST_F(GridPlayer, OutputBlendsCurrentAndNextStep) {
    grid_levels[1][5][0] = 200; grid_levels[1][6][0] = 100; // falling
    grid_levels[1][5][1] = 0;   grid_levels[1][6][1] = 255; // rising
    grid_levels[1][5][2] = 70;  grid_levels[1][6][2] = 70;
    grid_levels[1][5][512] = grid_levels[1][6][512] = 99;  // never played
    place(0, 1, 5);
    // Set to a known value first, so that the last check shows do_grid leaves the element after
    // the 512 played ones alone.
    buffer_gridder[0][512] = 0;
    grid_niveauX1[0] = 128;
    grid_niveauX2[0] = 64;
    do_grid();
    // A falling element follows X1 and a rising one X2. Here 200 to 100 with X1 at 128 gives 100 +
    // 50 = 150, and 0 to 255 with X2 at 64 gives 64. Equal levels stay at 70 whatever the two
    // faders do.
    EXPECT_EQ(buffer_gridder[0][0], 100 + (int)(100 / 255.0f * 128));
    EXPECT_EQ(buffer_gridder[0][1], (int)(255 / 255.0f * 64));
    EXPECT_EQ(buffer_gridder[0][2], 70);
    EXPECT_EQ(buffer_gridder[0][512], 0);
}

TEST_F(GridPlayer, PlayingArrivesStopsAndCounts) {
    // Times 0: the fade completes on the first moving tick.
    for (int s = 5; s < 12; s++) for (int i = 0; i < 4; i++) grid_times[1][s][i] = 0.0f;
    grid_levels[1][6][0] = 255;
    place(0, 1, 5);
    grider_is_playing[0] = true;
    grid_crossfade_start_time[0] = actual_time;
    run(1);
    EXPECT_EQ(index_grider_step_is[0], 6);
    EXPECT_EQ(grid_niveauX1[0], 255);
    EXPECT_EQ(grid_in_preset[0][1], 7);
    EXPECT_TRUE(grider_is_playing[0]);

    // The stop and the seek position belong to the step being reached: they take effect on arrival
    // at 7, not on leaving 6.
    grid_stoplay[1][7] = true;
    grid_seekpos[1][7] = 3;
    run(1);
    EXPECT_EQ(index_grider_step_is[0], 7);
    EXPECT_FALSE(grider_is_playing[0]) << "StopPlay step";
    EXPECT_EQ(index_grider_seek_pos[0], 3);
    run(3);
    EXPECT_EQ(index_grider_step_is[0], 7) << "a stopped player stays";

    grider_autostopmode[0] = true;
    grider_is_playing[0] = true;
    run(1);
    EXPECT_EQ(index_grider_step_is[0], 8);
    EXPECT_FALSE(grider_is_playing[0]) << "AutoStop";

    // Count: a GoTo back to step 5 followed twice, then the player goes on.
    grider_autostopmode[0] = false;
    grid_stoplay[1][7] = false;
    grid_goto[1][6][0] = 1; grid_goto[1][6][1] = 5;
    grid_count[1][6] = 2;
    grider_count_mode[0] = true;
    place(0, 1, 5);
    grider_is_playing[0] = true;
    int steps[8];
    for (int& s : steps) { run(1); s = index_grider_step_is[0]; }
    // Step 6 sends the player back to 5 on its first two passages. On the third the count of 2 is
    // used up and it goes on to 7.
    int expected[8] = {6, 5, 6, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; i++) EXPECT_EQ(steps[i], expected[i]) << i;
}

TEST_F(GridPlayer, StepSeekAndSlaving) {
    grid_seekpos[1][11] = 40;
    grid_counted_times[1][11] = 5;
    place(2, 1, 10);
    // An odd level, so that the 255 checked below can only come from the step change.
    grid_niveauX1[2] = 3;
    gridplayer_step_plus(2);
    EXPECT_EQ(index_grider_step_is[2], 11);
    EXPECT_EQ(grid_niveauX1[2], 255);
    EXPECT_EQ(index_grider_seek_pos[2], 40);
    // Entering a step by hand also restarts its GoTo count, here from 5.
    EXPECT_EQ(grid_counted_times[1][11], 0);
    place(2, 1, 0);
    gridplayer_step_minus(2);
    EXPECT_EQ(index_grider_step_is[2], 0);
    place(2, 1, 1023);
    gridplayer_step_plus(2);
    EXPECT_EQ(index_grider_step_is[2], 1023);

    // A negative seek position lands on step 0 instead of indexing before the grid.
    index_grider_seek_pos[2] = -7;
    gridplayer_seek(2);
    EXPECT_EQ(index_grider_step_is[2], 0);
    index_grider_seek_pos[2] = 40;
    gridplayer_seek(2);
    EXPECT_EQ(index_grider_step_is[2], 40);

    faders_dock_grid_affectation[9][1] = 2;
    lfo_speed[9] = 20;
    asservissement_gridplayer(9, 1);
    EXPECT_EQ(grid_crossfade_speed[2], 64) << "not slaved";
    grid_player_slave[2] = true;
    asservissement_gridplayer(9, 1);
    EXPECT_EQ(grid_crossfade_speed[2], 20);
    // The dock assignment and the fader speed are not among the values SetUp assigns itself, so
    // they are put back by hand.
    faders_dock_grid_affectation[9][1] = -1;
    lfo_speed[9] = 64;
    // No expectation follows: these calls just have to return when given player 4 and player -1.
    gridplayer_seek(4);
    gridplayer_step_plus(-1);
}

TEST_F(GridPlayer, WindowHeight) {
    // Each shown player takes 15 x rows + 60, and 50 is added once. Two players with 10 rows give
    // 2 x 210 + 50 = 470. The global view adds 5 x rows + 100.
    struct { bool shown[4]; bool global; int rows; int height; } cases[] = {
        {{true, true, false, false}, false, 10, 470},
        {{true, false, false, false}, true, 10, (10 * 5 + 100) + 210 + 50},
        {{true, true, true, true}, false, 12, 4 * (15 * 12 + 60) + 50},
    };
    for (auto c : cases) {
        for (int p = 0; p < 4; p++) index_show_grid_player[p] = c.shown[p];
        show_global_view_grider = c.global;
        grider_nb_row = c.rows;
        refresh_hauteur_fenetre_grider();
        EXPECT_EQ(hauteurGrider, c.height);
    }
    for (bool& s : index_show_grid_player) s = false;
    show_global_view_grider = false;
    grider_nb_row = 10;
}

namespace {
// Player 0 from step 5 (element 0 at 0) toward step 6 (element 0 at 255) of grid 1.
struct GridCrossfade : GridPlayer {
    void SetUp() override {
        // The base must run first, since it clears grid 1 and would wipe the level and times set
        // next.
        GridPlayer::SetUp();
        grid_levels[1][6][0] = 255;
        for (int s : {5, 6}) {
            grid_times[1][s][0] = grid_times[1][s][2] = 0.0f;
            grid_times[1][s][1] = grid_times[1][s][3] = 2.0f;
        }
        // Stops the player on step 6, so a test can check the arrival without the next fade
        // starting.
        grider_autostopmode[0] = true;
    }
    // Returns the tick, counted from 1, on which step 6 is reached, or -1 if the limit passes
    // first. Set the speed before calling, as place turns it into fade amounts.
    static int play_until_arrival(int limit) {
        place(0, 1, 5);
        grider_is_playing[0] = true;
        grid_crossfade_start_time[0] = actual_time;
        for (int tick = 1; tick <= limit; tick++) {
            run(1);
            if (index_grider_step_is[0] == 6) return tick;
        }
        return -1;
    }
};
} // namespace

TEST_F(GridCrossfade, ArrivalTickFollowsTheSpeed) {
    // The 2 s fade lasts 100 ticks at speed 64. Speed 80 shortens it to about 10.04 ticks, so it
    // ends on the 11th, and 127 ends it on the first. Speed 32 doubles it to 200, and the expected
    // arrival is one tick past that.
    struct { int speed, tick; } cases[] = {{64, 100}, {32, 201}, {80, 11}, {127, 1}};
    for (auto c : cases) {
        grid_crossfade_speed[0] = c.speed;
        EXPECT_EQ(play_until_arrival(1000), c.tick) << "speed " << c.speed;
        EXPECT_FALSE(grider_is_playing[0]) << "AutoStop";
    }
    // At speed 64 the rise is 2.55 a tick, summed in single precision, read truncated.
    grid_crossfade_speed[0] = 64;
    place(0, 1, 5);
    grider_is_playing[0] = true;
    grid_crossfade_start_time[0] = actual_time;
    // Keep this a float and add step by step: near a whole value, such as 51 at tick 20, a
    // differently rounded sum could truncate to another integer.
    float x2 = 0.0f;
    for (int tick = 1; tick < 100; tick++) {
        run(1);
        x2 += 255.0f / 100.0f;
        EXPECT_EQ(grid_niveauX2[0], (int)x2) << tick;
    }
}

TEST_F(GridCrossfade, SpeedZeroNeverArrives) {
    grid_crossfade_speed[0] = 0;
    // 2000 ticks are 40 seconds, twenty times the length of this fade at normal speed.
    EXPECT_EQ(play_until_arrival(2000), -1);
    EXPECT_TRUE(grider_is_playing[0]);
    EXPECT_EQ(buffer_gridder[0][0], 0) << "the output stays the current mix";
}

TEST_F(GridCrossfade, DelayOutHoldsFallingChannels) {
    grid_levels[1][5][1] = 200; // falling on element 1
    grid_times[1][6][2] = 1.0f; // delay out 1 s
    // The fade in ends after 50 ticks, while the fade out waits 50 and then runs 50. Arrival needs
    // both, hence tick 100.
    grid_times[1][6][1] = grid_times[1][6][3] = 1.0f;
    place(0, 1, 5);
    grider_is_playing[0] = true;
    grid_crossfade_start_time[0] = actual_time;
    int arrival = -1;
    for (int tick = 1; tick <= 200 && arrival < 0; tick++) {
        run(1);
        // Leaves before the level checks, which describe the fade and not the step reached.
        if (index_grider_step_is[0] == 6) { arrival = tick; break; }
        if (tick <= 50) {
            EXPECT_EQ(buffer_gridder[0][1], 200) << "held, tick " << tick;
        }
        if (tick >= 2 && tick <= 50) {
            EXPECT_GT(buffer_gridder[0][0], 0) << "rising at once, tick " << tick;
        }
        if (tick == 52) {
            EXPECT_LT(buffer_gridder[0][1], 200);
        }
    }
    EXPECT_EQ(arrival, 100) << "the arrival waits for the slower fader";
}

TEST_F(GridPlayer, CountFollowsTheGoToThenGoesOnWithItsTexts) {
    for (int s = 0; s <= 8; s++) for (int i = 0; i < 4; i++) grid_times[1][s][i] = 0.0f;
    grid_goto[1][0][0] = 1; grid_goto[1][0][1] = 4; grid_count[1][0] = 2; // step 1: GoTo step 5, twice
    grid_goto[1][6][0] = 1; grid_goto[1][6][1] = 0;                      // step 7: back to step 1
    grider_count_mode[0] = true;
    place(0, 1, 6);
    grider_is_playing[0] = true;
    grid_crossfade_start_time[0] = actual_time;
    // A null text means the count text is not checked at that arrival. The path is 0, 4, 5, 6
    // twice, then step 0 is counted out and leads to 1. The text is already "1/2" on reaching step
    // 0, before the jump is made.
    struct { int step; const char* text; } arrivals[] = {
        {0, "1/2 from S.1"}, {4, "1/2 from S.1"}, {5, nullptr}, {6, nullptr},
        {0, "2/2 from S.1"}, {4, nullptr}, {5, nullptr}, {6, nullptr},
        {0, ""}, {1, ""}, {2, ""},
    };
    for (auto a : arrivals) {
        run(1);
        EXPECT_EQ(index_grider_step_is[0], a.step);
        if (a.text) {
            EXPECT_STREQ(string_grid_count[0], a.text) << "at step " << a.step + 1;
        }
    }
    EXPECT_EQ(grid_counted_times[1][0], 0) << "counting starts again";
}

// A stopped player writes its texts every tick from the times as they are now: an edit shows at
// the next tick, and times met again give their text again.
TEST_F(GridPlayer, AStoppedPlayersTimeTextFollowsEachEdit) {
    grider_is_playing[0] = false;
    place(0, 1, 5);
    struct { float in; int speed; const char* text; } cases[] = {
        {2.0f, 64, "IN:0..2.00 / OUT:0..3.00 "},
        {2.5f, 64, "IN:0..2.50 / OUT:0..3.00 "}, // one time edited
        {2.5f, 32, "IN:0..5.00 / OUT:0..6.00 "}, // the speed
        {2.5f, 64, "IN:0..2.50 / OUT:0..3.00 "}, // back to times already shown
        {2.0f, 64, "IN:0..2.00 / OUT:0..3.00 "},
    };
    for (auto c : cases) {
        const float times[4] = {0.0f, c.in, 0.0f, 3.0f};
        grid_times[1][5].set(times);
        grid_crossfade_speed[0] = c.speed;
        // The player is not placed again, so the new text has to come from do_grid itself.
        run(1);
        EXPECT_STREQ(string_time_in_grider[0], c.text) << c.in << " at speed " << c.speed;
    }
    grid_crossfade_speed[0] = 64;
}

TEST_F(GridPlayer, TimeTextsInTheirFourForms) {
    // The four rows cover a delay in and a delay out, each present or zero: a zero delay drops its
    // part of the text. Times are shown as minutes..seconds, so 75.5 becomes 1..15.50.
    struct { float times[4]; const char* text; } cases[] = {
        {{1.0f, 2.0f, 0.5f, 75.5f}, "0..1.00- IN:0..2.00 / 0..0.50 -OUT:1..15.50 "},
        {{1.0f, 2.0f, 0.0f, 3.0f}, "0..1.00- IN:0..2.00 / OUT:0..3.00 "},
        {{0.0f, 2.0f, 0.5f, 3.0f}, "IN:0..2.00 / 0..0.50 -OUT:0..3.00 "},
        {{0.0f, 2.0f, 0.0f, 3.0f}, "IN:0..2.00 / OUT:0..3.00 "},
    };
    for (auto c : cases) {
        grid_times[1][5].set(c.times);
        // The same times go on step 9, so that one row checks both the current step's text from
        // step 5 and the next step's text from step 8.
        grid_times[1][9].set(c.times);
        place(0, 1, 5);
        EXPECT_STREQ(string_time_in_grider[0], c.text);
        place(0, 1, 8); // the next step's times, scaled by the speed
        EXPECT_STREQ(string_time_in_grider_next_step[0], c.text);
        EXPECT_STREQ(string_next_step_to[0], "2 - 10 ");
    }
    grid_crossfade_speed[0] = 32; // the texts show the times as played: twice as long
    // Step 5 still holds the last row, 2 s in and 3 s out, which become 4 and 6 at factor 2.
    place(0, 1, 5);
    EXPECT_STREQ(string_time_in_grider[0], "IN:0..4.00 / OUT:0..6.00 ");
    grid_crossfade_speed[0] = 64;
}

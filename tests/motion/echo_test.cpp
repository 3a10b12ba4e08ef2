#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "motion/echo.h"
#include "app/timers.h"
#include "core/status.h"

namespace {
struct Echo : ::testing::Test {
    void SetUp() override {
        for (int e = 0; e < NB_ECHO_PRESETS; e++) clear_echo_preset(e);
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        calculation_on_faders_done = true;
        core_user_define_nb_echo = 23;
    }
    void TearDown() override {
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        for (int f = 0; f < NB_FADERS; f++) {
            fader_write_and_settle(f, 0);
            fader_damper_is_on[f] = 0;
        }
        for (int e = 0; e < NB_ECHO_PRESETS; e++) clear_echo_preset(e);
        core_user_define_nb_echo = 23;
    }
};
} // namespace

TEST_F(Echo, OneFallingStep) {
    echo_levels[0][0][10] = 1.0f;
    prepare_bounce(0);
    EXPECT_EQ(tmp_falling_from_level[0][10], 1.0f);
    do_bounce[0] = true;
    do_echo();
    // Gravity 0.5, Mass 1, Energy 0.2: S = 0.5 E + 0.5 K E^2 with E = 0.2 / 9.8, K = (1 / 9.8) / 0.5.
    const double en = 0.2f / 9.8f, k = (1.0f / 9.8f) / 0.5f;
    const double s = 0.5 * en + 0.5 * k * en * en;
    EXPECT_NEAR(echo_levels[0][0][10], 1.0 - s, 1e-6);
    EXPECT_FLOAT_EQ(tmp_echo[0][10], 0.5f * 0.001f);
    EXPECT_TRUE(do_bounce[0]);
}

// A preset stopped in mid-bounce (rising, with its fall time and old peak) is made ready to fall
// from where it stands by the next tick, on whichever row is left over.
TEST_F(Echo, AStoppedPresetIsReadyToFallAgainAfterOneTick) {
    struct { int channel; float time, peak; unsigned char way; } cases[] = {
        {0, 0.0f, 0.4f, 1},   // rising
        {7, 0.003f, 0.4f, 0}, // a fall time left
        {511, 0.0f, 0.9f, 0}, // another peak
    };
    for (auto c : cases) {
        echo_levels[2][0][c.channel] = 0.4f;
        tmp_echo[2][c.channel] = c.time;
        tmp_falling_from_level[2][c.channel] = c.peak;
        echo_way[2][c.channel] = c.way;
        do_bounce[2] = false;
        do_echo();
        EXPECT_EQ(tmp_echo[2][c.channel], 0.0f) << c.channel;
        EXPECT_EQ(tmp_falling_from_level[2][c.channel], 0.4f) << c.channel;
        EXPECT_EQ(echo_way[2][c.channel], 0) << c.channel << ": falling";
    }
}

TEST_F(Echo, BouncesLoseHeightAndStopOnTheGround) {
    echo_levels[1][0][0] = 0.5f;
    echo_levels[1][1][0] = 0.1f; // its ground
    bounce(1);                    // snapshot is 0: reloads 0, lifted to the ground at once
    EXPECT_STREQ(string_Last_Order, "Reloaded channel state in Echo 2");
    snap_echo_to_recall[1][0] = 0.5f;
    bounce(1);
    float highest_after_first_bounce = 0;
    bool rose = false;
    for (int tick = 0; tick < 20000 && do_bounce[1]; tick++) {
        do_echo();
        ASSERT_GE(echo_levels[1][0][0], 0.1f);
        if (echo_way[1][0] == 1) rose = true;
        if (rose) highest_after_first_bounce = std::max(highest_after_first_bounce, echo_levels[1][0][0]);
    }
    EXPECT_TRUE(rose);
    EXPECT_LT(highest_after_first_bounce, 0.5f);
    EXPECT_FALSE(do_bounce[1]);            // back to rest by itself
    EXPECT_EQ(echo_levels[1][0][0], 0.1f); // on its ground
}

TEST_F(Echo, PresetsPastTheConfiguredCountAreNotStepped) {
    echo_levels[23][0][0] = 0.8f;
    do_bounce[23] = true;
    core_user_define_nb_echo = 23;
    do_echo();
    EXPECT_EQ(echo_levels[23][0][0], 0.8f);
    core_user_define_nb_echo = 400; // more than the tables hold counts as 24
    do_echo();
    EXPECT_LT(echo_levels[23][0][0], 0.8f);
}

TEST_F(Echo, FollowModeLiftsToTheFaderAndKeepsBouncing) {
    echo_is_echo_mode[2] = true;
    echo_pointing_fader_num[2] = 4;
    FaderDoDmx[3][1] = 255;
    FaderDoDmx[3][512] = 51;
    do_bounce[2] = true;
    do_echo();
    EXPECT_LT(echo_levels[2][0][0], 1.0f); // lifted to 1, then one step of fall
    EXPECT_GT(echo_levels[2][0][0], 0.9f);
    EXPECT_GT(echo_levels[2][0][511], 0.15f);
    EXPECT_TRUE(do_bounce[2]);

    echo_pointing_fader_num[2] = 0; // from a damaged show: no fader row is read
    do_echo();
    echo_pointing_fader_num[2] = 49;
    do_echo();
    EXPECT_TRUE(do_bounce[2]);
}

TEST_F(Echo, ZeroGravityGivesNoNaN) {
    echo_global_params[3][0] = 0;
    echo_global_params[3][2] = 0;
    snap_echo_to_recall[3][5] = 0.6f;
    bounce(3);
    for (int tick = 0; tick < 10; tick++) do_echo();
    EXPECT_FALSE(std::isnan(echo_levels[3][0][5]));
}

TEST_F(Echo, SnapKillAndRecall) {
    FaderDoDmx[6][20] = 204;
    echo_levels[4][1][19] = 0.5f;  // channel 20: the fader's 0.8 passes this ground
    echo_levels[4][1][20] = 0.5f;  // channel 21: the fader's 0 does not
    snap_echo_to_recall[4][20] = 0.3f;
    Fader[6] = 180;

    calculation_on_faders_done = false; // during the fader pass a snap is dropped
    snap_fader_state(4, 6);
    EXPECT_EQ(snap_echo_to_recall[4][19], 0.0f);
    EXPECT_EQ(echo_levels[4][0][19], 0.0f);
    calculation_on_faders_done = true;

    snap_fader_state(4, 6);
    EXPECT_FLOAT_EQ(echo_levels[4][0][19], 0.8f);
    EXPECT_FLOAT_EQ(snap_echo_to_recall[4][19], 0.8f);
    EXPECT_FLOAT_EQ(snap_echo_to_recall[4][20], 0.3f); // kept, and the recall reloads it
    EXPECT_FLOAT_EQ(echo_levels[4][0][20], 0.3f);
    EXPECT_EQ(fader_before_bounce[6], 180);
    EXPECT_FALSE(do_bounce[4]);

    lfo_mode_is[6] = 1;
    lfo_cycle_is_on[6] = 1;
    snap_kill_and_bounce(4, 6);
    EXPECT_EQ(Fader[6], 0);
    EXPECT_EQ(lfo_mode_is[6], 0);
    EXPECT_EQ(lfo_cycle_is_on[6], 0);
    EXPECT_TRUE(do_bounce[4]);
    snap_fader_state(4, 6); // the fader at 0 keeps the level saved before
    EXPECT_EQ(fader_before_bounce[6], 180);
    recall_fader_state_echo(6);
    EXPECT_EQ(Fader[6], 180);

    snap_fader_state(4, 48); // no such fader: nothing
    snap_kill_and_bounce(4, -1);
    recall_fader_state_echo(48);

    record_channel_ch_state_in_an_echo(4, 19);
    EXPECT_STREQ(string_Last_Order, "Snaped and stored channel 20 state in Echo 5");
    record_channel_ch_state_in_an_echo(4, 512);
}

// The defaults (0.5, 1.0, 0.2): M = 0.10204; from 1.0 over a zero ground the level rises nine
// times, each peak M lower, and rests on the ground after its tenth contact.
TEST_F(Echo, PeaksAtTheDefaults) {
    snap_echo_to_recall[0][0] = 1.0f;
    bounce(0);
    std::vector<float> peaks;
    int contacts = 0;
    unsigned char way = echo_way[0][0];
    float highest = 0;
    for (int tick = 0; tick < 5000 && do_bounce[0]; tick++) {
        do_echo();
        highest = std::max(highest, echo_levels[0][0][0]);
        if (way == 0 && echo_way[0][0] == 1) {
            contacts++;
            highest = 0;
        }
        if (way == 1 && echo_way[0][0] == 0) {
            peaks.push_back(highest);
            highest = 0;
        }
        way = echo_way[0][0];
    }
    const double expected[] = {0.898, 0.796, 0.694, 0.592, 0.490, 0.388, 0.286, 0.184, 0.082};
    ASSERT_EQ(peaks.size(), 9u);
    for (int i = 0; i < 9; i++) EXPECT_NEAR(peaks[i], expected[i], 0.0006) << "peak " << i + 1;
    EXPECT_EQ(contacts, 10);
    EXPECT_FALSE(do_bounce[0]);
    EXPECT_EQ(echo_levels[0][0][0], 0.0f);
}

// The stop test sees every channel, stepped this tick or not.
TEST_F(Echo, RestingOnTheGroundsStopsAtTheSecondStep) {
    for (int i = 0; i < ECHO_CHANNELS; i++) echo_levels[5][0][i] = echo_levels[5][1][i] = 0.3f;
    do_bounce[5] = true;
    prepare_bounce(5);
    do_echo(); // every channel falls onto its ground and turns to rise
    EXPECT_TRUE(do_bounce[5]);
    do_echo(); // the rise is cut at the lowered peak, lifted to the ground: all on the ground
    EXPECT_FALSE(do_bounce[5]);

    // A channel whose ground is above its level is lifted at once and stays there; one channel
    // still falling keeps the preset bouncing.
    clear_echo_preset(5);
    echo_levels[5][1][7] = 0.6f;
    echo_levels[5][0][7] = 0.2f;
    echo_levels[5][0][300] = 0.9f;
    do_bounce[5] = true;
    prepare_bounce(5);
    do_echo();
    EXPECT_EQ(echo_levels[5][0][7], 0.6f);
    EXPECT_TRUE(do_bounce[5]);
    for (int tick = 0; tick < 20; tick++) do_echo();
    EXPECT_EQ(echo_levels[5][0][7], 0.6f);
    EXPECT_TRUE(do_bounce[5]);
}

// A damped fader cut by SNAP-KILL-BOUNCE stays at 0, and GET BACK FADER stays where it puts it.
TEST_F(Echo, KillAndRecallHoldWithTheFaderDamperOn) {
    fader_damper_is_on[2] = 1;
    fader_write_and_settle(2, 200);
    FaderDoDmx[2][1] = 200;
    snap_kill_and_bounce(0, 2);
    EXPECT_EQ(Fader[2], 0);
    EXPECT_EQ(fader_before_bounce[2], 200);
    for (int tick = 0; tick < 20; tick++) step_fader_dampers();
    EXPECT_EQ(Fader[2], 0);
    recall_fader_state_echo(2);
    for (int tick = 0; tick < 20; tick++) step_fader_dampers();
    EXPECT_EQ(Fader[2], 200);
}

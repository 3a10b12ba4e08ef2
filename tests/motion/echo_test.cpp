#include <gtest/gtest.h>

#include <algorithm>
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

namespace {
// One preset's state, and its step as first written: every channel's rest counted before the
// step, the count kept as each channel is stepped, the stop test at each lift.
struct PresetState {
    float level[ECHO_CHANNELS], ground[ECHO_CHANNELS], time[ECHO_CHANNELS], peak[ECHO_CHANNELS];
    unsigned char way[ECHO_CHANNELS];
    bool bouncing;
};
PresetState state_of(int e) {
    PresetState s;
    std::memcpy(s.level, echo_levels[e][0], sizeof s.level);
    std::memcpy(s.ground, echo_levels[e][1], sizeof s.ground);
    std::memcpy(s.time, tmp_echo[e], sizeof s.time);
    std::memcpy(s.peak, tmp_falling_from_level[e], sizeof s.peak);
    std::memcpy(s.way, echo_way[e], sizeof s.way);
    s.bouncing = do_bounce[e];
    return s;
}
void step_counting_every_channel_first(int e, PresetState& st) {
    const float gravity = echo_global_params[e][0], mass = echo_global_params[e][1], energy = echo_global_params[e][2];
    const float m = mass / 9.8f, k = gravity > 0 ? m / gravity : 0.0f, en = energy / 9.8f;
    const bool follow = echo_is_echo_mode[e];
    auto rests = [&st](int i) { return st.level[i] == st.ground[i] && st.peak[i] <= st.ground[i]; };
    if (follow) {
        const int f = echo_pointing_fader_num[e] - 1;
        if (f >= 0 && f < ECHO_NB_FADERS)
            for (int c = 1; c <= ECHO_CHANNELS; c++) {
                const float out = FaderDoDmx[f][c] / 255.0f;
                if (out > st.level[c - 1]) {
                    st.level[c - 1] = st.peak[c - 1] = out;
                    st.time[c - 1] = 0;
                    st.way[c - 1] = 0;
                }
            }
        st.bouncing = true;
    }
    int moving = 0;
    if (!follow)
        for (int i = 0; i < ECHO_CHANNELS; i++) moving += !rests(i);
    const double s = static_cast<double>(gravity) * en + 0.5 * k * en * en;
    for (int i = 0; i < ECHO_CHANNELS; i++) {
        float &l = st.level[i], &t = st.time[i], &peak = st.peak[i];
        const bool was_moving = !follow && !rests(i);
        if (st.way[i] == 0) {
            l = static_cast<float>(l - (s + t));
            t = t + gravity * 0.001f;
            if (st.ground[i] >= l) {
                l = st.ground[i];
                peak = peak - m;
                st.way[i] = 1;
                t = gravity * 0.001f;
            }
        } else {
            l = static_cast<float>(l + s + t);
            if (l > peak) {
                l = peak;
                st.way[i] = 0;
                t = gravity * 0.001f;
            }
        }
        const bool lifted = st.ground[i] > l;
        if (lifted) l = st.ground[i];
        if (follow) continue;
        moving += !rests(i) - was_moving;
        if (lifted && moving == 0) st.bouncing = false;
    }
}
} // namespace

// Presets bouncing for 600 ticks, started again each time they stop: every tick leaves each one
// as the step that counts every channel first, to the byte. Among them channels at rest from the
// start, a gravity of 0, a preset that stops within a few ticks, one that follows a fader, and
// presets at rest but for a channel or two (the last, the first, two in the middle, each from
// heights that end their bounces on ticks of either phase of the channels at rest).
TEST_F(Echo, EveryTickStepsThePresetsAsCountingEveryChannelFirst) {
    const struct { int channel, other; float height; } nearly_at_rest[] = {
        {ECHO_CHANNELS - 1, -1, 0.9f}, {ECHO_CHANNELS - 1, -1, 0.83f}, {ECHO_CHANNELS - 1, -1, 0.7f},
        {0, -1, 0.9f}, {0, -1, 0.8f}, {200, 201, 0.3f}, {200, 201, 0.36f}, {200, 300, 0.44f},
        {200, ECHO_CHANNELS - 1, 0.3f}, {200, ECHO_CHANNELS - 1, 0.36f}, {200, ECHO_CHANNELS - 1, 0.44f},
        {300, ECHO_CHANNELS - 1, 0.5f},
    };
    const int first_nearly = 4, presets = first_nearly + (int)(sizeof nearly_at_rest / sizeof nearly_at_rest[0]);
    ASSERT_LE(presets, NB_ECHO_PRESETS);
    core_user_define_nb_echo = presets;
    for (int e = 0; e < presets; e++)
        for (int c = 0; c < ECHO_CHANNELS; c++) {
            echo_levels[e][1][c] = 0.05f + (c % 5) / 20.0f;
            snap_echo_to_recall[e][c] = echo_levels[e][1][c] + (c % 7) / 10.0f; // 1 in 7 on its ground
        }
    echo_global_params[1][0] = 0.0f; // no gravity
    echo_global_params[2][1] = 9.0f; // heavy: the peaks fall fast
    echo_global_params[2][2] = 1.0f;
    for (int c = 0; c < ECHO_CHANNELS; c++) echo_levels[3][1][c] = 0.0f;
    echo_is_echo_mode[3] = true;
    echo_pointing_fader_num[3] = 3;
    for (int n = 0; n < presets - first_nearly; n++) {
        const int e = first_nearly + n;
        for (int c = 0; c < ECHO_CHANNELS; c++) snap_echo_to_recall[e][c] = echo_levels[e][1][c];
        snap_echo_to_recall[e][nearly_at_rest[n].channel] = nearly_at_rest[n].height;
        if (nearly_at_rest[n].other >= 0) snap_echo_to_recall[e][nearly_at_rest[n].other] = nearly_at_rest[n].height / 2;
    }
    for (int e = 0; e < presets; e++) bounce(e);
    int stops = 0;
    for (int tick = 0; tick < 600; tick++) {
        if (tick % 40 == 0)
            for (int c = 1; c <= ECHO_CHANNELS; c++) FaderDoDmx[2][c] = (unsigned char)((c * 7 + tick) % 256);
        // a ground raised over a level in mid-bounce, as a banger does: that channel is lifted
        // onto it, and may come to rest there
        for (int n = 0; n < presets - first_nearly; n++)
            if (tick % 50 == 20 + n) { // on ticks of either phase
                const int e = first_nearly + n, c = nearly_at_rest[n].channel;
                echo_levels[e][1][c] = std::min(1.0f, echo_levels[e][0][c] + 0.02f);
            }
        if (tick % 50 == 45)
            for (int n = 0; n < presets - first_nearly; n++)
                echo_levels[first_nearly + n][1][nearly_at_rest[n].channel] = 0.05f;
        std::vector<PresetState> expected(presets);
        std::vector<bool> was_bouncing(presets);
        for (int e = 0; e < presets; e++) {
            expected[e] = state_of(e);
            was_bouncing[e] = do_bounce[e];
            if (do_bounce[e]) step_counting_every_channel_first(e, expected[e]);
        }
        do_echo();
        for (int e = 0; e < presets; e++) {
            if (!was_bouncing[e]) continue;
            const PresetState got = state_of(e);
            const PresetState& want = expected[e];
            const bool same = std::memcmp(got.level, want.level, sizeof got.level) == 0 &&
                              std::memcmp(got.time, want.time, sizeof got.time) == 0 &&
                              std::memcmp(got.peak, want.peak, sizeof got.peak) == 0 &&
                              std::memcmp(got.way, want.way, sizeof got.way) == 0 && got.bouncing == want.bouncing;
            ASSERT_TRUE(same) << "preset " << e << " tick " << tick;
            if (!do_bounce[e]) {
                stops++;
                bounce(e);
            }
        }
    }
    EXPECT_GT(stops, 40) << "the presets came to rest and stopped";
}

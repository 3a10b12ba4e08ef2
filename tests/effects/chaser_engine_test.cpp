#include <gtest/gtest.h>
#include <cstring>
#include "channels/tables.h"
#include "control/tables.h"
#include "effects/chasers.h"
#include "effects/tables.h"
#include "faders/tables.h"
#include "ui/status.h"

namespace {
// Chaser 3, one ON track at full with channel 10 at 254 (so X = 254), time unit 0.1 s = 5 ticks.
struct ChaserEngine : ::testing::Test {
    static constexpr int C = 3;
    void SetUp() override {
        reset_chaser_tables();
        core_user_define_nb_chasers = NB_CHASERS;
        core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
        BPS_RATE = 50;
        actual_time = 1000;
        chaser_time_mode[C] = 0;
        time_unit[C] = 0.1f;
        track_is_on[C][0] = 1;
        TrackContains[C][0][10] = 254;
        chaser_begin_step_is[C] = 0;
        chaser_end_step_is[C] = 3;
    }
    void TearDown() override {
        reset_chaser_tables();
        TrackContains[C][0][10] = TrackContains[C][1][10] = 0;
        chaser_time_mode[C] = 0;
        actual_time = 0;
    }
    static void start() {
        chaser_is_playing[C] = 1;
        chaser_calcul_step(C, 0);
        chaser_calcul_time_joint(C);
    }
    static void tick() { actual_time = actual_time + 1; do_chaser(); }
    static int out() { return MergerBufferChasers[C][10]; }
};
}

TEST_F(ChaserEngine, StepTimeFadesAndStay) {
    int* ops = chaser_step_operation[C][0];
    ops[0] = STEP_FADE_IN; ops[1] = STEP_STAY; ops[2] = STEP_FADE_OUT; ops[3] = STEP_OFF;
    start();
    int seen[16];
    for (int& v : seen) { tick(); v = out(); }
    // Progression p = 1/5 .. 4/5 within each 5-tick step, 0 on the tick a step starts.
    int expected[16] = {50, 101, 152, 203, 254, 254, 254, 254, 254, 254, 203, 152, 101, 50, 0, 0};
    for (int i = 0; i < 16; i++) EXPECT_EQ(seen[i], expected[i]) << "tick " << i + 1;
}

TEST_F(ChaserEngine, EndPointLoopPingPongAndRunOut) {
    for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[C][0][s] = STEP_STAY;
    struct { bool loop, pingpong; int steps[6]; bool playing; } cases[] = {
        {false, false, {1, 2, 3, 4, 4, 4}, false},
        {true, false, {1, 2, 3, 0, 1, 2}, true},
        {true, true, {1, 2, 3, 3, 2, 1}, true},
    };
    for (auto c : cases) {
        SetUp();
        for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[C][0][s] = STEP_STAY;
        chaser_is_in_loop[C] = c.loop;
        chaser_aller_retour[C] = c.pingpong;
        start();
        for (int i = 0; i < 6; i++) {
            for (int k = 0; k < 5; k++) tick();
            EXPECT_EQ(chaser_step_is[C], c.steps[i]) << c.loop << c.pingpong << " step " << i;
        }
        EXPECT_EQ(chaser_is_playing[C] == 1, c.playing);
    }
    // Run out one step past the end point: that step is outside the track when the end is 35.
    SetUp();
    for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[C][0][s] = STEP_STAY;
    chaser_step_is[C] = 35;
    chaser_end_step_is[C] = 35;
    start();
    for (int k = 0; k < 5; k++) tick();
    EXPECT_EQ(chaser_step_is[C], 36);
    EXPECT_EQ(out(), 0);
}

TEST_F(ChaserEngine, JointTimeFadesOnceOverARun) {
    chaser_time_mode[C] = 1;
    int* ops = chaser_step_operation[C][0];
    ops[0] = ops[1] = ops[2] = ops[3] = STEP_FADE_IN;
    chaser_end_step_is[C] = 35;
    start();
    EXPECT_EQ(joint_begin_step[C][0], 0);
    EXPECT_EQ(joint_nbr_step[C][0], 4);
    EXPECT_EQ(count_steps_for_fades[C][0], 4);
    int at_steps_end[4];
    for (int& v : at_steps_end) { for (int k = 0; k < 5; k++) tick(); v = out(); }
    // At each step start the level is (n - r) / n of the look: 1/4, 2/4, 3/4, full.
    EXPECT_EQ(at_steps_end[0], (int)(254 * 1 / 4.0f));
    EXPECT_EQ(at_steps_end[1], (int)(254 * 2 / 4.0f));
    EXPECT_EQ(at_steps_end[2], (int)(254 * 3 / 4.0f));
    EXPECT_EQ(at_steps_end[3], 0) << "step 4 is off";

    ops[4] = ops[5] = STEP_FADE_OUT;
    chaser_way[C] = 1;
    chaser_step_is[C] = 5;
    chaser_calcul_time_joint(C);
    EXPECT_EQ(joint_begin_step[C][0], 5);
    EXPECT_EQ(joint_nbr_step[C][0], 2);
    EXPECT_EQ(count_steps_for_fades[C][0], 2);
}

TEST_F(ChaserEngine, TrackLevelMemoryTrackAndHighestWins) {
    for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[C][0][s] = chaser_step_operation[C][1][s] = STEP_STAY;
    track_level[C][0] = 64; // half
    track_is_on[C][1] = 1;
    TrackTypeIs[C][1] = 1;
    TrackHasMem[C][1] = 20;
    Memoires[20][10] = 100;
    Memoires[20][11] = 127;
    do_chaser(); // a stopped chaser still plays its step
    EXPECT_EQ(out(), 128); // 254 / 127 * 64 beats the memory's 100
    EXPECT_EQ(MergerBufferChasers[C][11], 127);
    EXPECT_EQ(TrackContains[C][1][11], 127);
    track_is_on[C][0] = 0;
    do_chaser();
    EXPECT_EQ(out(), 100);
    Memoires[20][10] = Memoires[20][11] = 0;
    TrackContains[C][1][11] = 0;
}

TEST_F(ChaserEngine, SlavingSeekAndTempo) {
    index_slave_chaser_to_accelerometre[C] = 1;
    view_chaser_affected_to_fader[C][0] = 4;
    struct { int speed; float factor; } cases[] = {{0, 1.0f}, {64, 63 / 127.0f}, {127, 0.01f}};
    for (auto c : cases) {
        lfo_speed[4] = c.speed;
        do_chaser();
        EXPECT_FLOAT_EQ(chaser_slaviness[C], c.factor) << c.speed;
    }
    lfo_speed[4] = 64;
    view_chaser_affected_to_fader[C][0] = 999;
    do_chaser();
    EXPECT_FLOAT_EQ(chaser_slaviness[C], 1.0f) << "never docked: not slaved";

    chaser_begin_step_is[C] = 2;
    chaser_end_step_is[C] = 9;
    chaser_step_is[C] = 6;
    chaser_seek_at_beg(C);
    EXPECT_EQ(chaser_step_is[C], 2);
    EXPECT_STREQ(string_Last_Order, ">> SEEK to Begin Position Chaser 4");
    chaser_way[C] = 1;
    chaser_seek_at_beg(C);
    EXPECT_EQ(chaser_step_is[C], 9);

    tap_tempo_average = 0.0f;
    set_chaser_tempo_unit(C);
    EXPECT_FLOAT_EQ(time_unit[C], 0.0001f);
    tap_tempo_average = 0.5f;
    set_chaser_tempo_unit(C);
    EXPECT_FLOAT_EQ(time_unit[C], 0.5f);
    EXPECT_STREQ(string_Last_Order, "Received Tap Tempo in Chaser 4");

    set_refresh_mode_for_chaser(false);
    EXPECT_FALSE(midi_send_out[996]);
    EXPECT_TRUE(midi_send_out[1020]);
    EXPECT_FALSE(midi_send_out[1021]);
    for (int id = 995; id <= 1020; id++) midi_send_out[id] = false;
}

TEST_F(ChaserEngine, MidiFeedbackAndLaunchpadView) {
    chaser_selected = C;
    chaser_begin_step_is[C] = 0;
    chaser_end_step_is[C] = 35;
    chaser_step_is[C] = 18;
    chaser_way[C] = 1;
    track_level[C][2] = 90;
    refresh_chaser_midi_out();
    EXPECT_EQ(midi_levels[996], 123);
    EXPECT_EQ(midi_levels[997], 63);
    EXPECT_EQ(midi_levels[998], 127) << "track 1 is on";
    EXPECT_EQ(midi_levels[1025], 90);
    EXPECT_EQ(midi_levels[981], 0);
    EXPECT_EQ(midi_levels[982], 127);
    EXPECT_TRUE(index_send_midi_out[1025]);

    index_send_midi_out[997] = false;
    refresh_midi_chasers = true;
    refresh_chaser_window_timeline_for_midi_out();
    EXPECT_FALSE(index_send_midi_out[997]) << "unchanged position: nothing sent";
    chaser_step_is[C] = 19;
    refresh_chaser_window_timeline_for_midi_out();
    EXPECT_TRUE(index_send_midi_out[997]);
    EXPECT_EQ(midi_levels[997], 67);
    refresh_midi_chasers = false;

    launchpad_chaser_mode = true;
    chaser_midi_rows = 2;
    chaser_step_launchpad[C] = 16;
    chaser_step_operation[C][0][16] = STEP_FADE_IN;
    chaser_step_operation[C][1][17] = STEP_FADE_OUT;
    for (int id = 1048; id < 1112; id++) launchpad_color_defined[id] = midi_launchpad_state[id] = 0;
    refresh_launchpad_on_chaser();
    EXPECT_EQ(launchpad_color_defined[1048], lch_orange_fonce);
    EXPECT_EQ(launchpad_color_defined[1048 + 8 + 1], lch_red);
    EXPECT_EQ(launchpad_color_defined[1048 + 2], lch_yellow) << "backward: the marker is on step 19 - 1";
    EXPECT_EQ(midi_launchpad_state[1048], 1);
    EXPECT_EQ(midi_launchpad_state[1048 + 3], 0) << "an unchanged pad is not sent";
    EXPECT_EQ(launchpad_color_defined[1048 + 16], 0) << "rows past chaser_midi_rows are left";
    launchpad_chaser_mode = false;
    chaser_midi_rows = 8;
    chaser_selected = 0;
    for (int id = 1048; id < 1112; id++) launchpad_color_defined[id] = midi_launchpad_state[id] = midi_launchpad_state_before[id] = 0;
}

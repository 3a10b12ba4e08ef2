#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/status.h"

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
        chaser_slaviness[C] = 1.0f; // as the last tick left it
        time_unit[C] = 0.1f;
        track_is_on[C][0] = 1;
        TrackContains[C][0][10] = 254;
        chaser_tracks_written();
        chaser_begin_step_is[C] = 0;
        chaser_end_step_is[C] = 3;
    }
    void TearDown() override {
        reset_chaser_tables();
        TrackContains[C][0][10] = TrackContains[C][1][10] = 0;
        chaser_tracks_written();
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
    chaser_tracks_written();
}

// A track at full (127) plays its own levels, every one of 0..255, on a step that stays, at the
// end of a fade in and at the start of a fade out: X = look / 127 x 127 is the look itself. The
// product by a rounded 1/127 alone gives one less for 9, 13, 18, 26...
TEST_F(ChaserEngine, TrackAtFullPlaysItsOwnLevels) {
    track_level[C][0] = 127;
    chaser_step_is[C] = 0;
    struct { int op; float p; } steps[] = {{STEP_STAY, 0.5f}, {STEP_FADE_IN, 1.0f}, {STEP_FADE_OUT, 0.0f}};
    for (auto step : steps) {
        chaser_step_operation[C][0][0] = step.op;
        index_progression_chaser_step[C] = step.p;
        for (int k = 1; k <= 256; k++) TrackContains[C][0][k] = k - 1;
        chaser_tracks_written();
        do_chaser();
        for (int k = 1; k <= 256; k++) ASSERT_EQ(MergerBufferChasers[C][k], k - 1) << "operation " << step.op;
    }
    for (int k = 1; k <= 256; k++) TrackContains[C][0][k] = 0;
    chaser_tracks_written();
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
    EXPECT_TRUE(midi_send_out[998]) << "track 1";
    EXPECT_TRUE(midi_send_out[1021]) << "track 24";
    EXPECT_FALSE(midi_send_out[1022]);
    for (int id = 995; id <= 1021; id++) midi_send_out[id] = false;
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

// The Launchpad's yellow marker while the chaser plays: on the step that started, the wrap of a
// loop included; a chaser that runs out leaves it one step past its end point.
TEST_F(ChaserEngine, LaunchpadMarkerIsOnTheStepThatPlays) {
    struct {
        const char* what;
        bool loop, pingpong;
        int way, first;
    } cases[] = {
        {"forward loop", true, false, 0, 0},
        {"backward loop", true, false, 1, 3},
        {"ping-pong", true, true, 0, 0},
        {"forward, no loop", false, false, 0, 0},
        {"backward, no loop", false, false, 1, 3},
    };
    const auto yellow_column = [] {
        int found = -1;
        for (int col = 0; col < 8; col++)
            if (launchpad_color_defined[1048 + col] == lch_yellow) found = found == -1 ? col : 99;
        return found; // -1 none, 99 more than one
    };
    for (const auto& c : cases) {
        SetUp();
        for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[C][0][s] = STEP_STAY;
        chaser_selected = C;
        launchpad_chaser_mode = true;
        chaser_midi_rows = 1;
        chaser_step_launchpad[C] = 0;
        chaser_is_in_loop[C] = c.loop;
        chaser_aller_retour[C] = c.pingpong;
        chaser_way[C] = c.way;
        chaser_step_is[C] = c.first;
        start();
        for (int k = 0; k < 5; k++) tick(); // the first step: its marker comes from the start
        for (int k = 0; k < 5 * 10 && chaser_is_playing[C]; k++) {
            tick();
            if (!chaser_is_playing[C] || yellow_column() == chaser_step_is[C]) continue;
            ADD_FAILURE() << c.what << ", tick " << k << ": step " << chaser_step_is[C] + 1
                          << " plays, the marker on column " << yellow_column() + 1;
            break;
        }
        if (!c.loop) { // as before: the step past the end point, off the pads going backwards
            EXPECT_EQ(yellow_column(), c.way == 0 ? 4 : -1) << c.what;
        }
        for (int id = 1048; id < 1112; id++)
            launchpad_color_defined[id] = midi_launchpad_state[id] = midi_launchpad_state_before[id] = 0;
    }
    launchpad_chaser_mode = false;
    chaser_midi_rows = 8;
    chaser_selected = 0;
}

namespace {
// The chaser of the fixture on a 1.0 s step (50 ticks) with a 255 look at full level.
struct ChaserAtFiftyTicks : ChaserEngine {
    void SetUp() override {
        ChaserEngine::SetUp();
        time_unit[C] = 1.0f;
        TrackContains[C][0][10] = 255;
        chaser_tracks_written();
        chaser_end_step_is[C] = 35;
        chaser_is_in_loop[C] = 1;
    }
};
} // namespace

TEST_F(ChaserAtFiftyTicks, FadeInRisesBy255Over50Ticks) {
    chaser_step_operation[C][0][0] = STEP_FADE_IN;
    chaser_is_playing[C] = 1; // the first playing tick starts the step
    tick();
    EXPECT_EQ(out(), 0) << "the tick the step starts";
    for (int k = 1; k < 50; k++) {
        tick();
        EXPECT_EQ(out(), 255 * k / 50) << "tick " << k;
    }
    tick();
    EXPECT_EQ(chaser_step_is[C], 1);
}

TEST_F(ChaserAtFiftyTicks, SlavedToLfoSpeed64TheStepEndsOnThe25thTick) {
    index_slave_chaser_to_accelerometre[C] = 1;
    view_chaser_affected_to_fader[C][0] = 4;
    lfo_speed[4] = 64;
    do_chaser(); // the factor is taken before the step starts
    start();
    int ticks = 0;
    while (chaser_step_is[C] == 0 && ticks < 100) { tick(); ticks++; }
    EXPECT_EQ(ticks, 25);
    EXPECT_FLOAT_EQ(index_progression_chaser_step[C], 0.0f);
    // At speed 127 the factor is 0.01: one step a tick.
    lfo_speed[4] = 127;
    tick(); // the step in progress keeps the end it had
    while (chaser_step_is[C] == 1) tick();
    const int at = chaser_step_is[C];
    tick();
    EXPECT_EQ(chaser_step_is[C], at + 1);
    lfo_speed[4] = 0;
    index_slave_chaser_to_accelerometre[C] = 0;
}

TEST_F(ChaserAtFiftyTicks, JointTimeWalkedBackwardFromStep8) {
    chaser_time_mode[C] = 1;
    for (int s = 1; s <= 4; s++) chaser_step_operation[C][0][s] = STEP_FADE_IN; // steps 2..5 shown
    chaser_way[C] = 1;
    chaser_step_is[C] = 7;
    chaser_is_in_loop[C] = 0;
    start();
    // Steps 8, 7 and 6 are off; the run starts at step 5 (r = n = 4) and fades in down to step 2.
    struct { int step, base; } runs[] = {{4, 0}, {3, 63}, {2, 127}, {1, 191}};
    for (int i = 0; i < 3 * 50; i++) tick();
    for (auto r : runs) {
        EXPECT_EQ(chaser_step_is[C], r.step);
        EXPECT_EQ(joint_begin_step[C][0], 4);
        EXPECT_EQ(joint_nbr_step[C][0], 4);
        for (int k = 1; k < 50; k++) {
            tick();
            EXPECT_EQ(out(), r.base + (int)(255 / 4.0f * (k / 50.0f))) << "step " << r.step << " tick " << k;
        }
        tick();
    }
}

TEST_F(ChaserAtFiftyTicks, JointRunsEndAtTheTrackEdges) {
    chaser_time_mode[C] = 1;
    int* ops = chaser_step_operation[C][0];
    // Steps 1..3 fade out, 34..36 fade in (shown numbers).
    ops[0] = ops[1] = ops[2] = STEP_FADE_OUT;
    ops[33] = ops[34] = ops[35] = STEP_FADE_IN;
    struct { int way, step, begin, end, n, r; } cases[] = {
        {0, 0, 0, 3, 3, 3},    // forward from step 1: step 1 starts the run
        {0, 33, 33, 36, 3, 3}, // forward into the last steps: the run ends past step 36
        {1, 35, 35, 32, 3, 3}, // backward from step 36: step 36 starts the run
        {1, 2, 2, -1, 3, 3},   // backward down to step 1: the run ends below it
        {1, 0, 2, -1, 3, 1},   // backward on step 1 itself: last step of that run
    };
    for (auto c : cases) {
        chaser_way[C] = c.way;
        chaser_step_is[C] = c.step;
        chaser_calcul_time_joint(C);
        EXPECT_EQ(joint_begin_step[C][0], c.begin) << c.way << "/" << c.step;
        EXPECT_EQ(joint_end_step[C][0], c.end) << c.way << "/" << c.step;
        EXPECT_EQ(joint_nbr_step[C][0], c.n) << c.way << "/" << c.step;
        EXPECT_EQ(count_steps_for_fades[C][0], c.r) << c.way << "/" << c.step;
    }
    // Landing backward on a one-step fade at step 1 finds that run, not the last one met.
    ops[1] = ops[2] = STEP_STAY;
    chaser_way[C] = 1;
    chaser_step_is[C] = 35;
    chaser_calcul_time_joint(C);
    chaser_step_is[C] = 0;
    chaser_calcul_time_joint(C);
    EXPECT_EQ(joint_begin_step[C][0], 0);
    EXPECT_EQ(joint_nbr_step[C][0], 1);
}

TEST_F(ChaserAtFiftyTicks, StoppedOnAFadeStepHolds) {
    chaser_step_operation[C][0][0] = STEP_FADE_OUT;
    start();
    for (int k = 0; k < 20; k++) tick();
    const int held = out();
    EXPECT_EQ(held, (int)(255 * (1.0f - 20 / 50.0f)));
    chaser_is_playing[C] = 0;
    for (int k = 0; k < 200; k++) tick();
    EXPECT_EQ(out(), held);
    EXPECT_EQ(chaser_step_is[C], 0);
    chaser_is_playing[C] = 1; // resumes where it froze
    tick();
    EXPECT_EQ(out(), (int)(255 * (1.0f - 21 / 50.0f)));
}

TEST_F(ChaserAtFiftyTicks, FirstPlayingTickAfterAResetPlaysTheStepWhole) {
    // A clock left far ahead by a previous show, then the reset: the step still starts at once.
    chaser_step_operation[C][0][2] = STEP_FADE_IN;
    chaser_step_is[C] = 2;
    chaser_end_of_step[C] = 1.0e6f;
    chaser_time_position[C] = 0;
    const int step = chaser_step_is[C];
    reset_chaser_tables();
    SetUp();
    chaser_step_operation[C][0][step] = STEP_FADE_IN;
    chaser_step_is[C] = step;
    chaser_is_playing[C] = 1; // as Play, or a show saved playing
    tick();
    EXPECT_EQ(chaser_step_is[C], 2) << "the first tick starts step 3, it does not skip it";
    EXPECT_EQ(out(), 0);
    for (int k = 1; k < 50; k++) {
        tick();
        EXPECT_EQ(out(), 255 * k / 50) << "tick " << k;
    }
    tick();
    EXPECT_EQ(chaser_step_is[C], 3);
}

// The output row against the table of levels worked channel by channel, over every operation,
// both time modes, memory tracks and many progressions: the engine's per-track loops must give
// exactly these levels.
// Levels where a fused multiply-subtract would round once and give one less: every build of
// the track merge (AVX-512, AVX2, plain x86-64) rounds the product, then subtracts.
TEST_F(ChaserEngine, JointFadeOutLevelsRoundTheProductFirst) {
    struct { int look; float p; int n, r, level; } cases[] = {
        {11, 1.0f, 11, 5, 4}, {22, 1.0f, 11, 5, 8}, {44, 1.0f, 11, 5, 16}, {77, 0.45f, 11, 5, 32}, {77, 0.5f, 11, 5, 32},
    };
    chaser_time_mode[C] = 1;
    track_level[C][0] = 127;
    chaser_step_is[C] = 0;
    chaser_step_operation[C][0][0] = STEP_FADE_OUT;
    for (auto c : cases) {
        TrackContains[C][0][10] = c.look;
        chaser_tracks_written();
        joint_nbr_step[C][0] = c.n;
        count_steps_for_fades[C][0] = c.r;
        index_progression_chaser_step[C] = c.p;
        do_chaser();
        EXPECT_EQ(out(), c.level) << c.look << " at " << c.p;
    }
}

namespace {
// Channel k of chaser c's row as every ON track's whole row gives it, at the step and progress
// the last tick left.
int level_merged_from_every_track(int c, int k) {
    const int s = chaser_step_is[c];
    const float p = index_progression_chaser_step[c];
    int expected = 0;
    for (int t = 0; t < NB_CHASER_TRACKS; t++) {
        if (!track_is_on[c][t] || s < 0 || s >= NB_CHASER_STEPS) continue;
        const float x = TrackContains[c][t][k] / 127.0f * track_level[c][t];
        const float n = (float)joint_nbr_step[c][t], r = (float)count_steps_for_fades[c][t];
        const bool joint = chaser_time_mode[c] == 1 && joint_nbr_step[c][t] > 0;
        int v = 0;
        switch (chaser_step_operation[c][t][s]) {
        case STEP_FADE_IN: v = joint ? (int)(x * (n - r) / n) + (int)(x / n * p) : (int)(x * p); break;
        case STEP_STAY: v = (int)x; break;
        case STEP_FADE_OUT: v = joint ? (int)(x * (1.0f - (n - r) / n) - (int)(x / n * p)) : (int)(x * (1.0f - p)); break;
        default: break;
        }
        if (v > expected) expected = v;
    }
    return expected;
}
} // namespace

TEST_F(ChaserEngine, OutputRowsMatchTheLevelTableChannelByChannel) {
    unsigned seed = 12345;
    auto next = [&seed](int n) { seed = seed * 1103515245u + 12345u; return (int)((seed >> 8) % (unsigned)n); };
    const int chasers[] = {0, 1, 2, C};
    for (int c : chasers) {
        chaser_is_playing[c] = 1;
        chaser_is_in_loop[c] = 1;
        chaser_time_mode[c] = c % 2;
        chaser_slaviness[c] = 1.0f;
        time_unit[c] = 0.06f + 0.02f * c;
        chaser_end_step_is[c] = 11;
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            track_is_on[c][t] = next(4) != 0;
            track_level[c][t] = next(128);
            TrackTypeIs[c][t] = t % 5 == 4;
            TrackHasMem[c][t] = 70;
            for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = next(256);
            for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[c][t][s] = next(4);
        }
        chaser_calcul_step(c, 0);
        chaser_calcul_time_joint(c);
    }
    for (int k = 1; k <= 512; k++) Memoires[70][k] = (unsigned char)(k * 3);
    chaser_tracks_written();
    for (int tick_no = 0; tick_no < 60; tick_no++) {
        tick();
        for (int c : chasers) {
            for (int k = 1; k <= 512; k++)
                ASSERT_EQ(MergerBufferChasers[c][k], level_merged_from_every_track(c, k))
                    << "chaser " << c << " channel " << k << " tick " << tick_no;
        }
    }
    for (int k = 1; k <= 512; k++) Memoires[70][k] = 0;
    for (int c : chasers)
        for (int t = 0; t < NB_CHASER_TRACKS; t++)
            for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = 0;
    chaser_tracks_written();
}

namespace {
// Four chasers whose tracks hold few channels, many, all or none, at one level, a few or many,
// the row merged from the tracks' lists of lit channels or from their looks. Between ticks the
// looks change through every writer: Modify, Dock, Report and Clear, a memory track's memory, a
// memory track turned into a plain one.
struct SparseTracks : ChaserEngine {
    static constexpr int chasers[] = {0, 1, 2, C};
    void SetUp() override {
        ChaserEngine::SetUp();
        for (int c : chasers) {
            chaser_is_playing[c] = 1;
            chaser_is_in_loop[c] = 1;
            chaser_aller_retour[c] = c % 2;
            chaser_time_mode[c] = c == 0 || c == C;
            chaser_slaviness[c] = 1.0f;
            time_unit[c] = 0.04f + 0.02f * c;
            chaser_end_step_is[c] = 9;
            for (int t = 0; t < NB_CHASER_TRACKS; t++) {
                track_is_on[c][t] = t % 7 != 6;
                track_level[c][t] = 127 - 5 * t;
                // every (t + 1)th channel, a track of 256 and of 257 (the two ways to merge),
                // an empty one
                const int every = t == 20 ? 0 : t + 1;
                for (int k = 1; k <= 512; k++) {
                    int look = every != 0 && k % every == 0 ? (k * 7 + t + c) % 256 : 0;
                    if (t == 21) look = k <= 256 ? 1 + k % 255 : 0;
                    if (t == 22) look = k <= 257 ? 255 : 0;
                    // tracks of two, three and four looks, over channels the others hold
                    if (look != 0 && t % 6 == 2) look = 40 + 70 * (k % 3);
                    if (look != 0 && t % 6 == 3) look = k % 2 != 0 ? 255 : 127;
                    if (look != 0 && t % 6 == 4) look = 1 + 50 * (k % 4);
                    TrackContains[c][t][k] = look;
                }
                for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[c][t][s] = (s * 5 + t + c) % 4;
            }
            TrackTypeIs[c][23] = 1;
            TrackHasMem[c][23] = 70;
            chaser_calcul_step(c, 0);
            chaser_calcul_time_joint(c);
        }
        for (int k = 1; k <= 512; k += 3) Memoires[70][k] = (unsigned char)(k * 3);
        chaser_tracks_written(); // as a show load
    }
    void TearDown() override {
        for (int c : chasers)
            for (int t = 0; t < NB_CHASER_TRACKS; t++)
                for (int k = 1; k <= 512; k++) TrackContains[c][t][k] = 0;
        for (int k = 1; k <= 512; k++) Memoires[70][k] = bufferSequenciel[k] = bufferSaisie[k] = 0;
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        chaser_tracks_written();
        ChaserEngine::TearDown();
    }
    static void expect_every_row_merged(int tick_no) {
        for (int c : chasers)
            for (int k = 1; k <= 512; k++)
                ASSERT_EQ(MergerBufferChasers[c][k], level_merged_from_every_track(c, k))
                    << "chaser " << c << " channel " << k << " tick " << tick_no;
    }
};
} // namespace

TEST_F(SparseTracks, RowsAreMergedFromWhatTheTracksHoldAfterEachWrite) {
    const std::function<void()> writes[] = {
        [] {}, // as loaded
        [] {   // Modify: two channels lit, one put out (all on the stage)
            bufferSequenciel[5] = 200;
            bufferSequenciel[6] = 90;
            bufferSequenciel[4] = 0;
            Selected_Channel[4] = Selected_Channel[5] = Selected_Channel[6] = true;
            DoModifyChaserTrack(1, 3);
        },
        [] { // Modify on a track holding every channel: one put out
            bufferSequenciel[9] = 0;
            Selected_Channel[9] = true;
            DoModifyChaserTrack(0, 0);
        },
        [] { // Dock the stage: the track of 256 channels now holds 3
            for (int k = 1; k <= 512; k++) bufferSequenciel[k] = k == 40 || k == 41 || k == 500 ? 180 : 0;
            DoDockChaserTrack(2, 21);
        },
        [] { // Report: the typed levels and the faders' row, highest
            bufferSaisie[77] = 99;
            DoReportChaserTrack(C, 5);
        },
        [] { // Clear, and steps given again
            DoClearChaserTrack(0, 4);
            for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[0][4][s] = 1 + s % 3;
        },
        [] { DoClearChaserTrack(0, 22); }, // the 257 channels out
        [] { Memoires[70][2] = 250; },     // the memory under the memory tracks
        [] { // the memory track kept as a plain track, its memory emptied
            DoReportChaserTrack(1, 23);
            Memoires[70][1] = 0;
        },
    };
    int tick_no = 0;
    for (const auto& write : writes) {
        write();
        for (int i = 0; i < 12; i++, tick_no++) {
            tick();
            expect_every_row_merged(tick_no);
            if (HasFatalFailure()) return;
        }
    }
}

// Lit chasers at both ends of the blocks the dark ones are passed over by, among dark ones, a
// chaser of a block holding only a memory track, tracks turned on and off between ticks (one
// past the tracks in use), and fewer tracks in use than the rows hold: every row as its tracks
// give it, the dark ones all 0.
TEST_F(ChaserEngine, DarkChasersArePassedOverAndLitOnesMergedInEveryBlock) {
    const int lit[] = {8, 15, 70, NB_CHASERS - 1};
    for (int c : lit) {
        chaser_is_playing[c] = 1;
        chaser_is_in_loop[c] = 1;
        chaser_slaviness[c] = 1.0f;
        time_unit[c] = 0.1f;
        chaser_end_step_is[c] = 3;
        track_is_on[c][c % NB_CHASER_TRACKS] = 1;
        TrackContains[c][c % NB_CHASER_TRACKS][c + 1] = 200;
        for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[c][c % NB_CHASER_TRACKS][s] = 1 + s % 3;
        chaser_calcul_step(c, 0);
    }
    TrackTypeIs[40][3] = 1; // a memory track, off
    TrackHasMem[40][3] = 70;
    Memoires[70][5] = 90;
    chaser_tracks_written();
    const std::function<void()> writes[] = {
        [] {},
        [] { track_is_on[100][0] = 1, TrackContains[100][0][7] = 255, chaser_tracks_written(); },
        [] { track_is_on[15][15] = 0; },                        // a lit chaser goes dark
        [] { core_user_define_nb_tracks_per_chasers = 20; },   // chaser 70's track 22 out of use
        [] { track_is_on[NB_CHASERS - 1][23] = 0, track_is_on[NB_CHASERS - 1][2] = 1; },
    };
    int tick_no = 0;
    for (const auto& write : writes) {
        write();
        for (int i = 0; i < 6; i++, tick_no++) {
            tick();
            const int tracks = core_user_define_nb_tracks_per_chasers;
            for (int c = 0; c < NB_CHASERS; c++) {
                for (int k = 1; k <= 512; k++) {
                    int expected = 0;
                    if (tracks == NB_CHASER_TRACKS || c != 70) expected = level_merged_from_every_track(c, k);
                    ASSERT_EQ(MergerBufferChasers[c][k], expected) << "chaser " << c << " channel " << k << " tick " << tick_no;
                }
            }
        }
    }
    core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    for (int c : lit) TrackContains[c][c % NB_CHASER_TRACKS][c + 1] = 0;
    TrackContains[100][0][7] = 0;
    TrackContains[40][3][5] = Memoires[70][5] = 0;
    chaser_tracks_written();
}

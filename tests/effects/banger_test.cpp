#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "core/tables/channels.h"
#include "effects/banger_scheduler.h"
#include "effects/banger_labels.h"
#include "core/tables/effects.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {
struct Bangers : ::testing::Test {
    void SetUp() override {
        for (int b = 0; b < NB_BANGERS; b++) clear_banger(b);
        reset_all_bangers();
        actual_time = 1000;
        BPS_RATE = 50;
        default_time_of_the_bang = 1.0f;
        index_banger_is_on = true;
    }
    void TearDown() override { actual_time = 0; }
};
}

// The run lasts the longest delay, at least default_time_of_the_bang; events fire once each.
TEST_F(Bangers, RunLengthAndEventsFireOnce) {
    struct { float delays[2]; float seconds_after; bool running; int fired[2]; } cases[] = {
        {{0.0f, 0.5f}, 0.0f, true, {0, 0}},   // the launching tick fires nothing
        {{0.0f, 0.5f}, 0.02f, true, {1, 0}},  // delay 0 fires after the first tick
        {{0.0f, 0.5f}, 0.6f, true, {1, 1}},   // both fired, run held by the 1 s minimum
        {{0.0f, 0.5f}, 1.02f, false, {1, 1}}, // over
        {{0.0f, 3.0f}, 2.0f, true, {1, 0}},   // the longest delay sets the run length
        {{0.0f, 3.0f}, 3.02f, false, {1, 1}}, // it fires in the pass that ends the run
    };
    for (auto c : cases) {
        SetUp();
        bangers_type[4][0] = bangers_type[4][3] = 1;
        bangers_delay[4][0] = c.delays[0];
        bangers_delay[4][3] = c.delays[1];
        launch_banger(4);
        EXPECT_EQ(bang_is_sended[4], 0);
        actual_time = 1000 + (int)(c.seconds_after * 50 + 0.5f);
        do_bang(4);
        EXPECT_EQ(bang_is_sended[4] == 0, c.running) << c.seconds_after;
        EXPECT_EQ(event_sended[4][0], c.fired[0]) << c.seconds_after;
        EXPECT_EQ(event_sended[4][3], c.fired[1]) << c.seconds_after;
        EXPECT_EQ(event_sended[4][1], 0) << "an empty event never fires";
    }
    do_bang(127); // never run
    do_bang(-1);
}

TEST_F(Bangers, LoopRestartsAfterItsPeriodInFastTicks) {
    do_loop_banger[2] = 1;
    time_loop_banger[2] = 0.001f; // 10 fast-tick calls
    for (int i = 0; i < 10; i++) do_loop_bang(2);
    EXPECT_EQ(bang_is_sended[2], 1);
    do_loop_bang(2);
    EXPECT_EQ(bang_is_sended[2], 0);
    EXPECT_EQ(ticker_loop_banger[2], 0);
    EXPECT_EQ(start_time_for_banger[2], 1000);

    time_loop_banger[3] = 0.0f; // a period of 0 never restarts
    do_loop_banger[3] = 1;
    for (int i = 0; i < 100; i++) do_loop_bang(3);
    EXPECT_EQ(bang_is_sended[3], 1);
}

// The counter runs only while the loop does, and never past INT_MAX: counting every call, it
// overflowed after ~59 h of a show.
TEST_F(Bangers, LoopCounterStaysBoundedOverDays) {
    struct { int loop; float period; int before, after; bool launched; } cases[] = {
        {0, 2.0f, INT_MAX - 1, 0, false},       // loop off: not counted
        {1, 0.0f, INT_MAX - 1, 0, false},       // no period: not counted
        {1, 1e9f, INT_MAX - 1, INT_MAX, false}, // a period beyond the counter: held at its top
        {1, 1e9f, INT_MAX, INT_MAX, false},
        {1, 1800.0f, 17999999, 18000000, false}, // half an hour: both sides of its last call
        {1, 1800.0f, 18000000, 0, true},
    };
    for (auto c : cases) {
        SetUp();
        do_loop_banger[5] = (unsigned char)c.loop;
        time_loop_banger[5] = c.period;
        ticker_loop_banger[5] = c.before;
        do_loop_bang(5);
        EXPECT_EQ(ticker_loop_banger[5], c.after) << c.period << " " << c.before;
        EXPECT_EQ(bang_is_sended[5] == 0, c.launched) << c.period << " " << c.before;
    }
}

TEST_F(Bangers, TheFastPassRunsTheLoopingAndRunningOnesAndLeavesTheIdleOnesAtZero) {
    do_loop_banger[2] = 1;
    time_loop_banger[2] = 0.001f; // restarts on the 11th pass
    bangers_type[4][0] = 1;        // running, its event due at once
    launch_banger(4);
    actual_time += 1;
    ticker_loop_banger[6] = 12345; // its loop just switched off: cleared
    do_loop_banger[NB_BANGERS_RUN] = 1;
    time_loop_banger[NB_BANGERS_RUN] = 0.001f;
    for (int i = 0; i < 11; i++) bangers_fast_pass(NB_BANGERS_RUN);
    EXPECT_EQ(bang_is_sended[2], 0);
    EXPECT_EQ(ticker_loop_banger[2], 0);
    EXPECT_EQ(event_sended[4][0], 1);
    EXPECT_EQ(ticker_loop_banger[5], 0);
    EXPECT_EQ(ticker_loop_banger[6], 0);
    EXPECT_EQ(ticker_loop_banger[NB_BANGERS_RUN], 0); // row 127 never runs
}

TEST_F(Bangers, GoLaunchesTheMemoryBangerAndBacksUpItsFaders) {
    struct { int banger; bool on; bool launched; } cases[] = {
        {5, true, true}, {0, true, false}, {128, true, false}, {-3, true, false}, {5, false, false}};
    for (auto c : cases) {
        SetUp();
        position_preset = 125;
        Banger_Memoire[125] = c.banger;
        index_banger_is_on = c.on;
        bangers_type[4][1] = 1;
        bangers_params[4][1][0] = 3; // fader 3
        Fader[2] = 77;
        remember_state_of_banged_fader[2][1] = 0;
        do_send_bang();
        EXPECT_EQ(bang_is_sended[4] == 0, c.launched) << c.banger;
        EXPECT_EQ(remember_state_of_banged_fader[2][1] == 77, c.launched) << c.banger;
        if (c.launched) { EXPECT_STREQ(string_Last_Order, ">> Banging 5 from mem 12.5"); }
    }
    Banger_Memoire[125] = 0;
    Fader[2] = 0;
}

TEST_F(Bangers, GoBackRollsBackOnlyARunningBanger) {
    bangers_type[6][0] = bangers_type[6][5] = 2;
    bangers_delay[6][5] = 5.0f;
    do_go_back_bang(6); // idle: nothing
    EXPECT_EQ(event_sended[6][0], 0);
    launch_banger(6);
    do_go_back_bang(6);
    EXPECT_EQ(bang_is_sended[6], 1);
    EXPECT_EQ(event_sended[6][5], 1) << "an event not yet fired is undone and never fires";
    EXPECT_EQ(event_sended[6][2], 0) << "an empty event is left alone";
    do_go_back_bang(-1);
    do_go_back_bang(127);
}

TEST_F(Bangers, ToggleAndJumpRefresh) {
    toggle_banger(9);
    EXPECT_EQ(bang_is_sended[9], 0);
    EXPECT_EQ(last_banger_sended_manually, 9);
    toggle_banger(9);
    EXPECT_EQ(bang_is_sended[9], 1);

    launch_banger(9);
    launch_banger(20);
    position_onstage = 40;
    Banger_Memoire[40] = 3;
    refresh_banger_wx();
    EXPECT_EQ(bang_is_sended[9], 1);
    EXPECT_EQ(bang_is_sended[20], 1);
    EXPECT_EQ(bang_is_sended[2], 1) << "the stage memory's banger fires at once, not as a run";
    Banger_Memoire[40] = 0;
}

TEST_F(Bangers, ClearCopyAndEditing) {
    std::strcpy(bangers_name[1], "100% cue");
    std::strcpy(string_alarm[1], "call");
    bangers_type[1][2] = 7;
    bangers_action[1][2] = 3;
    bangers_params[1][2][0] = 4;
    bangers_params[1][2][1] = 9;
    bangers_delay[1][2] = 2.5f;
    do_loop_banger[1] = 1;

    index_banger_to_copy_in = -999;
    copy_banger(1, 8);
    EXPECT_EQ(bangers_name[8][0], 0) << "no pending target: no copy";
    index_banger_to_copy_in = 8;
    index_copy_banger = true;
    copy_banger(1, 8);
    EXPECT_STREQ(bangers_name[8], "100% cue");
    EXPECT_STREQ(string_alarm[8], "call");
    EXPECT_EQ(bangers_params[8][2][1], 9);
    EXPECT_EQ(bangers_delay[8][2], 2.5f);
    EXPECT_EQ(do_loop_banger[8], 0) << "loop settings are not copied";
    EXPECT_STREQ(string_Last_Order, "Copyed Banger 2 in Banger 9");
    EXPECT_EQ(index_banger_to_copy_in, -999);
    EXPECT_FALSE(index_copy_banger);

    reset_banger_event(1, 2);
    EXPECT_EQ(bangers_action[1][2], 0);
    EXPECT_EQ(bangers_params[1][2][0], 4) << "Val 1 kept";
    EXPECT_EQ(bangers_params[1][2][1], 0);
    EXPECT_EQ(bangers_delay[1][2], 0.0f);

    index_banger_selected = 1;
    bangers_type[1][0] = 20;
    constrain_banger_type(0);
    EXPECT_EQ(bangers_type[1][0], 0);

    struct { int family, action, kept; } actions[] = {{0, 3, 0}, {1, 41, 41}, {1, 42, 0}, {19, 13, 0}, {4, 500, 500}};
    for (auto a : actions) {
        bangers_type[1][0] = a.family;
        bangers_action[1][0] = a.action;
        constrain_banger_param(0);
        EXPECT_EQ(bangers_action[1][0], a.kept) << a.family << "/" << a.action;
    }
    reset_numeric_entry();
    std::memcpy(numeric, "TIME FOR THE BIG SCENE CHANGE", 24);
    numeric_postext = 24;
    index_type = index_enable_edit_banger = true;
    bangers_type[1][0] = 4;
    constrain_banger_param(0);
    EXPECT_STREQ(string_alarm[1], "TIME FOR THE BIG SCENE C");
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_STREQ(string_Last_Order, ">>GIVED NAME ALARM FOR BANGER 2 ");
    index_type = index_enable_edit_banger = false;

    clear_banger(1);
    EXPECT_EQ(bangers_name[1][0], 0);
    EXPECT_EQ(bangers_name[1][24], '\n');
    EXPECT_EQ(bangers_type[1][2], 0);
    EXPECT_EQ(do_loop_banger[1], 0);
    index_banger_selected = 0;
}

TEST(BangerFamilies, LabelsAndHighestActions) {
    struct { int family; const char* label; int highest; } cases[] = {
        {0, "-", 0}, {1, "Faders", 41}, {4, "Alarm", -1}, {16, "Emulate Kbd", 62}, {19, "Wave", 12}, {20, "-", 0}};
    for (auto c : cases) {
        EXPECT_STREQ(banger_family_label(c.family), c.label);
        EXPECT_EQ(banger_family_highest_action(c.family), c.highest);
    }
}

// ---- the GO path and the launchers, with events that act ----

#include "banger_fixture.h"
#include "channels/crossfade.h"
#include "core/tables/control.h"

namespace {
// Memory 1.0 on stage, 2.0 in preset carrying banger 1, whose event sets fader 6 at 100 %.
void go_towards_a_banger() {
    MemoiresExistantes[10] = MemoiresExistantes[20] = true;
    position_onstage = 10;
    position_preset = 20;
    Banger_Memoire[20] = 1;
    set_event(1, 11, 6, 100);
    Fader[5] = 40;
    // as the GO key and the cue list's GO button do it
    do_go_function();
    if (index_go && !index_pause) do_send_bang();
}

void go_back() { go_back_and_roll_back_banger(); }

// One engine tick of the cue list and a pass of the banger scheduler.
void tick() {
    actual_time++;
    do_crossfade();
    do_goback();
    do_bang(0);
}

} // namespace

// Memory 2.0 carries banger 1: fader 3 to dock 3 at once, channel 42 at 99 % six seconds on. A
// GO BACK 0.5 s into the 1 s fade, or at rest 1.5 s after the GO, leaves 2.0 while the banger
// runs: fader 3 is on its dock again and the channel event never fires.
TEST_F(BangerEvents, AGoBackRollsBackTheBangerOfTheMemoryItLeaves) {
    struct Case {
        const char* name;
        int ticks_before; // 50 a second
        bool at_rest;
    } cases[] = {{"during the fade", 25, false}, {"at rest", 75, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_console();
        for (int m : {10, 20}) {
            MemoiresExistantes[m] = true;
            Times_Memoires[m][1] = Times_Memoires[m][3] = 1.0f;
        }
        position_onstage = 10;
        position_preset = 20;
        Banger_Memoire[20] = 1;
        set_event(1, 9, 3, 3);                // Faders "Set Dock Is": fader 3, dock 3
        set_event(11, 0, 42, 99, 0, 1, 6.0f); // SetChannel "/100 Set At": channel 42 at 99 %
        DockIsSelected[2][0] = 1;
        do_go_function();
        do_send_bang();
        for (int i = 0; i < c.ticks_before; i++) tick();
        ASSERT_EQ(DockIsSelected[2][2], 1) << "the banger runs";
        ASSERT_EQ(bang_is_sended[0], 0);
        ASSERT_EQ(!index_go && !index_go_back, c.at_rest);
        if (c.at_rest) {
            ASSERT_EQ(position_onstage, 20);
        }
        go_back();
        EXPECT_EQ(DockIsSelected[2][0], 1) << "fader 3 on its dock again";
        EXPECT_EQ(DockIsSelected[2][2], 0);
        EXPECT_EQ(bang_is_sended[0], 1);
        for (int i = 0; i < 7 * 50; i++) tick();
        EXPECT_EQ(bufferSaisie[42], 0) << "the SetChannel never fired";
        EXPECT_EQ(position_onstage, 10) << "1.0 is on stage again";
    }
}

TEST_F(BangerEvents, GoBackWithinTheRunRestoresTheLevelTheGoFound) {
    go_towards_a_banger();
    EXPECT_EQ(remember_state_of_banged_fader[5][1], 40);
    actual_time += 1;
    do_bang(0);
    EXPECT_EQ(Fader[5], 255);
    actual_time += 25; // half a second: still running
    do_bang(0);
    go_back();
    EXPECT_EQ(Fader[5], 40);
    EXPECT_EQ(bang_is_sended[0], 1);
    EXPECT_STREQ(string_event, "BACK:Set Fader 6");
}

TEST_F(BangerEvents, GoBackAfterTheRunLeavesTheFader) {
    go_towards_a_banger();
    actual_time += 1;
    do_bang(0);
    actual_time += 60; // past the 1 s run
    do_bang(0);
    EXPECT_EQ(bang_is_sended[0], 1);
    go_back();
    EXPECT_EQ(Fader[5], 255);
}

// A toggle that stops a banger rolls its events back, marked fired.
TEST_F(BangerEvents, ToggleOffRollsBack) {
    set_event(1, 11, 3, 100, 7, 0);
    set_event(1, 11, 4, 100, 7, 1, 5.0f);
    remember_state_of_banged_fader[3][1] = 12;
    toggle_banger(7);
    actual_time += 1;
    do_bang(7);
    EXPECT_EQ(Fader[2], 255);
    toggle_banger(7);
    EXPECT_EQ(bang_is_sended[7], 1);
    EXPECT_EQ(Fader[3], 12) << "the event that had not fired is undone too";
    EXPECT_EQ(event_sended[7][1], 1);
    toggle_banger(127);
    EXPECT_EQ(bang_is_sended[127], 1);
}

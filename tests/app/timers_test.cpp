#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/timers.h"
#include "core/engine_fixture.h"
#include "core/tables/faders.h"
#include "faders/faders.h"
#include "core/tables/motion.h"
#include "core/file_layer.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "ui/display_strings.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {

class Ticks : public EngineAtRest {
protected:
    void SetUp() override {
        EngineAtRest::SetUp();
        init_done = true;
        index_is_saving = false;
        index_writing_curve = false;
        index_quit = false;
        index_play_chrono = false;
        BPS_RATE = 50;
    }
    void TearDown() override { init_done = false; }
};

} // namespace

TEST_F(Ticks, EachGateStopsTheWorkButNotTheClock) {
    struct Gate {
        const char* name;
        void (*close)();
    };
    const Gate gates[] = {
        {"start-up not done", [] { init_done = false; }},
        {"saving", [] { index_is_saving = true; }},
        {"writing a curve", [] { index_writing_curve = true; }},
        {"quitting", [] { index_quit = true; }},
    };
    for (const Gate& g : gates) {
        SetUp();
        play(2, 33, 200);
        fader_damper_is_on[5] = 1;
        Fader_dampered[5].fix_all_damper_state_value(0);
        Fader_dampered[5].set_target_val(255);
        g.close();
        const int before = actual_time;
        ticker();
        EXPECT_EQ(actual_time, before + 1) << g.name;
        EXPECT_EQ(DmxBlock[33], 0) << g.name;
        EXPECT_EQ(Fader[5], 0) << g.name;
        EXPECT_FALSE(engine_may_work()) << g.name;
    }
    SetUp(); // every gate open: the same tick merges and moves the damper
    play(2, 33, 200);
    fader_damper_is_on[5] = 1;
    Fader_dampered[5].fix_all_damper_state_value(0);
    Fader_dampered[5].set_target_val(255);
    ticker();
    EXPECT_EQ(DmxBlock[33], 200);
    EXPECT_GT(Fader[5], 0);
}

TEST_F(Ticks, CountersAndBlinkPhase) {
    actual_tickers_chrono = 0;
    alpha_blinker = 0.0f;
    const int t0 = actual_time;
    time_doing();
    EXPECT_EQ(actual_tickers_chrono, 0); // chronometer stopped
    index_play_chrono = true;
    for (int i = 0; i < 40; i++) time_doing();
    EXPECT_EQ(actual_tickers_chrono, 40);
    EXPECT_EQ(actual_time, t0 + 41);
    // After its first wrap the phase cycles 0.20 .. 0.95 in 16 ticks; the painters see it at
    // every sixth step (a pulse of levels that differ from frame to frame), and between those keep
    // the step they saw.
    while (alpha_blinker.value != 0.2f) time_doing();
    int painters_steps = 0;
    std::set<float> shown_levels;
    for (int i = 0; i < 48; i++) {
        const float seen = alpha_blinker.shown;
        time_doing();
        const bool painters_step = alpha_blinker.steps % BlinkPhase::SHOWN_EVERY == 0;
        painters_steps += painters_step;
        EXPECT_EQ(alpha_blinker.shown, painters_step ? alpha_blinker.value : seen) << i;
        shown_levels.insert(alpha_blinker.shown);
    }
    EXPECT_EQ(painters_steps, 48 / BlinkPhase::SHOWN_EVERY);
    EXPECT_GE(shown_levels.size(), 3u) << "it pulses";
    EXPECT_GE(*shown_levels.rbegin() - *shown_levels.begin(), 0.5f) << "a blink the eye sees";
    EXPECT_EQ(alpha_blinker.value, 0.2f);
}

TEST_F(Ticks, WithEverySwitchOffTheTickStillMergesAndDamps) {
    for (int& s : core_do_calculations) s = 0;
    bufferSequenciel[80] = 90;
    fader_damper_is_on[0] = 1;
    Fader_dampered[0].set_damper_decay(1.0f);
    Fader_dampered[0].set_damper_dt(0.1f);
    Fader_dampered[0].fix_all_damper_state_value(0);
    Fader_dampered[0].set_target_val(255);
    ticker();
    EXPECT_EQ(DmxBlock[80], 90);
    EXPECT_EQ(Fader[0], 25);
}

TEST_F(Ticks, CueListSwitchOffLeavesTheCrossfadeAlone) {
    core_do_calculations[1] = 0;
    index_go = true; // a GO started while the switch is off
    index_crossfading = false;
    const int x1 = niveauX1, x2 = niveauX2;
    for (int i = 0; i < 10; i++) ticker();
    EXPECT_FALSE(index_crossfading);
    EXPECT_EQ(niveauX1, x1);
    EXPECT_EQ(niveauX2, x2);
    index_go = false;
}

TEST_F(Ticks, FaderDamperMovesOneStepATickWithFeedback) {
    fader_damper_is_on[1] = 1;
    SmoothData& d = Fader_dampered[1];
    d.set_damper_mode(0);
    d.set_damper_decay(1.0f);
    d.set_damper_dt(0.1f);
    d.fix_all_damper_state_value(0);
    d.set_target_val(255);
    int previous = 0;
    for (int tick = 1; tick <= 7; tick++) {
        index_send_midi_out[1] = false;
        step_fader_dampers();
        EXPECT_GT(Fader[1], previous) << tick;
        EXPECT_EQ(midi_levels[1], Fader[1] / 2);
        EXPECT_TRUE(index_send_midi_out[1]);
        EXPECT_EQ(Fader_before[1], previous);
        EXPECT_EQ(index_fader_is_manipulated[1], 1);
        previous = Fader[1];
    }
    EXPECT_GE(Fader[1], 128); // passes the middle at the seventh step
    fader_damper_is_on[1] = 0; // damper off: the tick leaves the fader alone
    step_fader_dampers();
    EXPECT_EQ(Fader[1], previous);
}

// A damped fader pushed to full gives full, and to 128 gives 128, in each mode, and stays there;
// undamped it gives the level at once.
TEST_F(Ticks, DampedFaderArrivesOnItsLevel) {
    for (int mode : {0, 1, 2}) {
        for (int level : {255, 128}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
            SmoothData& d = Fader_dampered[2];
            d.set_damper_mode(mode);
            d.set_damper_decay(1.0f);
            d.set_damper_dt(0.1f);
            fader_damper_is_on[2] = 0;
            fader_set_level(2, 0);
            fader_damper_is_on[2] = 1;
            fader_set_level(2, level);
            for (int tick = 0; tick < 8 * 50; tick++) step_fader_dampers();
            EXPECT_EQ(Fader[2], level);
            EXPECT_EQ(midi_levels[2], level / 2);
            for (int tick = 0; tick < 50; tick++) step_fader_dampers();
            EXPECT_EQ(Fader[2], level); // and later
        }
    }
    fader_damper_is_on[2] = 0;
    fader_set_level(2, 255);
    EXPECT_EQ(Fader[2], 255);
    fader_set_level(2, 0);
}

// A damped fader on a direct channel, at rest on its level, keeps driving the channel: it does
// not fall back to showing the cue list's level, and the damper does not pull it back each tick.
TEST_F(Ticks, DampedDirectChannelFaderHoldsItsLevelOnceArrived) {
    const int f = 4, ch = 12;
    DockTypeIs[f][0] = DOCK_DIRECT_CHANNEL;
    DockIsSelected[f][0] = 1;
    FaderDirectChan[f][0] = ch;
    bufferSequenciel[ch] = 40; // the cue list's level of the channel
    SmoothData& d = Fader_dampered[f];
    d.set_damper_mode(0);
    d.set_damper_decay(1.0f);
    d.set_damper_dt(0.1f);
    d.fix_all_damper_state_value(0);
    fader_damper_is_on[f] = 1;
    fader_set_level(f, 255);
    for (int tick = 0; tick < 8 * 50; tick++) ticker();
    for (int tick = 0; tick < 20; tick++) {
        ticker();
        EXPECT_EQ(Fader[f], 255) << tick;
        EXPECT_EQ(bufferSaisie[ch], 255) << tick;
    }
    fader_damper_is_on[f] = 0;
    FaderDirectChan[f][0] = 0;
}

TEST_F(Ticks, ChronometerAtEveryRate) {
    struct { int ticks, bps, m, s, h; } cases[] = {
        {1, 50, 0, 0, 2},    {49, 50, 0, 0, 98},        {50, 50, 0, 1, 0},   {1, 10, 0, 0, 10},
        {3, 10, 0, 0, 30},   {1, 250, 0, 0, 0},         {3, 250, 0, 0, 1},   {3600 * 50, 50, 0, 0, 0},
        {61 * 25, 25, 1, 1, 0}, {2100000000, 250, 20, 0, 0} /* c * 100 beyond an int */, {5, 0, 0, 5, 0},
    };
    for (auto c : cases) {
        int m = -1, s = -1, h = -1;
        chrono_from_ticks(c.ticks, c.bps, &m, &s, &h);
        EXPECT_EQ(m, c.m) << c.ticks << "@" << c.bps;
        EXPECT_EQ(s, c.s) << c.ticks << "@" << c.bps;
        EXPECT_EQ(h, c.h) << c.ticks << "@" << c.bps;
    }
}

TEST_F(Ticks, RatesOutsideTheirRangeAreRefused) {
    struct { int rate; bool engine, ok; int kept; } cases[] = {
        {9, true, false, 50}, {251, true, false, 50}, {10, true, true, 10}, {250, true, true, 250},
        {9, false, false, 25}, {51, false, false, 25}, {10, false, true, 10}, {50, false, true, 50},
    };
    for (auto c : cases) {
        BPS_RATE = 50;
        dmxINrate = 25;
        const bool ok = c.engine ? set_engine_rate(c.rate) : set_dmxin_rate(c.rate);
        EXPECT_EQ(ok, c.ok) << c.rate;
        EXPECT_EQ(c.engine ? BPS_RATE : dmxINrate, c.kept) << c.rate;
        if (c.ok) {
            EXPECT_EQ(c.engine ? ticker_rate : ticker_dmxIn_rate, 1193181 / c.rate);
        }
    }
    BPS_RATE = 50;
    dmxINrate = 25;
}

namespace {

// The tenth tick with a program folder of its own, for the quick save.
class TenthTick : public Ticks {
protected:
    void SetUp() override {
        Ticks::SetUp();
        char tmpl[] = "/tmp/olux_engine_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        mkdir((root + "/saves").c_str(), 0755);
        mkdir((root + "/user").c_str(), 0755);
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        std::snprintf(nomduspectacle, sizeof nomduspectacle, "last_save/");
        index_do_quick_save = false;
        index_ask_confirm = false;
        dixiemes_de_secondes(); // settle the confirmation edge
    }
    void TearDown() override {
        wait_for_show_save();
        Ticks::TearDown();
        const std::string cmd = "rm -rf '" + root + "'";
        (void)!std::system(cmd.c_str());
    }
    std::string root;
};

} // namespace

TEST_F(TenthTick, QuickSaveWritesTheShowAndSaysSo) {
    set_all_saves_indexes_at(true);
    prepare_show_snapshot(); // the copy's memory ready (a first ask has it made and waits a tenth)
    index_do_quick_save = true;
    index_is_saving = true; // a load runs: the request waits
    dixiemes_de_secondes();
    EXPECT_TRUE(index_do_quick_save);
    index_is_saving = false;
    dixiemes_de_secondes();
    const std::string expected = std::string(">> Show Saved at ") + tmp_time; // the time of the request
    wait_for_show_save();
    dixiemes_de_secondes(); // the next tenth says how the save went
    EXPECT_FALSE(index_do_quick_save);
    EXPECT_FALSE(index_is_saving);
    EXPECT_EQ(std::string(string_Last_Order), expected);
    struct stat st;
    EXPECT_EQ(stat((root + "/saves/last_save/patch_channels.omx").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 2056);

    // A refused show name is no success.
    std::snprintf(nomduspectacle, sizeof nomduspectacle, "../x/");
    prepare_show_snapshot();
    index_do_quick_save = true;
    dixiemes_de_secondes();
    wait_for_show_save();
    dixiemes_de_secondes();
    EXPECT_EQ(std::string(string_Last_Order).find(">> Show Saved"), std::string::npos) << string_Last_Order;
}

TEST_F(TenthTick, AQuickSaveThatFailsSaysWhyOnTheStatusLine) {
    file_layer_fault = [](const char* path) { return std::strstr(path, "patch_channels.omx") != nullptr; };
    prepare_show_snapshot();
    index_do_quick_save = true;
    dixiemes_de_secondes();
    const std::string time_asked = tmp_time;
    wait_for_show_save();
    dixiemes_de_secondes();
    file_layer_fault = nullptr;
    const std::string status = string_Last_Order;
    EXPECT_EQ(status, ">> Show NOT saved at " + time_asked + ": patch_channels.omx: No space left on device; " + root +
                          "/saves/last_save kept as it was");
}

TEST_F(TenthTick, ChronometerStatusTextsAndConfirmation) {
    index_play_chrono = true;
    actual_tickers_chrono = 61 * 50 + 25; // 1 min 1 s 50 at 50 ticks a second
    last_ch_selected = 17;
    CTRLC_mem_to_copy = 125;
    position_onstage = 10;
    position_preset = 21;
    std::snprintf(string_last_over_dock, sizeof string_last_over_dock, "%s", "Dock %s 100%% over");
    index_patch_window = false;
    init_done = false; // these run before start-up is done too
    dixiemes_de_secondes();
    EXPECT_EQ(time_minutes, 1);
    EXPECT_EQ(time_secondes, 1);
    EXPECT_EQ(time_centiemes, 50);
    EXPECT_NEAR(angle_timesnap_dix, 50 * 5.980005f / 100, 1e-6);
    EXPECT_STREQ(string_last_ch, "Last Ch. selected: 17");
    EXPECT_STREQ(string_last_copy_mem, "Mem to copy: 12.5");
    EXPECT_STREQ(string_secondary_feeback, "Dock %s 100%% over"); // copied as text
    EXPECT_STREQ(string_mem_onstage, "1.0");
    EXPECT_STREQ(string_mem_preset, "2.1");

    std::memset(string_monitor_patch, 'x', MONITOR_PATCH_SIZE - 1);
    index_patch_window = true;
    dixiemes_de_secondes();
    EXPECT_EQ(std::strlen(string_secondary_feeback), 63u);

    // The confirmation window opens once, on the rising edge of a request, with the focus saved.
    window_focus_id = 906;
    index_ask_confirm = true;
    dixiemes_de_secondes();
    EXPECT_EQ(window_focus_id, 911);
    EXPECT_EQ(previous_window_focus_id, 906);
    EXPECT_TRUE(window_is_open(911));
    window_focus_id = 920;
    dixiemes_de_secondes(); // still asked: no second opening
    EXPECT_EQ(window_focus_id, 920);
    substract_a_window(911);
    index_ask_confirm = false;
    index_play_chrono = false;
}

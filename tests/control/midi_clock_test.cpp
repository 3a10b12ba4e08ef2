// The MIDI clock: periods, the one task, the pulses counted against a test clock, the wheel.
#include <gtest/gtest.h>

#include <vector>

#include "control/midi.h"
#include "control/midi_client.h"
#include "control/midi_clock.h"
#include "core/timers.h"
#include "platform/timer/timer.h"

namespace {
int64_t g_now_ns = 0;
int64_t test_now() { return g_now_ns; }
std::vector<MidiBytes> g_sent;
void record(const MidiBytes& m) { g_sent.push_back(m); }

struct MidiClock : ::testing::Test {
    void SetUp() override {
        timer_record_only(true);
        set_midi_clock_time_source(test_now);
        set_midi_send_tap(record);
        g_now_ns = 1'000'000'000;
        g_sent.clear();
        index_midi_clock_on = true;
        relativ_encoder_midi_clock_value = 10;
        clocklevel_absolutemode = false;
    }
    void TearDown() override {
        index_midi_clock_on = false;
        set_midi_send_tap(nullptr);
        set_midi_clock_time_source(nullptr);
        set_midi_clock_tempo(120);
        timer_record_only(false);
        relativ_encoder_midi_clock_value = 10;
        clocklevel_absolutemode = false;
    }
    // The timer calling the task every `step_ns`, for at most `ns`.
    static void run_for(int64_t ns, int64_t step_ns) {
        for (int64_t t = step_ns; t <= ns; t += step_ns) {
            g_now_ns += step_ns;
            ticker_midi_clock();
        }
    }
    static int clocks_sent() {
        int n = 0;
        for (const auto& m : g_sent) {
            EXPECT_EQ(m.size, 1);
            EXPECT_EQ(m.bytes[0], 0xF8) << "the clock sends nothing but Clock";
            n++;
        }
        return n;
    }
};
} // namespace

TEST_F(MidiClock, PeriodsAndTheOneTask) {
    struct Case {
        int bpm, held_bpm;
        long period;
    } cases[] = {{120, 120, 24857}, {60, 60, 49715}, {1, 1, 2982952}, {0, 1, 2982952},
                 {-5, 1, 2982952}, {6000, 6000, 497}, {100000, 6000, 497}, {3000000, 6000, 497}};
    for (const auto& c : cases) {
        set_midi_clock_tempo(c.bpm);
        EXPECT_EQ(midi_BPM, c.held_bpm) << c.bpm;
        EXPECT_EQ(ticker_midi_clock_rate, c.period) << c.bpm;
    }
    install_ticker_midi_clock(); // as start-up does, beside the tempo changes
    for (int bpm = 1; bpm <= 300; bpm++) set_midi_clock_tempo(bpm);
    do_clock_level_modification(10);
    EXPECT_EQ(timer_recorded_tasks(), 1) << "every tempo change re-arms the one clock task";
}

TEST_F(MidiClock, PulsesKeepTheTempoWhenTheTimerRunsSlowOrLate) {
    set_midi_clock_tempo(120);
    run_for(10'000'000'000, 20'833'000); // a timer on time
    EXPECT_EQ(clocks_sent(), 480);

    g_sent.clear();
    set_midi_clock_tempo(120);
    run_for(10'000'000'000, 20'980'000); // 0.7 % slow, as the timer thread runs under load
    EXPECT_NEAR(clocks_sent(), 480, 1);

    g_sent.clear();
    set_midi_clock_tempo(60);
    run_for(10'000'000'000, 41'666'000);
    EXPECT_EQ(clocks_sent(), 240);

    g_sent.clear();
    set_midi_clock_tempo(120);
    run_for(1'000'000'000, 20'833'000);
    g_now_ns += 50'000'000; // a late call: the missed pulses go out at once
    ticker_midi_clock();
    EXPECT_EQ(clocks_sent(), 48 + 2);
    g_sent.clear();
    g_now_ns += 10'000'000'000; // a stalled machine: no burst
    ticker_midi_clock();
    EXPECT_EQ(clocks_sent(), 1);
}

TEST_F(MidiClock, SwitchedOffSendsNothingAndRestartsInStep) {
    set_midi_clock_tempo(120);
    index_midi_clock_on = false;
    run_for(1'000'000'000, 20'833'000);
    EXPECT_EQ(clocks_sent(), 0);
    index_midi_clock_on = true;
    run_for(1'000'000'000, 20'833'000);
    EXPECT_EQ(clocks_sent(), 48);
}

TEST_F(MidiClock, WheelValues) {
    struct Case {
        bool absolute;
        int step, bpm, v, result;
    } cases[] = {
        {false, 10, 120, 10, 130}, {false, 10, 120, 63, 130}, {false, 10, 120, 70, 110},
        {false, 10, 120, 64, 120}, {false, 10, 10, 100, 10},  {false, 10, 5, 127, 10},
        {false, 1, 6000, 0, 6000}, {true, 10, 120, 0, 10},    {true, 10, 77, 12, 120},
        {true, 100, 120, 127, 6000},
    };
    for (const auto& c : cases) {
        clocklevel_absolutemode = c.absolute;
        relativ_encoder_midi_clock_value = c.step;
        set_midi_clock_tempo(c.bpm);
        do_clock_level_modification(c.v);
        EXPECT_EQ(midi_BPM, c.result) << (c.absolute ? "A" : "R") << " step " << c.step << " from " << c.bpm
                                      << " value " << c.v;
        EXPECT_EQ(ticker_midi_clock_rate, 71590860 / (c.result * 24));
    }
}

// The MIDI clock: periods, the one task, the pulses, the wheel.
#include <gtest/gtest.h>

#include <vector>

#include "core/tables/control.h"
#include "control/midi_client.h"
#include "control/midi_clock.h"
#include "app/timers.h"
#include "platform/timer/timer.h"

namespace {
// Kept at file scope because the tap is a plain function with no fixture object to write to.
std::vector<MidiBytes> g_sent;
void record(const MidiBytes& m) { g_sent.push_back(m); }

struct MidiClock : ::testing::Test {
    void SetUp() override {
        set_midi_send_tap(record);
        g_sent.clear();
        index_midi_clock_on = true;
        relativ_encoder_midi_clock_value = 10;
        clocklevel_absolutemode = false;
    }
    // The clock settings are globals that outlive the test, so the tempo, step and mode go back to
    // fixed values and the tap is taken out.
    void TearDown() override {
        index_midi_clock_on = false;
        set_midi_send_tap(nullptr);
        set_midi_clock_tempo(120);
        relativ_encoder_midi_clock_value = 10;
        clocklevel_absolutemode = false;
    }
};
} // namespace

TEST_F(MidiClock, PeriodsAndTheOneTask) {
    // The period is 71590860 / (bpm * 24) with the fraction dropped: 120 gives 24857. The tempo is
    // held to 1..6000 first; unheld, 0 would divide by zero and 3000000 would give a period of 0.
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

    // Remembered so that the end of the test removes the timer system only if it was not already
    // up.
    const bool timer_was_up = timer_system_ready();
    ASSERT_TRUE(timer_system_install());
    index_midi_clock_on = false; // the task runs meanwhile: nothing to send
    const int before = timer_tasks_installed();
    install_ticker_midi_clock(); // as start-up does, beside the tempo changes
    for (int bpm = 1; bpm <= 300; bpm++) set_midi_clock_tempo(bpm);
    // The wheel changes the tempo as well, so it must not add a task either.
    do_clock_level_modification(10);
    EXPECT_EQ(timer_tasks_installed(), before + 1) << "every tempo change re-arms the one clock task";
    remove_periodic_tasks();
    if (!timer_was_up) timer_system_remove();
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(MidiClock, OneClockACallWhileTheSignalIsOn) {
    // At 24 clocks to a quarter note, 48 calls make two beats.
    for (int i = 0; i < 48; i++) ticker_midi_clock();
    ASSERT_EQ(g_sent.size(), 48u);
    for (const auto& m : g_sent) {
        EXPECT_EQ(m.size, 1);
        EXPECT_EQ(m.bytes[0], 0xF8) << "the clock sends nothing but Clock";
    }
    g_sent.clear();
    index_midi_clock_on = false;
    for (int i = 0; i < 48; i++) ticker_midi_clock();
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(MidiClock, WheelValues) {
    // In relative mode the value gives only a direction: 10 and 63 both add one step, 70 takes one
    // off and 64 changes nothing. In absolute mode the tempo is value times step, so 12 * 10 gives
    // 120 whatever it was before. Results stay within 10..6000: 127 * 100 ends at 6000.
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
        // A direct tempo change accepts 5, below the wheel's own floor of 10, which lets a case
        // start under that floor.
        set_midi_clock_tempo(c.bpm);
        do_clock_level_modification(c.v);
        EXPECT_EQ(midi_BPM, c.result) << (c.absolute ? "A" : "R") << " step " << c.step << " from " << c.bpm
                                      << " value " << c.v;
        EXPECT_EQ(ticker_midi_clock_rate, 71590860 / (c.result * 24));
    }
}

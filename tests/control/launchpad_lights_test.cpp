// The Launchpad's lights: each source's wanted light, only changes sent (with the colour as
// velocity, 8 for dark), the reset's two control changes and the single light.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "control/launchpad.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "tests/control/midi_tap.h"
#include "core/action_modes.h"

namespace {
// Starts each test with no assignments, dark sources and known colours. The refresh in SetUp runs
// before the tap is installed, so the record of sent lights matches the console at rest and the
// first refresh of a test reports only what that test changed.
struct LaunchpadLights : ::testing::Test {
    void SetUp() override {
        reset_midi_assignment_tables();
        reset_fader_lfo_tables();
        std::memset(FaderLocked, 0, sizeof FaderLocked);
        std::memset(lock_preset, 0, sizeof lock_preset);
        std::fill(std::begin(midi_launchpad_state), std::end(midi_launchpad_state), 0);
        std::fill(std::begin(midi_launchpad_state_before), std::end(midi_launchpad_state_before), 0);
        first_colours();
        launchpad_refresh_buffer_led(); // the console's rest state is the record
        midi_tap::clear();
        set_midi_send_tap(midi_tap::record);
    }
    void TearDown() override {
        set_midi_send_tap(nullptr);
        reset_midi_assignment_tables();
        reset_fader_lfo_tables();
        std::memset(FaderLocked, 0, sizeof FaderLocked);
        std::memset(lock_preset, 0, sizeof lock_preset);
        index_do_dock = false;
        first_colours();
    }
    // define_colors() comes after the six values, so whatever it derives is built from these and
    // not from colours an earlier test left.
    static void first_colours() {
        lch_orange = 63, lch_green = 60, lch_yellow = 62, lch_red = 15, lch_ambre = 31, lch_orange_fonce = 30;
        define_colors();
    }
    // A pad: the control assigned to a note on channel 0.
    static void pad(int id, int note) {
        // Row 0 of miditable holds the event type, row 1 the channel and row 2 the note, with one
        // column per control id.
        miditable[0][id] = MIDI_EVENT_KEY_ON;
        miditable[1][id] = 0;
        miditable[2][id] = note;
    }
    // Clearing the tap first means the result holds just the messages of this one refresh.
    static std::vector<MidiBytes> refresh() {
        midi_tap::clear();
        launchpad_refresh_buffer_led();
        return midi_tap::sent();
    }
    // The message starts zeroed, so bytes beyond the three set here cannot upset a comparison.
    // 0x90 is a note-on for channel 0.
    static MidiBytes key_on(int note, int velocity) {
        MidiBytes m{};
        m.size = 3;
        m.bytes[0] = 0x90;
        m.bytes[1] = (unsigned char)note;
        m.bytes[2] = (unsigned char)velocity;
        return m;
    }
};

// Takes each source through four refreshes: dark, just lit, still lit, just dark. Only the two
// changes may send, once with the colour and once with LAUNCHPAD_DARK.
TEST_F(LaunchpadLights, EachSourceLightsItsPad) {
    struct Case {
        const char* what;
        int id;
        std::function<void(bool)> state;
        int velocity;
    } cases[] = {
        {"lock of fader 3", 148, [](bool on) { FaderLocked[2] = on; }, 60},
        {"saw of fader 1", 343, [](bool on) { lfo_cycle_is_on[0] = on; }, 63},
        {"dock mode", 743, [](bool on) { index_do_dock = on; }, 63},
        {"GO", MIDI_GO, [](bool on) { index_go = on; }, 15},
        {"lock preset 5", 609, [](bool on) { lock_preset[4] = on; }, 60},
        {"grid player 2 plays", 1493, [](bool on) { grider_is_playing[1] = on; }, 63},
        {"MIDI mute", MIDI_MUTE, [](bool on) { index_midi_mute = on; }, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pad(c.id, 40);
        EXPECT_TRUE(refresh().empty()) << "dark stays dark";
        c.state(true);
        EXPECT_EQ(refresh(), std::vector<MidiBytes>{key_on(40, c.velocity)});
        EXPECT_TRUE(refresh().empty()) << "a steady console sends nothing";
        c.state(false);
        EXPECT_EQ(refresh(), std::vector<MidiBytes>{key_on(40, LAUNCHPAD_DARK)});
        // The next case uses note 40 too, so this control has to give it up first.
        miditable[0][c.id] = miditable[1][c.id] = miditable[2][c.id] = MIDI_UNASSIGNED;
    }
}

// Three sources are on and three pads assigned, but a single message is expected: the running
// cycle on note 2. The other two must stay at 0 in the wanted state, not merely go unsent.
TEST_F(LaunchpadLights, SawLightsAloneAndLateLockPresetsNever) {
    pad(245, 1);
    pad(343, 2);
    pad(610, 3);
    lfo_mode_is[0] = 1;
    lfo_cycle_is_on[0] = 1;
    lock_preset[5] = 1;
    EXPECT_EQ(refresh(), std::vector<MidiBytes>{key_on(2, 63)});
    EXPECT_EQ(midi_launchpad_state[245], 0) << "a running cycle turns Up off";
    EXPECT_EQ(midi_launchpad_state[610], 0) << "preset 6 has no light";
}

// The record of handled lights moves on even when nothing can be sent. A pad assigned while its
// light is already on therefore stays silent until the next change.
TEST_F(LaunchpadLights, UnassignedControlsAndBadColoursSendNothing) {
    FaderLocked[2] = 1;
    EXPECT_TRUE(refresh().empty()) << "no assignment";
    EXPECT_EQ(midi_launchpad_state_before[148], 1) << "the light is handled all the same";
    pad(148, 7);
    EXPECT_TRUE(refresh().empty()) << "assigned later: nothing until the state changes";

    FaderLocked[2] = 0;
    // The result is dropped on purpose: this refresh brings the record back to dark, so that
    // switching the lock on below is a real change.
    refresh();
    launchpad_color_defined[148] = 200; // a colour no velocity byte can carry
    FaderLocked[2] = 1;
    // A MIDI data byte ends at 127, so 200 must be dropped rather than sent cut down. The bad
    // value is put both in the control's table entry and in the green it can be set from.
    lch_green = 200;
    EXPECT_TRUE(refresh().empty());
}

TEST_F(LaunchpadLights, TheResetSendsTwoControlChangesThenEveryLitPad) {
    pad(148, 9);
    FaderLocked[2] = 1;
    // Lights the pad and records it as sent, so a later message for it can come only from the
    // reset having darkened the record.
    refresh();
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> when;
    // The tap's lambda captures nothing, so it reaches the local vector through this static
    // pointer.
    static std::vector<Clock::time_point>* stamps;
    stamps = &when;
    set_midi_send_tap([](const MidiBytes& m) {
        // The message is recorded before its time, so the wait below can see three messages while
        // the third time is still to come. The thread is stopped before the times are read.
        midi_tap::record(m);
        stamps->push_back(Clock::now());
    });
    midi_tap::clear();
    midi_thread_start(); // it serves the delayed send
    reset_launchpad();
    // Waits up to 200 × 5 ms, one second, for the delayed control change.
    for (int i = 0; i < 200 && midi_tap::sent().size() < 3; i++) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    midi_thread_stop();
    MidiBytes cc0{}, cc1{};
    cc0.size = cc1.size = 3;
    cc0.bytes[0] = cc1.bytes[0] = 0xB0;
    cc1.bytes[2] = 1;
    const auto sent = midi_tap::sent();
    // An ASSERT, because the checks below index three entries.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], cc0);
    EXPECT_EQ(sent[1], key_on(9, 60)) << "the record went dark: the lit pad is sent again";
    EXPECT_EQ(sent[2], cc1);
    EXPECT_GE(when[2] - when[0], std::chrono::milliseconds(10));
}

// Setting one light sends straight away and leaves the refresh record at 0. Control 701 has no
// note and 128 does not fit a data byte, so neither sends.
TEST_F(LaunchpadLights, OneLightAtOnce) {
    pad(700, 12);
    launchpad_set_led(700, 5);
    EXPECT_EQ(midi_tap::sent(), std::vector<MidiBytes>{key_on(12, 5)});
    EXPECT_EQ(midi_launchpad_state_before[700], 0);
    midi_tap::clear();
    launchpad_set_led(701, 5);
    launchpad_set_led(700, 128);
    EXPECT_TRUE(midi_tap::sent().empty());
}
} // namespace

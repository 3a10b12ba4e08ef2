#include <gtest/gtest.h>

#include <cstring>

#include <vector>

#include "control/midi_assign.h"
#include "control/midi_input.h"
#include "core/tables/control.h"
#include "midi_tap.h"

namespace {
struct MidiInput : ::testing::Test {
    void SetUp() override {
        reset_midi_assignment_tables();
        reset_midi_settings_tables();
        for (bool& b : midi_needs_no_key_on_key_off) b = false;
        cheat_key_off_to_key_on = true;
        cheat_key_off = false;
        index_midi_auto_demute = false;
        index_midi_global_thruth = false;
        InitTblLibEv();
    }
    void TearDown() override { // back to the start options
        cheat_key_off_to_key_on = true;
        cheat_key_off = false;
        index_midi_auto_demute = false;
        reset_midi_assignment_tables();
        reset_midi_settings_tables();
    }
    static void assign(int id, int type, int channel, int pitch) {
        miditable[0][id] = type;
        miditable[1][id] = channel;
        miditable[2][id] = pitch;
    }
};
} // namespace

TEST_F(MidiInput, NormalisationOptionsAndReactions) {
    struct Case {
        bool off_to_on, on0_to_off;
        int reaction, type, value;
        int out_type, out_value;
    } cases[] = {
        {true, false, 0, 2, 90, 1, 0},    // Key-Off = Key-On Vel 0
        {false, true, 0, 1, 0, 2, 0},     // Key-On Vel 0 = Key-Off
        {true, true, 0, 2, 50, 2, 0},     // both: a Key Off stays a Key Off at 0
        {false, false, 0, 4, 33, 4, 33},
        {false, false, 1, 4, 27, 4, 100}, // inversed
        {false, false, 3, 0, 0, 2, 0},    // KOn Vel0 = KOff
        {false, false, 4, 2, 64, 1, 0},   // KOff = KOn Vel0
        {false, false, 5, 1, 1, 1, 127},  // pad to trigger
        {false, false, 5, 1, 0, 1, 0},
        {false, false, 6, 4, 0, 2, 0},    // CC Vel0 = KOff
        {false, false, 9, 4, 12, 4, 12},  // unknown code: unchanged
    };
    for (const auto& c : cases) {
        cheat_key_off_to_key_on = c.off_to_on;
        cheat_key_off = c.on0_to_off;
        midi_change_vel_type[3][60] = c.reaction;
        EvAquire(c.type, 3, 60, c.value);
        EXPECT_EQ(istyp, c.out_type) << "reaction " << c.reaction << " type " << c.type;
        EXPECT_EQ(isvel, c.out_value) << "reaction " << c.reaction << " type " << c.type;
    }
}

TEST_F(MidiInput, ToggleReactionAndTexts) {
    midi_change_vel_type[0][36] = 2;
    const int presses[][2] = {{100, 127}, {0, 127}, {80, 0}, {0, 0}};
    for (auto p : presses) {
        EvAquire(1, 0, 36, p[0]);
        EXPECT_EQ(isvel, p[1]) << p[0];
    }
    EvAquire(4, 2, 7, 99);
    EXPECT_STREQ(my_midi_original_string, "Raw: Chan:2  Pitch:7  Vel:99 Typ: Ctrl Change ");
    EXPECT_STREQ(my_midi_string, "Ctrl Change  Ch:2  P:7  Vel:99 ");
}

// A device may send anything: out-of-range numbers reach no table entry.
TEST_F(MidiInput, OutOfRangeEventsTouchNoTable) {
    EvAquire(300, 16, 128, 7);
    EvAquire(-1, -5, -9, 7);
    EvAquire(4, 999, 999, 7);
    EXPECT_EQ(istyp, 4);
}

TEST_F(MidiInput, MatcherStoresTheValueOfEveryHolder) {
    assign(10, 4, 1, 20);
    assign(11, 4, 1, 20);
    assign(12, 1, 1, 20);    // another type
    assign(900, 1, 1, 20);   // type-blind flash control
    midi_needs_no_key_on_key_off[900] = true;
    simulate_midi(4, 1, 20, 77);
    EXPECT_EQ(midi_levels[10], 77);
    EXPECT_EQ(midi_levels[11], 77);
    EXPECT_EQ(midi_levels[12], 0);
    EXPECT_EQ(midi_levels[900], 77);

    simulate_midi(999, 1, 20, 5); // no signal: nothing matches, type-blind included
    EXPECT_EQ(midi_levels[900], 77);
}

// An action that forgets the last signal (the all-at-zero snapshot) ends its matching: no
// later control takes the forgotten 999, not the unassigned type-blind flash buttons either,
// and not the later holders of the signal; the MIDI thru still sends what came in.
TEST_F(MidiInput, ASignalForgottenByAnActionMatchesNoLaterControl) {
    static std::vector<int> acted;
    acted.clear();
    midi_init_sepecial_case_key_on(); // 900..947 type-blind, left unassigned (999)
    assign(300, 4, 1, 20);
    assign(301, 4, 1, 20);
    auto* const connected = midi_control_action;
    midi_control_action = [](int id) {
        acted.push_back(id);
        if (id == 300) reset_midi_receiver_array();
        return 0;
    };
    set_midi_send_tap(midi_tap::record);
    midi_tap::clear();
    index_midi_global_thruth = true;
    simulate_midi(4, 1, 20, 127);
    index_midi_global_thruth = false;
    set_midi_send_tap(nullptr);
    midi_control_action = connected;
    EXPECT_EQ(acted, std::vector<int>{300});
    for (int id = 900; id <= 947; id++) EXPECT_EQ(midi_levels[id], 0) << id;
    EXPECT_EQ(midi_levels[301], 0);
    MidiBytes cc{{0xB1, 20, 127}, 3};
    EXPECT_EQ(midi_tap::sent(), std::vector<MidiBytes>{cc});
    for (bool& b : midi_needs_no_key_on_key_off) b = false;
}

TEST_F(MidiInput, CatchUpAndAutoDemute) {
    assign(5, 4, 0, 1);
    is_raccrochage_midi_remote[5] = true;
    midi_levels[5] = 64;
    simulate_midi(4, 0, 1, 30);
    EXPECT_EQ(midi_levels[5], 64);           // caught up: not moved
    EXPECT_EQ(val_raccrochage_midi[5], 30);  // but the physical value is kept

    index_midi_auto_demute = true;
    simulate_midi(4, 0, 1, 63);              // no tolerance
    EXPECT_TRUE(is_raccrochage_midi_remote[5]);
    simulate_midi(4, 0, 1, 64);
    EXPECT_FALSE(is_raccrochage_midi_remote[5]);
    simulate_midi(4, 0, 1, 70);
    EXPECT_EQ(midi_levels[5], 70);

    assign(1277, 4, 0, 9);                   // the global mute control acts even when caught
    assign(6, 4, 0, 9);
    is_raccrochage_midi_remote[1277] = is_raccrochage_midi_remote[6] = true;
    simulate_midi(4, 0, 9, 127);
    EXPECT_EQ(midi_levels[1277], 127);
    EXPECT_EQ(midi_levels[6], 127);
}

TEST_F(MidiInput, HistoryWrapsAfter255Lines) {
    position_midi_historic = 0;
    EvAquire(4, 0, 1, 2);
    EXPECT_EQ(position_midi_historic, 1);
    EXPECT_EQ(midi_historic_data[1][3], 2);
    EXPECT_STREQ(midi_historic[1], my_midi_string);
    position_midi_historic = 255;
    EvAquire(4, 0, 1, 3);
    EXPECT_EQ(position_midi_historic, 0);
    EXPECT_EQ(midi_historic_data[0][3], 3);
    EXPECT_EQ(midi_historic_data[1][0], 999);
    EXPECT_STREQ(midi_historic[1], " ");
    position_midi_historic = 255; // leave the history blank, as at start
    add_to_midi_historic();
    position_midi_historic = 0;
    std::strcpy(midi_historic[0], " ");
    for (int& v : midi_historic_data[0]) v = 999;
}

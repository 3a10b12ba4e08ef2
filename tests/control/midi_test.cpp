/*
 * Checks MIDI learn, control feedback and the light tables by setting global state, calling one
 * function and reading the globals back, without opening a MIDI port. In the learn tests a last
 * signal goes into istyp, ischan and ispitch, an attribute call copies it into the column of
 * miditable for a control id, and 999 in all three rows means unassigned. The feedback tests
 * follow midi_levels and the pending flags in index_send_midi_out. Since all of this outlives a
 * single test, the fixture resets the learn state on both sides, and tests put back by hand the
 * other values they change.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/channels.h"
#include "control/launchpad.h"
#include "control/midi_assign.h"
#include "control/midi_input.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"

namespace {
// Stands in for a received message. The arguments follow the order of the miditable rows: type,
// channel, pitch.
void set_last_signal(int type, int channel, int pitch) {
    istyp = type;
    ischan = channel;
    ispitch = pitch;
}
void expect_assignment(int id, int type, int channel, int pitch) {
    EXPECT_EQ(miditable[0][id], type) << "id " << id;
    EXPECT_EQ(miditable[1][id], channel) << "id " << id;
    EXPECT_EQ(miditable[2][id], pitch) << "id " << id;
}

// Each test starts with learn armed (type 1, mode 0), closing after one assignment, and a series
// counting by pitch. Tests that need another setting change it themselves.
struct MidiLearn : ::testing::Test {
    void SetUp() override {
        reset_midi_assignment_tables();
        index_midi_auto_desaffect = 0;
        index_midi_affectation_autoclose = true;
        toggle_numerical_midi_way = false;
        Midi_Faders_Affectation_Type = 1;
        Midi_Faders_Affectation_Mode = 0;
    }
    void TearDown() override { // back to the start settings
        reset_midi_assignment_tables();
        index_midi_auto_desaffect = 0;
        index_midi_affectation_autoclose = true;
        toggle_numerical_midi_way = false;
        Midi_Faders_Affectation_Type = Midi_Faders_Affectation_Mode = 0;
        // Leaves no valid last signal, so a later test cannot assign one it did not set.
        reset_midi_receiver_array();
    }
};
} // namespace

TEST_F(MidiLearn, SoloAssignsTheLastSignalAndEndsLearn) {
    set_last_signal(4, 2, 64);
    attribute_midi_solo_affectation(615, 7); // the second argument is not used
    expect_assignment(615, 4, 2, 64);
    EXPECT_EQ(Midi_Faders_Affectation_Type, 0);

    // Learn is armed again because the assignment above disarmed it; with autoclose off and no
    // signal it has to stay at 1.
    Midi_Faders_Affectation_Type = 1;
    index_midi_affectation_autoclose = false;
    reset_midi_receiver_array(); // no valid signal: nothing assigned
    attribute_midi_solo_affectation(616, 0);
    expect_assignment(616, 999, 999, 999);
    EXPECT_EQ(Midi_Faders_Affectation_Type, 1);
}

// The steps depend on each other: the clear also wipes the last signal, which is why the typed
// mode that follows finds none and stays armed at 2.
TEST_F(MidiLearn, SoloClearAndTypedModes) {
    set_last_signal(1, 0, 10);
    attribute_midi_solo_affectation(20, 0);
    Midi_Faders_Affectation_Mode = 1; // "Clear !"
    attribute_midi_solo_affectation(20, 0);
    expect_assignment(20, 999, 999, 999);
    EXPECT_EQ(ischan, 999);
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 0);

    Midi_Faders_Affectation_Mode = 2; // typed signal, but no valid last signal: stays armed
    attribute_midi_solo_affectation(21, 0);
    expect_assignment(21, 999, 999, 999);
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 2);

    // This signal only satisfies the check for a valid one. The typed values win: id 21 receives
    // 4, 9, 33 and not 0, 3, 3.
    set_last_signal(0, 3, 3);
    fakemiditype = 4;
    fakemidichan = 9;
    fakemidipitch = 33;
    attribute_midi_solo_affectation(21, 0);
    expect_assignment(21, 4, 9, 33);
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 0);
    fakemiditype = 4;
    fakemidichan = 0;
    fakemidipitch = 1;
}

// One signal fills eight consecutive ids. By pitch, 125 runs up to 132 on channel 14; by channel,
// 14 runs up to 21 on pitch 125.
TEST_F(MidiLearn, SeriesOfEightByPitchOrChannel) {
    set_last_signal(4, 14, 125);
    attribute_midi_to_control(100, 2, 0);
    for (int i = 0; i < 8; i++) expect_assignment(100 + i, 4, 14, 125 + i); // past 127 kept as is

    toggle_numerical_midi_way = true;
    attribute_midi_to_control(200, 2, 0);
    for (int i = 0; i < 8; i++) expect_assignment(200 + i, 4, 14 + i, 125);

    // Eight ids from 3068 would reach 3075, while the last id of the table is 3071.
    attribute_midi_to_control(3068, 2, 1); // a series at the end of the table stays inside it
    for (int id = 3068; id < 3072; id++) expect_assignment(id, 999, 999, 999);
    EXPECT_EQ(ischan, 999);
}

TEST_F(MidiLearn, AutoDesaffectationMovesTheSignal) {
    index_midi_auto_desaffect = 1;
    set_last_signal(4, 0, 7);
    attribute_midi_solo_affectation(10, 0);
    // A lit state on the control about to lose its signal, to show that losing it also turns the
    // state to 0.
    midi_launchpad_state[10] = 1;
    attribute_midi_solo_affectation(11, 0);
    expect_assignment(10, 999, 999, 999);
    EXPECT_EQ(midi_launchpad_state[10], 0);
    expect_assignment(11, 4, 0, 7);

    index_midi_auto_desaffect = 0; // without it, two controls may hold one signal
    attribute_midi_solo_affectation(12, 0);
    expect_assignment(11, 4, 0, 7);
    expect_assignment(12, 4, 0, 7);
}

TEST_F(MidiLearn, AssignmentDescription) {
    struct { int type; const char* name; } cases[] = {{0, "Note"}, {1, "K.On"}, {2, "K.Off"}, {4, "C.Change"}, {7, ""}};
    for (auto c : cases) {
        miditable[0][5] = c.type;
        miditable[1][5] = 3;
        miditable[2][5] = 60;
        show_type_midi(5, "Fader 6");
        EXPECT_STREQ(thetypinfo, c.name);
        char expected[128];
        snprintf(expected, sizeof expected, "Fader 6 selected is Ch: 3 Pitch: 60 Typ: %s", c.name);
        EXPECT_STREQ(string_last_midi_id, expected);
    }
    // Id 6 still holds the reset values, so the short view prints 999 for both channel and pitch.
    show_type_midi(6, "Unassigned");
    EXPECT_STREQ(string_shortview_midi, " 999/999");
}

// A pending flag drops only when the control has feedback switched on and an assignment that can
// be sent. Id 1 meets both conditions; ids 2, 3 and 4 each miss one and stay pending.
TEST_F(MidiLearn, FeedbackSendsOnlyAssignedControls) {
    for (int id : {1, 2, 3}) midi_send_out[id] = index_send_midi_out[id] = true;
    miditable[0][1] = 4; miditable[1][1] = 0; miditable[2][1] = 1;     // assigned
    miditable[0][3] = 4; miditable[1][3] = 200; miditable[2][3] = 1;   // channel beyond a byte
    index_send_midi_out[4] = true;                                      // feedback switched off
    miditable[0][4] = 4; miditable[1][4] = 0; miditable[2][4] = 4;
    emit_midi_out();
    EXPECT_FALSE(index_send_midi_out[1]);
    EXPECT_TRUE(index_send_midi_out[2]); // unassigned: kept until assigned
    EXPECT_TRUE(index_send_midi_out[3]);
    EXPECT_TRUE(index_send_midi_out[4]);
}

TEST_F(MidiLearn, FaderFeedbackSwitchesAndValues) {
    set_all_faders_midi_out(true);
    // First and last ids of two blocks of 48: 0 to 47 and 196 to 243.
    for (int id : {0, 47, 196, 243}) {
        EXPECT_TRUE(midi_send_out[id]) << id;
        EXPECT_TRUE(index_send_midi_out[id]) << id;
    }
    EXPECT_FALSE(midi_send_out[48]);
    reset_midi_assignment_tables();
    set_all_faders_midi_out(false);
    EXPECT_FALSE(midi_send_out[0]);
    EXPECT_FALSE(index_send_midi_out[0]);

    // Marks controls as pending even where feedback is switched off, as it is for id 0 here.
    refresh_all_midi_out_faders();
    for (int id : {0, 243, 1960, 2007, 2056, 2103, 497, 498}) EXPECT_TRUE(index_send_midi_out[id]) << id;
    EXPECT_FALSE(index_send_midi_out[2008]);

    // A level of 255 is scaled to 127, while the speed of 90 is copied unscaled to id 196 + 3 =
    // 199.
    Fader[3] = 255;
    lfo_speed[3] = 90;
    load_Fader_state_to_midi_array();
    EXPECT_EQ(midi_levels[3], 127);
    EXPECT_EQ(midi_levels[199], 90);
    Fader[3] = 0;
    lfo_speed[3] = 64;

    // The two sides run in opposite directions: at 255, X1 gives 127 and X2 gives 0. The speed
    // passes through unchanged.
    niveauX1 = 255;
    niveauX2 = 255;
    crossfade_speed = 70;
    ventilation_midi_sur_crossfade();
    EXPECT_EQ(midi_levels[491], 127);
    EXPECT_EQ(midi_levels[492], 0);
    EXPECT_EQ(midi_levels[493], 70);
    index_get_back_faders_need_to_be_done = true; // a pending return leaves the values
    niveauX1 = 0;
    ventilation_midi_sur_crossfade();
    EXPECT_EQ(midi_levels[491], 127);
    index_get_back_faders_need_to_be_done = false;
    niveauX1 = 255;
    niveauX2 = 0;
    crossfade_speed = 64;
}

// Names are padded with spaces to 12 characters, and types without a name hold an empty string.
// The flash range is 900 to 947, tested on both sides of each end.
TEST(MidiTypeNames, TypeNamesAndFlashControls) {
    InitTblLibEv();
    EXPECT_STREQ(TblLibEv[0], "Note        ");
    EXPECT_STREQ(TblLibEv[4], "Ctrl Change ");
    EXPECT_STREQ(TblLibEv[130], "QuarterFrame");
    EXPECT_STREQ(TblLibEv[255], "Dead        ");
    EXPECT_STREQ(TblLibEv[150], "");
    EXPECT_STREQ(TblLibEv[20], "");

    midi_init_sepecial_case_key_on();
    EXPECT_FALSE(midi_needs_no_key_on_key_off[899]);
    EXPECT_TRUE(midi_needs_no_key_on_key_off[900]);
    EXPECT_TRUE(midi_needs_no_key_on_key_off[947]);
    EXPECT_FALSE(midi_needs_no_key_on_key_off[948]);
}

// An unknown type returns the caller's fallback itself, even a null pointer, and an empty string
// when none is given.
TEST(MidiTypeNames, AnAssignmentsTypeAsTheWindowsPrintIt) {
    struct {
        int type;
        const char* name;
    } cases[] = {{MIDI_EVENT_NOTE, "Note"}, {MIDI_EVENT_KEY_ON, "Key On"}, {MIDI_EVENT_KEY_OFF, "Key Off"},
                 {MIDI_EVENT_CTRL_CHANGE, "Ctrl Change"}, {3, "-"}, {7, "-"}, {999, "-"}, {-1, "-"}};
    for (const auto& c : cases) EXPECT_STREQ(midi_type_name(c.type, "-"), c.name) << c.type;
    EXPECT_STREQ(midi_type_name(999), "") << "no type: nothing printed";
    EXPECT_EQ(midi_type_name(5, nullptr), nullptr) << "a caller can keep its previous name";
}

TEST(Launchpad, ColoursAndWantedLights) {
    define_colors();
    struct { int id, colour; } cases[] = {
        {146, 60}, {193, 60}, {245, 63}, {392, 31}, {685, 15}, {802, 30}, {947, 63}, {969, 62},
        {992, 60}, {993, 15}, {1591, 15}, {495, 8}, {1048, 8}, {0, 8},
    };
    for (auto c : cases) EXPECT_EQ(launchpad_color_defined[c.id], c.colour) << c.id;

    // Changing the palette entry alone is not enough: the refresh carries 48 into lch_green and
    // into the controls that use it, such as 146. The second refresh restores 60 for later tests.
    launchpad_color[1] = 48; // a new green
    refresh_launchpad_color_callibration();
    EXPECT_EQ(lch_green, 48);
    EXPECT_EQ(launchpad_color_defined[146], 48);
    launchpad_color[1] = 60;
    refresh_launchpad_color_callibration();

    // Any positive value such as 5 is stored as 1.
    launchpad_set_bool_value(734, 5);
    EXPECT_EQ(midi_launchpad_state[734], 1);
    launchpad_set_bool_value(734, -1); // a negative value changes nothing
    EXPECT_EQ(midi_launchpad_state[734], 1);
    launchpad_set_zero_value(734);
    EXPECT_EQ(midi_launchpad_state[734], 0);
    launchpad_set_bool_value(3072, 1); // outside the table: nothing
    launchpad_set_zero_value(-1);
}

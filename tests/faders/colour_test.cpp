// Colour presets: selection from the window, MIDI and bangers, the role buttons, AFFECT TO DOCK,
// the trichromy/quadrichromy switch, the yellow level and the picker recalled after a show load.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "faders/colour.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"
#include "core/tables/ui.h"

namespace {

class Colour : public ::testing::Test {
protected:
    // Gives a blank colour state: no roles, links or levels, no selection, trichromy, preset 0. It
    // serves as TearDown too, and tests call it again between cases, so it must not depend on what
    // was there before.
    void SetUp() override {
        reset_trichromy_tables();
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        std::memset(bufferBlind, 0, sizeof bufferBlind);
        std::memset(show_who_is_in_FADER_DOCK, 0, sizeof show_who_is_in_FADER_DOCK);
        std::memset(FaderDockContains, 0, sizeof FaderDockContains);
        reset_index_actions();
        reset_indexs_confirmation();
        index_ask_confirm = false;
        index_paste_on_the_fly = 0;
        index_inspekt = index_blind = false;
        index_quadri = 0;
        dock_color_selected = 0;
        my_red = my_green = my_blue = my_yellow = 0;
        string_Last_Order[0] = '\0';
        // With the wheel's MIDI output off, choosing a preset queues nothing to send; the hue test
        // turns it on for itself.
        midi_send_out[MIDI_COLOUR_WHEEL] = false;
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(Colour, ChoosingAPresetRecallsItsPickerAndWritesNoLevel) {
    // Gives preset 5 a complete stored look: hue angle, red and yellow picks, quadrichromy, a link
    // to dock 1 of fader 2, and channel 9 in the red role.
    angle_hue_par_colordock[5] = 3.14116f;
    picker_trichro[5][0] = 10, picker_trichro[5][3] = 77;
    dock_color_type[5] = 1;
    colorpreset_linked_to_dock[5][0] = 2, colorpreset_linked_to_dock[5][1] = 1;
    dock_color_channels[5][0][9] = 1;
    // A level in the linked dock, on a channel with the red role: a recall that also wrote levels
    // would replace the 33.
    FaderDockContains[2][1][9] = 33;
    colour_preset_select_from_window(5);
    EXPECT_EQ(dock_color_selected, 5);
    EXPECT_EQ(index_quadri, 1);
    EXPECT_EQ(r_pick, 10);
    EXPECT_EQ(my_yellow, 77);
    EXPECT_FLOAT_EQ(angle_snap, 3.14116f);
    EXPECT_EQ(FaderDockContains[2][1][9], 33) << "a recall writes nothing";
    EXPECT_STREQ(string_Last_Order, ">>Dock Color Selected 6");

    for (int id = MIDI_COLOUR_PRESET_FIRST; id < MIDI_COLOUR_PRESET_FIRST + NB_COLOR_PRESETS; id++) {
        // Every id of the block selects the preset at its distance from the first id, and the
        // status counts from 1, so the last one, index 7, reads 8.
        EXPECT_TRUE(colour_preset_midi_action(id));
        EXPECT_EQ(dock_color_selected, id - MIDI_COLOUR_PRESET_FIRST);
    }
    EXPECT_STREQ(string_Last_Order, ">>MIDI Dock Color Selected 8");
    // Ids that belong to no preset are refused and leave the selection at 7.
    EXPECT_FALSE(colour_preset_midi_action(948));
    EXPECT_FALSE(colour_preset_midi_action(957));
    EXPECT_EQ(dock_color_selected, 7);
    colour_preset_select(8); // a banger's preset 9: preset 1
    EXPECT_EQ(dock_color_selected, 0);
    // A negative number falls back to the first preset as well.
    colour_preset_select(-1);
    EXPECT_EQ(dock_color_selected, 0);
}

TEST_F(Colour, HueAngleAndMidiValue) {
    EXPECT_EQ(hue_angle_to_midi(6.28232f), 127);
    // The full turn 6.28232 maps to 127, so 6.2 gives 6.2 / 6.28232 x 127 = 125.3, stored as 125.
    EXPECT_EQ(hue_angle_to_midi(6.2f), 125);
    EXPECT_EQ(hue_angle_to_midi(0.0f), 0);
    angle_hue_par_colordock[2] = 6.28232f;
    // The output has to be on before the preset is chosen, and the pending flag is cleared so that
    // only this selection can set it again.
    midi_send_out[MIDI_COLOUR_WHEEL] = true;
    index_send_midi_out[MIDI_COLOUR_WHEEL] = false;
    colour_preset_select(2);
    EXPECT_EQ(midi_levels[MIDI_COLOUR_WHEEL], 127);
    EXPECT_TRUE(index_send_midi_out[MIDI_COLOUR_WHEEL]);
}

TEST_F(Colour, LevelsFollowTheRolesInOrderAndTheMode) {
    struct Case {
        const char* name;
        std::function<void()> state;
        int channel, expected; // -1: the channel keeps 50
    };
    const Case cases[] = {
        {"red and blue: red", [] { dock_color_channels[0][0][5] = dock_color_channels[0][2][5] = 1; }, 5, 200},
        {"green and yellow in quadrichromy: green",
         [] { dock_color_channels[0][1][5] = dock_color_channels[0][3][5] = 1; dock_color_type[0] = 1; }, 5, 100},
        {"yellow in trichromy: not applied", [] { dock_color_channels[0][3][5] = 1; }, 5, -1},
        {"yellow in quadrichromy", [] { dock_color_channels[0][3][5] = 1; dock_color_type[0] = 1; }, 5, 30},
        {"no role: keeps its level", [] {}, 5, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        colorpreset_linked_to_dock[0][0] = 4, colorpreset_linked_to_dock[0][1] = 3;
        // The linked dock and the preset's own buffer both start at 50, a level none of the
        // colours has, so a channel left alone is told from one that was written.
        FaderDockContains[4][3][c.channel] = 50;
        dock_color_buffer_C[0][c.channel] = 50;
        // Runs after SetUp, which would otherwise wipe the roles the case sets. When a channel has
        // several roles the first in the order red, green, blue, yellow wins: red and blue gives
        // 200, not 10.
        c.state();
        my_red = 200, my_green = 100, my_blue = 10, my_yellow = 30;
        do_colors();
        const int expected = c.expected < 0 ? 50 : c.expected;
        EXPECT_EQ(FaderDockContains[4][3][c.channel], expected) << c.name;
        EXPECT_EQ(dock_color_buffer_C[0][c.channel], expected) << c.name;
    }
    // An unlinked preset writes its buffer only.
    SetUp();
    dock_color_channels[0][0][7] = 1;
    dock_color_channels[0][1][65] = 1; // the first channel of the second block of 64
    dock_color_channels[0][2][512] = 1;
    my_red = 99, my_green = 98, my_blue = 97;
    do_colors();
    EXPECT_EQ(dock_color_buffer_C[0][7], 99);
    EXPECT_EQ(dock_color_buffer_C[0][65], 98);
    EXPECT_EQ(dock_color_buffer_C[0][512], 97);
    // Channel 64 sits just before the block that starts at 65 and has no role, so a write that
    // slipped by one would show here.
    EXPECT_EQ(dock_color_buffer_C[0][64], 0);
    for (int f = 0; f < NB_FADERS; f++)
        for (int d = 0; d < NB_DOCKS; d++) ASSERT_EQ(FaderDockContains[f][d][7], 0);
}

// The cases fit 255 x smallest / largest, cut to a whole number: 200, 100, 50 gives 255 x 50 / 200
// = 63.75, so 63, and 3, 3, 1 gives 85. Black has no largest part to divide by and gives 255.
TEST_F(Colour, YellowIsWhatTheThreeColoursShareInQuadrichromyOnly) {
    const struct {
        int r, g, b, yellow;
    } cases[] = {{255, 255, 255, 255}, {255, 0, 0, 0}, {255, 85, 85, 85}, {0, 0, 0, 255}, {200, 100, 50, 63}, {3, 3, 1, 85}};
    index_quadri = 1;
    for (const auto& c : cases) {
        colour_take_picked(c.r, c.g, c.b);
        EXPECT_EQ(my_yellow, c.yellow) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(my_red, c.r);
    }
    index_quadri = 0;
    my_yellow = 42;
    colour_take_picked(255, 255, 255);
    EXPECT_EQ(my_yellow, 42) << "trichromy keeps it";

    // the picked colour reaches the preset's channels
    dock_color_channels[0][2][11] = 1;
    colour_take_picked(1, 2, 3);
    // Channel 11 has the blue role, so it gets the third value, 3, without a separate call to
    // do_colors.
    EXPECT_EQ(dock_color_buffer_C[0][11], 3);
}

TEST_F(Colour, RoleButtonsAskToStoreOrSayWhy) {
    // Nothing selected, or no action mode: the status says so, nothing is asked.
    for (int role = 0; role < NB_COLOR_ROLES; role++) {
        // The request and the confirmation are set beforehand to show which buttons clear them:
        // red ends a pending request, the other three leave it standing.
        index_do_affect_color_trichro = true;
        index_ask_confirm = true;
        string_Last_Order[0] = '\0';
        colour_role_button(role);
        EXPECT_STREQ(string_Last_Order, "No channel selected to store as color");
        // The role is remembered even when the button is refused for lack of a selection.
        EXPECT_EQ(couleur_to_affect, role);
        EXPECT_EQ(index_do_affect_color_trichro, role != 0) << "the red button clears a pending request";
    }
    Selected_Channel[3] = true;
    index_do_affect_color_trichro = false;
    index_ask_confirm = false;
    colour_role_button(2);
    // Role 2 neither stores nor asks here: a selection alone is not enough, an action mode has to
    // be armed too.
    EXPECT_FALSE(index_do_affect_color_trichro) << "a selection but no action mode";
    // The pointers let each of the three modes be tried alone; the reset at the top of the loop
    // ends the one before it.
    for (bool* mode : {&index_do_dock, &index_do_modify, &index_do_report}) {
        reset_index_actions();
        index_do_affect_color_trichro = false;
        index_ask_confirm = false;
        *mode = true;
        colour_role_button(1);
        EXPECT_TRUE(index_do_affect_color_trichro);
        EXPECT_TRUE(index_ask_confirm);
        EXPECT_EQ(couleur_to_affect, 1);
    }
    // In Inspect mode the role's channels are shown first.
    dock_color_channels[0][3][40] = 1;
    index_inspekt = true;
    // No role is being stored here: channel 40 has the yellow role of the selected preset, so
    // inspecting that role marks it.
    colour_role_button(3);
    EXPECT_EQ(show_who_is_in_FADER_DOCK[40], 1);
}

TEST_F(Colour, PasteOnTheFlyWritesTheRoleLevelIntoTheStageOrThePreset) {
    const char* const texts[] = {"Pasted On the Fly RED result", "Pasted On the Fly GREEN result",
                                 "Pasted On the Fly BLUE result", "Pasted On the Fly YELLOW result"};
    index_paste_on_the_fly = 1;
    my_red = 11, my_green = 22, my_blue = 33, my_yellow = 44;
    colour_role_button(0);
    // The paste still reports itself, but with nothing selected the whole stage stays at 0.
    EXPECT_STREQ(string_Last_Order, texts[0]) << "with no channel selected too";
    for (int c = 1; c <= LAST_CHANNEL; c++) ASSERT_EQ(bufferSaisie[c], 0);
    Selected_Channel[8] = Selected_Channel[512] = true;
    const int levels[] = {11, 22, 33, 44};
    for (int role = 0; role < NB_COLOR_ROLES; role++) {
        // Each role overwrites the same two channels, so the stage goes through 11, 22, 33 and 44
        // and ends on the yellow level.
        colour_role_button(role);
        EXPECT_EQ(bufferSaisie[8], levels[role]) << "the yellow pastes in trichromy too";
        EXPECT_EQ(bufferSaisie[512], levels[role]);
        EXPECT_STREQ(string_Last_Order, texts[role]);
    }
    // In blind mode the same button writes to the preset buffer, and the stage keeps the 44 of the
    // last paste.
    index_blind = true;
    colour_role_button(1);
    EXPECT_EQ(bufferBlind[8], 22);
    EXPECT_EQ(bufferSaisie[8], 44);
    EXPECT_FALSE(index_do_affect_color_trichro) << "roles untouched";
}

TEST_F(Colour, AffectToDockArmsWithDockModeAndTheModeSwitch) {
    // A mode and a pending request are set first, to show that arming the toggle clears them
    // before it takes the dock mode.
    index_do_modify = true;
    index_do_record_on_faders = true;
    colour_affect_to_dock_toggle();
    EXPECT_TRUE(index_affect_color_to_dock);
    EXPECT_TRUE(index_do_dock);
    EXPECT_FALSE(index_do_modify) << "the other modes end";
    EXPECT_FALSE(index_do_record_on_faders) << "and pending requests";
    // The second press also releases the dock mode that the first one armed.
    colour_affect_to_dock_toggle();
    EXPECT_FALSE(index_affect_color_to_dock);
    EXPECT_FALSE(index_do_dock);

    dock_color_selected = 3;
    // The switch changes the global mode and the type stored with the selected preset together, so
    // choosing preset 3 again brings the same mode back.
    colour_mode_toggle();
    EXPECT_EQ(index_quadri, 1);
    EXPECT_EQ(dock_color_type[3], 1);
    colour_mode_toggle();
    EXPECT_EQ(dock_color_type[3], 0);
}

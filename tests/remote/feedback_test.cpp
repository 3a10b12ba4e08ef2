// The continuous feedback on loopback: only what changed reaches the device, in the order of
// each refresh, and the refreshes re-arm the device's sequence buttons.
#include "tests/remote/recorder.h"

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "remote/buttons.h"
#include "remote/drawing.h"
#include "commands/confirmation.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

using namespace remote_test;
using Texts = std::vector<std::string>;

namespace {
// Prefix of the picture paths in the expected image datagrams, as in base + "/go_on.jpg".
const std::string& base = picture_base;

// Fills the page tables directly, without loading a page. The tests then change the program's
// state, run a refresh and compare sent(), which hands over the datagrams gathered since its last
// call. A bare sent() therefore throws away what the setup caused.
struct Feedback : PageFixture {
    // Sets up slider n, counted from 1, on page 0. The count grows through max, so sliders can be
    // declared in any order without one hiding another. r is the slider's size ratio, which scales
    // the position sent.
    static void slider(int n, int kind, int target, int r = 2) {
        Remoxa_nbre_de_sliders[0] = std::max(Remoxa_nbre_de_sliders[0], n);
        Remoxa_affectation_slider_type_is[0][n] = kind;
        Remoxa_affectation_slider_value_is[0][n] = target;
        ratio_Remoxa_slider[0][n] = r;
    }
    // Same growth rule as for the sliders, but on the page given: a button is refreshed only if
    // its page is the current one, so a test that uses another page sets RemoxaPageis too.
    static void button(int page, int b, int family, int action, int target) {
        Remoxa_nbre_de_boutons[page] = std::max(Remoxa_nbre_de_boutons[page], b);
        Remoxa_affectation_bouton_type_is[page][b] = family;
        Remoxa_affectation_bouton_action_is[page][b] = action;
        Remoxa_affectation_bouton_value_is[page][b] = target;
    }
};
} // namespace

// Targets count from 1 and the fader arrays from 0: target 1 is Fader[0].
TEST_F(Feedback, AFaderRaisedIsSentOnce) {
    slider(1, 1, 1);
    Fader[0] = 0;
    dock_used_by_fader_is[0] = 0;
    DockTypeIs[0][0] = DOCK_CHANNELS;
    std::snprintf(DockName[0][0], DOCK_NAME_SIZE, "%s", "Front");
    is_dock_for_lfo_selected[0][0] = 0;
    FaderLocked[0] = 0;
    // This first refresh brings the remembered values level with the setup, so that what follows
    // is due to the test's own changes.
    refresh_continuously_Remoxa_sliders();
    sent();

    Fader[0] = 128; // as MIDI sets it
    refresh_continuously_Remoxa_sliders();
    // One change sends the slider's whole group, in a fixed order: position, level, name, colour.
    // Level 128 reads as 50 percent, and its position is negative on the vertical axis.
    EXPECT_EQ(sent(), (Texts{"model level1 position 0 -128 0", "model tlev1 text 50", "model tdes1 text Front",
                             "model level1 color 0.9 0.5 0.0"}));
    refresh_continuously_Remoxa_sliders();
    EXPECT_TRUE(sent().empty()) << "nothing more while the fader stays";

    Fader_before[0] = 0; // what the fader damper writes does not hide a change, nor make one
    FaderLocked[0] = 1;
    refresh_continuously_Remoxa_sliders();
    // Locking alone is enough for a new send, though the level has not moved. The colour closes
    // the group, hence back().
    EXPECT_EQ(sent().back(), "model level1 color 0.0 0.4 0.2");
    FaderLocked[0] = 0;
    DockTypeIs[0][0] = DOCK_CHASER;
    is_dock_for_lfo_selected[0][0] = 1;
    refresh_continuously_Remoxa_sliders();
    const Texts texts = sent();
    // Three changes made between two refreshes go out as one group of four, not as a group for
    // each change.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "model tlev1 text 50 *");
    EXPECT_EQ(texts[3], "model level1 color 0.0 0.8 0.0");

    Remoxa_orientation_slider[0][1] = true;
    index_refresh_valeurs_continous = true; // forced: sent though unchanged, and the force ends
    refresh_continuously_Remoxa_sliders();
    // The same level 128 moves from the second coordinate to the first and turns positive once the
    // slider lies horizontally.
    EXPECT_EQ(sent()[0], "model level1 position 128 0 0");
    EXPECT_FALSE(index_refresh_valeurs_continous);
}

// The sliders of kind 3 have no name text, so their groups hold three datagrams. The remembered
// copies are set equal to the values, which leaves the force as the reason for the first send.
TEST_F(Feedback, SequenceSlidersEachKeepTheirOwnCopy) {
    slider(1, 3, 1, 1); // X2
    slider(2, 3, 2, 1); // speed
    niveauX2 = 0;
    crossfade_speed = 64;
    before_niveauX2 = 0;
    before_crossfade_speed = 64;
    before_niveauX1 = niveauX1;
    someone_changed_in_time_sequences = false;
    index_refresh_valeurs_continous = true;
    refresh_continuously_Remoxa_sliders();
    // X2 at 0 stands at -127, the far end of its travel. The speed's text is measured from its
    // middle value: 64 shows as 0.
    EXPECT_EQ(sent(), (Texts{"model level1 position 0 -127 0", "model tlev1 text 0", "model level1 color 0.6 0.0 0.0",
                             "model level2 position 0 -64 0", "model tlev2 text 0", "model level2 color 0.9 0.5 0.0"}));
    EXPECT_TRUE(someone_changed_in_time_sequences);

    crossfade_speed = 100; // the X2 slider is sent again until the speed slider takes the change
    refresh_continuously_Remoxa_sliders();
    const Texts texts = sent();
    // Both groups go out though only the speed moved. Index 4 is the second slider's text, after
    // three datagrams for X2 and one position: 100 - 64 = 36.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[4], "model tlev2 text 36");
    refresh_continuously_Remoxa_sliders();
    EXPECT_TRUE(sent().empty());
}

TEST_F(Feedback, PageNumberButtonsRecolourOnAPageChange) {
    for (int b = 1; b <= 4; b++) button(2, b, REMOTE_BUTTON_NAVIGATION, 3, b);
    RemoxaPageis = 2;
    // The old page must differ from the current one, or the refresh sees no page change and sends
    // nothing.
    oldRemoxaPageis = 0;
    refresh_continuously_Remoxa_buttons();
    // Buttons name pages from 1 while RemoxaPageis counts from 0, so on page 2 it is button 3 that
    // turns red.
    EXPECT_EQ(sent(), (Texts{"model SimB1 color 1.0 1.0 1.0", "model SimB2 color 1.0 1.0 1.0",
                             "model SimB3 color 1.0 0.0 0.0", "model SimB4 color 1.0 1.0 1.0"}));
    EXPECT_EQ(oldRemoxaPageis, 2);
    refresh_continuously_Remoxa_buttons();
    EXPECT_TRUE(sent().empty());
}

TEST_F(Feedback, SelectingADrawPresetReloadsThePage) {
    for (int b = 1; b <= 3; b++) button(0, b, REMOTE_BUTTON_DRAW, 5, b);
    draw_preset_selected = 1;
    refresh_continuously_Remoxa_buttons();
    // draw_preset_selected counts from 0: the value 1 lights button 2.
    EXPECT_EQ(sent(), (Texts{"model button1 image " + base + "/draw_preset_vide.png",
                             "model button2 image " + base + "/draw_preset_selected.png",
                             "model button3 image " + base + "/draw_preset_vide.png"}));
    EXPECT_TRUE(refresh_Remoxapage_please);

    remote_take_datagram(-1); // the next receive poll loads the page and asks for a full send
    EXPECT_EQ(sent(), Texts{"clearmodels"});
    EXPECT_TRUE(do_send_Remoxa_init_page);
    EXPECT_FALSE(refresh_Remoxapage_please);

    // Were the reload asked for here as well, each full send would lead to a page load and so to
    // another full send, without end.
    remote_refresh_buttons(true); // the end of a full send shows the buttons, reloads nothing
    EXPECT_EQ(sent().size(), 3u);
    EXPECT_FALSE(refresh_Remoxapage_please);
}

TEST_F(Feedback, GoShowsItsStateAndArmsOncePerRefresh) {
    button(0, 1, REMOTE_BUTTON_SEQUENCE, 1, 0);
    index_go = false;
    index_pause = false;
    index_go_back = false;
    // State and copy start equal, so the first refresh sends the text colour but no picture.
    check_button_state[1] = before_check_button_state[1] = false;
    refresh_continuously_Remoxa_buttons();
    EXPECT_EQ(sent(), Texts{"model tBut1 color 1.0 1.0 1.0"});
    EXPECT_TRUE(remote_button_armed[1]);

    // Cleared by hand in place of a tap, to show that the next refresh leaves it so while index_go
    // is set.
    remote_button_armed[1] = false; // a tap acted
    index_go = true;
    index_pause = true;
    refresh_continuously_Remoxa_buttons();
    EXPECT_EQ(sent(), (Texts{"model button1 image " + base + "/go_on.jpg", "model tBut1 color 1.0 0.0 0.0"}));
    EXPECT_TRUE(before_check_button_state[1]);
    EXPECT_FALSE(remote_button_armed[1]) << "no GO while a GO runs";

    index_go = false;
    index_pause = false;
    refresh_continuously_Remoxa_buttons();
    EXPECT_EQ(sent()[0], "model button1 image " + base + "/go_off.jpg");
    EXPECT_TRUE(remote_button_armed[1]);

    // Nothing has changed since the last refresh, so the picture that follows is due to this call.
    refresh_check_buttons(); // every state is shown again at the next refresh
    refresh_continuously_Remoxa_buttons();
    EXPECT_EQ(sent()[0], "model button1 image " + base + "/go_off.jpg");
}

// Zones of type 1 show one of the program's message lines, zones of type 2 a memory of the cue
// list.
TEST_F(Feedback, TextZones) {
    Remoxa_nbre_de_strings[0] = 2;
    Remoxa_affectation_string_type_is[0][1] = 1;
    Remoxa_affectation_string_action_is[0][1] = 4; // Last Order
    Remoxa_affectation_string_type_is[0][2] = 1;
    Remoxa_affectation_string_action_is[0][2] = 4; // the same item: only the first is sent
    Stylopad_check_string();
    sent();
    // The percent signs are part of the message. They must arrive as typed, which would fail if a
    // later step took the text for a format string.
    status_printf("%s", "Level 50% at %s%n");
    Stylopad_check_string();
    EXPECT_EQ(sent(), Texts{"model Str1 text -Level 50% at %s%n"}) << "behind its minus sign, as when drawn";
    Stylopad_check_string();
    EXPECT_TRUE(sent().empty());

    // Each item, changed, sends its text behind the minus sign.
    const struct {
        // The item's number, as stored in the zone's action. Zone 2 stays on item 4, which does
        // not change during the loop, so exactly one datagram is expected per row.
        int item;
        void (*change)();
        const char* datagram;
    } items[] = {
        {1, [] { numeric_postext = 2, std::snprintf(string_numeric_entry, STATUS_TEXT_SIZE, "<< 12"); },
         "model Str1 text -<< 12"},
        {2, [] { last_ch_selected = 7; }, "model Str1 text ->>Last Ch.selected: 7"},
        {3, [] { last_dim_selected = 9, std::snprintf(string_secondary_feeback, STATUS_TEXT_SIZE, "Dim 9"); },
         "model Str1 text -Dim 9"},
        {5, [] { std::snprintf(string_confirmation, CONFIRMATION_TEXT_SIZE, "Delete Mem 1.0 ?"); },
         "model Str1 text -Delete Mem 1.0 ?"},
    };
    for (const auto& i : items) {
        Remoxa_affectation_string_action_is[0][1] = i.item;
        i.change();
        Stylopad_check_string();
        EXPECT_EQ(sent(), Texts{i.datagram}) << i.item;
    }
    numeric_postext = last_ch_selected = last_dim_selected = 0;
    string_numeric_entry[0] = string_secondary_feeback[0] = string_confirmation[0] = '\0';
    // Clearing the texts is itself a change. Showing every item once lets its remembered copy
    // catch up, so that no late datagram mixes with the memory zone's below.
    for (int item = 1; item <= 5; item++) {
        Remoxa_affectation_string_action_is[0][1] = item;
        Stylopad_check_string(); // the copies follow
    }
    sent();
    Remoxa_affectation_string_action_is[0][1] = 4;

    // A memory zone follows the cue list only when it changed.
    Remoxa_affectation_string_type_is[0][2] = 2;
    Remoxa_affectation_string_action_is[0][2] = 1; // Stage
    // Memory numbers are kept in tenths: 12 is shown as 1.2.
    position_onstage = 12;
    Links_Memoires[12] = false;
    std::snprintf(descriptif_memoires[12], MEMORY_TEXT_SIZE, "%s", "Act 1");
    someone_changed_in_sequences = true;
    someone_changed_in_time_sequences = false;
    Stylopad_check_string();
    const Texts texts = sent();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "model Str2 text 1.2");
    EXPECT_EQ(texts[1], "model Autogo2 position -999 -999 0");
    EXPECT_EQ(texts[2], "model StrDesc2 text Act 1");
    // Only the start is compared, because the test sets no times for this memory.
    EXPECT_EQ(texts[3].rfind("model StrTime2 text D.Out: ", 0), 0u);
    EXPECT_FALSE(someone_changed_in_sequences);
    Stylopad_check_string();
    EXPECT_TRUE(sent().empty());
}

TEST_F(Feedback, MoverZonesFollowTheMover) {
    Remoxa_nbre_de_tracking_zone[0] = 1;
    Remoxa_trackzone_type_is[0][1] = 1;
    ratio_Remoxa_trackzone[0][1] = 2;
    Remoxa_pos_trackzone[0][1][0] = 10;
    Remoxa_pos_trackzone[0][1][1] = 5;
    mover_params[0][0] = 100;
    mover_params[1][0] = 201;
    refresh_continuously_Remoxa_trackerzones();
    // The numbers agree with ratio * (origin + value / 2) in whole units: 2 * (10 + 50) = 120 and
    // 2 * (5 + 100) = 210, where 201 / 2 is cut to 100. The text keeps the uncut values.
    EXPECT_EQ(sent(), (Texts{"model trackPosition1 position 120 210 0", "model trackTextPos1 text 100-201"}));
    refresh_continuously_Remoxa_trackerzones();
    EXPECT_TRUE(sent().empty());
}

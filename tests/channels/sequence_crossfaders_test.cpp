/*
 * Simulates mouse presses on the crossfader block and the sequence window, then checks the
 * cue-list state they change. A press places the pointer, marks the button as down and calls the
 * logic handler directly, so no event loop is involved. SetUp puts 1.0 on stage with 2.0 as the
 * next preset, which the fades and steps rely on.
 */
#include <gtest/gtest.h>

#include "channels/windows.h"
#include "control/tables.h"
#include "cue_fixture.h"
#include "ui/tables.h"
#include "platform/gfx/gfx.h"
#include "ui/widgets.h"

namespace {

// The crossfaders at the default sequence window origin (50, 10): the block's origin is (50, 10).
class SequenceCrossfaders : public CueList {
  protected:
    const int x = 50, y = 10;
    void SetUp() override {
        CueList::SetUp();
        Midi_Faders_Affectation_Type = 0;
        index_x1_x2_together = true;
        crossfade_curve_set(0);
        make_memory(20, 200);
        put_on_stage(10);
    }
    // The pointer override and the button are global, so they are released here before another
    // test can see a held button.
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
    }
    void press(int dx, int dy) {
        ui_mouse_override(true, x + dx, y + dy);
        mouse_button = 1;
        // Handlers set this to 1 once they have used a click; clearing it makes each call count as
        // a new press.
        mouse_released = 0;
        do_logical_x1_x2(x, y - 25);
    }
};

} // namespace

TEST_F(SequenceCrossfaders, GoButtonsRunTheCueList) {
    press(554, 350);
    EXPECT_TRUE(index_go);
    EXPECT_EQ(mouse_released, 1);
    press(554, 350);
    EXPECT_TRUE(index_pause) << "GO again pauses";
    press(504, 350);
    EXPECT_TRUE(index_go_back);
    press(604, 350);
    EXPECT_TRUE(index_go) << "double GO";
    EXPECT_FALSE(index_go_back);
    EXPECT_STREQ(string_last_midi_id, "GO BACK is Ch: 999 Pitch: 999 Typ: ");
}

TEST_F(SequenceCrossfaders, MastersSpeedAndCompletionByHand) {
    // Level 0 sits at offset 310 and each pixel up adds one, so 310 - 100 gives 100. Coupling sets
    // X2 to 255 - 100 = 155.
    press(500, 310 - 100); // X1 at 100
    EXPECT_EQ(niveauX1, 100);
    EXPECT_EQ(niveauX2, 155) << "coupled";
    EXPECT_EQ(mouse_released, 0) << "a master follows the held button";
    press(600, 310 - 255); // X2 at the top takes X1 to 0
    EXPECT_EQ(position_onstage, 20) << "both at their end: the preset is on stage";
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);

    press(490 + 32, 390);
    EXPECT_EQ(crossfade_speed, 32);
    press(555, 35); // the coupling switch
    EXPECT_FALSE(index_x1_x2_together);
    press(555, 310 - 100); // the curve handle
    EXPECT_EQ(ratio_X1X2_together, -100);
    press(555, 417);
    EXPECT_TRUE(auto_reset_crossfade_speed_on_link);
    auto_reset_crossfade_speed_on_link = false;
}

TEST_F(SequenceCrossfaders, LearnAssignsInsteadOfActing) {
    // While learning is on, the click is still consumed but must not start the fade.
    Midi_Faders_Affectation_Type = 1;
    press(554, 350);
    EXPECT_FALSE(index_go);
    EXPECT_EQ(mouse_released, 1);
    Midi_Faders_Affectation_Type = 0;
}

TEST_F(SequenceCrossfaders, WindowSwitchesAndSteppingButtons) {
    gfx::text_load(petitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE);
    // Drawing goes to a recorder, so the labels can be read back as text commands.
    gfx::use_recorder();
    nbre_memoires_visualisables_en_preset = 8;
    Sequenciel_Window(50, 10, 670, 530);
    int labels = 0;
    const gfx::DrawList& list = gfx::recorded();
    for (const auto& c : list.cmds)
        if (c.kind == gfx::Kind::Text &&
            (list.text(c) == "Stage+" || list.text(c) == "GOTO" || list.text(c) == "Link"))
            labels++;
    EXPECT_EQ(labels, 3);

    auto click = [&](int dx, int dy) {
        ui_mouse_override(true, 50 + dx, 10 + dy);
        mouse_button = 1;
        mouse_released = 0;
        do_logical_Sequenciel_Window(50, 10, 670, 530);
    };
    index_link_is_on = true;
    click(200, 57);
    EXPECT_FALSE(index_link_is_on);
    click(200, 57);
    EXPECT_TRUE(index_link_is_on);
    // The button row lies below the list of visible presets, so the 8 must match the count set
    // above: 35 * 8 + 215 = 495. Buttons are 60 apart, which puts the Stage+ click at x = 210.
    int yb = 35 * 8 + 215;
    click(20 + 60 * 3 + 10, yb + 10); // Stage+
    EXPECT_EQ(position_onstage, 20);
    click(20 + 60 * 2 + 10, yb + 10); // Stage-
    EXPECT_EQ(position_onstage, 10);
}

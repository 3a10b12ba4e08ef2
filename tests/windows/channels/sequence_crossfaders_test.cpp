/*
 * Tests the crossfader block of the sequence window and some buttons of the window around it. A
 * press sets the mouse globals and runs one clicking pass, after which a test reads the crossfade
 * levels, the GO flags or the memory on stage. Painting is checked through the recorded draw
 * commands. The tests start from memory 10 on stage with memory 20 made, so finishing a crossfade
 * or stepping forward leads to 20.
 */
#include <gtest/gtest.h>

#include "windows/channels/windows.h"
#include "core/tables/control.h"
#include "channels/cue_fixture.h"
#include "core/tables/ui.h"
#include "platform/gfx/gfx.h"
#include "ui/display_strings.h"
#include "ui/panel.h"
#include "ui/widgets.h"

#include <cstdio>

#include "core/tables/channels.h"
#include "windows/pixel_trace.h"

namespace {

// The crossfaders at the default sequence window origin (50, 10): the block's origin is (50, 10).
class SequenceCrossfaders : public CueList {
  protected:
    const int x = 50, y = 10;
    // Coupled masters and curve 0 are set here because the expected level pairs depend on them:
    // 100 on one side gives 155 on the other. Learn mode is off, or presses would assign a control
    // instead of acting.
    void SetUp() override {
        CueList::SetUp();
        Midi_Faders_Affectation_Type = 0;
        index_x1_x2_together = true;
        crossfade_curve_set(0);
        make_memory(20, 200);
        put_on_stage(10);
    }
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
    }
    // The button stays down after the pass; TearDown lets it go. dx and dy count from the block's
    // origin, so the same offsets serve for pressing and for checking what is painted.
    void press(int dx, int dy) {
        ui_mouse_override(true, x + dx, y + dy);
        mouse_button = 1;
        mouse_released = 0;
        block(PassMode::clicking);
    }
    // The block alone, on the window's panel.
    void block(PassMode mode) const { crossfaders_pass(panel_pass(WINDOW_SEQUENCE, x, y, mode)); }
};

} // namespace

TEST_F(SequenceCrossfaders, GoButtonsRunTheCueList) {
    press(554, 350);
    EXPECT_TRUE(index_go);
    EXPECT_EQ(mouse_released, 1);
    // The same button has two meanings: the first press starts the crossfade and a second one,
    // while it runs, pauses it.
    press(554, 350);
    EXPECT_TRUE(index_pause) << "GO again pauses";
    press(504, 350);
    EXPECT_TRUE(index_go_back);
    // Double GO also ends a running GO BACK, so the two directions are not on together.
    press(604, 350);
    EXPECT_TRUE(index_go) << "double GO";
    EXPECT_FALSE(index_go_back);
    EXPECT_STREQ(string_last_midi_id, "GO BACK is Ch: 999 Pitch: 999 Typ: ");
}

TEST_F(SequenceCrossfaders, MastersSpeedAndCompletionByHand) {
    // A master's level is 310 minus the press's dy, so a dy of 210 gives 100. With the coupling
    // on, the other master gets 255 - 100 = 155.
    press(500, 310 - 100); // X1 at 100
    EXPECT_EQ(niveauX1, 100);
    EXPECT_EQ(niveauX2, 155) << "coupled";
    EXPECT_EQ(mouse_released, 0) << "a master follows the held button";
    // X2 at 255 takes X1 to 0, which completes the crossfade. Memory 20 goes on stage and the
    // masters return to X1 255 and X2 0, ready for the next one. That is why the levels read the
    // other way round from the press.
    press(600, 310 - 255); // X2 at the top takes X1 to 0
    EXPECT_EQ(position_onstage, 20) << "both at their end: the preset is on stage";
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);

    // The speed is the press's dx minus 490, so 522 gives 32.
    press(490 + 32, 390);
    EXPECT_EQ(crossfade_speed, 32);
    // The switch and the curve handle share the column at dx 555. The coupling is turned off
    // first, then a press at dy 210 sets the ratio to -100.
    press(555, 35); // the coupling switch
    EXPECT_FALSE(index_x1_x2_together);
    press(555, 310 - 100); // the curve handle
    EXPECT_EQ(ratio_X1X2_together, -100);
    press(555, 417);
    EXPECT_TRUE(auto_reset_crossfade_speed_on_link);
    // Cleared by hand, since neither SetUp nor TearDown here touches this switch.
    auto_reset_crossfade_speed_on_link = false;
}

TEST_F(SequenceCrossfaders, LearnAssignsInsteadOfActing) {
    Midi_Faders_Affectation_Type = 1;
    // The same press starts the crossfade outside learn mode. Here it is used up without setting
    // index_go.
    press(554, 350);
    EXPECT_FALSE(index_go);
    EXPECT_EQ(mouse_released, 1);
    Midi_Faders_Affectation_Type = 0;
}

TEST_F(SequenceCrossfaders, WindowSwitchesAndSteppingButtons) {
    gfx::text_load(petitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE);
    gfx::use_recorder();
    // The number of visible memories sets where the button row lies: 35 * 8 + 215 = 495 below the
    // window's origin. Another count would move the buttons away from the presses below.
    nbre_memoires_visualisables_en_preset = 8;
    Panel painting = panel_pass(WINDOW_SEQUENCE, 50, 10);
    sequence_window_pass(painting, 670, 530);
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
        Panel clicking = panel_pass(WINDOW_SEQUENCE, 50, 10, PassMode::clicking);
        sequence_window_pass(clicking, 670, 530);
    };
    index_link_is_on = true;
    click(200, 57);
    EXPECT_FALSE(index_link_is_on);
    click(200, 57);
    EXPECT_TRUE(index_link_is_on);
    int yb = 35 * 8 + 215;
    // Buttons stand 60 pixels apart from dx 20: slot 3 steps forward from memory 10 to 20, and
    // slot 2 steps back to 10.
    click(20 + 60 * 3 + 10, yb + 10); // Stage+
    EXPECT_EQ(position_onstage, 20);
    click(20 + 60 * 2 + 10, yb + 10); // Stage-
    EXPECT_EQ(position_onstage, 10);
}

TEST_F(SequenceCrossfaders, PainterShowsSpeedFeedbackAndLearnOutlines) {
    gfx::text_load(petitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE);
    gfx::use_recorder();
    // 64 is the middle of the speed slider: 490 + 64 = 554, the x at which the centre mark is
    // expected below.
    crossfade_speed = 64;
    std::snprintf(str_crossfade_speed_is, sizeof str_crossfade_speed_is, "0");
    midi_send_out[MIDI_STAGE_MASTER] = true;
    midi_send_out[MIDI_CUELIST_SPEED] = false;
    auto_reset_crossfade_speed_on_link = true;
    // The learn outline is checked with the window focused, learn mode on and the mouse over GO,
    // so the three are set together.
    window_focus_id = WINDOW_SEQUENCE;
    Midi_Faders_Affectation_Type = 1;
    ui_mouse_override(true, x + 554, y + 350); // over GO
    gfx::recorder_clear();
    block(PassMode::painting);
    const gfx::DrawList& l = gfx::recorded();
    const gfx::DrawCmd* speed = gfx::find_text(l, "0");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->x, x + 465);
    EXPECT_EQ(speed->y, y + 405);
    struct Look {
        gfx::Kind kind;
        float cx, cy;
        gfx::Rgba colour;
        const char* what;
    } looks[] = {
        {gfx::Kind::Circle, 655, 315, CouleurBlind, "X1/X2 feedback on"},
        {gfx::Kind::Circle, 655, 400, CouleurBlind.WithAlpha(0), "speed feedback off"},
        {gfx::Kind::Rect, 548, 410, CouleurBlind, "auto-reset on"},
        {gfx::Kind::CircleOutline, 554, 350, CouleurBlind, "GO outlined in learn"},
        {gfx::Kind::Line, 554, 380, CouleurLigne, "the speed's centre mark"},
    };
    // A look is found when one command agrees in kind, place, red and alpha. Alpha tells a lit
    // lamp from an unlit one, since the speed feedback is still drawn when off, with alpha 0.
    for (const Look& k : looks) {
        bool found = false;
        for (const auto& c : l.cmds)
            found = found || (c.kind == k.kind && c.x == x + k.cx && c.y == y + k.cy && c.color.r == k.colour.r &&
                              c.color.a == k.colour.a);
        EXPECT_TRUE(found) << k.what;
    }
    Midi_Faders_Affectation_Type = 0;
    window_focus_id = 0;
    midi_send_out[MIDI_STAGE_MASTER] = false;
    auto_reset_crossfade_speed_on_link = false;
}

// The block's trace on a 2-pixel grid, for comparing two builds (pixel_trace.h).
TEST_F(SequenceCrossfaders, BlockTrace) {
    // A run covers the area of 220 by 420 pixels from (x + 455, y + 15). It hands the trace both
    // passes of the block and the globals that presses there can change, such as the levels, the
    // GO flags and the speed.
    const auto run = [&](const std::string& n) {
        trace::Window t{"crossfaders_" + n,
                        x + 455,
                        y + 15,
                        220,
                        420,
                        [this] { block(PassMode::painting); },
                        [this] { block(PassMode::clicking); },
                        {trace::of(niveauX1), trace::of(niveauX2), trace::of(index_x1_x2_together), trace::of(midi_send_out),
                         trace::of(auto_reset_crossfade_speed_on_link), trace::of(crossfade_speed), trace::of(miditable),
                         trace::of(index_go), trace::of(index_go_back), trace::of(index_pause), trace::of(ratio_X1X2_together)}};
        t.step = 2;
        trace::run(t);
    };
    gfx::use_recorder();
    window_focus_id = WINDOW_SEQUENCE;
    run("rest");
    // Both masters stand between their ends and do not add up to 255, so the drawing of each
    // depends on its own level.
    niveauX1 = 120, niveauX2 = 80;
    index_go = true;
    Midi_Force_Go = true;
    dmx_view = 1;
    Midi_Faders_Affectation_Type = 1;
    istyp = 4, ischan = 2, ispitch = 33;
    run("go_learn");
    // The learn and GO states are undone before the last run, but the masters keep 120 and 80. The
    // "unfocused" trace therefore differs from "rest" in these levels as well as in the focus.
    Midi_Force_Go = false;
    dmx_view = 0;
    index_go = false;
    Midi_Faders_Affectation_Type = 0;
    window_focus_id = 0;
    run("unfocused");
}

// The echo window under a synthetic mouse: presets, commands, fields, sliders, the strip, learn.
#include "motion/window_fixture.h"

#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/faders.h"
#include "motion/echo.h"
#include "core/status.h"
#include "windows/motion/windows.h"

namespace {
// Drives the echo window through its real pass functions: a test sets the global switches, presses
// at a window offset or on a drawn label, then reads the preset tables and the recorded drawing.
// Those tables and switches are globals shared by the tests, so SetUp puts them into a known state
// and TearDown empties them again before the base class finishes.
class EchoWindow : public MotionWindow {
  protected:
    void SetUp() override {
        focus(WINDOW_ECHO);
        for (int e = 0; e < NB_ECHO_PRESETS; e++) clear_echo_preset(e);
        echo_selected = 0;
        index_enable_edit_echo = false;
        dragging_channel_in_echo = false;
        index_ask_clear_echo_preset = false;
        echo_over_channel = 0;
        dmx_view = 0;
        calculation_on_faders_done = true;
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        for (int id = 1693; id <= 1695; id++) midi_send_out[id] = false;
    }
    void TearDown() override {
        for (int e = 0; e < NB_ECHO_PRESETS; e++) clear_echo_preset(e);
        std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
        for (auto& f : Fader) f = 0;
        index_enable_edit_echo = false;
        dragging_channel_in_echo = false;
        index_ask_clear_echo_preset = false;
        MotionWindow::TearDown();
    }
    static void at(int dx, int dy) {
        press(echo_click, X0 + dx, Y0 + dy);
        release();
        // While this flag is up the strip owns the mouse and the other controls ignore it, so a
        // flag left from one click would swallow the next one.
        dragging_channel_in_echo = false; // the mouse callback's part
    }
    // The label is looked up in a fresh painting, so it must be the caption shown in the present
    // state.
    static void clicked(const std::string& label) { at_point(centre_of(paint(echo_paint), label)); }
    static void at_point(gfx::Point p) { at(static_cast<int>(p.x) - X0, static_cast<int>(p.y) - Y0); }
    // The strip: origin (155, 95) of the window; column k spans 25 + 30k .. 55 + 30k.
    static constexpr int SX = 155, SY = 95;
    // The middle of column k, half of its 30 pixels past its left edge: column 2 starts at 155 +
    // 25 + 60 = 240 and is pressed at 255.
    static int column_x(int k) { return SX + 25 + 30 * k + 15; }
    static constexpr Pass echo_paint = painting<echo_pass, WINDOW_ECHO>, echo_click = clicking<echo_pass, WINDOW_ECHO>;
};
} // namespace

TEST_F(EchoWindow, TypedFields) {
    // Position is the 0-based first column, so typing 10 gives 9. Typed values outside the range
    // are held to its ends: 600 gives 497, fader 60 gives 48, fader 0 gives 1. An empty entry
    // counts as the lowest position. The field that is not clicked must keep its reset value,
    // position 0 or fader 1.
    struct { const char* typed; int dx, dy; int position, fader; } cases[] = {
        {"600", 630, 75, 497, 1}, {"0", 630, 75, 0, 1}, {"10", 615, 65, 9, 1}, // ends included
        {"", 630, 75, 0, 1},      {"60", 90, 215, 0, 48}, {"0", 90, 215, 0, 1}, {"7", 70, 235, 0, 7},
    };
    for (auto c : cases) {
        SetUp();
        type(c.typed);
        at(c.dx, c.dy);
        EXPECT_EQ(echo_grid_channel_position[0], c.position) << c.typed << " at " << c.dx;
        EXPECT_EQ(echo_pointing_fader_num[0], c.fader) << c.typed << " at " << c.dx;
        // The entry is used up even when its value had to be held to the range.
        EXPECT_EQ(numeric_postext, 0) << c.typed;
    }
    // 497 is the last position because the strip has 15 columns: indexes 497 to 511, labelled one
    // higher.
    echo_grid_channel_position[0] = 497; // the strip shows channels 498..512
    const gfx::DrawList& l = paint(echo_paint);
    EXPECT_NE(gfx::find_text(l, "498"), nullptr);
    EXPECT_NE(gfx::find_text(l, "512"), nullptr);
    EXPECT_EQ(gfx::find_text(l, "513"), nullptr);
}

TEST_F(EchoWindow, ArrowsStopAtTheirEnds) {
    // Each arrow moves by one column, 5 to 4 or 496 to 497, and at its end the position stays put
    // instead of leaving 0..497.
    struct { int from, dx, after; } cases[] = {
        {0, SX + 12, 0}, {5, SX + 12, 4}, {496, SX + 488, 497}, {497, SX + 488, 497}};
    for (auto c : cases) {
        echo_grid_channel_position[0] = c.from;
        at(c.dx, SY + 60);
        EXPECT_EQ(echo_grid_channel_position[0], c.after) << c.from;
    }
}

TEST_F(EchoWindow, StripDrawsLevelsAndGrounds) {
    // The level is (127 - distance below the strip's top) / 127, so 27 pixels down gives 100 /
    // 127. Points 5 pixels above the top and 8 below the bottom are held to 1 and 0.
    struct { int dy; float value; } cases[] = {{SY - 5, 1.0f}, {SY, 1.0f}, {SY + 27, 100 / 127.0f}, {SY + 127, 0.0f}, {SY + 135, 0.0f}};
    at(column_x(0), SY + 20); // without "edit" the strip does nothing
    EXPECT_EQ(echo_levels[0][0][0], 0.0f);
    index_enable_edit_echo = true;
    for (auto c : cases) {
        // A middle value is planted first, so neither a full nor a zero result can be left over
        // from the case before.
        echo_levels[0][0][0] = 0.5f;
        at(column_x(0), c.dy);
        EXPECT_FLOAT_EQ(echo_levels[0][0][0], c.value) << c.dy;
        EXPECT_FLOAT_EQ(tmp_falling_from_level[0][0], c.value) << "the peak follows a drawn level";
        EXPECT_FLOAT_EQ(snap_echo_to_recall[0][0], c.value) << "and the snapshot stores it";
    }
    EXPECT_STREQ(string_Last_Order, "Snaped and stored channel 1 state in Echo 1");

    // The drag goes on across columns, and the other controls ignore the mouse meanwhile.
    echo_grid_channel_position[0] = 100;
    // Pressed without at(), which would drop the drag flag this part is about.
    press(echo_click, X0 + column_x(2), Y0 + SY);
    EXPECT_TRUE(dragging_channel_in_echo);
    hold(echo_click, X0 + column_x(3), Y0 + SY + 127);
    hold(echo_click, X0 + 635, Y0 + 20); // onto "edit"
    release();
    EXPECT_FLOAT_EQ(echo_levels[0][0][102], 1.0f);
    EXPECT_FLOAT_EQ(echo_levels[0][0][103], 0.0f);
    // Had "edit" taken the held mouse, it would have toggled off.
    EXPECT_TRUE(index_enable_edit_echo);
    dragging_channel_in_echo = false;

    // With CH.GRND the strip draws grounds and moves no peak.
    clicked("CH.LEVEL");
    EXPECT_TRUE(echo_channel_manipulate_mode[0]);
    tmp_falling_from_level[0][110] = 0.7f;
    echo_levels[0][0][110] = 0.7f;
    at(column_x(10), SY + 64);
    // 64 pixels down leaves 127 - 64 = 63 steps of 127. Level and peak were both planted at 0.7 to
    // show that neither is touched.
    EXPECT_FLOAT_EQ(echo_levels[0][1][110], 63 / 127.0f);
    EXPECT_FLOAT_EQ(echo_levels[0][0][110], 0.7f);
    EXPECT_FLOAT_EQ(tmp_falling_from_level[0][110], 0.7f);

    // The painter shows the channel under the mouse.
    paint_at(echo_paint, X0 + column_x(10), Y0 + SY + 64);
    EXPECT_EQ(echo_over_channel, 110);
    // Index 110 is shown as channel 111. The ground 63 / 127 = 0.496 rounds to 0.50 as a fraction
    // but is cut to 49 as a percentage.
    const gfx::DrawList& l = paint_at(echo_paint, X0 + column_x(10), Y0 + SY + 64);
    EXPECT_NE(gfx::find_text(l, "111"), nullptr);
    EXPECT_NE(gfx::find_text(l, "Level 0.70 - 70"), nullptr);
    EXPECT_NE(gfx::find_text(l, "Ground 0.50 - 49"), nullptr);
}

TEST_F(EchoWindow, CommandsActOnTheSelectedPreset) {
    clicked("7");
    EXPECT_EQ(echo_selected, 6);
    clicked("ECHO FADER"); // at rest: starts it at once
    EXPECT_TRUE(echo_is_echo_mode[6]);
    EXPECT_TRUE(do_bounce[6]);
    clicked("ECHO FADER"); // and stops it
    EXPECT_FALSE(echo_is_echo_mode[6]);
    EXPECT_FALSE(do_bounce[6]);

    // Channel 1 is at full in the first fader, the one a cleared preset points to. The snapshot
    // takes that 255 as 1.0 and does not scale it by the fader's 200.
    FaderDoDmx[0][1] = 255;
    Fader[0] = 200;
    clicked("SNAP FADER");
    EXPECT_EQ(echo_levels[6][0][0], 1.0f);
    EXPECT_FALSE(do_bounce[6]);
    clicked("SNAP-KILL-BOUNCE");
    EXPECT_EQ(Fader[0], 0);
    EXPECT_TRUE(do_bounce[6]);
    // The kill put the fader to 0, so 200 can only come from the value kept when it was killed.
    clicked("GET BACK FADER");
    EXPECT_EQ(Fader[0], 200);
    // Put down by hand, so that the next check sees the work of "BOUNCE !" and not of the button
    // before it.
    do_bounce[6] = false;
    clicked("BOUNCE !");
    EXPECT_TRUE(do_bounce[6]);
    EXPECT_STREQ(string_Last_Order, "Reloaded channel state in Echo 7");

    clicked("Affect To Dock");
    EXPECT_TRUE(index_affect_echo_to_dock);
    EXPECT_TRUE(index_do_dock);
}

TEST_F(EchoWindow, ClearingNeedsClearAndEdit) {
    // With Clear on, a preset button never selects here: without edit nothing happens, with edit
    // the question is raised and preset 3 is remembered as index 2.
    struct { bool edit; bool asked; } cases[] = {{false, false}, {true, true}};
    for (auto c : cases) {
        SetUp();
        index_enable_edit_echo = c.edit;
        index_main_clear = true;
        echo_levels[2][0][4] = 0.4f;
        clicked("3");
        EXPECT_EQ(echo_selected, 0) << c.edit;
        EXPECT_EQ(index_ask_clear_echo_preset, c.asked) << c.edit;
        EXPECT_EQ(bool(index_ask_confirm), c.asked) << c.edit;
        EXPECT_EQ(echo_levels[2][0][4], 0.4f) << "nothing cleared before the confirmation";
        if (c.asked) {
          EXPECT_EQ(index_selected_echo_for_manipulation, 2);
        }
    }
    // The level/ground switch clears the row it edits, with Clear and edit.
    echo_levels[0][0][9] = echo_levels[0][1][9] = 0.3f;
    index_enable_edit_echo = true;
    index_main_clear = true;
    clicked("CH.LEVEL");
    EXPECT_EQ(echo_levels[0][0][9], 0.0f);
    EXPECT_EQ(echo_levels[0][1][9], 0.3f);
    EXPECT_FALSE(index_main_clear);
    // The click was spent on clearing, so the switch stays on levels and the ground row keeps its
    // 0.3.
    EXPECT_FALSE(echo_channel_manipulate_mode[0]);
}

TEST_F(EchoWindow, SlidersAndTheirMidiOut) {
    // The Mass bar starts at 155 + 180, so this press is 64 pixels in and gives 64 / 127, sent as
    // MIDI level 64.
    press(echo_click, X0 + 155 + 180 + 64, Y0 + 260); // Mass
    EXPECT_EQ(mouse_released, 0) << "a slider follows the held button";
    release();
    EXPECT_FLOAT_EQ(echo_global_params[0][1], 64 / 127.0f);
    EXPECT_EQ(midi_levels[1694], 64);
    at(155 + 360 + 129, 260); // past 127 pixels: full
    EXPECT_FLOAT_EQ(echo_global_params[0][2], 1.0f);
    // Just right of the first slider, whose 127 pixels end at 282: its MIDI out switch, off since
    // SetUp.
    at(295, 268);
    EXPECT_TRUE(midi_send_out[1693]);
    EXPECT_NE(gfx::find_text(paint(echo_paint), "Mass:        0.50"), nullptr);
}

TEST_F(EchoWindow, MidiLearn) {
    unassign(1663, 1696);
    arm_learn(4, 0, 40);
    clicked("ECHO FADER");
    EXPECT_FALSE(echo_is_echo_mode[0]) << "the click assigns instead of acting";
    EXPECT_TRUE(assigned(1686, 4, 0, 40));

    // A series on preset 20 binds 1682..1685 and stops there.
    miditable[0][1686] = 1;
    miditable[1][1686] = miditable[2][1686] = 5;
    arm_learn(4, 0, 60);
    // 2 asks for a series: the ids that follow take the pitches that follow, here 60 to 63.
    Midi_Faders_Affectation_Type = 2;
    clicked("20");
    for (int i = 0; i < 4; i++) EXPECT_TRUE(assigned(1682 + i, 4, 0, 60 + i)) << 1682 + i;
    EXPECT_TRUE(assigned(1686, 1, 5, 5)) << "ECHO FADER keeps its own";
    EXPECT_TRUE(assigned(1687, 999, 999, 999));
    EXPECT_EQ(echo_selected, 0);

    // The 24th preset has no id: under learn it is selected as usual.
    arm_learn();
    clicked("24");
    EXPECT_EQ(echo_selected, 23);
    EXPECT_EQ(Midi_Faders_Affectation_Type, 1) << "nothing was assigned";

    // The two arrows, the level/ground switch and the first slider. Each gets its own pitch, id -
    // 1600, so a mixed-up id cannot pass.
    struct { int dx, dy, id; } controls[] = {{SX + 12, SY + 60, 1691}, {SX + 488, SY + 60, 1692}, {535, 20, 1696}, {220, 260, 1693}};
    for (auto c : controls) {
        arm_learn(4, 1, c.id - 1600);
        at(c.dx, c.dy);
        EXPECT_TRUE(assigned(c.id, 4, 1, c.id - 1600)) << c.id;
    }
    // Preset 24 is still selected; an acting right arrow would have left 1 here.
    EXPECT_EQ(echo_grid_channel_position[23], 0);
    EXPECT_FALSE(echo_channel_manipulate_mode[23]);

    // The hovered control is outlined in CouleurBlind and its assignment described.
    Midi_Faders_Affectation_Type = 1;
    const gfx::DrawList& l = paint_at(echo_paint, X0 + 195, Y0 + 45); // preset 9
    EXPECT_TRUE(outlined_at(l, X0 + 180, Y0 + 35, CouleurBlind));
    EXPECT_STREQ(string_last_midi_id, "Echo Preset 9 selected is Ch: 999 Pitch: 999 Typ: ");
    paint_at(echo_paint, X0 + SX + 488, Y0 + SY + 60);
    EXPECT_STREQ(string_last_midi_id, "Echo next Chan selected is Ch: 1 Pitch: 92 Typ: C.Change");
    paint_at(echo_paint, X0 + 535, Y0 + 20);
    EXPECT_STREQ(string_last_midi_id, "CH.LEVEL selected is Ch: 1 Pitch: 96 Typ: C.Change");
}
